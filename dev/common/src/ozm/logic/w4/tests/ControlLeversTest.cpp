/*
 * Tests the node with the bathysphere lever and the door lever by putting the chamber's variables
 * in a known state, entering the node and throwing a lever along its rail. An arrival flips that
 * lever's state, picks the view and gear videos, applies the water rules and writes the variables
 * at once. The levers are then held until the view video ends, so a test that throws twice must
 * play the view out or enter again in between. Expected values are read back from the same
 * variables, the panels and the rails.
 */
#include "BathysphereScene.h"

#include <ozm_ai_w4/w4_z06_n250.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

const std::string kControlLeversNode = std::string(bathysphere::kLevers) + ".";
const std::string kBathyRail = kControlLeversNode + "bathy_rail";
const std::string kControlLeversDoorRail = kControlLeversNode + "porte_rail";

class ControlLeversTest : public bathysphere::Scene {
protected:
    void EnterLevers(const bathysphere::Chamber& chamber)
    {
        // The node writes its own states when it is left, so it must be left before the chamber is
        // set; otherwise that write would replace the values the test has just put there. The
        // state is then read on entry.
        if (CurrentNode() == bathysphere::kLevers)
            Enter(bathysphere::kElsewhere);
        SetChamber(chamber);
        Enter(bathysphere::kLevers);
        Run(1);
    }
    static ai::w4_z06_n250& Levers() { return Logic<ai::w4_z06_n250>(kControlLeversNode + "logic"); }
    // In order: the way to node 50, the one to 70, which is open with the bathysphere up, and the
    // one to 700, which is open with it down.
    static std::vector<bool> WaysOut()
    {
        return {Enabled(kControlLeversNode + "h_to_w4_z06_n050"), Enabled(kControlLeversNode + "h_to_w4_z06_n070"),
                Enabled(kControlLeversNode + "h_to_w4_z06_n700")};
    }
    static std::pair<float, float> Range(const std::string& rail)
    {
        // Starts outside the rail's 0 to 1, so values that were never filled in cannot pass for a
        // real range.
        float low = -1.0f, high = -1.0f;
        ai::CursorRailGetRange(ai::ResPtr(rail.c_str()), low, high);
        return {low, high};
    }
    // The lever pulled from the end it rests at to beyond its threshold.
    void Throw(const std::string& rail) { LetGo(rail, 0.5f); }
};

TEST_F(ControlLeversTest, ActivationPutsTheLeversAndPanelsWhereTheStateSays)
{
    // The levers run opposite ways: the bathysphere's rests at 0 when its state is true, the
    // door's at 0 when its state is false. The second half checks both at 1.
    EnterLevers({.bathy = true, .door = false, .level = 0});
    EXPECT_FLOAT_EQ(0.0f, RailAt(kBathyRail));
    EXPECT_FLOAT_EQ(0.0f, RailAt(kControlLeversDoorRail));
    // On entry the panels stand on the videos the bathysphere lever would play next. Up with the
    // door shut gives v3, g0 and g4, the same three that the transition table lists for lowering
    // from that state.
    EXPECT_EQ("v3", PanelState(kControlLeversNode + "view"));
    EXPECT_EQ("g0", PanelState(kControlLeversNode + "gear3"));
    EXPECT_EQ("g4", PanelState(kControlLeversNode + "gear4"));
    EXPECT_EQ("d0", PanelState(kControlLeversNode + "door")) << "the empty chamber";
    EXPECT_EQ("turn", PanelState(kControlLeversNode + "gear2"));
    EXPECT_TRUE(Enabled(kControlLeversNode + "next0"));
    EXPECT_FALSE(Enabled(kControlLeversNode + "next1"));
    EXPECT_FALSE(Enabled(kControlLeversNode + "evacuation"));

    EnterLevers({.bathy = false, .door = true, .level = 2});
    EXPECT_FLOAT_EQ(1.0f, RailAt(kBathyRail));
    EXPECT_FLOAT_EQ(1.0f, RailAt(kControlLeversDoorRail));
    EXPECT_EQ("v6", PanelState(kControlLeversNode + "view"));
    EXPECT_EQ("g1", PanelState(kControlLeversNode + "gear3"));
    EXPECT_EQ("g5", PanelState(kControlLeversNode + "gear4"));
    EXPECT_EQ("d1", PanelState(kControlLeversNode + "door"));
    EXPECT_FALSE(Enabled(kControlLeversNode + "next0"));
    EXPECT_TRUE(Enabled(kControlLeversNode + "next1"));
}

// Every row of the transition table, with the water rule it applies.
TEST_F(ControlLeversTest, EachArrivalPlaysItsViewAndGearsAndRecordsTheNewState)
{
    // A gear3 of -1 marks a row for the door lever, which leaves that panel alone. Chamber fields
    // missing from a row keep their defaults.
    struct Case {
        const char* what;
        bool bathyLever;
        bathysphere::Chamber before;
        int view, gear4, gear3;
        bathysphere::Chamber after;
    };
    // With the door shut, the bathysphere moves the level by one: from 2 to 1 going down, from 2
    // to 3 going up. With the door open it changes nothing. Shutting the door over a lowered
    // bathysphere sets the water flag, and opening clears it. Opening lowers the level if the flag
    // is set and the bathysphere is up, raises it if the flag is clear and the bathysphere is
    // down, and otherwise keeps it.
    const Case cases[] = {
        {"bathysphere down, door open", true, {.bathy = true, .door = true, .level = 2}, 4, 4, 0,
         {.bathy = false, .door = true, .level = 2}},
        {"bathysphere down, door shut: lowering", true, {.bathy = true, .door = false, .level = 2}, 3, 4, 0,
         {.bathy = false, .door = false, .level = 1}},
        {"bathysphere up, door open", true, {.bathy = false, .door = true, .level = 2}, 6, 5, 1,
         {.bathy = true, .door = true, .level = 2}},
        {"bathysphere up, door shut: raising", true, {.bathy = false, .door = false, .level = 2}, 5, 5, 1,
         {.bathy = true, .door = false, .level = 3}},
        {"door shut, bathysphere up", false, {.bathy = true, .door = true, .level = 2}, 2, 2, -1,
         {.bathy = true, .door = false, .level = 2}},
        {"door shut, bathysphere down: water in", false, {.bathy = false, .door = true, .level = 2}, 1, 1, -1,
         {.bathy = false, .door = false, .level = 2, .water = true}},
        {"door open, up, water in: lowering", false, {.bathy = true, .door = false, .level = 2, .water = true}, 7, 3,
         -1, {.bathy = true, .door = true, .level = 1}},
        {"door open, up, dry", false, {.bathy = true, .door = false, .level = 2}, 0, 0, -1,
         {.bathy = true, .door = true, .level = 2}},
        {"door open, down, dry: raising", false, {.bathy = false, .door = false, .level = 2}, 1, 1, -1,
         {.bathy = false, .door = true, .level = 3}},
        {"door open, down, water in: level kept", false, {.bathy = false, .door = false, .level = 2, .water = true},
         1, 1, -1, {.bathy = false, .door = true, .level = 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterLevers(c.before);
        // Kept because entry sets this panel by the bathysphere's position, so the door rows have
        // no single state to expect.
        const std::string gear3Before = PanelState(kControlLeversNode + "gear3");
        // The count runs on through all the rows, so each row compares against its own start.
        const uint32_t points = SavePoints();
        Throw(c.bathyLever ? kBathyRail : kControlLeversDoorRail);
        EXPECT_EQ("v" + std::to_string(c.view), PanelState(kControlLeversNode + "view"));
        EXPECT_TRUE(Playing(kControlLeversNode + "view.states.v" + std::to_string(c.view)));
        EXPECT_EQ("g" + std::to_string(c.gear4), PanelState(kControlLeversNode + "gear4"));
        EXPECT_TRUE(Playing(kControlLeversNode + "gear4.states.g" + std::to_string(c.gear4)));
        if (c.gear3 >= 0)
            EXPECT_TRUE(Playing(kControlLeversNode + "gear3.states.g" + std::to_string(c.gear3)));
        else
            EXPECT_EQ(gear3Before, PanelState(kControlLeversNode + "gear3"));
        // Written at once, before the node is left.
        const bathysphere::Chamber now = ReadChamber();
        EXPECT_EQ(c.after.bathy, now.bathy);
        EXPECT_EQ(c.after.door, now.door);
        EXPECT_EQ(c.after.level, now.level);
        EXPECT_EQ(c.after.water, now.water);
        // The save point follows the bathysphere coming up and the door opening.
        const bool saved = c.bathyLever ? c.after.bathy : c.after.door;
        // The first row ends with the bathysphere down and adds no save point; the third ends with
        // it up and adds one.
        EXPECT_EQ(points + (saved ? 1u : 0u), SavePoints());
        EXPECT_EQ(now.bathy, Enabled(kControlLeversNode + "next0"));
        EXPECT_EQ(!now.bathy, Enabled(kControlLeversNode + "next1"));
        if (c.bathyLever) {
            EXPECT_EQ((std::vector<bool>{true, now.bathy, !now.bathy}), WaysOut());
        }
    }
}

// While the view video plays both levers stay within reach of their ends
// and their arrivals do nothing; its end frees them.
TEST_F(ControlLeversTest, TheLeversAreHeldAtTheirEndsUntilTheViewVideoEnds)
{
    EnterLevers({.bathy = true, .door = true, .level = 2});
    Throw(kBathyRail);
    EXPECT_FALSE(Levers().GetBathysphere().bathyState);
    // The throw took the bathysphere lever from 0 to 1 and the door lever already rested at 1, so
    // both are held at the same end.
    EXPECT_EQ((std::pair{0.95f, 1.0f}), Range(kBathyRail));
    EXPECT_EQ((std::pair{0.95f, 1.0f}), Range(kControlLeversDoorRail));
    // Both can still be grabbed, within their held ranges.
    EXPECT_TRUE(Enabled(kControlLeversNode + "porte_grip"));
    EXPECT_TRUE(Enabled(kControlLeversNode + "bathy_grip"));

    // An arrival at the other end now changes nothing.
    ai::ResPtr rail(kBathyRail.c_str());
    // The held range would keep the lever away from 0, so the test widens it by hand and emits the
    // arrival itself. The state must stay false because the view is still playing.
    ai::CursorRailSetRange(rail, 0.0f, 1.0f);
    ai::CursorRailSetControlPointPosition(rail, 0.0f);
    ai::CursorGetSignalMoveToFinished(rail).Emit(rail.GetPtr());
    EXPECT_FALSE(Levers().GetBathysphere().bathyState);
    // Puts the lever back where the node left it, so that the later throw starts from 1.
    ai::CursorRailSetRange(rail, 0.95f, 1.0f);
    ai::CursorRailSetControlPointPosition(rail, 1.0f);

    // v4 is the view for lowering with the door open; its end gives both rails their full range
    // again.
    PlayOut(kControlLeversNode + "view.states.v4");
    EXPECT_EQ((std::pair{0.0f, 1.0f}), Range(kBathyRail));
    EXPECT_EQ((std::pair{0.0f, 1.0f}), Range(kControlLeversDoorRail));
    EXPECT_TRUE(Enabled(kControlLeversNode + "bathy_grip"));
    EXPECT_TRUE(Enabled(kControlLeversNode + "porte_grip"));
    // This throw runs from 1 back to 0 and would leave the state false if arrivals were still
    // ignored.
    Throw(kBathyRail);
    EXPECT_TRUE(Levers().GetBathysphere().bathyState) << "free again";
}

TEST_F(ControlLeversTest, AShortPullGlidesBackAndTheWaysOutReturnWithTheArrival)
{
    EnterLevers({.bathy = true, .door = true, .level = 2});
    ai::ResPtr rail(kBathyRail.c_str());
    // 0.05 is too short a pull from 0. The position is set first and the release then reports the
    // same value.
    ai::CursorRailSetControlPointPosition(rail, 0.05f);
    ai::CursorGetSignalRailReleased(rail).Emit(rail.GetPtr(), 0.05f);
    // The ways out are shut while the lever glides, though it can still be grabbed.
    EXPECT_EQ((std::vector<bool>{false, false, false}), WaysOut());
    EXPECT_TRUE(Enabled(kControlLeversNode + "bathy_grip"));
    ASSERT_TRUE(RunUntil([&] { return !ai::CursorRailIsMoving(rail); }, 200));
    EXPECT_FLOAT_EQ(0.0f, RailAt(kBathyRail));
    EXPECT_TRUE(Levers().GetBathysphere().bathyState);
    // The third way stays shut because the bathysphere is still up.
    EXPECT_EQ((std::vector<bool>{true, true, false}), WaysOut());

    // Let go exactly where it rests: nothing at all.
    ai::CursorGetSignalRailReleased(rail).Emit(rail.GetPtr(), 0.0f);
    // No glide starts here, so no arrival would come to open the ways again; they must not be shut
    // in the first place.
    EXPECT_EQ((std::vector<bool>{true, true, false}), WaysOut());
    EXPECT_FALSE(ai::CursorRailIsMoving(rail));
    // The door lever resting at 1 goes on only below 0.9.
    LetGo(kControlLeversDoorRail, 0.92f);
    // The mirror of the short pull from 0: 0.92 is still above the threshold, so the door lever
    // returns to 1 and the door stays open.
    EXPECT_FLOAT_EQ(1.0f, RailAt(kControlLeversDoorRail));
    EXPECT_TRUE(Variable<bool>(bathysphere::kDoorState));
}

// Lowering at the open drain's level keeps it; lowering to 0 plays the
// chamber door's video 1; lowering at 0 opens the drain view; raising from
// 0 plays the door's video 0 only when the view video ends.
TEST_F(ControlLeversTest, TheWaterRules)
{
    // The open drain holds the water at 3; without it this lowering would give 2.
    EnterLevers({.bathy = true, .door = false, .level = 3, .drain = true});
    Throw(kBathyRail);
    EXPECT_EQ(3, Variable<uint8_t>(bathysphere::kWaterLevel));

    EnterLevers({.bathy = true, .door = false, .level = 1});
    Throw(kBathyRail);
    EXPECT_EQ(0, Variable<uint8_t>(bathysphere::kWaterLevel));
    EXPECT_TRUE(Playing(kControlLeversNode + "door.states.d1"));

    // The level is already 0 and cannot fall further, so the drain view runs instead, and just
    // until the view video ends.
    EnterLevers({.bathy = true, .door = false, .level = 0});
    Throw(kBathyRail);
    EXPECT_EQ(0, Variable<uint8_t>(bathysphere::kWaterLevel));
    EXPECT_TRUE(Enabled(kControlLeversNode + "evacuation"));
    EXPECT_TRUE(Playing(kControlLeversNode + "evacuation.states.run"));
    PlayOut(kControlLeversNode + "view.states.v3");
    EXPECT_FALSE(Enabled(kControlLeversNode + "evacuation")) << "shut again at the view's end";

    EnterLevers({.bathy = false, .door = false, .level = 0});
    Throw(kBathyRail);
    // The level is written on arrival, although the door's video waits for the view; the pending
    // flag covers the time between.
    EXPECT_EQ(1, Variable<uint8_t>(bathysphere::kWaterLevel));
    EXPECT_TRUE(Levers().IsDoorPanelPending());
    EXPECT_FALSE(Playing(kControlLeversNode + "door.states.d0"));
    PlayOut(kControlLeversNode + "view.states.v5");
    EXPECT_TRUE(Playing(kControlLeversNode + "door.states.d0"));
    EXPECT_FALSE(Levers().IsDoorPanelPending());
}

// The raising rule holds the level to the chamber's highest, so that the
// nodes that show the water never index past their views.
TEST_F(ControlLeversTest, RaisingStopsAtTheHighestLevel)
{
    EnterLevers({.bathy = false, .door = false, .level = 5});
    Throw(kBathyRail);
    EXPECT_EQ(5, Variable<uint8_t>(bathysphere::kWaterLevel));
    // Opening the door with the bathysphere down and no water in raises the level. Adding one to
    // 255 in a uint8_t would give 0, so a value already past the highest must be brought to 5
    // instead.
    EnterLevers({.bathy = false, .door = false, .level = 255});
    Throw(kControlLeversDoorRail);
    EXPECT_EQ(5, Variable<uint8_t>(bathysphere::kWaterLevel)) << "no wrap to 0";
}

// Irrigation drawing water sets the level at every activation and writes
// it; the levers then leave the water alone.
TEST_F(ControlLeversTest, IrrigationSetsTheLevelAtActivationAndTheLeversLeaveIt)
{
    // With the drain open, irrigation brings the level from 5 to 3. Raising with the door shut
    // would then give 4, so the throw shows that the rule is switched off.
    EnterLevers({.bathy = false, .door = false, .level = 5, .drain = true, .irrigationZ05 = true});
    EXPECT_EQ(3, Variable<uint8_t>(bathysphere::kWaterLevel));
    EXPECT_FALSE(Playing(kControlLeversNode + "flow.states.loop"));
    Throw(kBathyRail);
    EXPECT_EQ(3, Variable<uint8_t>(bathysphere::kWaterLevel));

    // With the drain shut, irrigation empties the chamber from 4 to 0 and the flow video loops.
    // Lowering at 0 would normally open the drain view, which must stay off here.
    EnterLevers({.bathy = true, .door = false, .level = 4, .drain = false, .irrigationZ02 = true});
    EXPECT_EQ(0, Variable<uint8_t>(bathysphere::kWaterLevel));
    EXPECT_EQ("loop", PanelState(kControlLeversNode + "flow"));
    EXPECT_TRUE(Playing(kControlLeversNode + "flow.states.loop"));
    EXPECT_TRUE(ai::VideoGetLooping(ai::ResPtr((kControlLeversNode + "flow.states.loop").c_str())));
    Throw(kBathyRail);
    EXPECT_EQ(0, Variable<uint8_t>(bathysphere::kWaterLevel));
    EXPECT_FALSE(Enabled(kControlLeversNode + "evacuation")) << "no drain view while irrigation draws";
}

TEST_F(ControlLeversTest, DeactivationWritesTheFourStates)
{
    EnterLevers({.bathy = true, .door = true, .level = 2});
    // These writes go behind the node's back and differ from what it holds. Leaving must restore
    // the first four from the node's own state, while the drain keeps the value set here.
    Set(bathysphere::kBathyState, false);
    Set(bathysphere::kDoorState, false);
    Set(bathysphere::kWaterLevel, uint8_t{4});
    Set(bathysphere::kBathyWater, true);
    Set(bathysphere::kDrainState, true);
    Enter(bathysphere::kElsewhere);
    const bathysphere::Chamber after = ReadChamber();
    EXPECT_TRUE(after.bathy);
    EXPECT_TRUE(after.door);
    EXPECT_EQ(2, after.level);
    EXPECT_FALSE(after.water);
    EXPECT_TRUE(after.drain) << "never written by this node";
}

} // namespace
} // namespace ai_bench
