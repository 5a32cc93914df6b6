/*
 * Turns what the player has done, kept in saved variables, into six line values from 1 to 5 and
 * one of three personality types. ReadInit ties each variable and each maximum to its key in the
 * init data and has to run before Score. Score then reads the record afresh, passes it to
 * ScorePersonality, which works on its argument alone, writes the results back to variables and
 * asks for a save point. The key tables, the record's arrays and the literal indices in
 * ScorePersonality share one order, so they can only be changed together.
 */
#include <ozm_ai_w4/PersonalityTest.h>

#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Warning.h>

#include <cstdint>
#include <limits>

namespace ai {

namespace {

// Every record's variable lives in this group; the init file names each.
constexpr const char* kPersonalityGroup = "global.state.personality_test.";

// The position in the table is the counter's index: ScorePersonality takes its ratios as r[0] to
// r[5] in this order. Swapping two keys would still load, but would feed one counter into
// another's line.
constexpr const char* kCounterKeys[PersonalityRecord::COUNTER_COUNT] = {
    "m_testPersonalityAmulet",       "m_testPersonalityTimeInGame",   "m_testPersonalityPictureTaken",
    "m_testPersonalityPageInJounal", "m_testPersonalityHelpMapHint", "m_testPersonalityZipUsage",
};
constexpr const char* kEventKeys[PersonalityRecord::kEventCount] = {
    "m_testPersonality_w5_z04_n050_SeeIlvenneGecko",
    "m_testPersonality_w5_z02_n030_DoneSoundPuzzle",
    "m_testPersonality_w5_z04_n130_IlvanneFlute",
    "m_testPersonality_w1_z02_n041_SeeOderinCrystalViewer",
    "m_testPersonality_w5_z01_n010_TookPhotoIlvenne",
};
// Entries 1 and 2 form a pair, and so do 3 and 4; ScorePersonality finds them by these positions.
constexpr const char* kBookKeys[PersonalityRecord::kBookCount] = {
    "m_testPersonalityLB_w1_z03_n090_Quellis",  "m_testPersonalityLB_w1_z06_n010_Bellwarth",
    "m_testPersonalityLB_w1_z06_n010_Ostryl",   "m_testPersonalityLB_w2_z02_n012_Welkmoor",
    "m_testPersonalityLB_w3_z01_n271_Welkmoor", "m_testPersonalityLB_w4_z01_n010_Welkmoor",
};
// Same order as kCounterKeys, since Ratio divides counters[i] by maxima[i].
constexpr const char* kMaximumKeys[PersonalityRecord::COUNTER_COUNT] = {
    "m_TPAmuletMAX",        "m_TPTimeInGameMAX",  "m_TPPictureTakenMAX",
    "m_TPPageInJournalMAX", "m_TPHelpMapHintMAX", "m_TPZipUsageMAX",
};
constexpr const char* kLineKeys[PersonalityResult::LINE_COUNT] = {
    "m_testPersonalityHeadLine",      "m_testPersonalityFateLine",  "m_testPersonalityLifeLine",
    "m_testPersonalityOffspringLine", "m_testPersonalityHeartLine", "m_testPersonalityHealthLine",
};

float Clamp(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// A maximum of 0 would divide by zero: any use at all then counts in full.
float Ratio(uint32_t count, uint32_t maximum)
{
    if (maximum == 0)
        return count > 0 ? 1.0f : 0.0f;
    // The casts come before the division, or whole-number division would give 0 for each count
    // below the maximum. 3 of 4 gives 0.75, and 9 of 4 is capped at 1.
    return Clamp(static_cast<float>(count) / static_cast<float>(maximum));
}

// Five steps of 0.2, where a value on a bound goes to the upper step: 0 gives 1, 0.2 gives 2, 1
// gives 5. The result is never 0.
uint8_t Quantise(float x)
{
    if (x < 0.2f)
        return 1;
    if (x < 0.4f)
        return 2;
    if (x < 0.6f)
        return 3;
    if (x < 0.8f)
        return 4;
    return 5;
}

float Count(bool value) { return value ? 1.0f : 0.0f; }

// A result that has no variable to go to is reported and left out; the
// others are still written.
template <class T>
void WriteResult(ResPtr& variable, const T& value)
{
    if (!variable.Exist()) {
        AI_WARNING("The personality test's result \"%s\" is no variable; it is not written.", variable.GetName());
        return;
    }
    VariableSetValue(variable, value);
}

} // namespace

PersonalityResult ScorePersonality(const PersonalityRecord& record)
{
    float events = 0.0f;
    for (const bool event : record.events)
        events += Count(event);
    // Each event is worth a fifth, so three of the five give 0.6.
    const float a = Clamp(0.2f * events);
    // Both books of a pair must have been used for the pair to count.
    const bool* const b = record.books;
    // Four parts of a quarter each: book 0, the pair 1 and 2, the pair 3 and 4, and book 5. With
    // books 0, 1, 3 and 4 used, the first pair is incomplete and the sum is 0.25 * (1 + 0 + 1 + 0)
    // = 0.5.
    const float l = Clamp(0.25f * (Count(b[0]) + Count(b[1] && b[2]) + Count(b[3] && b[4]) + Count(b[5])));
    float r[PersonalityRecord::COUNTER_COUNT];
    for (uint32_t i = 0; i < PersonalityRecord::COUNTER_COUNT; ++i)
        r[i] = Ratio(record.counters[i], record.maxima[i]);

    PersonalityResult result;
    result.lines[PersonalityResult::LINE_HEAD] = Quantise(Clamp(0.5f * r[0] + 0.5f * l));
    result.lines[PersonalityResult::LINE_FATE] = Quantise(a);
    result.lines[PersonalityResult::LINE_LIFE] = Quantise(r[1]);
    result.lines[PersonalityResult::LINE_OFFSPRING] = Quantise(Clamp(0.5f * r[3] + 0.5f * r[2]));
    // Inverted: the fewer hints used, the higher the line. No hint at all gives 5, and reaching
    // the maximum gives 1.
    result.lines[PersonalityResult::LINE_HEART] = Quantise(Clamp(1.0f - r[4]));
    result.lines[PersonalityResult::LINE_HEALTH] = Quantise(r[5]);

    // Pictures and journal pages shape the lines only, not the type.
    const float total = (1.0f - r[5] + 1.0f - r[4] + r[1] + r[0] + a + l) * 0.16666667f;
    // The total is the mean of six terms from 0 to 1, with zip use and hints inverted. An empty
    // record still earns those two terms in full, 2 / 6 = 0.3333, which lies just above the first
    // bound and so gives wind, not fire.
    if (total <= 0.333f)
        result.type = PersonalityResult::TYPE_FIRE;
    else if (total <= 0.666f)
        result.type = PersonalityResult::TYPE_WIND;
    else
        result.type = PersonalityResult::TYPE_WATER;
    return result;
}

void PersonalityTest::ReadInit(InitStruct& init)
{
    for (uint32_t i = 0; i < PersonalityRecord::COUNTER_COUNT; ++i)
        init.ReadMember(kCounterKeys[i], m_counterVariables[i], ResPtr(kPersonalityGroup));
    for (uint32_t i = 0; i < PersonalityRecord::kEventCount; ++i)
        init.ReadMember(kEventKeys[i], m_eventVariables[i], ResPtr(kPersonalityGroup));
    for (uint32_t i = 0; i < PersonalityRecord::kBookCount; ++i)
        init.ReadMember(kBookKeys[i], m_bookVariables[i], ResPtr(kPersonalityGroup));
    // A freshly built record supplies the default maxima. The maxima read here stay in m_record,
    // as ReadRecord fills in counters, events and books but leaves them alone.
    const PersonalityRecord defaults;
    for (uint32_t i = 0; i < PersonalityRecord::COUNTER_COUNT; ++i)
        init.ReadMember(kMaximumKeys[i], m_record.maxima[i], defaults.maxima[i]);
    for (uint32_t i = 0; i < PersonalityResult::LINE_COUNT; ++i)
        init.ReadMember(kLineKeys[i], m_lineVariables[i], ResPtr(kPersonalityGroup));
    init.ReadMember("m_player_personality_type", m_player_personality_type, ResPtr(""));
    init.ReadMember("m_player_personality_testDone_variable", m_player_personality_testDone_variable, ResPtr(""));
}

// A record that cannot be read counts as nothing done (reported by the
// reader), so the test still gives a type.
void PersonalityTest::ReadRecord()
{
    // The accepted range is all of uint32_t; a count above its maximum is left for Ratio to cap.
    for (uint32_t i = 0; i < PersonalityRecord::COUNTER_COUNT; ++i)
        ReadSavedValue(m_counterVariables[i], m_record.counters[i], 0u, std::numeric_limits<uint32_t>::max(), 0u);
    for (uint32_t i = 0; i < PersonalityRecord::kEventCount; ++i)
        ReadSavedValue(m_eventVariables[i], m_record.events[i], false);
    for (uint32_t i = 0; i < PersonalityRecord::kBookCount; ++i)
        ReadSavedValue(m_bookVariables[i], m_record.books[i], false);
}

// The type returned is also what w4_z03_n050 uses as its guide index, so the type values and the
// guide numbers have to agree.
uint32_t PersonalityTest::Score()
{
    for (uint8_t& line : m_lines)
        line = 0;
    ReadRecord();
    const PersonalityResult result = ScorePersonality(m_record);
    for (uint32_t i = 0; i < PersonalityResult::LINE_COUNT; ++i) {
        m_lines[i] = result.lines[i];
        WriteResult(m_lineVariables[i], m_lines[i]);
    }
    m_personalityType = result.type;
    // WriteResult takes its type from the argument, so the cast decides that a signed byte is
    // written.
    WriteResult(m_player_personality_type, static_cast<int8_t>(m_personalityType));
    WriteResult(m_player_personality_testDone_variable, true);
    // Comes after the writes, so that the save point is asked for with the lines, the type and the
    // done flag already set.
    TakeSavePoint();
    return m_personalityType;
}

} // namespace ai
