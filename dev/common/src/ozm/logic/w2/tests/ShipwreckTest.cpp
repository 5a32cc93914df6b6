#include "ShipwreckScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include "world/LayerRecord.h"

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z01_shipwreck.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik_test/FunctionSlot.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using zone3::Enabled;
using zone3::VideoFrame;
using zone3::VideoPlaying;

constexpr const char* kShipwreckElsewhere = "w2_z01_n030";

std::string At040(const std::string& name) { return shipwreck::N(shipwreck::kNode040, name); }
std::string At070(const std::string& name) { return shipwreck::N(shipwreck::kNode070, name); }
std::string At080(const std::string& name) { return shipwreck::N(shipwreck::kNode080, name); }
std::string At100(const std::string& name) { return shipwreck::N(shipwreck::kNode100, name); }

class ShipwreckTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kShipwreckElsewhere);
        ai::InitAi_w2();
        ai::Ai::RegisterCreator("AiTransition", &ai::AiTransition::Create);
        Describe(shipwreck::ShipwreckGlobal());
        {
            // The layers have no pictures, which their loading reports.
            oxa::test::DebuggerCapture capture;
            for (const char* name : {"layer050", "layer100"}) {
                ai_test::LayerRecord record;
                record.states = {"state_default", "state_bridge_up", "state_ascenseur_haut", "state_bridge_haut"};
                Place(*Manager()->GetGlobalContext(), name, ai_test::MakeLayer(record));
            }
        }
        ContextTable n040(shipwreck::kNode040);
        shipwreck::AddNode040(n040);
        Describe(n040);
        ContextTable n050(shipwreck::kNode050);
        shipwreck::AddNode050(n050);
        Describe(n050);
        DescribeNode070();
        ContextTable n080(shipwreck::kNode080);
        shipwreck::AddNode080(n080);
        Describe(n080);
        DescribeNode100();
        Describe(ContextTable(kShipwreckElsewhere).Add("floor", "geometry"));
        shipwreck::SetPuzzle(1, 0, 0, 0);
    }
    void DescribeNode070(bool withTransition = true)
    {
        ContextTable n070(shipwreck::kNode070);
        shipwreck::AddNode070(n070, withTransition);
        Describe(n070);
    }
    void DescribeNode100(bool sharedElevatorVariable = false)
    {
        ContextTable n100(shipwreck::kNode100);
        shipwreck::AddNode100(n100, sharedElevatorVariable);
        Describe(n100);
    }
    template <class T>
    T& EnterNode(const char* node)
    {
        Enter(node);
        return Logic<T>(shipwreck::In(node, "logic"));
    }
    static void AtLastVertex(const std::string& path)
    {
        ResPtr rail(path.c_str());
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(),
                                                               ai::CursorRailGetNumberOfVertices(rail) - 1, 1.0f);
    }
    static bool Grabbed(const std::string& rail) { return ai::CursorRailIsGrabbed(ResPtr(rail.c_str())); }
    static void MoveRail(const std::string& rail, float position)
    {
        ai::CursorRailSetControlPointPosition(ResPtr(rail.c_str()), position);
    }
    static void Release(const std::string& rail) { ai::CursorRailRelease(ResPtr(rail.c_str())); }
    static bool Visible(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsVisible(handle);
    }
    bool RunToRest(const std::string& video)
    {
        return RunUntil([&] { return !VideoPlaying(video); }, 200);
    }
    static std::string LayerState(const char* layer)
    {
        ResPtr handle(layer);
        return ai::LayerGetCurrentStateName(handle);
    }
    static uint32_t Mode() { return ai::AiUserControls::GetInstance().GetMode(); }
    // The hotspots of node 040 that a click would take now.
    static std::vector<std::string> Offered040()
    {
        std::vector<std::string> offered;
        for (const std::string& name :
             {shipwreck::Num("in_hs", 0), shipwreck::Num("in_hs", 1), shipwreck::Num("in_hs", 2), shipwreck::Num("in_hs", 3), std::string("out_hs"),
              shipwreck::Num("crate_hs", 0), shipwreck::Num("crate_hs", 1)})
            if (Enabled(At040(name)))
                offered.push_back(name);
        return offered;
    }
};

using Names = std::vector<std::string>;

TEST_F(ShipwreckTest, EachNodeReadsItsKeysInOrder)
{
    const KeyTable tables[] = {shipwreck::Node040Keys(), shipwreck::Node050Keys(), shipwreck::Node070Keys(), shipwreck::Node080Keys(), shipwreck::Node100Keys()};
    ai::Ai* (*const creators[])() = {&ai::w2_z01_n040::Create, &ai::w2_z01_n050::Create, &ai::w2_z01_n070::Create,
                                      &ai::w2_z01_n080::Create, &ai::w2_z01_n100::Create};
    for (size_t i = 0; i < std::size(tables); ++i) {
        std::unique_ptr<ai::Ai> object(creators[i]());
        KeyLog log;
        ReadInit(*object, InitFile(tables[i]).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(tables[i])) << i;
    }
}

// --- Node 040 ------------------------------------------------------------------------

// What the node offers and shows on arrival follows the crate's position
// and ball count; a count no crate can hold comes back from a save as an
// empty crate, with a warning.
TEST_F(ShipwreckTest, Node040ArrivesWithTheCratesPositionAndCount)
{
    struct Case {
        int32_t position;
        int32_t balls;
        bool crateShown;
        std::string crateState;
        bool ballsShown;
        std::string ballsState;
        Names offered;
        bool warns;
    };
    const Case cases[] = {
        {1, 0, true, "states.slide0", true, "states.in0", {"in_hs0", "crate_hs1"}, false},
        {1, 2, true, "states.slide2", true, "states.in2", {"in_hs2", "out_hs", "crate_hs1"}, false},
        {1, 4, true, "states.slide4", true, "states.in3", {"out_hs", "crate_hs1"}, false},
        {0, 2, true, "states.slide2", true, "states.static2", {"crate_hs0"}, false},
        {0, 4, true, "states.slide4", false, "", {"crate_hs0"}, false},
        {2, 3, false, "states.slide3", true, "states.static3", {}, false},
        {2, 4, false, "states.slide4", false, "", {}, false},
        {1, 5, true, "states.slide0", true, "states.in0", {"in_hs0", "crate_hs1"}, true},
        {1, -1, true, "states.slide0", true, "states.in0", {"in_hs0", "crate_hs1"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("position " + std::to_string(c.position) + ", " + std::to_string(c.balls) + " balls");
        shipwreck::SetPuzzle(c.position, c.balls, 0, 0);
        oxa::test::DebuggerCapture capture;
        Enter(shipwreck::kNode040);
        EXPECT_EQ(c.warns, capture.Contains(shipwreck::kCrateBalls)) << capture.Text();
        EXPECT_EQ(c.crateShown, Visible(At040("crate")));
        EXPECT_EQ(c.crateState, shipwreck::Shown(At040("crate")));
        EXPECT_EQ(c.ballsShown, Visible(At040("balls")));
        if (c.ballsShown) {
            EXPECT_EQ(c.ballsState, shipwreck::Shown(At040("balls")));
        }
        EXPECT_EQ(c.offered, Offered040());
        Enter(kShipwreckElsewhere);
        EXPECT_EQ(c.warns ? 0 : c.balls, shipwreck::Number(shipwreck::kCrateBalls));
    }
}

// A roll-in drag maps the rail onto the video up to its key frame; at the
// rail's end the count goes up, the video plays on and the release that
// follows does nothing; let go earlier the video plays back and the count
// stays. Either way the hotspots return when the video ends.
TEST_F(ShipwreckTest, ABallRollsInAtTheRailsEndAndBackWhenLetGo)
{
    shipwreck::SetPuzzle(1, 1, 0, 0);
    auto& node = EnterNode<ai::w2_z01_n040>(shipwreck::kNode040);
    const std::string video = At040("balls.states.in1");

    const ClickResult click = ClickDirect(At040("in_hs1"));
    EXPECT_TRUE(click.handled && click.stop);
    ASSERT_TRUE(Grabbed(At040("in_rail1")));
    EXPECT_EQ(Names{}, Offered040()) << "nothing else is offered during a drag";
    MoveRail(At040("in_rail1"), 0.5f);
    EXPECT_EQ(1u + 5u, VideoFrame(video));
    Release(At040("in_rail1"));
    EXPECT_TRUE(VideoPlaying(video));
    ASSERT_TRUE(RunToRest(video));
    EXPECT_EQ(1u, VideoFrame(video));
    EXPECT_EQ(1, node.BallsInCrate());
    EXPECT_EQ((Names{"in_hs1", "out_hs", "crate_hs1"}), Offered040());

    ClickDirect(At040("in_hs1"));
    MoveRail(At040("in_rail1"), 1.0f);
    EXPECT_EQ(shipwreck::kRollKeyFrame, VideoFrame(video));
    AtLastVertex(At040("in_rail1"));
    EXPECT_FALSE(Grabbed(At040("in_rail1")));
    EXPECT_EQ(2, node.BallsInCrate());
    EXPECT_TRUE(VideoPlaying(video)) << "the release after the rail's end plays nothing back";
    ASSERT_TRUE(RunToRest(video));
    EXPECT_EQ(ai::VideoGetLastFrame(ResPtr(video.c_str())), VideoFrame(video));
    EXPECT_EQ((Names{"in_hs2", "out_hs", "crate_hs1"}), Offered040());
    Enter(kShipwreckElsewhere);
    EXPECT_EQ(2, shipwreck::Number(shipwreck::kCrateBalls));
}

// With a full crate only the last ball rolls out: its video is that of
// ball 4, and the count goes down to 3.
TEST_F(ShipwreckTest, TheLastBallRollsOutOfAFullCrate)
{
    shipwreck::SetPuzzle(1, 4, 0, 0);
    auto& node = EnterNode<ai::w2_z01_n040>(shipwreck::kNode040);
    ClickDirect(At040("out_hs"));
    ASSERT_TRUE(Grabbed(At040("out_rail")));
    MoveRail(At040("out_rail"), 0.5f);
    EXPECT_EQ(6u, VideoFrame(At040("balls.states.out3")));
    AtLastVertex(At040("out_rail"));
    EXPECT_EQ(3, node.BallsInCrate());
    ASSERT_TRUE(RunToRest(At040("balls.states.out3")));
    EXPECT_EQ((Names{"in_hs3", "out_hs", "crate_hs1"}), Offered040());
    // A stray end of a rail that has no ball to move changes nothing.
    Enter(kShipwreckElsewhere);
    EXPECT_EQ(3, shipwreck::Number(shipwreck::kCrateBalls));
    shipwreck::SetPuzzle(1, 0, 0, 0);
    auto& empty = EnterNode<ai::w2_z01_n040>(shipwreck::kNode040);
    AtLastVertex(At040("out_rail"));
    EXPECT_EQ(0, empty.BallsInCrate());
}

// The crate slides from position 1 to 0 and back along its two rails, each
// committed at the rail's end and followed by the look-at that hands back
// the screen mode; the balls are offered only at position 1.
TEST_F(ShipwreckTest, TheCrateSlidesBothWaysAndTheLookAtRestoresTheScreenMode)
{
    shipwreck::SetPuzzle(1, 2, 0, 0);
    auto& node = EnterNode<ai::w2_z01_n040>(shipwreck::kNode040);
    const std::string slide = At040("crate.states.slide2");

    ClickDirect(At040("crate_hs1"));
    ASSERT_TRUE(Grabbed(At040("crate_rail1")));
    MoveRail(At040("crate_rail1"), 0.5f);
    EXPECT_EQ(1u + 5u, VideoFrame(slide));
    AtLastVertex(At040("crate_rail1"));
    EXPECT_EQ(0, node.CratePosition());
    EXPECT_FALSE(Grabbed(At040("crate_rail1")));
    ASSERT_TRUE(RunToRest(slide));
    EXPECT_EQ(shipwreck::kSlideOut, VideoFrame(slide));
    EXPECT_EQ(Names{"crate_hs0"}, Offered040());

    ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_STATIC);
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("other"));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("CrateMove"));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN, Mode());

    // Let go half way, the crate slides back to where the drag started.
    ClickDirect(At040("crate_hs0"));
    MoveRail(At040("crate_rail0"), 0.5f);
    EXPECT_EQ(shipwreck::kSlideOut + 5u, VideoFrame(slide));
    Release(At040("crate_rail0"));
    ASSERT_TRUE(RunToRest(slide));
    EXPECT_EQ(shipwreck::kSlideOut, VideoFrame(slide));
    EXPECT_EQ(0, node.CratePosition());
    EXPECT_EQ(Names{"crate_hs0"}, Offered040());

    ClickDirect(At040("crate_hs0"));
    AtLastVertex(At040("crate_rail0"));
    EXPECT_EQ(1, node.CratePosition());
    ASSERT_TRUE(RunUntil([&] { return Enabled(At040("crate_hs1")); }, 200));
    // The slide's last frame and its frame 1 show the crate at position 1;
    // the rail reset at the end puts the video on frame 1.
    EXPECT_EQ(1u, VideoFrame(slide));
    EXPECT_EQ((Names{"in_hs2", "out_hs", "crate_hs1"}), Offered040());
    Enter(kShipwreckElsewhere);
    EXPECT_EQ(1, shipwreck::Number(shipwreck::kCratePosition));
}

// A roll video that ends with the button still down over the hotspot just
// offered starts the next drag on the second frame after, without a click.
TEST_F(ShipwreckTest, AHeldButtonDragsOnAfterARollOnTheSecondFrame)
{
    shipwreck::SetPuzzle(1, 0, 0, 0);
    EnterNode<ai::w2_z01_n040>(shipwreck::kNode040);
    const std::string video = At040("balls.states.in0");
    ClickDirect(At040("in_hs0"));
    AtLastVertex(At040("in_rail0"));
    ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
    Play({"buttondown 0"});
    ASSERT_TRUE(RunUntil([&] { return !VideoPlaying(video); }, 200));
    controls.ContextualClear();
    controls.ContextualEnter(ResPtr(At040("in_hs1").c_str()).GetPtr());
    EXPECT_FALSE(Grabbed(At040("in_rail1")));
    Step();
    EXPECT_FALSE(Grabbed(At040("in_rail1"))) << "not on the first frame";
    Step();
    EXPECT_TRUE(Grabbed(At040("in_rail1")));
    Play({"buttonup 0"});
}

// --- Node 050 ------------------------------------------------------------------------

TEST_F(ShipwreckTest, Node050ShowsTheBridgeAndTheCrateByTheElevatorState)
{
    struct Case {
        int32_t elevator;
        int32_t position;
        const char* layer;
        bool passage;
        std::string crate;
    };
    // The crate panel starts on no state; the node leaves it so for a
    // position it has no picture of, and while the bridge is up.
    const Case cases[] = {
        {1, 0, "state_bridge_up", true, ""},   {0, 0, "state_default", false, "states.up"},
        {0, 2, "state_default", false, "states.down"},    {0, 1, "state_default", false, ""},
        {7, 2, "state_default", false, "states.down"},    {-3, 0, "state_default", false, "states.up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("elevator " + std::to_string(c.elevator) + ", crate " + std::to_string(c.position));
        shipwreck::SetPuzzle(c.position, 2, 0, c.elevator);
        Enter(shipwreck::kNode050);
        EXPECT_EQ(c.layer, LayerState(shipwreck::kLayer050));
        EXPECT_EQ(c.passage, Enabled(shipwreck::N(shipwreck::kNode050, "h_to_w2_z01_n030")));
        EXPECT_EQ(c.crate, shipwreck::Shown(shipwreck::N(shipwreck::kNode050, "crate")));
        Enter(kShipwreckElsewhere);
    }
}

// --- Node 070 ------------------------------------------------------------------------

class Node070Test : public ShipwreckTest {
protected:
    ai::w2_z01_n070& Enter070(int32_t position, int32_t crateBalls, int32_t boxBalls)
    {
        shipwreck::SetPuzzle(position, crateBalls, boxBalls, 0);
        return EnterNode<ai::w2_z01_n070>(shipwreck::kNode070);
    }
    // Winds the winch to its end and lets the counterweights play out.
    void Wind()
    {
        ClickDirect(At070("winch_hs"));
        ASSERT_TRUE(Grabbed(At070("winch_rail")));
        AtLastVertex(At070("winch_rail"));
        EXPECT_FALSE(Grabbed(At070("winch_rail")));
        ASSERT_TRUE(RunUntil([] { return Enabled(At070("lock_hs")); }, 200));
    }
    // Pulls the lever to its end; true when the elevator went.
    bool Pull()
    {
        ClickDirect(At070("lever_hs"));
        EXPECT_TRUE(Grabbed(At070("lever_rail")));
        AtLastVertex(At070("lever_rail"));
        return !Enabled(At070("lock_hs"));
    }
};

// The winch raises the counterweights unless their box is full; the lock
// lowers raised ones and gives the winch back, or only rattles the rest.
TEST_F(Node070Test, TheWinchRaisesALightLoadAndTheLockLowersIt)
{
    auto& node = Enter070(1, 0, 2);
    EXPECT_EQ("states.s3", shipwreck::Shown(At070("cw0")));
    EXPECT_EQ("states.s0", shipwreck::Shown(At070("cw1")));

    // Let go early, the winch turns back by its rail and nothing else moves.
    ClickDirect(At070("winch_hs"));
    MoveRail(At070("winch_rail"), 0.5f);
    EXPECT_EQ(1u + 10u, VideoFrame(At070("winch.states.turn")));
    Release(At070("winch_rail"));
    EXPECT_TRUE(ai::CursorRailIsMoving(ResPtr(At070("winch_rail").c_str())));
    EXPECT_TRUE(Enabled(At070("winch_hs")));
    EXPECT_FALSE(node.CounterweightsRaised());

    Wind();
    EXPECT_TRUE(node.CounterweightsRaised());
    EXPECT_EQ("states.s3", shipwreck::Shown(At070("cw1")));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr(At070(shipwreck::Weight(2, 3)).c_str())));
    EXPECT_TRUE(Enabled(At070("lever_hs")));
    EXPECT_FALSE(Enabled(At070("winch_hs")));

    ClickDirect(At070("lock_hs"));
    EXPECT_FALSE(node.CounterweightsRaised());
    EXPECT_EQ("states.s2", shipwreck::Shown(At070("cw0")));
    ASSERT_TRUE(RunUntil([] { return Enabled(At070("winch_hs")); }, 200));
    EXPECT_TRUE(Enabled(At070("lock_hs")));
    EXPECT_EQ("states.s3", shipwreck::Shown(At070("cw0")));

    // Down already, the lock plays the resting state once.
    ClickDirect(At070("lock_hs"));
    EXPECT_FALSE(Enabled(At070("lock_hs")));
    EXPECT_TRUE(VideoPlaying(At070(shipwreck::Weight(0, 3))));
    ASSERT_TRUE(RunUntil([] { return Enabled(At070("lock_hs")); }, 200));
}

TEST_F(Node070Test, AFullBoxIsTooHeavyAndTheLeverNeverSendsTheElevator)
{
    auto& node = Enter070(1, 0, 4);
    ClickDirect(At070("winch_hs"));
    AtLastVertex(At070("winch_rail"));
    EXPECT_EQ("states.s0", shipwreck::Shown(At070("cw2")));
    ASSERT_TRUE(RunUntil([] { return Enabled(At070("winch_hs")); }, 200));
    EXPECT_FALSE(node.CounterweightsRaised());
    EXPECT_FALSE(Pull());
}

// The lever sends the elevator when the raised counterweights outweigh the
// crate; the crate's balls weigh only while it stands at position 0.
TEST_F(Node070Test, TheLeversReleaseTestWeighsTheCrateOnlyAtPositionZero)
{
    struct Case {
        int32_t position;
        int32_t crateBalls;
        int32_t boxBalls;
        bool wind;
        bool goes;
    };
    const Case cases[] = {{0, 2, 2, true, false}, {0, 2, 3, true, true}, {1, 3, 1, true, true},
                          {2, 4, 1, true, true},  {0, 0, 0, true, false}, {1, 0, 3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("crate " + std::to_string(c.position) + " with " + std::to_string(c.crateBalls) + ", box " +
                     std::to_string(c.boxBalls));
        Enter070(c.position, c.crateBalls, c.boxBalls);
        if (c.wind)
            Wind();
        EXPECT_EQ(c.goes, Pull());
        EXPECT_EQ(c.goes, !Enabled(At070("winch_hs")) && !Enabled(At070("crate_hs1")));
        if (c.goes) {
            ASSERT_TRUE(RunUntil([] { return CurrentNode() == shipwreck::kNode100; }, 400));
        } else {
            // The lever springs back from its down key frame and is offered
            // again at the video's end.
            EXPECT_EQ(shipwreck::kLeverDown, VideoFrame(At070("lever.states.pull")));
            EXPECT_TRUE(VideoPlaying(At070("lever.states.pull")));
            ASSERT_TRUE(RunToRest(At070("lever.states.pull")));
            ASSERT_TRUE(RunUntil([] { return ai::CursorRailGetControlPointPosition(
                                                 ResPtr(At070("lever_rail").c_str())) == 0.0f; },
                                 10));
        }
        Enter(kShipwreckElsewhere);
    }
}

// Without its transition the lever's passing test leaves the node as it
// is, with a warning, instead of shutting every way on.
TEST_F(Node070Test, WithoutItsTransitionTheLeverOnlySpringsBack)
{
    DescribeNode070(false);
    oxa::test::DebuggerCapture capture;
    Enter070(1, 0, 2);
    Wind();
    EXPECT_FALSE(Pull());
    EXPECT_TRUE(capture.Contains("no_such")) << capture.Text();
    EXPECT_TRUE(Enabled(At070("crate_hs1")));
    ASSERT_TRUE(RunToRest(At070("lever.states.pull")));
    Step();
    EXPECT_TRUE(ClickDirect(At070("lever_hs")).handled);
    EXPECT_TRUE(Grabbed(At070("lever_rail")));
}

// Counts brought back from a save outside what a box holds count as empty.
TEST_F(Node070Test, OutOfRangeCountsReadAsEmpty)
{
    oxa::test::DebuggerCapture capture;
    auto& node = Enter070(0, 12, -1);
    EXPECT_TRUE(capture.Contains(shipwreck::kCrateBalls) && capture.Contains(shipwreck::kBoxBalls)) << capture.Text();
    EXPECT_EQ("states.slide0", shipwreck::Shown(At070("crate")));
    EXPECT_EQ("states.b0", shipwreck::Shown(At070("crate_balls")));
    Wind();
    EXPECT_TRUE(node.CounterweightsRaised()) << "an empty box is light";
    EXPECT_FALSE(Pull()) << "and outweighs nothing";
}

// A crate slide here ends with a look-at, skipped while the camera already
// looks inside its window.
TEST_F(Node070Test, TheCratesLookAtIsSkippedInsideItsWindow)
{
    struct Case {
        float yaw;
        float pitch;
        bool looks;
    };
    for (const Case& c : {Case{301.9f, -69.1f, false}, Case{301.7f, -69.1f, true}, Case{301.9f, -69.25f, true},
                          Case{10.0f, 0.0f, true}}) {
        SCOPED_TRACE(std::to_string(c.yaw) + ", " + std::to_string(c.pitch));
        auto& node = Enter070(1, 1, 0);
        int started = 0;
        tavik_test::FunctionSlot<const oxa::BasicString&> onStart([&](const oxa::BasicString& name) {
            started += name == "CrateMove" ? 1 : 0;
        });
        ai::OrientationGetSignalStartOfLookAt().Connect(onStart);
        ai::CameraSetYaw(c.yaw);
        ai::CameraSetPitch(c.pitch);
        ClickDirect(At070("crate_hs1"));
        ASSERT_TRUE(Grabbed(At070("crate_rail1")));
        AtLastVertex(At070("crate_rail1"));
        EXPECT_EQ(0, node.CratePosition());
        Step();
        EXPECT_EQ(c.looks, started > 0);
        onStart.Disconnect();
        ASSERT_TRUE(RunUntil([] { return Enabled(At070("crate_hs0")); }, 200));
        Enter(kShipwreckElsewhere);
        EXPECT_EQ(0, shipwreck::Number(shipwreck::kCratePosition));
    }
}

// A crate let go where its drag began, at the balls, has no way back to
// play: the slide ends at once and the crate is offered again, as at the
// other position and at the other nodes.
TEST_F(Node070Test, ACrateLetGoWhereItsDragBeganIsOfferedAgain)
{
    for (const int32_t position : {1, 0}) {
        SCOPED_TRACE("crate at " + std::to_string(position));
        auto& node = Enter070(position, 1, 0);
        const std::string hotspot = At070(shipwreck::Num("crate_hs", position));
        const std::string rail = At070(shipwreck::Num("crate_rail", position));
        ClickDirect(hotspot);
        ASSERT_TRUE(Grabbed(rail));
        MoveRail(rail, 0.0f);
        Release(rail);
        EXPECT_TRUE(RunUntil([&] { return Enabled(hotspot); }, 200));
        EXPECT_EQ(position, node.CratePosition());
        Enter(kShipwreckElsewhere);
    }
}

// --- Node 080 ------------------------------------------------------------------------

std::vector<std::string> Offered080()
{
    std::vector<std::string> offered;
    for (const std::string& name :
         {shipwreck::Num("in_hs", 0), shipwreck::Num("in_hs", 1), shipwreck::Num("in_hs", 2), shipwreck::Num("in_hs", 3), std::string("out_hs")})
        if (Enabled(At080(name)))
            offered.push_back(name);
    return offered;
}

TEST_F(ShipwreckTest, Node080CountsTheBallsRolledIntoAndOutOfTheBox)
{
    struct Arrival {
        int32_t balls;
        std::string shown;
        Names offered;
    };
    for (const Arrival& a : {Arrival{0, "states.in0", {"in_hs0"}}, Arrival{2, "states.in2", {"in_hs2", "out_hs"}},
                             Arrival{4, "states.out3", {"out_hs"}}, Arrival{9, "states.in0", {"in_hs0"}}}) {
        SCOPED_TRACE(a.balls);
        shipwreck::SetPuzzle(1, 4, a.balls, 0);
        oxa::test::DebuggerCapture capture;
        Enter(shipwreck::kNode080);
        EXPECT_EQ(a.shown, shipwreck::Shown(At080("balls")));
        EXPECT_EQ(a.offered, Offered080());
        EXPECT_EQ("states.shown", shipwreck::Shown(At080("crate")));
        EXPECT_EQ("", shipwreck::Shown(At080("crate_balls"))) << "a full crate has no picture here";
        Enter(kShipwreckElsewhere);
    }

    shipwreck::SetPuzzle(0, 1, 3, 0);
    auto& node = EnterNode<ai::w2_z01_n080>(shipwreck::kNode080);
    EXPECT_EQ("", shipwreck::Shown(At080("crate"))) << "the crate is not here";
    EXPECT_EQ("states.b1", shipwreck::Shown(At080("crate_balls")));
    // In: let go half way, then to the end.
    ClickDirect(At080("in_hs3"));
    MoveRail(At080("in_rail3"), 0.5f);
    EXPECT_EQ(6u, VideoFrame(At080("balls.states.in3")));
    Release(At080("in_rail3"));
    ASSERT_TRUE(RunToRest(At080("balls.states.in3")));
    EXPECT_EQ(3, node.BallsInBox());
    EXPECT_EQ((Names{"in_hs3", "out_hs"}), Offered080());
    ClickDirect(At080("in_hs3"));
    AtLastVertex(At080("in_rail3"));
    EXPECT_EQ(4, node.BallsInBox());
    ASSERT_TRUE(RunToRest(At080("balls.states.in3")));
    EXPECT_EQ(Names{"out_hs"}, Offered080());
    // Out again, ball 4's video.
    ClickDirect(At080("out_hs"));
    AtLastVertex(At080("out_rail"));
    EXPECT_EQ(3, node.BallsInBox());
    ASSERT_TRUE(RunToRest(At080("balls.states.out3")));
    Enter(kShipwreckElsewhere);
    EXPECT_EQ(3, shipwreck::Number(shipwreck::kBoxBalls));
}

TEST_F(ShipwreckTest, Node080DragsOnWithTheButtonHeldAfterARoll)
{
    shipwreck::SetPuzzle(1, 0, 2, 0);
    EnterNode<ai::w2_z01_n080>(shipwreck::kNode080);
    ClickDirect(At080("out_hs"));
    AtLastVertex(At080("out_rail"));
    Play({"buttondown 0"});
    ASSERT_TRUE(RunToRest(At080("balls.states.out1")));
    ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
    controls.ContextualClear();
    controls.ContextualEnter(ResPtr(At080("out_hs").c_str()).GetPtr());
    Step();
    EXPECT_FALSE(Grabbed(At080("out_rail"))) << "not on the first frame";
    Step();
    EXPECT_TRUE(Grabbed(At080("out_rail")));
    Play({"buttonup 0"});
}

// --- Node 100 ------------------------------------------------------------------------

class Node100Test : public ShipwreckTest {
protected:
    ai::w2_z01_n100& Enter100(int32_t position, int32_t crateBalls, int32_t elevator)
    {
        shipwreck::SetPuzzle(position, crateBalls, 0, elevator);
        return EnterNode<ai::w2_z01_n100>(shipwreck::kNode100);
    }
    static std::string Slide(int32_t balls) { return At100("crate.states.move" + std::to_string(balls)); }
};

TEST_F(Node100Test, ArrivalFollowsTheElevatorAndTheCrate)
{
    struct Case {
        int32_t position;
        int32_t balls;
        int32_t elevator;
        const char* layer;
        bool crateShown;
        bool crate0;
        bool crate1;
    };
    const Case cases[] = {
        {0, 1, 0, "state_ascenseur_haut", true, true, false},
        {2, 1, 0, "state_ascenseur_haut", true, false, true},
        {1, 1, 0, "state_ascenseur_haut", false, false, false},
        {0, 1, 1, "state_bridge_haut", false, false, false},
        {2, 0, 1, "state_bridge_haut", false, false, false},
        // An elevator state neither up nor down reads as up.
        {0, 0, 5, "state_ascenseur_haut", true, true, false},
        // Counts with no slide of their own: the crate stays hidden.
        {0, 3, 0, "state_ascenseur_haut", false, false, false},
        {2, 4, 0, "state_ascenseur_haut", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("crate " + std::to_string(c.position) + " with " + std::to_string(c.balls) + ", elevator " +
                     std::to_string(c.elevator));
        auto& node = Enter100(c.position, c.balls, c.elevator);
        EXPECT_EQ(c.layer, LayerState(shipwreck::kLayer100));
        EXPECT_EQ(c.crateShown, Visible(At100("crate")));
        EXPECT_EQ(c.crate0, Enabled(At100("crate_hs0")));
        EXPECT_EQ(c.crate1, Enabled(At100("crate_hs1")));
        EXPECT_TRUE(Enabled(At100("lever_hs")));
        EXPECT_TRUE(Enabled(At100("lock_hs")));
        EXPECT_FALSE(Visible(At100("fullscreen")));
        EXPECT_TRUE(node.HoldsTransition());
        Enter(kShipwreckElsewhere);
        EXPECT_EQ(c.elevator == 1 ? 1 : 0, shipwreck::Number(shipwreck::kElevator));
    }
}

// The crate slides to the elevator and back; with two balls its arrival
// there takes the elevator down, after which the bridge is up and the way
// to node 050 open.
TEST_F(Node100Test, TheCrateSlidesToTheElevatorAndTwoBallsTakeItDown)
{
    auto& node = Enter100(0, 1, 0);
    ClickDirect(At100("crate_hs0"));
    ASSERT_TRUE(Grabbed(At100("crate_rail0")));
    MoveRail(At100("crate_rail0"), 0.5f);
    EXPECT_EQ(6u, VideoFrame(Slide(1)));
    AtLastVertex(At100("crate_rail0"));
    EXPECT_EQ(2, node.CratePosition());
    EXPECT_FALSE(Enabled(At100("h_to_w2_z01_n050")));
    ASSERT_TRUE(RunToRest(Slide(1)));
    // At rest the rail's reset shows the same place from the way back's
    // first frame.
    EXPECT_EQ(shipwreck::kDeckOutStart, VideoFrame(Slide(1)));
    EXPECT_TRUE(Enabled(At100("h_to_w2_z01_n050")));
    EXPECT_TRUE(Enabled(At100("crate_hs1")));

    // Let go half way back: the slide returns to where the way back starts.
    ClickDirect(At100("crate_hs1"));
    MoveRail(At100("crate_rail1"), 0.5f);
    EXPECT_EQ(shipwreck::kDeckOutStart + 4u, VideoFrame(Slide(1)));
    Release(At100("crate_rail1"));
    ASSERT_TRUE(RunToRest(Slide(1)));
    EXPECT_EQ(shipwreck::kDeckOutStart, VideoFrame(Slide(1)));
    EXPECT_EQ(2, node.CratePosition());

    ClickDirect(At100("crate_hs1"));
    AtLastVertex(At100("crate_rail1"));
    EXPECT_EQ(0, node.CratePosition());
    ASSERT_TRUE(RunUntil([] { return Enabled(At100("crate_hs0")); }, 200));
    Enter(kShipwreckElsewhere);

    auto& loaded = Enter100(0, 2, 0);
    ClickDirect(At100("crate_hs0"));
    AtLastVertex(At100("crate_rail0"));
    ASSERT_TRUE(RunUntil([] { return Visible(At100("fullscreen")); }, 200));
    EXPECT_EQ(0, loaded.CratePosition());
    EXPECT_FALSE(Enabled(At100("lever_hs")));
    ASSERT_TRUE(RunUntil([&] { return loaded.ElevatorState() == 1; }, 400));
    EXPECT_EQ("state_bridge_haut", LayerState(shipwreck::kLayer100));
    EXPECT_FALSE(Visible(At100("crate")));
    EXPECT_TRUE(Enabled(At100("h_to_w2_z01_n050")));
    EXPECT_TRUE(Enabled(At100("lever_hs")));
    EXPECT_TRUE(Enabled(At100("lock_hs")));
    Enter(kShipwreckElsewhere);
    EXPECT_EQ(1, shipwreck::Number(shipwreck::kElevator));
    EXPECT_EQ(0, shipwreck::Number(shipwreck::kCratePosition));
    EXPECT_EQ(2, shipwreck::Number(shipwreck::kCrateBalls));
}

// Arriving with two balls at the elevator, the descent starts at once; a
// visit left during it gives its transition back, the next makes its own.
TEST_F(Node100Test, TheDescentStartsOnArrivalAndGoesWithTheVisit)
{
    auto& node = Enter100(2, 2, 0);
    EXPECT_EQ(0, node.CratePosition());
    EXPECT_FALSE(Enabled(At100("lock_hs")));
    EXPECT_FALSE(Enabled(At100("crate_hs1")));
    EXPECT_TRUE(node.HoldsTransition());
    Step();
    Enter(kShipwreckElsewhere);
    EXPECT_EQ(0, shipwreck::Number(shipwreck::kCratePosition));
    EXPECT_EQ(0, shipwreck::Number(shipwreck::kElevator));
    auto& again = EnterNode<ai::w2_z01_n100>(shipwreck::kNode100);
    EXPECT_TRUE(again.HoldsTransition());
    EXPECT_TRUE(Enabled(At100("crate_hs0")));
}

TEST_F(Node100Test, TheLeverPlaysTheLocksAndTheLatchLeavesByTheElevatorState)
{
    Enter100(0, 0, 1);
    ClickDirect(At100("lever_hs"));
    MoveRail(At100("lever_rail"), 0.5f);
    EXPECT_EQ(1u + 7u, VideoFrame(At100("lever.states.pull")));
    AtLastVertex(At100("lever_rail"));
    EXPECT_TRUE(VideoPlaying(At100("lock2.states.unlock")));
    EXPECT_EQ(shipwreck::kLeverDown, VideoFrame(At100("lever.states.pull"))) << "from the down key frame to the end";
    EXPECT_FALSE(Enabled(At100("lever_hs")));
    ASSERT_TRUE(RunToRest(At100("lever.states.pull")));
    EXPECT_TRUE(Enabled(At100("lever_hs")));

    // The latch with the elevator down takes its second transition.
    const ClickResult click = ClickDirect(At100("lock_hs"));
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_FALSE(Enabled(At100("lock_hs")));
    EXPECT_TRUE(Visible(At100("tr_panel_070b")));
    EXPECT_FALSE(Visible(At100("tr_panel_070a")));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == shipwreck::kNode070; }, 400));
    EXPECT_EQ(0, shipwreck::Number(shipwreck::kElevator));
}

// Without its transitions the latch plays the hand's action and does
// nothing more, with a warning; the lever still works.
TEST_F(Node100Test, WithoutItsTransitionsTheLatchOnlyPlaysTheHand)
{
    ContextTable bare(shipwreck::kNode100);
    shipwreck::AddNode100Resources(bare);
    KeyTable keys = shipwreck::Node100Keys();
    keys[keys.size() - 2].value = At100("no_such_a");
    keys[keys.size() - 1].value = At100("no_such_b");
    bare.Add("logic", "ai", {{"class", shipwreck::kNode100}, {"init", InitFile(keys).Text()}});
    Describe(bare);
    oxa::test::DebuggerCapture capture;
    auto& node = Enter100(0, 0, 1);
    const ClickResult click = ClickDirect(At100("lock_hs"));
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_TRUE(capture.Contains("no transition towards node 070")) << capture.Text();
    EXPECT_TRUE(Enabled(At100("lock_hs")));
    EXPECT_TRUE(Enabled(At100("lever_hs")));
    EXPECT_EQ(1, node.ElevatorState());
    Run(20);
    EXPECT_EQ(shipwreck::kNode100, CurrentNode());
}

// An elevator state neither up nor down takes the latch's first transition;
// a crate count a save brought back out of range counts as none.
TEST_F(Node100Test, OutOfRangeStatesReadAsTheirDefaults)
{
    oxa::test::DebuggerCapture capture;
    auto& node = Enter100(2, 9, -4);
    EXPECT_TRUE(capture.Contains(shipwreck::kCrateBalls)) << capture.Text();
    EXPECT_EQ(0, node.ElevatorState());
    EXPECT_TRUE(Enabled(At100("crate_hs1"))) << "an empty crate at the elevator";
    EXPECT_EQ("states.move0", shipwreck::Shown(At100("crate")));
    ClickDirect(At100("lock_hs"));
    EXPECT_TRUE(Visible(At100("tr_panel_070a")));
    EXPECT_FALSE(Visible(At100("tr_panel_070b")));
}

// A node whose elevator state and crate count name one variable would
// write the one over the other: its activation says so.
TEST_F(Node100Test, SharingTheCountsVariableForTheElevatorStateWarns)
{
    DescribeNode100(true);
    oxa::test::DebuggerCapture capture;
    Enter100(0, 0, 0);
    EXPECT_TRUE(capture.Contains("overwrite")) << capture.Text();
}

// --- The whole puzzle ----------------------------------------------------------------

// From a fresh game: two balls into the crate and the crate to position 0
// at node 040, three into the counterweight box at node 080 (the game saved
// and loaded there), the counterweights raised and the lever pulled at node
// 070, which leads to node 100, where the crate slides onto the elevator and
// takes it down; node 050 then shows the bridge up.
TEST_F(ShipwreckTest, ThePuzzleIsSolvedThroughItsFiveNodes)
{
    shipwreck::SetPuzzle(1, 0, 0, 0);
    Enter(shipwreck::kNode040);
    for (uint32_t ball = 0; ball < 2; ++ball) {
        ClickDirect(At040(shipwreck::Num("in_hs", ball)));
        AtLastVertex(At040(shipwreck::Num("in_rail", ball)));
        ASSERT_TRUE(RunToRest(At040("balls.states." + shipwreck::Num("in", ball))));
    }
    ClickDirect(At040("crate_hs1"));
    AtLastVertex(At040("crate_rail1"));
    ASSERT_TRUE(RunUntil([] { return Enabled(At040("crate_hs0")); }, 200));

    Enter(shipwreck::kNode080);
    for (uint32_t ball = 0; ball < 3; ++ball) {
        ClickDirect(At080(shipwreck::Num("in_hs", ball)));
        AtLastVertex(At080(shipwreck::Num("in_rail", ball)));
        ASSERT_TRUE(RunToRest(At080("balls.states." + shipwreck::Num("in", ball))));
    }
    Enter(kShipwreckElsewhere);
    EXPECT_EQ(3, shipwreck::Number(shipwreck::kBoxBalls));
    ai::AiSaveGame& saves = ai::AiSaveGame::GetInstance();
    saves.UpdateSavePoint();
    ASSERT_EQ(ai::IO_ERROR_NONE, saves.Save("shipwreck.ozms", tavik::WideString(u"shipwreck")));
    shipwreck::SetPuzzle(1, 0, 0, 0);
    ASSERT_EQ(ai::IO_ERROR_NONE, saves.Load("shipwreck.ozms"));
    Enter(shipwreck::kNode070);
    EXPECT_EQ(0, shipwreck::Number(shipwreck::kCratePosition));
    EXPECT_EQ(2, shipwreck::Number(shipwreck::kCrateBalls));
    EXPECT_EQ(3, shipwreck::Number(shipwreck::kBoxBalls));

    ClickDirect(At070("winch_hs"));
    AtLastVertex(At070("winch_rail"));
    ASSERT_TRUE(RunUntil([] { return Enabled(At070("lever_hs")); }, 200));
    ClickDirect(At070("lever_hs"));
    AtLastVertex(At070("lever_rail"));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == shipwreck::kNode100; }, 400));

    EXPECT_TRUE(Enabled(At100("crate_hs0")));
    ClickDirect(At100("crate_hs0"));
    AtLastVertex(At100("crate_rail0"));
    ASSERT_TRUE(RunUntil([] { return Enabled(At100("h_to_w2_z01_n050")) && Enabled(At100("lever_hs")); }, 600));
    EXPECT_EQ("state_bridge_haut", LayerState(shipwreck::kLayer100));

    Enter(shipwreck::kNode050);
    EXPECT_EQ("state_bridge_up", LayerState(shipwreck::kLayer050));
    EXPECT_TRUE(Enabled(shipwreck::N(shipwreck::kNode050, "h_to_w2_z01_n030")));
    EXPECT_EQ(1, shipwreck::Number(shipwreck::kElevator));
}

} // namespace
} // namespace ai_bench
