/*
 * Drives the dock node through a bench with generated contexts, checking what it plays, shows and
 * requests for different power values. A test stores the power, enters the dock through the
 * fixture, then inspects panels, videos and the journal. The power variable is shared by all
 * cases, so each one sets it before entry and goes to another node afterwards. Calls to the ship
 * are followed in order: click, end of the look-at, approach video, then a node request or the
 * ship hidden again.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z04_n010.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Dock = ai::w3_z04_n010;

const std::string kDockAt = "w3_z04_n010.";
const std::string kPower = "global.state.rockship_puzzle.n230_power";

// Serves both as the node's init text and as the expected log of its key reads, so an edit here
// changes the input and the expectation together.
KeyTable DockKeys()
{
    return {{"m_hotspotTransit", "string", kDockAt + "transit"},
            {"m_powerAtDock_variable", "string", kPower},
            {"m_rockship_panel[0]", "string", kDockAt + "ship_bad"},
            {"m_rockship_panel[1]", "string", kDockAt + "ship_good"},
            {"m_rockship_panel_video[0]", "string", kDockAt + "ship_bad.states.come"},
            {"m_rockship_panel_video[1]", "string", kDockAt + "ship_good.states.come"},
            {"m_bouton_panel", "string", kDockAt + "button"},
            {"m_bouton_panel_video", "string", kDockAt + "button.states.push"},
            {"m_elmos_panel[0]", "string", kDockAt + "elmo0"},
            {"m_elmos_panel[1]", "string", kDockAt + "elmo1"},
            {"m_elmos_panel_video[0]", "string", kDockAt + "elmo0.states.loop"},
            {"m_elmos_panel_video[1]", "string", kDockAt + "elmo1.states.loop"},
            {"m_speedFactor", "f32", "0.5"},
            {"m_keyRelativeTime", "f32", "0.1"},
            {"m_keyRelativeValue", "f32", "0.1"}};
}

class DockTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w3_z04_n090");
        ai::InitAi_w3();
        Describe(ContextTable("global")
                     .Add("state.rockship_puzzle.n230_power", "variable", {{"type", "s8"}})
                     .Add("state.zip.has_use_zip", "variable", {{"type", "bool"}}));
        Describe(ContextTable("w3_z04_n090").Add("node", "ai", {{"class", "BenchNode"}}));
        // A `states` entry such as `come:8` gives the panel the video addressed as
        // `ship_bad.states.come`, so these names must agree with the paths in DockKeys.
        Describe(ContextTable("w3_z04_n010")
                     .Add("button", "panel", {{"states", "push:6"}})
                     .Add("elmo0", "panel", {{"states", "loop:4"}})
                     .Add("elmo1", "panel", {{"states", "loop:4"}})
                     .Add("ship_bad", "panel", {{"states", "come:8"}})
                     .Add("ship_good", "panel", {{"states", "come:8"}})
                     .Add("transit", "geometry")
                     .Add("zlogic", "ai", {{"class", "w3_z04_n010"}, {"init", InitFile(DockKeys()).Text()}}));
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    // Stores the power before entering, because callers check the loops straight after entry
    // without a step. The key log has to exist before Enter too, or the reads made on entry would
    // be missed.
    Dock& EnterDock(int8_t power)
    {
        ai::VariableSetValue(ResPtr(kPower.c_str()), power);
        KeyLog log;
        Enter("w3_z04_n010");
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(DockKeys()));
        return Logic<Dock>(kDockAt + "zlogic");
    }
    static bool Visible(const std::string& name)
    {
        ResPtr geometry((kDockAt + name).c_str());
        return ai::GeometryIsVisible(geometry);
    }
    // Takes the path down to the state, as in `elmo0.states.loop`, whereas Visible takes just the
    // panel's name.
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ResPtr((kDockAt + video).c_str())); }
    static bool Left() { return CurrentNode() != "w3_z04_n010"; }
};

TEST_F(DockTest, TheElmosLoopByPowerAndTheTransitHotspotStaysOff)
{
    struct Case {
        int8_t power;
        bool elmo0, elmo1;
    };
    // The loops don't follow a plain upper limit: 5 runs both, 6 leaves only the second, 7 stops
    // both, and so does 0.
    for (const Case& c : {Case{5, true, true}, Case{6, false, true}, Case{7, false, false}, Case{0, false, false}}) {
        SCOPED_TRACE(int(c.power));
        EnterDock(c.power);
        EXPECT_EQ(c.elmo0, Playing("elmo0.states.loop"));
        EXPECT_EQ(c.elmo1, Playing("elmo1.states.loop"));
        ResPtr transit((kDockAt + "transit").c_str());
        EXPECT_FALSE(ai::GeometryIsEnable(transit));
        EXPECT_FALSE(Visible("ship_bad"));
        EXPECT_FALSE(Visible("ship_good"));
        // Leaving makes the next case's EnterDock a fresh entry with the new power.
        Enter("w3_z04_n090");
    }
}

// The dock's scene layer the node names is not in its context: the call runs
// its course without it.
TEST_F(DockTest, ACallAtTheRightPowerCarriesThePlayerOthersShowTheFailedApproach)
{
    struct Case {
        int8_t power;
        const char* ship;
        bool carried;
    };
    // 6 and 8 sit on either side of 7 and both fail, so the power must match exactly; reaching it
    // is not enough.
    for (const Case& c : {Case{7, "ship_good", true}, Case{6, "ship_bad", false}, Case{8, "ship_bad", false}}) {
        SCOPED_TRACE(int(c.power));
        const Dock& dock = EnterDock(c.power);
        const std::string ship = c.ship;
        // Empties the journal so that the requests read later come from this call and not from
        // entering the dock.
        GetJournal().Take();
        EXPECT_FALSE(ClickDirect(kDockAt + "button").handled) << "the click is left to what lies behind";
        EXPECT_TRUE(Playing("button.states.push"));
        // The signal carries a name, and one that isn't the dock's own must not bring the ship in
        // early.
        ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("elsewhere"));
        EXPECT_FALSE(Visible(ship)) << "another look-at changes nothing";
        ASSERT_TRUE(RunUntil([&] { return Visible(ship); }, 600)) << "the look-at reaches the ship";
        EXPECT_TRUE(Playing(ship + ".states.come"));
        EXPECT_NE(0u, dock.GetLookAtModifier());
        // Static mode is forced here so that finding free look afterwards proves the dock set it,
        // not that it was simply left over.
        ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_STATIC);
        // Either outcome ends the wait: the player has left, or the approach video has stopped.
        // Left is tested first, so the video isn't queried once the node is gone.
        ASSERT_TRUE(RunUntil([&] { return Left() || !Playing(ship + ".states.come"); }, 100));
        EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, ai::AiUserControls::GetInstance().GetMode());
        const std::vector<std::string> requests = GetJournal().Take("request");
        if (c.carried) {
            EXPECT_EQ(std::vector<std::string>{"request w3_z04_n090"}, requests);
        } else {
            EXPECT_NE(0u, dock.GetLookAtModifier()) << "the id is kept after the modifier's removal";
            EXPECT_TRUE(requests.empty());
            // The failed ship's hiding is checked one step after its video is seen to have
            // stopped.
            Step();
            EXPECT_FALSE(Left());
            EXPECT_FALSE(Visible(ship)) << "the failed ship is hidden again";
        }
        Enter("w3_z04_n090");
    }
}

} // namespace
} // namespace ai_bench
