/*
 * Checks the logic of a lookout node with two props, a telescope and a notebook, each of which
 * opens a way to another node. The telescope is raised by a click and plays one video in two
 * parts, while the notebook is dragged along a rail that its video follows. The node the player
 * comes from decides how both start, so SetUp only describes the contexts and each test arrives by
 * itself through Arrive. Clicks, drags and frames then drive the logic, and the enabled
 * geometries, video frames and saved variable show the result.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z06.h>

#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// Names both the node and the class of its logic object.
constexpr const char* kLookoutNode = "w2_z06_n170";
constexpr const char* kOpen = "global.state.dremmon_general.w2_z06_n171_carnetopened";

// Listed in the order in which the logic reads them. The key frame entry names a variable, whose
// value is the frame, while the stay-open position and the two camera angles are given directly as
// numbers.
KeyTable LookoutKeys()
{
    const std::string at = std::string(kLookoutNode) + ".";
    return {{"m_telescope_panel", "string", at + "p_telescope"},
            {"m_telescopeUp_panel_video", "string", at + "p_telescope.states.up"},
            {"m_telescopeUp_panel_video_kf_Up", "string", at + "kf_up"},
            {"m_TelescopeHotspot", "string", at + "h_to_w2_z06_n180"},
            {"m_carnet_panel", "string", at + "p_carnet"},
            {"m_carnet_panel_video", "string", at + "p_carnet.states.p_carnet_ouvre_f"},
            {"m_h_to_w2_z06_n171", "string", at + "h_to_w2_z06_n171"},
            {"m_carnet_hs", "string", at + "h_170_carnet"},
            {"m_carnet_rail", "string", at + "r_170_carnet"},
            {"m_posStayOpen", "f32", "0.8"},
            {"m_yaw", "f32", "90"},
            {"m_pitch", "f32", "-17"},
            {"m_carnetOpen_variable", "string", kOpen}};
}

class LookoutTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w2_z06_n160");
        ai::InitAi_w2();
        Describe(ContextTable("global").Add("state.dremmon_general.w2_z06_n171_carnetopened", "variable",
                                            {{"type", "bool"}}));
        for (const char* node : {"w2_z06_n160", "w2_z06_n171", "w2_z06_n180"})
            Describe(ContextTable(node));
        DescribeLookout(11);
    }
    // The frame count sets how far the notebook's video can follow the rail: 11 frames leave 1 to
    // 10. The geometry at distance 60 lies behind the notebook's at 40, so a click cast into the
    // scene meets the notebook first.
    void DescribeLookout(uint32_t notebookFrames)
    {
        // The logic sorts after the panels, which a context activates by name.
        Describe(ContextTable(kLookoutNode)
                     .Add("p_telescope", "panel", {{"states", "up:20"}})
                     .Add("kf_up", "variable", {{"value", "10"}})
                     .Add("h_to_w2_z06_n180", "geometry")
                     .Add("p_carnet", "panel", {{"states", "p_carnet_ouvre_f:" + std::to_string(notebookFrames)}})
                     .Add("h_to_w2_z06_n171", "geometry")
                     .Add("h_170_carnet", "geometry", {{"distance", "40"}})
                     .Add("behind", "geometry", {{"distance", "60"}})
                     .Add("r_170_carnet", "rail")
                     .Add("zlogic", "ai", {{"class", kLookoutNode}, {"init", InitFile(LookoutKeys()).Text()}}));
    }
    // Goes through the other node first, because the logic starts differently depending on where
    // the player comes from. The check is an EXPECT since gtest's ASSERT macros cannot be used in
    // a function that returns a value.
    ai::w2_z06_n170& Arrive(const std::string& from)
    {
        EXPECT_TRUE(Visit(*this, {from, kLookoutNode}));
        return Logic<ai::w2_z06_n170>(std::string(kLookoutNode) + ".zlogic");
    }
    static ResPtr At(const char* name) { return ResPtr((std::string(kLookoutNode) + "." + name).c_str()); }
    static bool Enabled(const char* name)
    {
        ResPtr handle = At(name);
        return ai::GeometryIsEnable(handle);
    }
    static uint32_t Frame(const char* video) { return ai::VideoGetCurrentFrame(At(video)); }
};

TEST_F(LookoutTest, KeysAreReadInTheirOrder)
{
    std::unique_ptr<ai::Ai> object(ai::w2_z06_n170::Create());
    KeyLog log;
    ReadInit(*object, InitFile(LookoutKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(LookoutKeys()));
}

TEST_F(LookoutTest, AClickRaisesTheTelescopeAndOpensTheWayToTheView)
{
    ai::w2_z06_n170& lookout = Arrive("w2_z06_n160");
    EXPECT_TRUE(Enabled("p_telescope"));
    EXPECT_FALSE(Enabled("h_to_w2_z06_n180"));
    const ClickResult click = ClickDirect(std::string(kLookoutNode) + ".p_telescope");
    EXPECT_TRUE(click.handled);
    EXPECT_TRUE(click.stop);
    EXPECT_TRUE(lookout.IsTelescopeUp());
    // The telescope is switched off at once, so it cannot be clicked again during the raise; the
    // way to the view is looked for only after the video has stopped.
    EXPECT_FALSE(Enabled("p_telescope"));
    ASSERT_TRUE(RunUntil([] { return !ai::VideoIsPlaying(At("p_telescope.states.up")); }, 100));
    // One video of 20 frames holds both moves: the raise stops at frame 10, the value of kf_up,
    // and folding ends at frame 20.
    EXPECT_EQ(10u, Frame("p_telescope.states.up")) << "the raise stops at the key frame";
    EXPECT_TRUE(Enabled("h_to_w2_z06_n180"));
    EXPECT_FALSE(Enabled("p_telescope"));
}

TEST_F(LookoutTest, BackFromTheViewTheTelescopeFoldsBeforeItCanBeClickedAgain)
{
    Arrive("w2_z06_n180");
    // While the telescope folds, neither it nor the way to the view can be used; the end of the
    // video gives back the telescope alone.
    EXPECT_FALSE(Enabled("p_telescope"));
    EXPECT_FALSE(Enabled("h_to_w2_z06_n180"));
    // The view is turned to the angles from the keys, 90 and -17, on this arrival.
    EXPECT_NEAR(90.0f, CameraYaw(), 1e-3f);
    EXPECT_NEAR(-17.0f, CameraPitch(), 1e-3f);
    EXPECT_TRUE(ai::VideoIsPlaying(At("p_telescope.states.up")));
    ASSERT_TRUE(RunUntil([] { return !ai::VideoIsPlaying(At("p_telescope.states.up")); }, 100));
    EXPECT_EQ(20u, Frame("p_telescope.states.up"));
    EXPECT_TRUE(Enabled("p_telescope"));
    EXPECT_FALSE(Enabled("h_to_w2_z06_n180"));
}

TEST_F(LookoutTest, TheNotebookStaysOpenOnlyPastItsPositionAndShowsOpenOnlyOnTheWayBack)
{
    // Set before arriving, to show that the previous node and not the saved value decides whether
    // the notebook starts open.
    ai::VariableSetValue(ResPtr(kOpen), true);
    ai::w2_z06_n170& lookout = Arrive("w2_z06_n160");
    // Arriving from elsewhere it is shown closed; the variable keeps its value.
    EXPECT_FALSE(Enabled("h_to_w2_z06_n171"));
    EXPECT_LT(ai::CursorRailGetControlPointPosition(At("r_170_carnet")), 1.0f);
    EXPECT_TRUE(Variable<bool>(kOpen));

    // The video follows the rail inside frames 1 to 10.
    ClickDirect(std::string(kLookoutNode) + ".h_170_carnet");
    // The last argument keeps the rail held, so the position can be read before a release makes
    // the notebook fall back. The middle of frames 1 to 10 is 5.5, shown as frame 6.
    Drag(std::string(kLookoutNode) + ".r_170_carnet", 0.5f, false);
    EXPECT_EQ(6u, Frame("p_carnet.states.p_carnet_ouvre_f"));
    // Let go at exactly the stay-open position: it falls back.
    Drag(std::string(kLookoutNode) + ".r_170_carnet", 0.8f);
    EXPECT_FALSE(lookout.IsNotebookOpen());
    // The hotspot stays off while the notebook falls shut, and its return marks the end of the
    // fall; only then is the video back on frame 1.
    EXPECT_FALSE(Enabled("h_170_carnet"));
    ASSERT_TRUE(RunUntil([] { return Enabled("h_170_carnet"); }, 100));
    EXPECT_EQ(1u, Frame("p_carnet.states.p_carnet_ouvre_f"));
    EXPECT_FALSE(Enabled("h_to_w2_z06_n171"));

    ClickDirect(std::string(kLookoutNode) + ".h_170_carnet");
    // Past 0.8, so this release leaves the notebook open and enables the way to the close-up.
    Drag(std::string(kLookoutNode) + ".r_170_carnet", 0.9f);
    EXPECT_TRUE(lookout.IsNotebookOpen());
    EXPECT_TRUE(Enabled("h_to_w2_z06_n171"));
    // A pause writes it and takes the save point.
    const uint32_t points = ai::AiSaveGame::GetInstance().GetSavePointCount();
    // Cleared by hand, so that the true value found below can only have been written by the pause.
    ai::VariableSetValue(ResPtr(kOpen), false);
    lookout.ResPause();
    EXPECT_TRUE(Variable<bool>(kOpen));
    EXPECT_EQ(points + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    lookout.ResResume();

    // Back from the close-up it shows open.
    ASSERT_TRUE(Visit(*this, {"w2_z06_n171", kLookoutNode}));
    EXPECT_TRUE(Variable<bool>(kOpen));
    EXPECT_TRUE(Enabled("h_to_w2_z06_n171"));
    // The rail is put at its very end, not at the 0.9 where it was let go.
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(At("r_170_carnet")));
}

// The notebook's handler takes the click: the geometry behind it, which
// hears the click when the notebook's is off, does not.
TEST_F(LookoutTest, AClickTheNotebookTakesGoesNoFurther)
{
    Arrive("w2_z06_n160");
    int behind = 0;
    // Counts the clicks that get as far as the geometry behind; the slot's arguments have to match
    // the click signal's.
    tavik_test::FunctionSlot<tavik::Resource*, bool&, bool&> counter(
        [&](tavik::Resource*, bool&, bool&) { ++behind; });
    ai::GeometryGetSignalCursorClick(At("behind")).Connect(counter);
    ResPtr notebook = At("h_170_carnet");
    // With the notebook off the click must arrive behind it. Without this first count of 1, a
    // counter that hears nothing would pass the second check as well.
    ai::GeometryEnable(notebook, false);
    ClickThroughCollision();
    EXPECT_EQ(1, behind);
    ai::GeometryEnable(notebook, true);
    EXPECT_TRUE(ClickThroughCollision());
    EXPECT_EQ(1, behind);
}

// A one-frame video's "last frame - 1" is 0: the rail shows frame 1, not one
// far past the video's end.
TEST_F(LookoutTest, ANotebookOfOneFrameStaysOnItsFrameAlongTheRail)
{
    // Describes the node again with a single notebook frame, before the arrival that makes use of
    // it.
    DescribeLookout(1);
    Arrive("w2_z06_n160");
    ClickDirect(std::string(kLookoutNode) + ".h_170_carnet");
    for (const float position : {0.0f, 0.5f, 1.0f}) {
        // The rail stays held throughout: 0.0 and 0.5 are not past the stay-open position, and a
        // release there would send the notebook back by itself.
        Drag(std::string(kLookoutNode) + ".r_170_carnet", position, false);
        EXPECT_EQ(1u, Frame("p_carnet.states.p_carnet_ouvre_f")) << position;
    }
}

} // namespace
} // namespace ai_bench
