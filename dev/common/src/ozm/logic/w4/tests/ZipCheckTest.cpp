/*
 * Checks the logic that moves two characters between their places when the player zips to another
 * zone of world 4. The fixture describes six boolean variables and one logic object in the shared
 * context, whose keys point at those variables. The tests set the variables, trigger an activation
 * either directly or by entering a node, and read the same variables back. Whether an activation
 * counts depends on the zipping flag in the user controls, which has to be set beforehand.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_zip_check.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

const std::string kGroup = "state.mainage_general.";

// For each of three places there is a pair: one variable for the character being there and one for
// the first meeting still to come. The order matters to ReadsItsKeysInOrder, which compares it
// with the order of the reads.
KeyTable ZipKeys()
{
    return {{"m_brennock_in_n130_first_time_variable", "string", "global." + kGroup + "brennock_first"},
            {"m_brennock_in_n130_variable", "string", "global." + kGroup + "brennock_n130"},
            {"m_shaman_n020_first_time_variable", "string", "global." + kGroup + "shaman020_first"},
            {"m_shaman_n020_variable", "string", "global." + kGroup + "shaman020"},
            {"m_shaman_n090_first_time_variable", "string", "global." + kGroup + "shaman090_first"},
            {"m_shaman_n090_variable", "string", "global." + kGroup + "shaman090"}};
}

class ZipCheckTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w4_z01_n010");
        ai::InitAi_w4();
        ContextTable global("global");
        // The variables are described without a value. The last test sets only one of them and
        // relies on its first-time partner reading false.
        for (const char* name :
             {"brennock_first", "brennock_n130", "shaman020_first", "shaman020", "shaman090_first", "shaman090"})
            global.Add(kGroup + name, "variable", {{"type", "bool"}});
        Describe(global);
        ContextTable shared("shared");
        shared.Add("w4_zip_check", "ai", {{"class", "w4_zip_check"}, {"init", InitFile(ZipKeys()).Text()}});
        Describe(shared);
    }
    static void Set(const char* name, bool value) { ai::VariableSetValue(ai::ResPtr(("global." + kGroup + name).c_str()), value); }
    static bool Get(const char* name) { return Variable<bool>("global." + kGroup + name); }
};

TEST_F(ZipCheckTest, ReadsItsKeysInOrder)
{
    // The log has to exist before ReadInit, as it notes the keys while they are read. An empty
    // list from Compare means that no difference was found.
    KeyLog log;
    ReadInit(Logic<ai::w4_zip_check>("global.w4_zip_check"), InitFile(ZipKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(ZipKeys()));
}

// Every zone, every state the two characters can be met in.
TEST_F(ZipCheckTest, AZipMovesTheCharactersOnOnceMetAndOutOfTheirZone)
{
    struct Case {
        bool brennock, brennockFirst, s020, s020First, s090, s090First;
    };
    // The flags follow the field order of Case. The last row puts the shaman in both places at
    // once, which shows that the move from n020 comes before the departure from n090.
    const Case cases[] = {
        {true, false, true, false, false, false}, {true, true, true, true, false, false},
        {false, false, false, false, true, false}, {false, false, false, false, true, true},
        {false, false, true, false, true, false},
    };
    ai::w4_zip_check& zip = Logic<ai::w4_zip_check>("global.w4_zip_check");
    // Set once for all 30 activations (6 zones by 5 cases), since the loop calls the handler
    // directly and enters no node.
    ai::AiUserControls::GetInstance().SetZipping();
    for (uint32_t zone = 1; zone <= 6; ++zone) {
        for (const Case& c : cases) {
            Set("brennock_n130", c.brennock);
            Set("brennock_first", c.brennockFirst);
            Set("shaman020", c.s020);
            Set("shaman020_first", c.s020First);
            Set("shaman090", c.s090);
            Set("shaman090_first", c.s090First);
            const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
            zip.OnContextActivate(4, zone, 10);
            // The expected result is worked out here independently of the logic. A first-time flag
            // that is still true keeps a character in place, and so does a zip into the
            // character's own zone, 5 for one and 3 for the other. For the last case, zone 1 gives
            // shamanMoves true and shamanLeaves false, so n020 ends false and n090 true; in zone 3
            // both stay true.
            const bool brennockLeaves = c.brennock && !c.brennockFirst && zone != 5;
            const bool shamanMoves = c.s020 && !c.s020First && zone != 3;
            const bool shamanLeaves = !shamanMoves && c.s090 && !c.s090First && zone != 3;
            const std::string at = "zone " + std::to_string(zone) + " case " + std::to_string(&c - cases);
            EXPECT_EQ(c.brennock && !brennockLeaves, Get("brennock_n130")) << at;
            EXPECT_EQ(c.s020 && !shamanMoves, Get("shaman020")) << at;
            EXPECT_EQ(shamanMoves || (c.s090 && !shamanLeaves), Get("shaman090")) << at;
            // One save point is added per activation, even when nobody moves.
            EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount()) << at;
        }
    }
}

TEST_F(ZipCheckTest, OnlyAZipCountsAndTheCheckStaysConnected)
{
    Describe(ContextTable("w4_z01_n010"));
    Describe(ContextTable("w4_z02_n010"));
    Set("shaman020", true);
    Enter("w4_z02_n010");
    EXPECT_TRUE(Get("shaman020")) << "walked, not zipped";
    // Deactivation leaves the check listening.
    Logic<ai::w4_zip_check>("global.w4_zip_check").OnDesactivate();
    ai::AiUserControls::GetInstance().SetZipping();
    Enter("w4_z01_n010");
    EXPECT_FALSE(Get("shaman020"));
    // This variable was not set by the test, so true can only come from the move out of n020.
    EXPECT_TRUE(Get("shaman090"));
}

} // namespace
} // namespace ai_bench
