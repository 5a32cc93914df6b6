/*
 * Sends a key table through InitFile's text into a TestLogic and checks both the members it ends
 * up with and the keys that KeyLog saw requested. One constant table is the base of the tests: it
 * is read unchanged, edited through InitFile, or compared with a shortened copy. Reading goes by
 * position as well as by name, so the order of the rows matters as much as their values.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

// The test class's members in the order it reads them.
const KeyTable kTestLogicKeys = {
    {"m_dest_world", "u32", "6"},
    {"m_speed", "f32", "2.5"},
    {"m_enabled", "bool", "true"},
    {"m_label", "string", "bench"},
    {"m_position", "vector3", "1, 2, 3"},
    {"m_offset", "vector2", "4, 5"},
    {"m_target", "string", "global.lives"},
    {"m_items.size", "u32", "1"},
    {"m_items.item[0].m_name", "string", "first"},
    {"m_items.item[0].m_count", "u32", "10"},
    {"m_doors[0]", "string", "global"},
    {"m_doors[1]", "string", "global.lives"},
    {"m_doors[2]", "string", "NULL"},
    {"m_doors[3]", "string", "shared"},
    {"m_small", "u16", "1600"},
    {"m_byte", "u8", "200"},
    {"m_signed", "s8", "-100"},
};

class InitFileTest : public Bench {};

TEST_F(InitFileTest, TheReaderAsksForTheTableKeysInOrderAndReadsEveryMember)
{
    // The log is not passed to ReadInit, so it has to exist before the read in order to collect
    // the requests.
    KeyLog log;
    ai_test::TestLogic logic;
    ReadInit(logic, InitFile(kTestLogicKeys).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(kTestLogicKeys));
    for (const KeyLog::Asked& asked : log.GetAsked())
        EXPECT_TRUE(asked.matched) << asked.key;
    EXPECT_EQ(2.5f, logic.m_speed);
    EXPECT_EQ("first", std::string(logic.m_items.at(0).m_name.c_str()));
    EXPECT_EQ(-100, logic.m_signed);
}

// An entry that does not match the member being read is consumed: a left
// out or swapped key leaves every later member at its default.
TEST_F(InitFileTest, OverridesOmissionsAndSwapsReachTheReaderInTheirOrder)
{
    struct Case {
        const char* name;
        InitFile file;
        float speed;
        bool enabled;
        const char* label;
        uint8_t byte;
    };
    // Omitting m_speed puts m_enabled where the reader asks for m_speed, and from there each entry
    // is one place off, so label and byte keep "unnamed" and 8. The swap spoils just two places:
    // m_label lines up again and "bench" and 200 are read.
    const Case cases[] = {
        {"override", InitFile(kTestLogicKeys).Override("m_label", "other"), 2.5f, true, "other", 200},
        {"omission", InitFile(kTestLogicKeys).Omit("m_speed"), 1.0f, false, "unnamed", 8},
        {"swap", InitFile(kTestLogicKeys).Swap("m_speed", "m_enabled"), 1.0f, false, "bench", 200},
        {"absent", InitFile({}), 1.0f, false, "unnamed", 8},
    };
    for (const Case& c : cases) {
        ai_test::TestLogic logic;
        ReadInit(logic, c.file.Text());
        EXPECT_EQ(c.speed, logic.m_speed) << c.name;
        EXPECT_EQ(c.enabled, logic.m_enabled) << c.name;
        EXPECT_EQ(c.label, std::string(logic.m_label.c_str())) << c.name;
        EXPECT_EQ(c.byte, logic.m_byte) << c.name;
    }
}

TEST_F(InitFileTest, TheComparisonNamesWhereAReaderLeavesTheTable)
{
    KeyTable skipped = kTestLogicKeys;
    // Index 2 is m_enabled. The reader still asks for 17 keys while this table has 16, so the
    // first difference is at 2 and the request at 16 has no row left.
    skipped.erase(skipped.begin() + 2);
    KeyLog log;
    ai_test::TestLogic logic;
    ReadInit(logic, InitFile(kTestLogicKeys).Text());
    const std::vector<std::string> differences = log.Compare(skipped);
    // front() and back() need a non-empty vector, hence an assertion that ends the test.
    ASSERT_FALSE(differences.empty());
    EXPECT_EQ("2: asked m_enabled, table has m_label", differences.front());
    EXPECT_EQ("16: asked m_signed, table has nothing", differences.back());
}

} // namespace
} // namespace ai_bench
