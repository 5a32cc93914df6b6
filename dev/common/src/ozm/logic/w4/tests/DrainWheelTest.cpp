/*
 * Drives the drain wheel through its four rails and checks the views, the ways and the drain and
 * water level variables. A test visits the node with a chamber state, lets go or drags one rail,
 * and reads the result. A completed turn writes the variables at once but keeps the grips disabled
 * while a transition video plays, so a test that turns the wheel again after such a transition
 * first has to play that video out. Rails rest at 0 with the drain shut and at 1 with it open.
 */
#include "BathysphereScene.h"

#include <ozm_ai_w4/w4_z06_n110.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

const std::string kDrainWheelNode = std::string(bathysphere::kWheel) + ".";

class DrainWheelTest : public bathysphere::Scene {
protected:
    static ai::w4_z06_n110& Wheel() { return Logic<ai::w4_z06_n110>(kDrainWheelNode + "logic"); }
    static std::string Rail(int i) { return kDrainWheelNode + "rail" + std::to_string(i); }
    static bool GripsEnabled()
    {
        // The grip is asked before the running result is joined in, so all four are queried even
        // after one has failed.
        bool all = true;
        for (int i = 0; i < 4; ++i)
            all = Enabled(kDrainWheelNode + "grip" + std::to_string(i)) && all;
        return all;
    }
    // Not the opposite of GripsEnabled: with some grips on and some off both return false, so a
    // half-done switch fails either check.
    static bool GripsDisabled()
    {
        bool none = true;
        for (int i = 0; i < 4; ++i)
            none = !Enabled(kDrainWheelNode + "grip" + std::to_string(i)) && none;
        return none;
    }
    static std::string View(int k) { return PanelState(kDrainWheelNode + "view" + std::to_string(k)); }
    // View gives only the state's name, this the full path of its video. For view 1 and slot 5 the
    // path ends in view1.states.s5, while View(1) reads s5.
    static std::string Video(int k, int slot)
    {
        return kDrainWheelNode + "view" + std::to_string(k) + ".states.s" + std::to_string(slot);
    }
};

TEST_F(DrainWheelTest, ActivationShowsTheViewAndWaysOfTheLevel)
{
    Visit(bathysphere::kWheel, {.bathy = false, .level = 5});
    EXPECT_FALSE(Enabled(kDrainWheelNode + "to_120"));
    EXPECT_TRUE(Enabled(kDrainWheelNode + "to_060"));
    EXPECT_FALSE(Visible(kDrainWheelNode + "door")) << "under water";
    EXPECT_EQ("g1", PanelState(kDrainWheelNode + "gear"));
    EXPECT_EQ(0, Wheel().GetBathyIndex());
    EXPECT_FALSE(Enabled(kDrainWheelNode + "to_290"));
    EXPECT_TRUE(Enabled(kDrainWheelNode + "to_300"));
    // Slot 6 is also what an opening turn plays above level 3. Here it only stands as a picture,
    // hence the check that it is not running.
    EXPECT_EQ("s6", View(0)) << "the still view, shut, not played";
    EXPECT_FALSE(Playing(Video(0, 6)));

    // The empty chamber uses view 1 whatever the bathysphere's state.
    Visit(bathysphere::kWheel, {.bathy = false, .level = 0});
    EXPECT_TRUE(Enabled(kDrainWheelNode + "to_120"));
    EXPECT_FALSE(Enabled(kDrainWheelNode + "to_060"));
    EXPECT_TRUE(Visible(kDrainWheelNode + "door"));
    EXPECT_EQ("g0", PanelState(kDrainWheelNode + "gear"));
    EXPECT_EQ(1, Wheel().GetBathyIndex());
    EXPECT_TRUE(Enabled(kDrainWheelNode + "to_290"));
    EXPECT_FALSE(Enabled(kDrainWheelNode + "to_300"));
    EXPECT_EQ("s8", View(1));
    EXPECT_TRUE(Playing(Video(1, 8)));
    EXPECT_TRUE(ai::VideoGetLooping(ai::ResPtr(Video(1, 8).c_str())));

    // An open drain stands the wheel open on all four rails; with irrigation
    // drawing, the drain sounds.
    Visit(bathysphere::kWheel, {.bathy = true, .level = 3, .drain = true, .irrigationZ02 = true});
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(1.0f, RailAt(Rail(i))) << i;
    EXPECT_EQ("s2", View(1));
    EXPECT_GT(SoundInstances(bathysphere::kEvacuationSound), 0u);
}

// Every row of the turn's table: the wheel let go on one rail past the
// middle glides to its end; the view plays the row's slot and the state is
// written at once.
TEST_F(DrainWheelTest, ACompletedTurnPlaysItsSlotAndWritesTheDrainAndLevel)
{
    // The slot is the number behind the s in the view's state name, and letGo is the rail position
    // at which the handle is released.
    struct Case {
        const char* what;
        bathysphere::Chamber before;
        float letGo;
        int slot;
        uint8_t levelAfter;
    };
    // The release points lie past the middle but short of 0.8 and 0.2, where the wheel would let
    // go by itself. Opening under level 3 brings the water to 3 and opening at 3 or above keeps
    // the level. Shutting lowers it only at level 3 with irrigation drawing, from 3 to 0.
    const Case cases[] = {
        {"opens at 0", {.level = 0}, 0.75f, 0, 3},
        {"opens at 1", {.level = 1}, 0.75f, 0, 3},
        {"opens at 2", {.level = 2}, 0.75f, 10, 3},
        {"opens at 3", {.level = 3}, 0.75f, 3, 3},
        {"opens above 3", {.level = 4}, 0.75f, 6, 4},
        {"shuts at 3", {.level = 3, .drain = true}, 0.25f, 4, 3},
        {"shuts at 3, irrigation draws", {.level = 3, .drain = true, .irrigationZ05 = true}, 0.25f, 5, 0},
        {"shuts above 3", {.level = 4, .drain = true}, 0.25f, 7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Visit(bathysphere::kWheel, c.before);
        // Spreads the cases over the rails: slots 0, 10, 3, 6, 4, 5 and 7 give grips 0, 2, 3, 2,
        // 0, 1 and 3, so each rail leads a turn at least once.
        const int grip = c.slot % 4;
        LetGo(Rail(grip), c.letGo);
        EXPECT_EQ("s" + std::to_string(c.slot), View(1));
        EXPECT_TRUE(Playing(Video(1, c.slot)));
        EXPECT_EQ(c.levelAfter, Variable<uint8_t>(bathysphere::kWaterLevel));
        // A completed turn always flips the drain, so the expected value is the opposite of the
        // one before.
        EXPECT_EQ(!c.before.drain, Variable<bool>(bathysphere::kDrainState));
        const float end = c.before.drain ? 0.0f : 1.0f;
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(end, RailAt(Rail(i))) << "all four grips follow";
        // Has to be checked before the video is played out, because its end enables the grips
        // again.
        EXPECT_TRUE(GripsDisabled()) << "until the view's video ends";
        PlayOut(Video(1, c.slot));
        EXPECT_TRUE(GripsEnabled());
    }
}

TEST_F(DrainWheelTest, TheVideoEndShowsTheIdleViewOfTheNewState)
{
    Visit(bathysphere::kWheel, {.level = 2});
    LetGo(Rail(0), 1.0f);
    // Opening at level 2 plays slot 10 and raises the water to 3, so the idle view that follows is
    // the one for an open drain at level 3.
    PlayOut(Video(1, 10));
    EXPECT_EQ("s2", View(1)) << "open at the drain's level";
    EXPECT_TRUE(Playing(Video(1, 2)));

    Visit(bathysphere::kWheel, {.level = 3, .drain = true, .irrigationZ02 = true});
    // Without a sound running first, the count of zero below would prove nothing.
    ASSERT_GT(SoundInstances(bathysphere::kEvacuationSound), 0u);
    LetGo(Rail(3), 0.0f);
    Run(2);
    EXPECT_EQ(0u, SoundInstances(bathysphere::kEvacuationSound)) << "the drain sound stops with the drain";
    // Level 3 with irrigation drawing shuts through slot 5 and leaves level 0. The table above
    // uses the other irrigation flag for the same row, so either one is enough.
    PlayOut(Video(1, 5));
    EXPECT_EQ("s8", View(1)) << "empty";
}

TEST_F(DrainWheelTest, TurnedShortTheWheelComesBackAndIsFreeAtOnce)
{
    Visit(bathysphere::kWheel, {.level = 1});
    const uint32_t points = SavePoints();
    LetGo(Rail(2), 0.4f);
    EXPECT_FLOAT_EQ(0.0f, RailAt(Rail(2)));
    EXPECT_FALSE(Variable<bool>(bathysphere::kDrainState));
    EXPECT_EQ(1, Variable<uint8_t>(bathysphere::kWaterLevel));
    EXPECT_TRUE(GripsEnabled());
    // The idle view of a shut drain at level 1 is the same s8 that the empty chamber shows.
    EXPECT_EQ("s8", View(1)) << "no transition";
    EXPECT_EQ(points + 1, SavePoints()) << "written and saved all the same";
    // Exactly half way counts as short.
    LetGo(Rail(2), 0.5f);
    EXPECT_FLOAT_EQ(0.0f, RailAt(Rail(2)));
}

// Past 0.8 (or below 0.2 when open) the held wheel lets go by itself and
// the turn completes.
TEST_F(DrainWheelTest, TurnedFarEnoughTheWheelLetsGoByItself)
{
    Visit(bathysphere::kWheel, {.level = 2});
    // The same call with 0.5 further down leaves the rail grabbed, so the release seen here comes
    // from passing 0.8.
    Drag(Rail(1), 0.85f, false);
    EXPECT_FALSE(ai::CursorRailIsGrabbed(ai::ResPtr(Rail(1).c_str())));
    // The rail still glides to its end after the release, so the variables are read once it has
    // stopped.
    ASSERT_TRUE(RunUntil([&] { return !ai::CursorRailIsMoving(ai::ResPtr(Rail(1).c_str())); }, 200));
    EXPECT_TRUE(Variable<bool>(bathysphere::kDrainState));
    EXPECT_EQ(3, Variable<uint8_t>(bathysphere::kWaterLevel));
    // The grips stay disabled until this video ends, and the next drag needs them.
    PlayOut(Video(1, 10));

    Drag(Rail(1), 0.5f, false);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(ai::ResPtr(Rail(1).c_str()))) << "not yet";
    // While held, the wheel's own video follows the handle over frames 1 to 38. The expected frame
    // comes from the same mapping function instead of a fixed number.
    EXPECT_EQ(ai::VideoPositionToFrameNumber(1, 38, 0.5f),
              ai::VideoGetCurrentFrame(ai::ResPtr((kDrainWheelNode + "wheel.states.turn").c_str())));
    Drag(Rail(1), 0.15f, false);
    ASSERT_TRUE(RunUntil([&] { return !ai::CursorRailIsMoving(ai::ResPtr(Rail(1).c_str())); }, 200));
    EXPECT_FALSE(Variable<bool>(bathysphere::kDrainState));
}

// The drain shut at a level under its own (other logic lowered the water)
// shows no transition; the wheel is free again at once instead of staying
// dead until the next visit.
TEST_F(DrainWheelTest, ShuttingBelowTheDrainLevelLeavesTheWheelFree)
{
    Visit(bathysphere::kWheel, {.level = 1, .drain = true});
    // Neither the level nor a video changes here, so no video end can enable the grips; the logic
    // must do it itself.
    LetGo(Rail(0), 0.0f);
    EXPECT_FALSE(Variable<bool>(bathysphere::kDrainState));
    EXPECT_EQ(1, Variable<uint8_t>(bathysphere::kWaterLevel));
    EXPECT_TRUE(GripsEnabled());
    LetGo(Rail(0), 1.0f);
    EXPECT_TRUE(Variable<bool>(bathysphere::kDrainState)) << "the wheel turns again";
}

TEST_F(DrainWheelTest, DeactivationWritesTheLevelAndDrain)
{
    Visit(bathysphere::kWheel, {.level = 2});
    LetGo(Rail(0), 1.0f);
    // Overwrites what the turn has written. Getting 3 and true back after leaving shows that the
    // node keeps its own values and writes them on deactivation, so changes made to these
    // variables by others during a visit are lost.
    Set(bathysphere::kWaterLevel, uint8_t{0});
    Set(bathysphere::kDrainState, false);
    // Leaves while the transition is still unplayed; the values written must already be those
    // after the turn.
    Enter(bathysphere::kElsewhere);
    EXPECT_EQ(3, Variable<uint8_t>(bathysphere::kWaterLevel));
    EXPECT_TRUE(Variable<bool>(bathysphere::kDrainState));
}

} // namespace
} // namespace ai_bench
