/*
 * Tests how arrays and scoped members are read from an init text, whose lines the reader uses up
 * in order. Each test writes its text to the same file, opens it and compares the values read. A
 * hook on the reader also logs each key asked for, with "+" when it matched and "-" when it did
 * not, so the order of reading is tested along with the results.
 */
#include "world/TestWorld.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <base/Loader.h>

#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::InitStruct;

class InitReadTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        // Set through a static function, the hook would outlive the fixture that its lambda points
        // to, so TearDown clears it.
        InitStruct::SetKeyHook([this](const char* key, bool matched) {
            m_Keys.push_back(std::string(key) + (matched ? " +" : " -"));
        });
    }
    void TearDown() override
    {
        InitStruct::SetKeyHook(nullptr);
        TestWorld::TearDown();
    }
    std::unique_ptr<InitStruct> Open(const std::string& text)
    {
        m_Data.WriteText("init/probe.ai", text);
        // The path is the same in each test, so a cached copy of an earlier text has to be dropped
        // before the file is opened.
        oxa::Loader::ReleaseCachedFiles();
        return std::make_unique<InitStruct>("/gamedata/init/probe.ai");
    }

    std::vector<std::string> m_Keys;
};

TEST_F(InitReadTest, ArraysReadOneIndexPerDimensionFirstIndexOutermost)
{
    auto init = Open("m_grid[0][0](u32, 1)\nm_grid[0][1](u32, 2)\nm_grid[0][2](u32, 3)\n"
                     "m_grid[1][0](u32, 4)\nm_grid[1][1](u32, 5)\nm_grid[1][2](u32, 6)\n"
                     "m_cube[0][0][0](string, a)\nm_cube[0][0][1](string, b)\nm_cube[0][1][0](string, c)\n"
                     "m_cube[0][1][1](string, d)\nm_cube[1][0][0](string, e)\nm_cube[1][0][1](string, f)\n"
                     "m_cube[1][1][0](string, g)\nm_cube[1][1][1](string, h)\n"
                     "m_flags[0](bool, false)\nm_flags[1](bool, 0)\n");
    uint32_t grid[2][3] = {};
    ai::ResPtr cube[2][2][2];
    // The start values are the opposite of the expected results, so each check proves that its
    // element was written.
    bool flags[2] = {true, false};
    // The default 9 does not occur in the text, so an element that missed its line would stand
    // out.
    ai::InitReadArray(*init, "m_grid", grid, 9u);
    ai::InitReadArray(*init, "m_cube", cube, "NULL");
    ai::InitReadArray(*init, "m_flags", flags, true);
    EXPECT_EQ(1u, grid[0][0]);
    EXPECT_EQ(3u, grid[0][2]);
    EXPECT_EQ(4u, grid[1][0]);
    EXPECT_EQ(6u, grid[1][2]);
    EXPECT_STREQ("c", cube[0][1][0].GetName());
    EXPECT_STREQ("f", cube[1][0][1].GetName());
    EXPECT_STREQ("h", cube[1][1][1].GetName());
    EXPECT_FALSE(flags[0]);
    EXPECT_TRUE(flags[1]); // "0" is no "false"
    // 6 grid, 8 cube and 2 flag elements make 16 keys.
    ASSERT_EQ(16u, m_Keys.size());
    // The last index runs fastest: key 2 is [0][2] and key 3 is [1][0]. The cube's keys start at
    // 6, so key 9 is [0][1][1] and key 10 is [1][0][0].
    EXPECT_EQ("m_grid[0][2] +", m_Keys[2]);
    EXPECT_EQ("m_grid[1][0] +", m_Keys[3]);
    EXPECT_EQ("m_cube[0][1][1] +", m_Keys[9]);
    EXPECT_EQ("m_cube[1][0][0] +", m_Keys[10]);
}

TEST_F(InitReadTest, ASkippedElementShiftsEveryLaterOneToItsDefault)
{
    // "[0][1]" is missing: it consumes "[1][0]", which consumes "[1][1]",
    // and the last element finds the file at its end.
    auto init = Open("m_grid[0][0](f32, 0.5)\nm_grid[1][0](f32, 1.5)\nm_grid[1][1](f32, 2.5)\n");
    float grid[2][2] = {};
    ai::InitReadArray(*init, "m_grid", grid, -1.0f);
    EXPECT_FLOAT_EQ(0.5f, grid[0][0]);
    EXPECT_FLOAT_EQ(-1.0f, grid[0][1]);
    EXPECT_FLOAT_EQ(-1.0f, grid[1][0]);
    EXPECT_FLOAT_EQ(-1.0f, grid[1][1]);
    // The fourth key is asked for although the text has run out, so the log holds an entry for
    // each element.
    EXPECT_EQ((std::vector<std::string>{"m_grid[0][0] +", "m_grid[0][1] -", "m_grid[1][0] -", "m_grid[1][1] -"}),
              m_Keys);
}

TEST_F(InitReadTest, AScopeIsPoppedOnEveryWayOut)
{
    auto init = Open("door.m_open(bool, false)\nm_after(u32, 7)\n");
    // Starts at the default, so the false checked below can only come from the text.
    bool open = true;
    try {
        ai::InitScope scope(*init, "door");
        init->ReadMember("m_open", open, true);
        // Leaves the block early, so only the destructor of InitScope can take "door" off again.
        throw oxa::Exception("the reader gave up");
    } catch (const oxa::Exception&) {
    }
    uint32_t after = 0;
    // With the scope still on, the key would be "door.m_after", which does not match the line, and
    // after would be 0.
    init->ReadMember("m_after", after, 0u);
    EXPECT_FALSE(open);
    EXPECT_EQ(7u, after);
    EXPECT_EQ((std::vector<std::string>{"door.m_open +", "m_after +"}), m_Keys);
}

} // namespace
} // namespace ai_test
