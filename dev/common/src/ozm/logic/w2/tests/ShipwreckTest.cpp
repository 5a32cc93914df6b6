#include "ShipwreckScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include "world/LayerRecord.h"

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z01_shipwreck.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using namespace shipwreck;
using zone3::Enabled;
using zone3::VideoFrame;
using zone3::VideoPlaying;

constexpr const char* kElsewhere = "w2_z01_n030";

std::string At040(const std::string& name) { return N(kNode040, name); }

class ShipwreckTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kElsewhere);
        ai::InitAi_w2();
        Describe(ShipwreckGlobal());
        {
            // The layers have no pictures, which their loading reports.
            oxa::test::DebuggerCapture capture;
            for (const char* name : {"layer050", "layer100"}) {
                ai_test::LayerRecord record;
                record.states = {"state_default", "state_bridge_up", "state_ascenseur_haut", "state_bridge_haut"};
                Place(*Manager()->GetGlobalContext(), name, ai_test::MakeLayer(record));
            }
        }
        ContextTable n040(kNode040);
        AddNode040(n040);
        Describe(n040);
        ContextTable n050(kNode050);
        AddNode050(n050);
        Describe(n050);
        Describe(ContextTable(kElsewhere).Add("floor", "geometry"));
        SetPuzzle(1, 0, 0, 0);
    }
    template <class T>
    T& EnterNode(const char* node)
    {
        Enter(node);
        return Logic<T>(In(node, "logic"));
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
             {Num("in_hs", 0), Num("in_hs", 1), Num("in_hs", 2), Num("in_hs", 3), std::string("out_hs"),
              Num("crate_hs", 0), Num("crate_hs", 1)})
            if (Enabled(At040(name)))
                offered.push_back(name);
        return offered;
    }
};

using Names = std::vector<std::string>;

TEST_F(ShipwreckTest, EachNodeReadsItsKeysInOrder)
{
    const KeyTable tables[] = {Node040Keys(), Node050Keys()};
    ai::Ai* (*const creators[])() = {&ai::w2_z01_n040::Create, &ai::w2_z01_n050::Create};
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
        SetPuzzle(c.position, c.balls, 0, 0);
        oxa::test::DebuggerCapture capture;
        Enter(kNode040);
        EXPECT_EQ(c.warns, capture.Contains(kCrateBalls)) << capture.Text();
        EXPECT_EQ(c.crateShown, Visible(At040("crate")));
        EXPECT_EQ(c.crateState, Shown(At040("crate")));
        EXPECT_EQ(c.ballsShown, Visible(At040("balls")));
        if (c.ballsShown) {
            EXPECT_EQ(c.ballsState, Shown(At040("balls")));
        }
        EXPECT_EQ(c.offered, Offered040());
        Enter(kElsewhere);
        EXPECT_EQ(c.warns ? 0 : c.balls, Number(kCrateBalls));
    }
}

// A roll-in drag maps the rail onto the video up to its key frame; at the
// rail's end the count goes up, the video plays on and the release that
// follows does nothing; let go earlier the video plays back and the count
// stays. Either way the hotspots return when the video ends.
TEST_F(ShipwreckTest, ABallRollsInAtTheRailsEndAndBackWhenLetGo)
{
    SetPuzzle(1, 1, 0, 0);
    auto& node = EnterNode<ai::w2_z01_n040>(kNode040);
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
    EXPECT_EQ(kRollKeyFrame, VideoFrame(video));
    AtLastVertex(At040("in_rail1"));
    EXPECT_FALSE(Grabbed(At040("in_rail1")));
    EXPECT_EQ(2, node.BallsInCrate());
    EXPECT_TRUE(VideoPlaying(video)) << "the release after the rail's end plays nothing back";
    ASSERT_TRUE(RunToRest(video));
    EXPECT_EQ(ai::VideoGetLastFrame(ResPtr(video.c_str())), VideoFrame(video));
    EXPECT_EQ((Names{"in_hs2", "out_hs", "crate_hs1"}), Offered040());
    Enter(kElsewhere);
    EXPECT_EQ(2, Number(kCrateBalls));
}

// With a full crate only the last ball rolls out: its video is that of
// ball 4, and the count goes down to 3.
TEST_F(ShipwreckTest, TheLastBallRollsOutOfAFullCrate)
{
    SetPuzzle(1, 4, 0, 0);
    auto& node = EnterNode<ai::w2_z01_n040>(kNode040);
    ClickDirect(At040("out_hs"));
    ASSERT_TRUE(Grabbed(At040("out_rail")));
    MoveRail(At040("out_rail"), 0.5f);
    EXPECT_EQ(6u, VideoFrame(At040("balls.states.out3")));
    AtLastVertex(At040("out_rail"));
    EXPECT_EQ(3, node.BallsInCrate());
    ASSERT_TRUE(RunToRest(At040("balls.states.out3")));
    EXPECT_EQ((Names{"in_hs3", "out_hs", "crate_hs1"}), Offered040());
    // A stray end of a rail that has no ball to move changes nothing.
    Enter(kElsewhere);
    EXPECT_EQ(3, Number(kCrateBalls));
    SetPuzzle(1, 0, 0, 0);
    auto& empty = EnterNode<ai::w2_z01_n040>(kNode040);
    AtLastVertex(At040("out_rail"));
    EXPECT_EQ(0, empty.BallsInCrate());
}

// The crate slides from position 1 to 0 and back along its two rails, each
// committed at the rail's end and followed by the look-at that hands back
// the screen mode; the balls are offered only at position 1.
TEST_F(ShipwreckTest, TheCrateSlidesBothWaysAndTheLookAtRestoresTheScreenMode)
{
    SetPuzzle(1, 2, 0, 0);
    auto& node = EnterNode<ai::w2_z01_n040>(kNode040);
    const std::string slide = At040("crate.states.slide2");

    ClickDirect(At040("crate_hs1"));
    ASSERT_TRUE(Grabbed(At040("crate_rail1")));
    MoveRail(At040("crate_rail1"), 0.5f);
    EXPECT_EQ(1u + 5u, VideoFrame(slide));
    AtLastVertex(At040("crate_rail1"));
    EXPECT_EQ(0, node.CratePosition());
    EXPECT_FALSE(Grabbed(At040("crate_rail1")));
    ASSERT_TRUE(RunToRest(slide));
    EXPECT_EQ(kSlideOut, VideoFrame(slide));
    EXPECT_EQ(Names{"crate_hs0"}, Offered040());

    ai::AiUserControls::GetInstance().SetMode(ai::AiUserControls::GAME_MODE_STATIC);
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("other"));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("CrateMove"));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN, Mode());

    // Let go half way, the crate slides back to where the drag started.
    ClickDirect(At040("crate_hs0"));
    MoveRail(At040("crate_rail0"), 0.5f);
    EXPECT_EQ(kSlideOut + 5u, VideoFrame(slide));
    Release(At040("crate_rail0"));
    ASSERT_TRUE(RunToRest(slide));
    EXPECT_EQ(kSlideOut, VideoFrame(slide));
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
    Enter(kElsewhere);
    EXPECT_EQ(1, Number(kCratePosition));
}

// A roll video that ends with the button still down over the hotspot just
// offered starts the next drag on the second frame after, without a click.
TEST_F(ShipwreckTest, AHeldButtonDragsOnAfterARollOnTheSecondFrame)
{
    SetPuzzle(1, 0, 0, 0);
    EnterNode<ai::w2_z01_n040>(kNode040);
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
        SetPuzzle(c.position, 2, 0, c.elevator);
        Enter(kNode050);
        EXPECT_EQ(c.layer, LayerState(kLayer050));
        EXPECT_EQ(c.passage, Enabled(N(kNode050, "h_to_w2_z01_n030")));
        EXPECT_EQ(c.crate, Shown(N(kNode050, "crate")));
        Enter(kElsewhere);
    }
}

} // namespace
} // namespace ai_bench
