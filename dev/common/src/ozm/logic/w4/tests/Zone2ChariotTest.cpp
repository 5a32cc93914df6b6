/*
 * Drives the two chariot nodes, w4_z02_n290 and w4_z02_n300, on the logic bench and compares what
 * they show with the saved puzzle state. A test usually seeds the puzzle with SetPuzzle, describes
 * and enters a node, moves a cursor rail or clicks a hotspot, then reads frames, rail positions
 * and hotspots back through the fixture's small static helpers. Going to w4_z02_n020 leaves the
 * node, and ReadPuzzle then shows what it wrote. The seeding has to come before the entry, because
 * the node sets up its chariot, rope and traps from those values on the way in.
 */
#include "IrrigationNodes.h"

#include <ozm_ai_w4/w4_z02_chariot.h>

#include <ozm_ai_tavik/AiSaveGame.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

using irrigation_nodes::zone2_chariot::B;
using irrigation_nodes::zone2_chariot::BeamKeys;
using irrigation_nodes::zone2_chariot::E;
using irrigation_nodes::zone2_chariot::EndKeys;
using irrigation_nodes::zone2_chariot::kHooks;

class Zone2ChariotTest : public IrrigationBench {
protected:
    // Describes the node before entering it, since Enter and Logic both find their objects by name
    // in what was described. The reference is to the logic object of this visit, so the tests
    // fetch it again after every new entry.
    ai::w4_z02_n290& EnterBeam()
    {
        Describe(irrigation_nodes::zone2_chariot::BeamNode());
        Enter("w4_z02_n290");
        return Logic<ai::w4_z02_n290>(B + "logic");
    }
    ai::w4_z02_n300& EnterEnd()
    {
        Describe(irrigation_nodes::zone2_chariot::EndNode());
        Enter("w4_z02_n300");
        return Logic<ai::w4_z02_n300>(E + "logic");
    }
    static uint32_t Frame(const std::string& video) { return ai::VideoGetCurrentFrame(ResPtr(video.c_str())); }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ResPtr(video.c_str())); }
    static float RailAt(const std::string& rail) { return ai::CursorRailGetControlPointPosition(ResPtr(rail.c_str())); }
    static bool On(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
};

TEST_F(Zone2ChariotTest, BothNodesReadTheirKeysInOrder)
{
    {
        // The log has to exist before the node is entered, because the keys are read on the way
        // in. The inner block ends this log before the one for the end node begins.
        KeyLog log;
        EnterBeam();
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(BeamKeys()));
    }
    KeyLog log;
    EnterEnd();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(EndKeys()));
}

TEST_F(Zone2ChariotTest, TheBeamShowsTheHookPositionAndTheRopeByTheBlock)
{
    // One saved state and the picture it must give. The rail is half of device2, and the frame is
    // 1 + 56 * rail: device2 at 1 gives rail 0.5 and frame 1 + 28 = 29.
    struct Case {
        uint8_t device2;
        uint8_t block;
        uint32_t frame;
        float rail;
        const char* rope;
    };
    // 60 frames: the stops are frames 1, 29 and 57.
    for (const Case& c : {Case{0, 0, 1, 0.0f, "b0"}, Case{1, 1, 29, 0.5f, "b1"}, Case{2, 2, 57, 1.0f, "b2"}}) {
        // In the device list the second entry is device 2 and the third is the block; the string
        // holds the nine streams.
        SetPuzzle({{0, c.device2, c.block, 0, 0}, "000000000"});
        ai::w4_z02_n290& beam = EnterBeam();
        const std::string name = "state " + std::to_string(c.device2);
        EXPECT_EQ(c.device2, beam.GetChariotState()) << name;
        EXPECT_EQ(c.frame, Frame(B + "chariot.states.run")) << name;
        EXPECT_FLOAT_EQ(c.rail, RailAt(B + "rail_r")) << name;
        // Both rails must stand at the same place, whichever one the player takes next.
        EXPECT_FLOAT_EQ(c.rail, RailAt(B + "rail_l")) << name;
        EXPECT_EQ(Res(B + "rope.states." + c.rope), Shown(B + "rope")) << name;
        Enter("w4_z02_n020");
    }
    // Saved states the node has nothing for: the chariot and the rope keep
    // what they were loaded with, the state is kept as it is.
    oxa::test::DebuggerCapture capture;
    SetPuzzle({{0, 4, 7, 0, 0}, "000000000"});
    ai::w4_z02_n290& beam = EnterBeam();
    EXPECT_EQ(4u, beam.GetChariotState());
    EXPECT_EQ(nullptr, Shown(B + "rope"));
    EXPECT_TRUE(capture.Contains("w4_z02_n290.rope")) << capture.Text();
    Enter("w4_z02_n020");
    EXPECT_EQ(4u, ReadPuzzle().devices[kDevice2]);
    EXPECT_EQ(7u, ReadPuzzle().devices[kBlock]);
}

TEST_F(Zone2ChariotTest, ALetGoBeamChariotGlidesToTheClosestStopWithTheRailsTakenAway)
{
    // The glides flag is false only when the chariot is let go exactly on a stop; then no video
    // runs and the state is settled at once.
    struct Case {
        float at;
        uint32_t target;
        bool glides;
    };
    // Dragged from the left stop: the video follows the rail (0.1 shows
    // frame 7, 0.25 frame 15, 0.75 frame 43, 0.9 frame 51).
    const Case cases[] = {{0.0f, 0, false}, {0.1f, 0, true},   {0.25f, 1, true},
                          {0.5f, 1, false}, {0.75f, 1, true},  {0.9f, 2, true}};
    for (const Case& c : cases) {
        const std::string name = "let go at " + std::to_string(c.at);
        SetPuzzle({});
        ai::w4_z02_n290& beam = EnterBeam();
        Drag(B + "rail_r", c.at);
        EXPECT_EQ(c.target, beam.GetChariotTarget()) << name;
        EXPECT_EQ(c.glides, Playing(B + "chariot.states.run")) << name;
        // Both hotspots go while the chariot glides, so it can't be grabbed again before it has
        // reached its stop.
        EXPECT_EQ(!c.glides, On(B + "grab_r")) << name;
        EXPECT_EQ(!c.glides, On(B + "grab_l")) << name;
        if (c.glides) {
            // The target is known at the release, but the state follows only on arrival. All cases
            // start from state 0, so 0 is still the old value here.
            EXPECT_EQ(0u, beam.GetChariotState()) << name << ": not before the video ends";
            ASSERT_TRUE(RunUntil([&] { return On(B + "grab_l"); }, 200)) << name;
        }
        EXPECT_EQ(c.target, beam.GetChariotState()) << name;
        // Only rail_r was dragged, yet rail_l must end on the stop as well: target 1 gives 0.5,
        // target 2 gives 1.0.
        EXPECT_FLOAT_EQ(0.5f * static_cast<float>(c.target), RailAt(B + "rail_l")) << name;
        EXPECT_TRUE(On(B + "grab_r")) << name;
        Enter("w4_z02_n020");
        EXPECT_EQ(c.target, ReadPuzzle().devices[kDevice2]) << name;
    }
}

TEST_F(Zone2ChariotTest, AClickGrabsItsRailAndThePauseWritesTheStateWithTheSavePoint)
{
    ai::w4_z02_n290& beam = EnterBeam();
    const ClickResult click = ClickDirect(B + "grab_l");
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr((B + "rail_l").c_str())));
    // The click has left the rail grabbed; it is released so that the pause below starts with
    // nothing held.
    ai::CursorRailRelease(ResPtr((B + "rail_l").c_str()));
    beam.SetChariotState(2);
    // The save points are counted in a singleton, so the test compares with the count just before
    // the pause and not with a fixed number.
    const uint32_t points = ai::AiSaveGame::GetInstance().GetSavePointCount();
    beam.ResPause();
    EXPECT_EQ(2u, ReadPuzzle().devices[kDevice2]);
    EXPECT_EQ(points + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    EXPECT_FALSE(ClickDirect(B + "grab_l").handled) << "paused";
    beam.ResResume();
    EXPECT_TRUE(ClickDirect(B + "grab_l").handled);
    ai::CursorRailRelease(ResPtr((B + "rail_l").c_str()));
}

TEST_F(Zone2ChariotTest, TheEndNodeShowsTheHookChariotWayOnAndTrapsByState)
{
    // 40 frames: the rail's end is frame 32.
    for (uint8_t state = 0; state < 6; ++state) {
        SetPuzzle({{0, state, 1, 0, 0}, "001000000"});
        ai::w4_z02_n300& end = EnterEnd();
        const std::string name = "state " + std::to_string(state);
        // Turns a state into an index into kHooks: states 0 and 3 give 2, states 1 and 4 give 0,
        // states 2 and 5 give 1. Adding 3 to a state keeps the hook and changes only the end at
        // which the chariot stands.
        const std::string hook = kHooks[(state % 3 + 2) % 3];
        const bool atEnd = state < 3;
        EXPECT_EQ(state, end.GetChariotHookState()) << name;
        EXPECT_EQ(Res(E + "hook.states." + hook), Shown(E + "hook")) << name;
        EXPECT_EQ(Res(E + "chariot.states." + hook), Shown(E + "chariot")) << name;
        EXPECT_EQ(atEnd ? 32u : 1u, Frame(E + "chariot.states." + hook)) << name;
        EXPECT_FLOAT_EQ(atEnd ? 1.0f : 0.0f, RailAt(E + "rail")) << name;
        EXPECT_EQ(atEnd, On(E + "to_n290")) << name;
        // The river runs, block 1: both traps in their middle state.
        EXPECT_EQ(Res(E + "trap_left.states.s1"), Shown(E + "trap_left")) << name;
        EXPECT_EQ(Res(E + "trap_right.states.s1"), Shown(E + "trap_right")) << name;
        Enter("w4_z02_n020");
    }
    // Block 0 shows the traps' third states; a dry river leaves them.
    SetPuzzle({{0, 0, 0, 0, 0}, "001000000"});
    EnterEnd();
    EXPECT_EQ(Res(E + "trap_left.states.s2"), Shown(E + "trap_left"));
    Enter("w4_z02_n020");
    SetPuzzle({{0, 0, 0, 0, 0}, "000000000"});
    EnterEnd();
    EXPECT_EQ(nullptr, Shown(E + "trap_left"));
    EXPECT_EQ(nullptr, Shown(E + "trap_right"));
}

TEST_F(Zone2ChariotTest, TheEndNodesRailRunsTheChariotToItsStartOrEnd)
{
    SetPuzzle({{0, 4, 0, 0, 0}, "000000000"});
    ai::w4_z02_n300& end = EnterEnd();
    const std::string centre = E + "chariot.states.centre";
    // The rail shows frames 1 to last - 8 of the hook position's video.
    ai::CursorRailGrab(ResPtr((E + "rail").c_str()), true);
    ai::CursorRailSetControlPointPosition(ResPtr((E + "rail").c_str()), 0.5f);
    // The position spans frames 1 to 32, so 0.5 is 1 + 15.5 = 16.5, shown as frame 17.
    EXPECT_EQ(17u, Frame(centre));
    ai::CursorRailSetControlPointPosition(ResPtr((E + "rail").c_str()), 0.0f);
    EXPECT_EQ(1u, Frame(centre));
    EXPECT_TRUE(ClickDirect(E + "grab").handled);
    EXPECT_FALSE(On(E + "to_n290")) << "the way on closes while the chariot is held";
    // Let go at 0.7: on to the end, the hotspot back when it arrives.
    ai::CursorRailSetControlPointPosition(ResPtr((E + "rail").c_str()), 0.7f);
    ai::CursorRailRelease(ResPtr((E + "rail").c_str()));
    EXPECT_FALSE(On(E + "grab"));
    // Here the state changes at the release, before the chariot arrives: 4 becomes 1, the same
    // hook at the other end. The beam node waits for the end of its video instead.
    EXPECT_EQ(1u, end.GetChariotHookState());
    ASSERT_TRUE(RunUntil([&] { return On(E + "grab"); }, 200));
    EXPECT_EQ(32u, Frame(centre));
    EXPECT_TRUE(On(E + "to_n290"));
    EXPECT_FLOAT_EQ(1.0f, RailAt(E + "rail"));
    // Let go at exactly half-way: on to the end.
    Drag(E + "rail", 0.5f);
    EXPECT_FALSE(On(E + "grab"));
    ASSERT_TRUE(RunUntil([&] { return On(E + "grab"); }, 200));
    EXPECT_EQ(1u, end.GetChariotHookState());
    EXPECT_EQ(32u, Frame(centre));
    // Below half-way back to the start, the hook kept.
    Drag(E + "rail", 0.3f);
    ASSERT_TRUE(RunUntil([&] { return On(E + "grab"); }, 200));
    // Going back to the start adds the 3 again, from 1 to 4.
    EXPECT_EQ(4u, end.GetChariotHookState());
    EXPECT_FALSE(On(E + "to_n290"));
    Enter("w4_z02_n020");
    EXPECT_EQ(4u, ReadPuzzle().devices[kDevice2]);
}

} // namespace
} // namespace ai_bench
