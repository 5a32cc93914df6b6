// The trapdoor crank: the video following the handle, the turn back, the
// turn through with its look at the trapdoor and the fly-by, and the pitch
// range while the node is active.
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z06_n240.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Crank = ai::w4_z06_n240;

constexpr const char* kRail = "w4_z06_n240.rail";
constexpr const char* kVideo = "w4_z06_n240.crank.states.turn";

KeyTable CrankKeys()
{
    return {{"m_manivelle_panel", "string", "w4_z06_n240.crank"},
            {"m_manivelle_panel_video", "string", kVideo},
            {"m_trappe_panel", "string", "w4_z06_n240.hatch"},
            {"m_trappe_panel_state", "string", "w4_z06_n240.hatch.states.fly"},
            {"m_h_poignee", "string", "w4_z06_n240.grip"},
            {"m_r_poignee", "string", kRail}};
}

class CrankTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_w4();
        Describe(ContextTable("global")
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("transition_interpolator", "interpolator", {{"duration", "50"}}));
        Describe(ContextTable("w4_z06_n150"));
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        Bench::TearDown();
    }
    // The crank's node with a crank video of `frames` frames.
    void Make(uint32_t frames = 30)
    {
        Describe(ContextTable("w4_z06_n240")
                     .Add("crank", "panel", {{"states", "turn:" + std::to_string(frames)}})
                     // Activated before the logic, which hides it.
                     .Add("hatch", "panel", {{"states", "fly:5"}})
                     .Add("rail", "rail")
                     .Add("grip", "geometry")
                     .Add("node", "ai", {{"class", "w4_z06_n240"}, {"init", InitFile(CrankKeys()).Text()}}));
    }
    static bool Visible(const char* geometry)
    {
        ResPtr handle(geometry);
        return ai::GeometryIsVisible(handle);
    }
    static Crank& Node() { return Logic<Crank>("w4_z06_n240.node"); }
    static uint32_t Frame() { return ai::VideoGetCurrentFrame(ResPtr(kVideo)); }
    static float RailAt() { return ai::CursorRailGetControlPointPosition(ResPtr(kRail)); }
    static void Move(float position)
    {
        ResPtr rail(kRail);
        ai::CursorRailSetControlPointPosition(rail, position);
        ai::CursorGetSignalRailControlPointChanged(rail).Emit(rail.GetPtr(), position);
    }
    static void Release(float position)
    {
        ResPtr rail(kRail);
        ai::CursorGetSignalRailReleased(rail).Emit(rail.GetPtr(), position);
    }
};

TEST_F(CrankTest, TheCameraPitchesFreelyWhileActiveAndTheLimitsComeBack)
{
    Make();
    ai::CameraSetMinPitch(-30.0f);
    ai::CameraSetMaxPitch(40.0f);
    Enter("w4_z06_n240");
    EXPECT_FLOAT_EQ(-90.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(90.0f, ai::CameraGetMaxPitch());
    float low = 0.0f, high = 0.0f;
    ai::CursorRailGetRange(ResPtr(kRail), low, high);
    EXPECT_FLOAT_EQ(0.99f, high);
    EXPECT_FALSE(Visible("w4_z06_n240.hatch"));
    ASSERT_TRUE(Visit(*this, {"w4_z06_n150"}));
    EXPECT_FLOAT_EQ(-30.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(40.0f, ai::CameraGetMaxPitch());
}

// Below a third the video follows the handle; let go, it plays back to
// frame 1 and only then is the handle put back.
TEST_F(CrankTest, ReleasedBeforeAThirdTheCrankTurnsBack)
{
    Make();
    Enter("w4_z06_n240");
    EXPECT_TRUE(ClickDirect("w4_z06_n240.grip").handled);
    Move(0.3f);
    EXPECT_EQ(5u, Frame());
    Move(0.2f);
    EXPECT_EQ(4u, Frame());
    Release(0.2f);
    Step();
    EXPECT_FLOAT_EQ(0.2f, RailAt()) << "not before the video is back";
    ASSERT_TRUE(RunUntil([] { return RailAt() == 0.0f; }, 60));
    EXPECT_EQ(1u, Frame());
    EXPECT_EQ(nullptr, Node().GetTransition());
}

// The frame the crank turns back from is read whole: a long crank video let
// go past frame 255 plays back from there (a byte would have made it 14).
TEST_F(CrankTest, TheTurnBackStartsFromAFrameBeyond255)
{
    Make(300);
    Enter("w4_z06_n240");
    ai::VideoGoto(ResPtr(kVideo), 270);
    Release(0.2f);
    Step();
    EXPECT_GT(Frame(), 200u);
    EXPECT_TRUE(ai::VideoIsPlaying(ResPtr(kVideo)));
}

// Past a third the crank turns through: the node lets go of the handle, the
// video plays on to its end, the camera looks at the trapdoor and the
// fly-by through it lands on node 150. A release heard meanwhile does not
// turn it back; the end of another look-at starts nothing.
TEST_F(CrankTest, PastAThirdTheCrankTurnsThroughAndFliesThePlayerThroughTheTrapdoor)
{
    Make();
    Enter("w4_z06_n240");
    GetJournal().Take();
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_trappe"));
    EXPECT_EQ(nullptr, Node().GetTransition()) << "no look-at of ours";
    ClickDirect("w4_z06_n240.grip");
    GetJournal().WatchVideo(kVideo);
    Move(0.33f);
    EXPECT_EQ((std::vector<std::string>{"video turn play"}), GetJournal().Take("video"));
    EXPECT_EQ(6u, Frame());
    Release(0.33f);
    Run(3);
    EXPECT_GT(Frame(), 6u) << "still turning forward";
    ASSERT_TRUE(RunUntil([] { return !ai::VideoIsPlaying(ResPtr(kVideo)); }, 100));
    const std::vector<std::string> played = GetJournal().Take("video");
    EXPECT_NE(played.end(), std::find(played.begin(), played.end(), "video turn frame 29"));
    EXPECT_EQ(played.end(), std::find(played.begin(), played.end(), "video turn frame 30"));
    Step();
    EXPECT_FLOAT_EQ(0.0f, RailAt());
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_other"));
    EXPECT_EQ(nullptr, Node().GetTransition());
    GetJournal().Take();
    ASSERT_TRUE(RunUntil([] { return Node().GetTransition() != nullptr; }, 300));
    EXPECT_EQ((std::vector<std::string>{"lookat lookat_trappe end"}), GetJournal().Take("lookat"));
    // A second turn through while the fly-by runs: the held transition
    // gives way to the new one, and one fly-by lands.
    Move(0.5f);
    ResPtr video(kVideo);
    ai::VideoGetSignalLastFrame(video).Emit(video.GetPtr());
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_trappe"));
    EXPECT_NE(nullptr, Node().GetTransition());
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w4_z06_n150"; }, 600));
    EXPECT_EQ((std::vector<std::string>{"request w4_z06_n150"}), GetJournal().Take("request"));
}

} // namespace
} // namespace ai_bench
