/*
 * Plays zone 6's canvas, chests and drawing by visits, clicks and rail moves, then reads back
 * video frames, hotspot states and rail positions. SetUp describes the nodes anew for each test; a
 * visit enters one, Grab takes its rail through the hotspot, MoveRail and ReleaseRail stand for
 * the player's hand, and a bounded run lets the object settle. Checks right after a move or
 * release cover what the logic does at once, while those after a run cover where it ends, so their
 * order matters.
 */
#include "Zone6RailsScene.h"

#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z06_rails.h>

#include <ozm_ai_worldkit/RailLever.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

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

// A neighbour that is none of the objects' close-ups: arriving from here has to show each object
// closed.
constexpr const char* kZone6RailsElsewhere = "w2_z06_n080";

class Zone6RailsTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kZone6RailsElsewhere);
        ai::InitAi_w2();
        Describe(zone6::CanvasGlobal());
        // These nodes carry a floor and no logic. They exist so that visits can pass through them
        // and become the last node. Node 092 is not among them, as the tests check only whether
        // its hotspot is enabled.
        for (const char* node : {kZone6RailsElsewhere, "w2_z06_n094", "w2_z06_n121", "w2_z06_n143", "w2_z06_n152"})
            Describe(ContextTable(node).Add("floor", "geometry"));
        Describe(zone6::RailNode(zone6::kCanvas, &zone6::AddCanvasResources, zone6::CanvasKeys()));
        Describe(zone6::RailNode(zone6::kChest120, &zone6::AddChest120Resources, zone6::Chest120Keys()));
        Describe(zone6::RailNode(zone6::kDrawing, &zone6::AddDrawingResources, zone6::DrawingKeys()));
        Describe(zone6::RailNode(zone6::kChest150, &zone6::AddChest150Resources, zone6::Chest150Keys()));
    }
    // Arrives at the node from `from`, which becomes the last node.
    template <class T>
    T& ArriveFrom(const char* from, const char* node)
    {
        // Visiting both nodes in one go makes `from` the last node by the time the logic of `node`
        // starts, and that is what decides whether an object shows open or closed.
        EXPECT_TRUE(Visit(*this, {from, node}));
        return Logic<T>(zone3::In(node, "logic"));
    }
    static ResPtr H(const std::string& path) { return ResPtr(path.c_str()); }
    // Takes the rail the way a player would, through the hotspot. The click must be both handled
    // and stopped, and the rail must be held directly afterwards, with no step run in between.
    static void Grab(const std::string& hotspot, const std::string& rail)
    {
        const ClickResult click = ClickDirect(hotspot);
        EXPECT_TRUE(click.handled && click.stop);
        EXPECT_TRUE(ai::CursorRailIsGrabbed(H(rail)));
    }
    // Places the control point directly. The logic answers within the call: the tests read the new
    // video frame, or find the rail already let go, on the next line.
    static void MoveRail(const std::string& rail, float position)
    {
        ai::CursorRailSetControlPointPosition(H(rail), position);
    }
    static void ReleaseRail(const std::string& rail) { ai::CursorRailRelease(H(rail)); }
    // Emits the vertex signal by hand for the last index, the vertex count less one. MoveRail to
    // 1.0 does not replace it: the canvas moved there without the signal stays in the hand and can
    // still be drawn back to 0.5.
    static void ReachLastVertex(const std::string& name)
    {
        ResPtr rail = H(name);
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(),
                                                               ai::CursorRailGetNumberOfVertices(rail) - 1, 1.0f);
    }
    // Waits for the video, for objects that settle by playing, such as the falling canvas. The
    // limit of 300 turns a video that never stops into a false result, which callers assert on.
    bool RunToRest(const std::string& video) { return RunUntil([&] { return !VideoPlaying(video); }, 300); }
    // Waits for the control point instead, for objects that settle along their rail: the drawing
    // both ways, and node 150's chest when it opens.
    bool RunToStill(const std::string& rail)
    {
        return RunUntil([&] { return !ai::CursorRailIsMoving(H(rail)); }, 300);
    }
};

TEST_F(Zone6RailsTest, EachClassReadsItsKeysInOrder)
{
    // The two arrays are parallel: entry i of the creators must be the class that reads table i.
    const KeyTable tables[] = {zone6::CanvasKeys(), zone6::Chest120Keys(), zone6::DrawingKeys(), zone6::Chest150Keys()};
    ai::Ai* (*const creators[])() = {&ai::w2_z06_n090::Create, &ai::w2_z06_n120::Create, &ai::w2_z06_n140::Create,
                                      &ai::w2_z06_n150::Create};
    for (size_t i = 0; i < std::size(tables); ++i) {
        std::unique_ptr<ai::Ai> object(creators[i]());
        // The log has to exist before ReadInit so that it can record the reads.
        KeyLog log;
        ReadInit(*object, InitFile(tables[i]).Text());
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // keys that differ.
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(tables[i])) << i;
    }
}

// --- The canvas --------------------------------------------------------------------------------

// Held, the lifting video follows the rail up to the half-open frame. Let
// go unlifted the canvas sways at once; let go lifted it falls back, then
// sways and can be grabbed again.
TEST_F(Zone6RailsTest, TheCanvasFallsBackWhenLetGoEarly)
{
    ArriveFrom<ai::w2_z06_n090>(kZone6RailsElsewhere, zone6::kCanvas);
    const std::string rail = zone3::In(zone6::kCanvas, "r_toile");
    const std::string lift = zone3::In(zone6::kCanvas, "toile.states.lift");
    const std::string sway = zone3::In(zone6::kCanvas, "toile.states.sway");
    EXPECT_TRUE(VideoPlaying(sway));
    EXPECT_TRUE(Enabled(zone3::In(zone6::kCanvas, "h_to_w2_z06_n092")));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kCanvas, "h_to_w2_z06_n094")));

    Grab(zone3::In(zone6::kCanvas, "h_toile"), rail);
    // The way to node 092 is shut while the canvas is held and comes back once it sways again.
    EXPECT_FALSE(Enabled(zone3::In(zone6::kCanvas, "h_to_w2_z06_n092")));
    ReleaseRail(rail);
    EXPECT_FALSE(VideoPlaying(lift));
    EXPECT_TRUE(VideoPlaying(sway));
    EXPECT_TRUE(Enabled(zone3::In(zone6::kCanvas, "h_to_w2_z06_n092")));

    Grab(zone3::In(zone6::kCanvas, "h_toile"), rail);
    MoveRail(rail, 1.0f);
    // Even at the end of the rail a held canvas stops at frame 30 of the video's 40. The remaining
    // frames up to 38 play only once it opens.
    EXPECT_EQ(zone6::kHalfOpenFrame, VideoFrame(lift));
    MoveRail(rail, 0.5f);
    // Half the rail is half of the 30 frames after the first: 1 + 30 / 2 = 16.
    EXPECT_EQ(1 + (zone6::kHalfOpenFrame - 1 + 1) / 2, VideoFrame(lift));
    ReleaseRail(rail);
    EXPECT_TRUE(VideoPlaying(lift));
    // The hotspot stays off during the fall, so the canvas cannot be caught in mid-air. It returns
    // with the end of the video.
    EXPECT_FALSE(Enabled(zone3::In(zone6::kCanvas, "h_toile")));
    ASSERT_TRUE(RunToRest(lift));
    EXPECT_TRUE(Enabled(zone3::In(zone6::kCanvas, "h_toile")));
    EXPECT_TRUE(Enabled(zone3::In(zone6::kCanvas, "h_to_w2_z06_n092")));
    EXPECT_TRUE(VideoPlaying(sway));
    // The rail is back at its start, so the next grab begins from a closed canvas.
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(H(rail)));
}

// Dragged to the rail's last vertex the canvas lets go by itself, runs to
// its open frame and stays open, not grabbable, with the way to node 094.
// It is shown open again only on the way back from behind it.
TEST_F(Zone6RailsTest, TheCanvasStaysOpenAndIsKeptOnlyFromBehind)
{
    ai::w2_z06_n090& canvas = ArriveFrom<ai::w2_z06_n090>(kZone6RailsElsewhere, zone6::kCanvas);
    const std::string rail = zone3::In(zone6::kCanvas, "r_toile");
    const std::string lift = zone3::In(zone6::kCanvas, "toile.states.lift");
    Grab(zone3::In(zone6::kCanvas, "h_toile"), rail);
    MoveRail(rail, 1.0f);
    ReachLastVertex(rail);
    // Openness is set as soon as the signal arrives, while the video still has to run from frame
    // 30 to 38. The ways to nodes 094 and 092 switch at that same moment, not at the end of the
    // run.
    EXPECT_TRUE(canvas.IsCanvasOpen());
    EXPECT_FALSE(ai::CursorRailIsGrabbed(H(rail)));
    EXPECT_TRUE(VideoPlaying(lift));
    EXPECT_TRUE(Enabled(zone3::In(zone6::kCanvas, "h_to_w2_z06_n094")));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kCanvas, "h_to_w2_z06_n092")));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kCanvas, "h_toile")));
    ASSERT_TRUE(RunToRest(lift));
    // The video halts on its open key frame, two frames short of its 40.
    EXPECT_EQ(zone6::kOpenFrame, VideoFrame(lift));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kCanvas, "h_toile")));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kCanvas, "h_to_w2_z06_n092")));

    // Coming back from node 094 finds the variable set and the video on frame 38 at once, with no
    // run needed.
    ASSERT_TRUE(Visit(*this, {"w2_z06_n094", zone6::kCanvas}));
    EXPECT_TRUE(Variable<bool>(zone6::kCanvasOpen));
    EXPECT_EQ(zone6::kOpenFrame, VideoFrame(lift));
    EXPECT_TRUE(Enabled(zone3::In(zone6::kCanvas, "h_to_w2_z06_n094")));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kCanvas, "h_to_w2_z06_n092")));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kCanvas, "h_toile")));

    ASSERT_TRUE(Visit(*this, {kZone6RailsElsewhere, zone6::kCanvas}));
    EXPECT_TRUE(VideoPlaying(zone3::In(zone6::kCanvas, "toile.states.sway")));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kCanvas, "h_to_w2_z06_n094")));
    EXPECT_TRUE(Enabled(zone3::In(zone6::kCanvas, "h_to_w2_z06_n092")));
    // The variable is read after leaving the canvas once more: a visit that showed it closed must
    // leave it false behind, or a later arrival could find a stale open state.
    ASSERT_TRUE(Visit(*this, {kZone6RailsElsewhere}));
    EXPECT_FALSE(Variable<bool>(zone6::kCanvasOpen));
}

// --- The chests and the drawing ------------------------------------------------------------

// Past the critical position the rail lets go, the chest runs open at 1.5
// times its rate (25 frames a second become 37) and, at the end, the
// control point snaps to the last vertex, hotspot 121 opens and the rate
// comes back. Dragged back below the critical position it runs shut.
TEST_F(Zone6RailsTest, Node120sChestRunsOpenOrShutPastItsCriticalPosition)
{
    ai::w2_z06_n120& chest = ArriveFrom<ai::w2_z06_n120>(kZone6RailsElsewhere, zone6::kChest120);
    const std::string rail = zone3::In(zone6::kChest120, "rail");
    const std::string video = zone3::In(zone6::kChest120, "coffre.states.open");
    const uint32_t rate = ai::VideoGetFPS(H(video));
    ASSERT_EQ(25u, rate);

    // Let go at frame 1: nothing.
    Grab(zone3::In(zone6::kChest120, "hs"), rail);
    // Letting go without moving must leave the frame rate alone too, since no run would follow to
    // restore it.
    ReleaseRail(rail);
    EXPECT_FALSE(VideoPlaying(video));
    EXPECT_EQ(rate, ai::VideoGetFPS(H(video)));

    Grab(zone3::In(zone6::kChest120, "hs"), rail);
    MoveRail(rail, 0.45f);
    // The limit itself does not count as past it: at 0.45 the rail is still held, at 0.46 it is
    // let go.
    EXPECT_TRUE(ai::CursorRailIsGrabbed(H(rail)));
    MoveRail(rail, 0.46f);
    EXPECT_FALSE(ai::CursorRailIsGrabbed(H(rail)));
    EXPECT_TRUE(chest.IsChestOpen());
    EXPECT_TRUE(VideoPlaying(video));
    // 25 times 1.5 is 37.5, cut down to 37.
    EXPECT_EQ(37u, ai::VideoGetFPS(H(video)));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kChest120, "hs")));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kChest120, "h_to_w2_z06_n121")));
    // Waits for the hotspot, not for the video, because its return marks the end of the whole
    // opening: rate, passage and control point are checked straight after.
    ASSERT_TRUE(RunUntil([&] { return Enabled(zone3::In(zone6::kChest120, "hs")); }, 300));
    EXPECT_EQ(rate, ai::VideoGetFPS(H(video)));
    EXPECT_TRUE(Enabled(zone3::In(zone6::kChest120, "hs")));
    EXPECT_TRUE(Enabled(zone3::In(zone6::kChest120, "h_to_w2_z06_n121")));
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(H(rail)));
    // The control point on the last vertex shows the rail's end frame.
    EXPECT_EQ(ai::RailLeverFrame(H(video), 1.0f), VideoFrame(video));

    Grab(zone3::In(zone6::kChest120, "hs"), rail);
    // Grabbing the open chest puts the video on its open key frame, 25, from which dragging back
    // starts.
    EXPECT_EQ(zone6::kChestOpenFrame, VideoFrame(video));
    MoveRail(rail, 0.44f);
    EXPECT_FALSE(ai::CursorRailIsGrabbed(H(rail)));
    // The chest counts as shut from the moment the rail is let go, before the video has run back
    // to frame 1.
    EXPECT_FALSE(chest.IsChestOpen());
    ASSERT_TRUE(RunToRest(video));
    EXPECT_EQ(1u, VideoFrame(video));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kChest120, "h_to_w2_z06_n121")));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(H(rail)));
    EXPECT_EQ(rate, ai::VideoGetFPS(H(video)));
}

// Each object is shown open on the way back from its close-up, closed from
// anywhere else.
TEST_F(Zone6RailsTest, TheChestsAndTheDrawingShowOpenOnReturnFromTheirCloseUps)
{
    // The passage and rail fields are entry names within the node, turned into paths by In, since
    // the rail's name differs between the objects.
    struct Case {
        const char* node;
        const char* closeUp;
        const char* passage;
        const char* rail;
    };
    const Case cases[] = {{zone6::kChest120, "w2_z06_n121", "h_to_w2_z06_n121", "rail"},
                          {zone6::kDrawing, "w2_z06_n143", "h_to_w2_z06_n143", "rail"},
                          {zone6::kChest150, "w2_z06_n152", "h_to_w2_z06_n152", "r_coffre"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        ASSERT_TRUE(Visit(*this, {c.closeUp, c.node}));
        EXPECT_TRUE(Enabled(zone3::In(c.node, c.passage)));
        EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(H(zone3::In(c.node, c.rail))));
        ASSERT_TRUE(Visit(*this, {kZone6RailsElsewhere, c.node}));
        EXPECT_FALSE(Enabled(zone3::In(c.node, c.passage)));
        // Asks only that the control point is off the end of the rail, not that it lies at exactly
        // 0.
        EXPECT_GT(1.0f, ai::CursorRailGetControlPointPosition(H(zone3::In(c.node, c.rail))));
    }
}

// The drawing's click stops at its own level; let go at 0.8 or below it
// rolls back along its rail, above it rolls open and leads to node 143.
TEST_F(Zone6RailsTest, TheDrawingRollsOpenOrBackAlongItsRail)
{
    ArriveFrom<ai::w2_z06_n140>(kZone6RailsElsewhere, zone6::kDrawing);
    const std::string rail = zone3::In(zone6::kDrawing, "rail");
    const std::string video = zone3::In(zone6::kDrawing, "dessin.states.unroll");
    struct Case {
        float releasedAt;
        float end;
        bool passage;
    };
    // The cases share one visit, each starting where the previous one ended. The opening case
    // stands last, so the two before it both begin from a rolled-up drawing.
    const Case cases[] = {{0.8f, 0.0f, false}, {0.5f, 0.0f, false}, {0.81f, 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.releasedAt));
        Grab(zone3::In(zone6::kDrawing, "hs"), rail);
        EXPECT_FALSE(Enabled(zone3::In(zone6::kDrawing, "h_to_w2_z06_n143")));
        MoveRail(rail, c.releasedAt);
        // Held, the drawing shows the frame that RailLeverFrame gives for the rail's position; the
        // same relation is checked again once it rests.
        EXPECT_EQ(ai::RailLeverFrame(H(video), c.releasedAt), VideoFrame(video));
        ReleaseRail(rail);
        EXPECT_TRUE(ai::CursorRailIsMoving(H(rail)));
        // The passage is decided on release, while the control point is still moving towards its
        // end.
        EXPECT_EQ(c.passage, Enabled(zone3::In(zone6::kDrawing, "h_to_w2_z06_n143")));
        ASSERT_TRUE(RunToStill(rail));
        EXPECT_FLOAT_EQ(c.end, ai::CursorRailGetControlPointPosition(H(rail)));
        EXPECT_EQ(ai::RailLeverFrame(H(video), c.end), VideoFrame(video));
        // The drawing can be grabbed again after either outcome, which the next case relies on.
        EXPECT_TRUE(Enabled(zone3::In(zone6::kDrawing, "hs")));
    }
}

// Node 150's chest let go at 0.8 or below falls shut by playing back (from
// frame 1 nothing happens), and only then is its rail reset; above, it runs
// open and leads to node 152.
TEST_F(Zone6RailsTest, Node150sChestFallsShutThenResetsItsRail)
{
    ArriveFrom<ai::w2_z06_n150>(kZone6RailsElsewhere, zone6::kChest150);
    const std::string rail = zone3::In(zone6::kChest150, "r_coffre");
    const std::string video = zone3::In(zone6::kChest150, "coffre.states.open");
    Grab(zone3::In(zone6::kChest150, "h_coffre"), rail);
    ReleaseRail(rail);
    EXPECT_FALSE(VideoPlaying(video));
    EXPECT_TRUE(Enabled(zone3::In(zone6::kChest150, "h_coffre")));

    Grab(zone3::In(zone6::kChest150, "h_coffre"), rail);
    MoveRail(rail, 0.8f);
    ReleaseRail(rail);
    EXPECT_TRUE(VideoPlaying(video));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kChest150, "h_coffre")));
    // The control point waits at 0.8 while the video plays back. Only when the video has stopped
    // on frame 1 does it return to 0, so this check must come before the run.
    EXPECT_FLOAT_EQ(0.8f, ai::CursorRailGetControlPointPosition(H(rail)));
    ASSERT_TRUE(RunToRest(video));
    EXPECT_EQ(1u, VideoFrame(video));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(H(rail)));
    EXPECT_TRUE(Enabled(zone3::In(zone6::kChest150, "h_coffre")));
    EXPECT_FALSE(Enabled(zone3::In(zone6::kChest150, "h_to_w2_z06_n152")));

    Grab(zone3::In(zone6::kChest150, "h_coffre"), rail);
    MoveRail(rail, 0.9f);
    ReleaseRail(rail);
    // Above the limit the passage opens on release, ahead of the chest's arrival at the end of the
    // rail.
    EXPECT_TRUE(Enabled(zone3::In(zone6::kChest150, "h_to_w2_z06_n152")));
    // Opening moves the control point itself, so the wait is for the rail here, where the fall
    // above waited for the video.
    ASSERT_TRUE(RunToStill(rail));
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(H(rail)));
}

} // namespace
} // namespace ai_bench
