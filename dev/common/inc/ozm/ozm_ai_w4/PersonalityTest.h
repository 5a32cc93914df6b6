#pragma once

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// What the game recorded of the player's way of playing, and the maxima the
// counters are measured against.
struct PersonalityRecord {
    enum Counter : uint32_t {
        COUNTER_AMULET = 0,
        COUNTER_TIME_IN_GAME = 1,
        COUNTER_PICTURE_TAKEN = 2,
        COUNTER_PAGE_IN_JOURNAL = 3,
        COUNTER_HELP_MAP_HINT = 4,
        COUNTER_ZIP_USAGE = 5,
        COUNTER_COUNT = 6,
    };
    static constexpr uint32_t kEventCount = 5;
    static constexpr uint32_t kBookCount = 6;

    uint32_t counters[COUNTER_COUNT] = {};
    uint32_t maxima[COUNTER_COUNT] = {101, 24, 24, 50, 25, 30};
    bool events[kEventCount] = {};
    bool books[kBookCount] = {};
};

// The palm lines (1 to 5 each) and the guide the player resembles.
struct PersonalityResult {
    enum Line : uint32_t {
        LINE_HEAD = 0,
        LINE_FATE = 1,
        LINE_LIFE = 2,
        LINE_OFFSPRING = 3,
        LINE_HEART = 4,
        LINE_HEALTH = 5,
        LINE_COUNT = 6,
    };
    enum Type : uint32_t {
        TYPE_WIND = 0,
        TYPE_WATER = 1,
        TYPE_FIRE = 2,
    };

    uint8_t lines[LINE_COUNT] = {};
    uint32_t type = TYPE_WIND;
};

// The scoring, in single precision as the game's records were tuned for.
PersonalityResult ScorePersonality(const PersonalityRecord& record);

// The personality test as the guide ceremony runs it: the variables of the
// records and of the results, read from the ceremony's init file, and the
// scoring over them.
class PersonalityTest {
public:
    void ReadInit(InitStruct& init);

    // Reads the records, scores them, writes the lines, the type and the
    // done flag, and takes the save point; the type.
    uint32_t Score();

    uint32_t GetType() const { return m_personalityType; }
    const PersonalityRecord& GetRecord() const { return m_record; }
    uint8_t GetLine(uint32_t line) const { return line < PersonalityResult::LINE_COUNT ? m_lines[line] : 0; }

private:
    void ReadRecord();

    ResPtr m_counterVariables[PersonalityRecord::COUNTER_COUNT];
    ResPtr m_eventVariables[PersonalityRecord::kEventCount];
    ResPtr m_bookVariables[PersonalityRecord::kBookCount];
    ResPtr m_lineVariables[PersonalityResult::LINE_COUNT];
    ResPtr m_player_personality_type;
    ResPtr m_player_personality_testDone_variable;
    PersonalityRecord m_record;
    uint8_t m_lines[PersonalityResult::LINE_COUNT] = {};
    uint32_t m_personalityType = PersonalityResult::TYPE_WIND;
};

} // namespace ai
