/*
 * Pins down name checking, matching, order of application and the value callbacks of
 * ConfigOverride. Tests of matching register recording callbacks that append to one global list,
 * so that list has to be cleared before each apply whose calls are compared. Reports of unknown
 * names go to standard output and are captured there. The callbacks are also called directly, on
 * local variables, without any registration.
 */
#include <orvo_base/ConfigOverride.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using orvo::ConfigOverride;

// Records each call of the callbacks below, in order.
std::vector<std::string> g_calls;

// The prefix tells which of the two callbacks ran. The data pointer is ignored, yet registration
// refuses a null one, hence the dummy variables passed by the tests.
void RecordA(const char* value, void*) { g_calls.push_back(std::string("A:") + value); }
void RecordB(const char* value, void*) { g_calls.push_back(std::string("B:") + value); }

// Returns what one apply printed. GoogleTest allows a single capture of standard output at a time,
// so calls of this helper cannot be nested.
std::string ApplyCapturingOutput(ConfigOverride& overrides)
{
    testing::internal::CaptureStdout();
    overrides.ApplyOverrides();
    return testing::internal::GetCapturedStdout();
}

TEST(ConfigOverride, NameSyntax)
{
    // The accepted edge cases are the trailing dot and the empty text. The last row holds two
    // bytes outside ASCII, which count as neither letters nor digits.
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"Config_Orvo.general.swap_on_vsync", true},
        {"A_1.b2", true},
        {"a.", true},
        {"", true},
        {".a", false},
        {"1a.b", false},
        {"a..b", false},
        {"a.1b", false},
        {"a-b.c", false},
        {"a b.c", false},
        {"a.\xC3\xA9", false},
    };
    for (const auto& c : cases) {
        // A new object for each row, so the count can only be 0 or 1 and tells whether this very
        // name was stored.
        ConfigOverride overrides;
        overrides.SetParameter(c.name, "1");
        EXPECT_EQ(overrides.GetParameterNb(), c.valid ? 1u : 0u) << c.name;
        EXPECT_EQ(ConfigOverride::IsStringValid(c.name), c.valid) << c.name;
    }
    EXPECT_FALSE(ConfigOverride::IsStringValid(nullptr));

    ConfigOverride overrides;
    // The name is valid here, so only the null value can be the reason for the refusal.
    overrides.SetParameter("a.b", nullptr);
    EXPECT_EQ(overrides.GetParameterNb(), 0u);
}

TEST(ConfigOverride, OverridesMatchRegistrationsWithoutRegardToCaseAndTheLastWins)
{
    bool vsync = false;
    ConfigOverride overrides;
    overrides.RegisterParameter("Config_Orvo.general.swap_on_vsync", &ConfigOverride::ParseCallbackBool, &vsync);
    overrides.SetParameter("Config_Orvo.General.Swap_On_Vsync", "yes");
    overrides.ApplyOverrides();
    EXPECT_TRUE(vsync);

    overrides.SetParameter("config_orvo.general.swap_on_vsync", "true");
    overrides.SetParameter("CONFIG_ORVO.GENERAL.SWAP_ON_VSYNC", "false");
    // All three stored overrides run again, "yes", "true" and then "false", and the last leaves
    // the flag false.
    overrides.ApplyOverrides();
    EXPECT_FALSE(vsync);

    // Duplicates are kept, in order and unchanged in case.
    ASSERT_EQ(overrides.GetParameterNb(), 3u);
    oxa::BasicString name, value;
    overrides.GetParameter(2, name, value);
    EXPECT_EQ(name, "CONFIG_ORVO.GENERAL.SWAP_ON_VSYNC");
    EXPECT_EQ(value, "false");
}

TEST(ConfigOverride, RegisteringAgainReplacesAndInvalidRegistrationsAreIgnored)
{
    int dummy = 0;
    ConfigOverride overrides;
    overrides.RegisterParameter("g.key", &RecordA, &dummy);
    // Lower-cases to the same key as the line before, so RecordB takes the place of RecordA.
    overrides.RegisterParameter("G.KEY", &RecordB, &dummy);
    overrides.RegisterParameter("g.other", nullptr, &dummy);
    overrides.RegisterParameter("g.third", &RecordA, nullptr);
    // The three refused registrations each break one condition: no callback, no data, and an empty
    // component in the name.
    overrides.RegisterParameter("g..bad", &RecordA, &dummy);
    overrides.SetParameter("g.key", "1");
    // Stored although nothing is registered under this name, since SetParameter never consults the
    // registrations.
    overrides.SetParameter("g.other", "2");
    overrides.SetParameter("g.third", "3");

    g_calls.clear();
    const std::string output = ApplyCapturingOutput(overrides);
    // Comparing the whole list also proves that RecordA, replaced above, was not called.
    EXPECT_EQ(g_calls, std::vector<std::string>{"B:1"});
    // The two ignored registrations leave their names unknown.
    EXPECT_NE(output.find("\"g.other\""), std::string::npos);
    EXPECT_NE(output.find("\"g.third\""), std::string::npos);
}

TEST(ConfigOverride, UnknownNamesAreReportedOnceAndTheRestStillApplies)
{
    int dummy = 0;
    ConfigOverride overrides;
    overrides.RegisterParameter("g.known", &RecordA, &dummy);
    // The unknown name comes first, so the call recorded for "g.known" shows that the loop goes on
    // after a report.
    overrides.SetParameter("G.Unknown", "x");
    overrides.SetParameter("g.known", "after");

    g_calls.clear();
    const std::string output = ApplyCapturingOutput(overrides);
    // The report carries the lower-cased name, not the spelling given to SetParameter.
    EXPECT_EQ(output, "\n-------ConfigOverride : Cannot override parameter \"g.unknown\" \n\n");
    EXPECT_EQ(g_calls, std::vector<std::string>{"A:after"});
    // The tables are left alone: applying again does it all again.
    g_calls.clear();
    EXPECT_EQ(ApplyCapturingOutput(overrides), output);
    EXPECT_EQ(g_calls.size(), 1u);
}

TEST(ConfigOverride, EmptyAndUnchangedValuesAreSkipped)
{
    int dummy = 0;
    ConfigOverride overrides;
    overrides.RegisterParameter("g.key", &RecordA, &dummy);
    for (const char* value : {"", "UNCHANGED", "unchanged", "UnChAnGeD"})
        overrides.SetParameter("g.key", value);
    overrides.SetParameter("g.key", "UNCHANGED!"); // not the word itself
    g_calls.clear();
    // The name is registered, so skipping a value prints nothing. Of the five overrides only the
    // last reaches the callback.
    EXPECT_EQ(ApplyCapturingOutput(overrides), "");
    EXPECT_EQ(g_calls, std::vector<std::string>{"A:UNCHANGED!"});
}

TEST(ConfigOverride, BoolCallbackReadsWordsAnywhere)
{
    // "eyes" is true because it contains "yes", and "none" and "note" are false because they
    // contain "no". "Not Supported yes" is false since "not supported" is looked for first; "on"
    // contains none of the words.
    const struct {
        const char* text;
        int expected; // 0 false, 1 true, -1 unchanged
    } cases[] = {
        {"not supported", 0}, {"NOT SUPPORTED", 0}, {"Not Supported yes", 0}, {"SUPPORTED", 1},
        {"yes", 1},           {"eyes", 1},          {"TRUE", 1},              {"no", 0},
        {"none", 0},          {"note", 0},          {"False", 0},             {"1", -1},
        {"on", -1},           {"off", -1},          {"", -1},
    };
    for (const auto& c : cases) {
        // Both starting values are tried: a row marked -1 must give back each of them, which a
        // callback that always wrote could not do.
        for (const bool start : {false, true}) {
            bool flag = start;
            ConfigOverride::ParseCallbackBool(c.text, &flag);
            EXPECT_EQ(flag, c.expected < 0 ? start : c.expected == 1) << '"' << c.text << '"';
        }
    }
}

TEST(ConfigOverride, NumericCallbacksReadLikeTheCLibraryAndKeepLowBits)
{
    uint8_t u8 = 1;
    // 300 is 256 + 44, and the low 8 bits are the 44.
    ConfigOverride::ParseCallbackU8("300", &u8);
    EXPECT_EQ(u8, 44);
    ConfigOverride::ParseCallbackU8("-1", &u8);
    EXPECT_EQ(u8, 255);
    int8_t s8 = 0;
    // 200 does not fit in a signed byte and reads as 200 - 256 = -56.
    ConfigOverride::ParseCallbackS8("200", &s8);
    EXPECT_EQ(s8, -56);
    int16_t s16 = 0;
    // The low 16 bits of -40000 are -40000 + 65536 = 25536, which fits a signed 16-bit value.
    ConfigOverride::ParseCallbackS16("-40000", &s16);
    EXPECT_EQ(s16, 25536);
    uint16_t u16 = 0;
    // Blanks and one plus sign are passed over, then 70000 - 65536 leaves 4464.
    ConfigOverride::ParseCallbackU16("  +70000", &u16);
    EXPECT_EQ(u16, 4464);
    uint32_t u32 = 7;
    ConfigOverride::ParseCallbackU32("12abc", &u32);
    EXPECT_EQ(u32, 12u);
    // Without digits the result is 0, and it replaces the 12 left by the previous call.
    ConfigOverride::ParseCallbackU32("abc", &u32);
    EXPECT_EQ(u32, 0u);
    ConfigOverride::ParseCallbackU32("-1", &u32);
    EXPECT_EQ(u32, 0xFFFFFFFFu);
    int32_t s32 = 0;
    // 2147483648 is parsed in 64 bits before the sign is applied, so the smallest 32-bit value
    // comes out exactly.
    ConfigOverride::ParseCallbackS32("\t-2147483648", &s32);
    EXPECT_EQ(s32, INT32_MIN);
    // The digits wrap in an unsigned 64-bit value, which the language defines. The stored number
    // is not compared; the call only has to return.
    ConfigOverride::ParseCallbackS32("99999999999999999999999", &s32); // far too long: no overflow fault
    float f = 3.0f;
    ConfigOverride::ParseCallbackF32("x1.5", &f);
    EXPECT_EQ(f, 0.0f);
    // Reading stops at the "x": -0.75 times 10 is -7.5.
    ConfigOverride::ParseCallbackF32(" -0.75e1xyz", &f);
    EXPECT_EQ(f, -7.5f);
    ConfigOverride::ParseCallbackF32("+2.5", &f);
    EXPECT_EQ(f, 2.5f);
    // Too large for float and for double alike, and the exponent has no minus sign, so the result
    // saturates to infinity.
    ConfigOverride::ParseCallbackF32("1e999", &f);
    EXPECT_TRUE(std::isinf(f));
    // The rest of what atof reads: hexadecimal numbers, one sign only.
    const struct {
        const char* text;
        float value;
    } floats[] = {{"0x10", 16.0f}, {"-0X1.8p1z", -3.0f}, {"0xg", 0.0f}, {"+-5", 0.0f},
                  {"-1e-999", -0.0f}, {"  .5", 0.5f}, {"-inf", -INFINITY}};
    for (const auto& row : floats) {
        // Reset for each row, so a callback that wrote nothing would leave 3 and not the previous
        // row's result.
        f = 3.0f;
        ConfigOverride::ParseCallbackF32(row.text, &f);
        // -0.0f equals 0.0f in this comparison, so the sign of the "-1e-999" row is not tested.
        // "-0X1.8p1z" is 1.5 times 2, negated, with the "z" left unread.
        EXPECT_EQ(f, row.value) << row.text;
    }
}

TEST(ConfigOverride, TextCallbacksCopyTheTextInsideTheirBuffer)
{
    oxa::BasicString text;
    ConfigOverride::ParseCallbackOxaString("ps_2_0 and more", &text);
    EXPECT_EQ(text, "ps_2_0 and more");

    char buffer[6] = {'?', '?', '?', '?', '?', '?'};
    // The stated size is one less than the array, so byte 5 acts as a guard against writing past
    // the size.
    ConfigOverride::StringBuffer target{buffer, 5}; // the last byte must stay untouched
    ConfigOverride::ParseCallbackString("abcdefgh", &target);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(buffer[5], '?');
    // A shorter text has to bring its own terminator, or the "cd" of the previous copy would still
    // show.
    ConfigOverride::ParseCallbackString("xy", &target);
    EXPECT_STREQ(buffer, "xy");
}

TEST(ConfigOverride, SortByNameIsByteWiseAndCopiesAreIndependent)
{
    ConfigOverride overrides;
    // Each name doubles as its value, so an entry whose two halves were separated by the sort
    // would be noticed.
    for (const char* name : {"b.a", "a.b", "B.z", "a.b.c", "a.a", "_x.y"})
        overrides.SetParameter(name, name);
    // Taken before the sort: its first entry must still be "b.a" afterwards.
    ConfigOverride copy(overrides);
    overrides.SortByName();
    std::vector<std::string> sorted;
    oxa::BasicString name, value;
    for (uint32_t i = 0; i < overrides.GetParameterNb(); ++i) {
        overrides.GetParameter(i, name, value);
        EXPECT_EQ(name, value);
        sorted.emplace_back(name.c_str());
    }
    // In byte order "B" (0x42) comes before "_" (0x5F) and "a" (0x61), and "a.b" before "a.b.c",
    // which it begins.
    EXPECT_EQ(sorted, (std::vector<std::string>{"B.z", "_x.y", "a.a", "a.b", "a.b.c", "b.a"}));
    copy.GetParameter(0, name, value);
    EXPECT_EQ(name, "b.a");
}

} // namespace
