/*
 * Tests the trapdoor as three nodes share it: node 60 and node 50 each have a lever that toggles
 * it, and node 40 below only shows it and opens the way up. The nodes meet through saved variables
 * such as kTrapdoor, so a test sets these before it enters a node and reads them back afterwards.
 * Node 60 toggles only once its camera turn has ended, node 50 at once. Node 50 also plays
 * Dremmon's scene, which borrows the camera pitch, the hand and the control mode and must give all
 * three back.
 */
#include "Zone5Scene.h"

#include <ozm_ai_w4/w4_z05_trapdoor.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Sound.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

class TrapdoorLeversTest : public zone5::Zone5Bench {
protected:
    // Node 60 activated as the variables stand, its layer in place.
    ai::w4_z05_n060& EnterTrapdoor(bool irrigationClosed)
    {
        EnterSixty(irrigationClosed);
        auto& node = Logic<ai::w4_z05_n060>("w4_z05_n060.logic");
        // Activation takes the trapdoor's state from kTrapdoor, so callers set that variable
        // before they call this.
        node.OnActivate();
        return node;
    }
    // Emits the sound's stop signal directly, so a test need not play a door sound to its end. The
    // handle's own pointer goes along as the argument that tells listeners which sound stopped.
    static void DoorSoundStops(const char* sound)
    {
        ResPtr handle(sound);
        ai::SoundGetSignalStop(handle).Emit(handle.GetPtr());
    }
};

TEST_F(TrapdoorLeversTest, EachNodeReadsItsKeysInOrder)
{
    // The three objects below are probes that read their init text only; no node under test is
    // entered meanwhile.
    Enter(zone5::kAway);
    ai::w4_z05_n060 sixty;
    ai::w4_z05_n050 fifty;
    ai::w4_z05_n040 forty;
    struct Case {
        const char* node;
        ai::Ai& object;
        KeyTable keys;
    };
    for (const Case& c : {Case{"node 60", sixty, zone5::Node60Keys()}, Case{"node 50", fifty, zone5::Node50Keys()},
                          Case{"node 40", forty, zone5::Node40Keys()}}) {
        // A fresh log for each object keeps one node's keys out of the next comparison.
        KeyLog log;
        ReadInit(c.object, InitFile(c.keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys)) << c.node;
    }
}

// The trapdoor as node 60 finds it, and the full basin while the irrigation
// runs.
TEST_F(TrapdoorLeversTest, NodeSixtyShowsTheTrapdoorAndTheBasin)
{
    struct Case {
        bool open, irrigationClosed;
    };
    for (const Case& c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.open ? "open" : "closed") + (c.irrigationClosed ? "" : ", irrigation open"));
        Set(zone5::kTrapdoor, c.open);
        const ai::w4_z05_n060& node = EnterTrapdoor(c.irrigationClosed);
        EXPECT_EQ(c.open, node.IsTrapdoorOpen());
        // The panel holds the video of the next move, so an open trapdoor shows "close". Node 40
        // names its states the other way, by what is seen.
        EXPECT_EQ(Res(std::string(zone5::N60) + (c.open ? "trappedoor.states.close" : "trappedoor.states.open")),
                  Shown(std::string(zone5::N60) + "trappedoor"));
        EXPECT_EQ(c.open, On(std::string(zone5::N60) + "h_to_w4_z05_n040"));
        // These three ways depend on the irrigation alone, and the way to node 40 on the trapdoor
        // alone; the four cases keep the two conditions apart.
        for (const char* to : {"h_to_w4_z05_n070", "h_to_w4_z05_n080", "h_to_w4_z05_n090"})
            EXPECT_EQ(c.irrigationClosed, On(std::string(zone5::N60) + to)) << to;
        EXPECT_EQ(c.irrigationClosed ? "state_default" : "state_ls_tete_remplie", LayerState("w4_z05_n060.layer_default"));
        for (const char* video : {"vortex.states.spin", "chute.states.fall"}) {
            EXPECT_EQ(!c.irrigationClosed, Playing(std::string(zone5::N60) + video)) << video;
            EXPECT_EQ(!c.irrigationClosed, ai::VideoGetLooping(ResPtr((std::string(zone5::N60) + video).c_str()))) << video;
        }
        EXPECT_EQ(Res(std::string(zone5::N60) + "lever_panel.states.pull"), Shown(std::string(zone5::N60) + "lever_panel"));
        // Leaves the node so that the next case is a new entry and not a change under an active
        // node.
        Enter(zone5::kAway);
    }
}

// Pulled to its end the lever springs back and the camera turns to the
// trapdoor, which then opens; the way down opens when the opening has
// played. Pulled again it closes, the way down shut from the pull on.
TEST_F(TrapdoorLeversTest, NodeSixtysLeverOpensAndClosesTheTrapdoorAfterTheCameraTurns)
{
    const ai::w4_z05_n060& node = EnterTrapdoor(true);
    const std::string h40 = std::string(zone5::N60) + "h_to_w4_z05_n040";
    ASSERT_FALSE(On(h40));
    // Empties the journal, so that the look-at found below can only come from the pull.
    GetJournal().Take();
    PullTo(zone5::N60, 1);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr("w4_z05_n060.rail"))) << "not yet at its end";
    // The mode the grab gives is the one the turn to the trapdoor saves.
    const uint32_t grabMode = Mode();
    // Step 2 brings the lever to its end, where the node lets go of the rail by itself; step 1
    // above left it in the hand.
    PullTo(zone5::N60, 2);
    EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr("w4_z05_n060.rail")));
    EXPECT_EQ(std::vector<std::string>{"lookat w4_z05_n060.trappedoor start"},
              GetJournal().Take("lookat w4_z05_n060"));
    EXPECT_FALSE(Variable<bool>(zone5::kTrapdoor)) << "the trapdoor waits for the camera";
    // The end-of-look-at signal carries a name, and the node must act only on its own. Without
    // that check, a look-at ending elsewhere would open the trapdoor early.
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("LookAt"));
    EXPECT_FALSE(node.IsTrapdoorOpen()) << "another node's look-at";
    // Changed while the camera turns, so that meeting grabMode again below proves the node
    // restored it.
    SetMode(Controls::GAME_MODE_STATIC);
    ASSERT_TRUE(RunUntil([&] { return node.IsTrapdoorOpen(); }, 300));
    EXPECT_TRUE(Variable<bool>(zone5::kTrapdoor));
    EXPECT_EQ(grabMode, Mode()) << "the mode saved at the pull";
    EXPECT_TRUE(Playing(std::string(zone5::N60) + "trappedoor.states.open"));
    EXPECT_FALSE(On(h40));
    ASSERT_TRUE(RunUntil([&] { return On(h40); }, 300)) << "open once the opening has played";
    EXPECT_LT(RailPosition(std::string(zone5::N60) + "rail"), 0.01f) << "sprung back";

    PullTo(zone5::N60, 2);
    EXPECT_FALSE(On(h40)) << "shut from the pull on";
    ASSERT_TRUE(RunUntil([&] { return !node.IsTrapdoorOpen(); }, 300));
    EXPECT_FALSE(Variable<bool>(zone5::kTrapdoor));
    EXPECT_TRUE(Playing(std::string(zone5::N60) + "trappedoor.states.close"));
    // Runs on past the closing, so that a way wrongly opened at the video's end would still be
    // caught.
    Run(60);
    EXPECT_FALSE(On(h40)) << "closing opens nothing";
}

TEST_F(TrapdoorLeversTest, ALeverLetGoBeforeItsEndSpringsBackAndChangesNothing)
{
    for (const char* n : {zone5::N60, zone5::N50}) {
        SCOPED_TRACE(n);
        Set(zone5::kTrapdoor, false);
        // Compares addresses, not text, which works because n takes its value from these same
        // constants.
        if (n == zone5::N60)
            EnterTrapdoor(true);
        else
            Enter("w4_z05_n050");
        PullTo(n, 1);
        ai::CursorRailRelease(ResPtr((std::string(n) + "rail").c_str()));
        ASSERT_TRUE(RunUntil([&] { return RailPosition(std::string(n) + "rail") < 0.01f; }, 200));
        // Time for a late toggle to show itself; the lever being back at rest does not yet rule
        // one out.
        Run(60);
        EXPECT_FALSE(Variable<bool>(zone5::kTrapdoor));
        // At node 50 a completed pull switches the lever off, so finding it on shows that this
        // pull did not count.
        EXPECT_TRUE(On(std::string(n) + "lever"));
        Enter(zone5::kAway);
        EXPECT_FALSE(Variable<bool>(zone5::kTrapdoor)) << "written back as it was";
    }
}

// Node 50's lever toggles the trapdoor at once and is off until a door
// sound stops. Every entry lowers the bridge's record.
TEST_F(TrapdoorLeversTest, NodeFiftysLeverTogglesAtOnceAndWaitsForADoorSound)
{
    // Starts from the value that entry has to change; starting from false, the check below would
    // prove nothing.
    Set(zone5::kBridgeUp, true);
    Set(zone5::kTrapdoor, false);
    Enter("w4_z05_n050");
    EXPECT_FALSE(Variable<bool>(zone5::kBridgeUp));
    EXPECT_TRUE(On(std::string(zone5::N50) + "h0") && On(std::string(zone5::N50) + "h2")) << "no scene";
    PullTo(zone5::N50, 2);
    EXPECT_TRUE(Variable<bool>(zone5::kTrapdoor));
    EXPECT_FALSE(On(std::string(zone5::N50) + "lever"));
    Run(60);
    EXPECT_FALSE(On(std::string(zone5::N50) + "lever")) << "until a door sound stops";
    // The trapdoor has just opened, yet the closing sound is the one that stops, and after the
    // closing pull it is the opening sound. Either one brings the lever back, whichever way the
    // trapdoor went.
    DoorSoundStops(zone5::kDoorClose);
    EXPECT_TRUE(On(std::string(zone5::N50) + "lever"));
    PullTo(zone5::N50, 2);
    EXPECT_FALSE(Variable<bool>(zone5::kTrapdoor));
    DoorSoundStops(zone5::kDoorOpen);
    EXPECT_TRUE(On(std::string(zone5::N50) + "lever"));
    Enter(zone5::kAway);
    Set(zone5::kBridgeUp, true);
    Enter("w4_z05_n050");
    EXPECT_FALSE(Variable<bool>(zone5::kBridgeUp)) << "on every entry";
}

// Dremmon's scene: the lever and the ways on off, the view taken on the
// first frame, the pitch held until the marker, the controls back and the
// scene done at its end, with the save point.
TEST_F(TrapdoorLeversTest, DremmonsScenePlaysOnceWithTheViewHeldUntilItsMarker)
{
    // Entry decides whether the scene plays, so the flag has to be set before it.
    Set(zone5::kDremmon, true);
    Enter("w4_z05_n050");
    const auto& node = Logic<ai::w4_z05_n050>("w4_z05_n050.logic");
    // Read before the first frame, while the limit is still the node's own; the scene narrows it
    // later and has to return to this value.
    const float nodeMinPitch = ai::CameraGetMinPitch();
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    for (const char* h : {"h0", "h1", "h2", "lever"})
        EXPECT_FALSE(On(std::string(zone5::N50) + h)) << h;
    EXPECT_EQ(1u, node.GetLiveAction().GetMarkers().GetCount());
    EXPECT_TRUE(Playing(std::string(zone5::N50) + "dremmon.states.speech"));
    // Set after entry but before the first step, which is when the scene takes over the mode. This
    // is therefore the mode it must hand back at the end.
    SetMode(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    GetJournal().Take();
    Step();
    EXPECT_FALSE(Hand().IsHandShown());
    EXPECT_EQ(Controls::GAME_MODE_STATIC, Mode());
    EXPECT_EQ(std::vector<std::string>{"lookat LookAt start"}, GetJournal().Take("lookat"));
    // The mode leaves static for clickable when the camera has finished turning, and the narrowed
    // pitch limit is in force from then on.
    ASSERT_TRUE(RunUntil([] { return Mode() == Controls::GAME_MODE_FREE_LOOK_CLICKABLE; }, 300));
    EXPECT_FLOAT_EQ(zone5::kDremmonPitch, ai::CameraGetMinPitch());
    // An exact float comparison is right here, since the limit is put back from a stored copy and
    // not computed again.
    ASSERT_TRUE(RunUntil([&] { return ai::CameraGetMinPitch() == nodeMinPitch; }, 1000, 40)) << "the marker";
    EXPECT_GE(ai::VideoGetCurrentFrame(ResPtr("w4_z05_n050.dremmon.states.speech")), 225u);
    EXPECT_FALSE(Hand().IsHandShown()) << "the hand waits for the scene's end";
    ASSERT_TRUE(RunUntil([] { return Playing("w4_z05_n050.dremmon_after.states.after"); }, 1000, 40));
    EXPECT_FALSE(Visible(std::string(zone5::N50) + "dremmon"));
    // The flag is cleared only at the very end, after the second video, so it serves as the sign
    // that everything has been given back.
    ASSERT_TRUE(RunUntil([] { return !Variable<bool>(zone5::kDremmon); }, 300, 40));
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
    EXPECT_GT(ai::AiSaveGame::GetInstance().GetSavePointCount(), saves);
    for (const char* h : {"h0", "h1", "h2", "lever"})
        EXPECT_TRUE(On(std::string(zone5::N50) + h)) << h;
    // Leaving takes the marker off.
    Logic<ai::w4_z05_n050>("w4_z05_n050.logic").OnDesactivate();
    EXPECT_EQ(0u, node.GetLiveAction().GetMarkers().GetCount());
    Enter(zone5::kAway);
    Enter("w4_z05_n050");
    EXPECT_FALSE(Playing(std::string(zone5::N50) + "dremmon.states.speech")) << "once";
}

// Leaving during the scene gives the pitch, the hand and the mode the scene
// took back; the scene stays to be seen.
TEST_F(TrapdoorLeversTest, LeavingDuringDremmonsSceneGivesTheViewBack)
{
    Set(zone5::kDremmon, true);
    Enter("w4_z05_n050");
    const auto& node = Logic<ai::w4_z05_n050>("w4_z05_n050.logic");
    const float nodeMinPitch = ai::CameraGetMinPitch();
    SetMode(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    Step();
    ASSERT_TRUE(RunUntil([] { return Mode() == Controls::GAME_MODE_FREE_LOOK_CLICKABLE; }, 300));
    // Makes sure the limit is really narrowed at this point; otherwise the check after leaving
    // would pass with nothing restored.
    ASSERT_FLOAT_EQ(zone5::kDremmonPitch, ai::CameraGetMinPitch());
    auto& logic = Logic<ai::w4_z05_n050>("w4_z05_n050.logic");
    // Cuts the scene short after the camera turn but before the marker, while pitch, hand and mode
    // are all still taken.
    logic.OnDesactivate();
    EXPECT_FLOAT_EQ(nodeMinPitch, ai::CameraGetMinPitch());
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
    EXPECT_EQ(0u, node.GetLiveAction().GetMarkers().GetCount());
    EXPECT_TRUE(Variable<bool>(zone5::kDremmon));
    // The real departure follows the direct call, and it must not mark the scene as seen either.
    Enter(zone5::kAway);
    EXPECT_TRUE(Variable<bool>(zone5::kDremmon));
}

TEST_F(TrapdoorLeversTest, NodeFiftysPauseTakesTheSavePoint)
{
    Enter("w4_z05_n050");
    auto& node = Logic<ai::w4_z05_n050>("w4_z05_n050.logic");
    const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
    node.ResPause();
    // Exactly one save point for a pause, where the end of the scene is only required to add at
    // least one.
    EXPECT_EQ(saves + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    // Pairs with the pause, so that the node is not left paused when the test ends.
    node.ResResume();
}

TEST_F(TrapdoorLeversTest, NodeFortyOpensTheWayUpOnlyWithTheTrapdoorOpenAndTheIrrigationDone)
{
    struct Case {
        bool open, done;
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.open ? "open" : "closed") + (c.done ? ", irrigation done" : ""));
        Set(zone5::kTrapdoor, c.open);
        Set(zone5::kIrrigationDone, c.done);
        Enter("w4_z05_n040");
        EXPECT_EQ(Res(std::string(zone5::N40) + (c.open ? "trappe.states.open" : "trappe.states.closed")),
                  Shown(std::string(zone5::N40) + "trappe"));
        // Both conditions are needed: with the trapdoor open but the irrigation not done, the
        // panel shows "open" and the way up stays off.
        EXPECT_EQ(c.open && c.done, On(std::string(zone5::N40) + "h_to_w4_z05_n060"));
        Enter(zone5::kAway);
    }
}

} // namespace
} // namespace ai_bench
