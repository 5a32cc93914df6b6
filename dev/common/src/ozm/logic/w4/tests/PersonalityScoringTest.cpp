#include <ozm_ai_w4/PersonalityTest.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace {

using ai::PersonalityRecord;
using ai::PersonalityResult;
using Lines = std::array<uint8_t, PersonalityResult::LINE_COUNT>;

Lines LinesOf(const PersonalityResult& result)
{
    Lines lines{};
    for (uint32_t i = 0; i < PersonalityResult::LINE_COUNT; ++i)
        lines[i] = result.lines[i];
    return lines;
}

// Nothing done at all: the total is 2/6, just above the fire band.
TEST(PersonalityScoringTest, ANewPlayerIsOfTheWindWithTheQuietestLines)
{
    const PersonalityResult result = ai::ScorePersonality(PersonalityRecord{});
    EXPECT_EQ((Lines{1, 1, 1, 1, 5, 1}), LinesOf(result));
    EXPECT_EQ(PersonalityResult::TYPE_WIND, result.type);
}

// Events give the fate line; books count alone (1 and 6) or by pairs (2
// and 3, 4 and 5); the head line takes half of the books and half of the
// amulet's use.
TEST(PersonalityScoringTest, EventsAndBooksShapeTheFateAndHeadLines)
{
    struct Case {
        const char* name;
        std::array<bool, PersonalityRecord::kEventCount> events;
        std::array<bool, PersonalityRecord::kBookCount> books;
        uint8_t fate, head;
    };
    const Case cases[] = {
        {"one event", {true, false, false, false, false}, {}, 2, 1},
        {"four events", {true, true, true, false, true}, {}, 5, 1},
        {"every event", {true, true, true, true, true}, {}, 5, 1},
        {"first book and half a pair", {}, {true, true, false, false, false, false}, 1, 1},
        {"first book and a whole pair", {}, {true, true, true, false, false, false}, 1, 2},
        {"half of each pair", {}, {false, true, false, true, false, false}, 1, 1},
        {"every book", {}, {true, true, true, true, true, true}, 1, 3},
    };
    for (const Case& c : cases) {
        PersonalityRecord record;
        for (uint32_t i = 0; i < PersonalityRecord::kEventCount; ++i)
            record.events[i] = c.events[i];
        for (uint32_t i = 0; i < PersonalityRecord::kBookCount; ++i)
            record.books[i] = c.books[i];
        const PersonalityResult result = ai::ScorePersonality(record);
        EXPECT_EQ(c.fate, result.lines[PersonalityResult::LINE_FATE]) << c.name;
        EXPECT_EQ(c.head, result.lines[PersonalityResult::LINE_HEAD]) << c.name;
    }
}

// Each band of the quantisation, its lower edge included, through the life
// line (the time in game over a maximum of 10), and the other lines'
// counters at, above and below their maxima.
TEST(PersonalityScoringTest, CountersAreMeasuredAgainstTheirMaximaInFiveBands)
{
    const std::pair<uint32_t, uint8_t> bands[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3},
                                                  {6, 4}, {7, 4}, {8, 5}, {10, 5}, {11, 5}};
    for (const auto& [time, line] : bands) {
        PersonalityRecord record;
        record.maxima[PersonalityRecord::COUNTER_TIME_IN_GAME] = 10;
        record.counters[PersonalityRecord::COUNTER_TIME_IN_GAME] = time;
        EXPECT_EQ(line, ai::ScorePersonality(record).lines[PersonalityResult::LINE_LIFE]) << time;
    }

    PersonalityRecord record;
    record.counters[PersonalityRecord::COUNTER_AMULET] = 500;         // above 101: counts as 1
    record.counters[PersonalityRecord::COUNTER_PICTURE_TAKEN] = 24;   // at its maximum
    record.counters[PersonalityRecord::COUNTER_PAGE_IN_JOURNAL] = 10; // a fifth of 50
    record.counters[PersonalityRecord::COUNTER_HELP_MAP_HINT] = 20;   // 0.8 of 25
    record.counters[PersonalityRecord::COUNTER_ZIP_USAGE] = std::numeric_limits<uint32_t>::max();
    const PersonalityResult result = ai::ScorePersonality(record);
    EXPECT_EQ(3, result.lines[PersonalityResult::LINE_HEAD]) << "half of a full amulet use";
    EXPECT_EQ(4, result.lines[PersonalityResult::LINE_OFFSPRING]) << "(1 + 0.2) / 2";
    EXPECT_EQ(1, result.lines[PersonalityResult::LINE_HEART]) << "1 - 0.8 falls just below 0.2 in single precision";
    EXPECT_EQ(5, result.lines[PersonalityResult::LINE_HEALTH]);
}

// The total's three bands; pictures and journal pages do not move it.
TEST(PersonalityScoringTest, TheTotalChoosesTheGuide)
{
    struct Case {
        const char* name;
        PersonalityRecord record;
        uint32_t type;
    };
    Case cases[] = {{"every hint asked: 1/6", {}, PersonalityResult::TYPE_FIRE},
                    {"nothing done: 2/6", {}, PersonalityResult::TYPE_WIND},
                    {"events and books: 4/6", {}, PersonalityResult::TYPE_WATER},
                    {"events, books, every hint and zip: 2/6", {}, PersonalityResult::TYPE_WIND},
                    {"everything: 4/6", {}, PersonalityResult::TYPE_WATER},
                    {"pictures and pages only: 2/6", {}, PersonalityResult::TYPE_WIND}};
    cases[0].record.counters[PersonalityRecord::COUNTER_HELP_MAP_HINT] = 25;
    for (Case* c : {&cases[2], &cases[3], &cases[4]}) {
        for (bool& event : c->record.events)
            event = true;
        for (bool& book : c->record.books)
            book = true;
    }
    for (const uint32_t counter : {PersonalityRecord::COUNTER_HELP_MAP_HINT, PersonalityRecord::COUNTER_ZIP_USAGE})
        cases[3].record.counters[counter] = 1000;
    for (uint32_t& counter : cases[4].record.counters)
        counter = 1000;
    cases[5].record.counters[PersonalityRecord::COUNTER_PICTURE_TAKEN] = 24;
    cases[5].record.counters[PersonalityRecord::COUNTER_PAGE_IN_JOURNAL] = 50;
    for (const Case& c : cases)
        EXPECT_EQ(c.type, ai::ScorePersonality(c.record).type) << c.name;
}

// A maximum of 0 once divided by zero: any use then counts in full, none
// counts as nothing.
TEST(PersonalityScoringTest, AMaximumOfZeroCountsAnyUseInFull)
{
    PersonalityRecord record;
    for (uint32_t& maximum : record.maxima)
        maximum = 0;
    PersonalityResult result = ai::ScorePersonality(record);
    EXPECT_EQ((Lines{1, 1, 1, 1, 5, 1}), LinesOf(result));
    EXPECT_EQ(PersonalityResult::TYPE_WIND, result.type);
    for (uint32_t& counter : record.counters)
        counter = 1;
    result = ai::ScorePersonality(record);
    EXPECT_EQ((Lines{3, 1, 5, 5, 1, 5}), LinesOf(result));
}

} // namespace
