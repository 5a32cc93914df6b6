/*
 * Plays through a whole room by way of its manager, which ties together the locks, instrument,
 * figurines, trap, lever and flap. A test sets flags, power and notes, enters the room, then
 * clicks, moves rails, ends videos or calls the manager, and checks the phase, what is visible or
 * enabled, and the exit chosen. Flags decide the starting phase and interactivity on entry, so
 * they are set first and the room is left between cases. An exit is a choice first and a
 * transition later, with the selectors' return in between unless the room can be left at once.
 */
#include "RoomScene.h"

#include <ozm_ai_w3/w3_vantrel_lights.h>
#include <ozm_ai_w3/w3_vt_figurines.h>
#include <ozm_ai_w3/w3_vt_manager.h>
#include <ozm_ai_w3/w3_vt_music_instrument.h>

#include <ozm_aisdk/Layer.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using ai::rail_key;
using RoomManager = ai::w3_vt_manager;

std::string At(const std::string& name) { return vantrel::In(vantrel::kRoom, name); }

class ManagerTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        // The engine is one shared instance, so these values are set again for each test, before
        // the room's world is described.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        vantrel::DescribeRoomWorld(*this);
    }
    void TearDown() override
    {
        ai::w3_vt_locks::ResetSharedLockStates();
        Bench::TearDown();
    }
    // Enters a newly described room and runs one step, so tests see it after its first update.
    // Flags, power and notes have to be in place before this call.
    RoomManager& EnterRoom()
    {
        vantrel::DescribeRoom(*this);
        Enter(vantrel::kRoom);
        Step();
        return Logic<RoomManager>(At("manager"));
    }
    // Looked up on each call and not kept, so the result belongs to the room as entered now, even
    // after a re-entry.
    static ai::w3_vt_music_instrument& Instrument() { return Logic<ai::w3_vt_music_instrument>(At("instrument")); }
    static ai::w3_vt_locks& Locks() { return Logic<ai::w3_vt_locks>(At("locks")); }
    static std::string LayerState()
    {
        ResPtr layer("global.vantrel_layer");
        return ai::LayerGetCurrentStateName(layer);
    }
    // Plays the chord on the instrument as its selectors would.
    static void Play(rail_key chord)
    {
        // The array order has to follow the variable names: a chord of {3, 0, 0} writes 3 to note0
        // and 0 to note1 and note2.
        const uint8_t notes[] = {chord.note0, chord.note1, chord.note2};
        for (uint32_t i = 0; i < 3; ++i)
            ai::VariableSetValue(ResPtr(vantrel::InstrumentVariable("note" + std::to_string(i)).c_str()), notes[i]);
    }
    bool RunToNode(const std::string& node) { return RunUntil([&] { return CurrentNode() == node; }, 400); }
};

TEST_F(ManagerTest, ReadsItsKeysInOrder)
{
    RoomManager& manager = EnterRoom();
    KeyLog log;
    ReadInit(manager, InitFile(vantrel::ManagerKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(vantrel::ManagerKeys()));
}

TEST_F(ManagerTest, ThePhaseFollowsTheSolutionTheTuningAndTheZone6Selector)
{
    struct Case {
        bool solved, tuned, selector;
        RoomManager::Phase phase;
    };
    // Tuning is decided first: untuned gives PHASE_UNTUNED whether solved or not. Tuned but
    // unsolved is PHASE_LISTENING even with the selector set; the selector counts only once both
    // are true, choosing between PHASE_SOLVED and PHASE_FIGURINES.
    for (const Case& c : {Case{false, false, true, RoomManager::PHASE_UNTUNED}, Case{false, true, true, RoomManager::PHASE_LISTENING},
                          Case{true, false, true, RoomManager::PHASE_UNTUNED}, Case{true, true, false, RoomManager::PHASE_SOLVED},
                          Case{true, true, true, RoomManager::PHASE_FIGURINES}}) {
        vantrel::SetFlag(vantrel::kSolved, c.solved);
        vantrel::SetFlag(vantrel::Flag("tuned"), c.tuned);
        vantrel::SetFlag(vantrel::kZ06Selector, c.selector);
        EXPECT_EQ(c.phase, EnterRoom().GetPhase()) << c.solved << c.tuned << c.selector;
        Enter(vantrel::kElsewhere);
    }
}

// Solved with the flap raised the room is only looked at: its mechanisms are
// hidden and out of reach, and the way to node 100 is open.
TEST_F(ManagerTest, InteractivityFollowsTheSolutionAndTheFlap)
{
    struct Case {
        bool solved, flap, interactive;
    };
    // The four rows cover each mix of the two flags. Interactive is false in one of them, solved
    // with the flap raised; an unsolved room stays in play either way.
    for (const Case& c : {Case{false, true, true}, Case{true, true, true}, Case{true, false, false},
                          Case{false, false, true}}) {
        vantrel::SetFlag(vantrel::kSolved, c.solved);
        vantrel::SetFlag(vantrel::kFlapLowered, c.flap);
        EnterRoom();
        EXPECT_EQ(c.interactive ? "on" : "off", LayerState());
        EXPECT_TRUE(vantrel::Visible(At("mask0")));
        EXPECT_EQ(c.interactive, vantrel::Visible(At("mask1")));
        EXPECT_EQ(c.interactive, vantrel::Visible(At("mask2")));
        EXPECT_EQ(c.interactive, vantrel::Enabled(At("hotspotRail")));
        EXPECT_EQ(c.interactive, vantrel::Visible(At("trap")));
        EXPECT_EQ(c.interactive, vantrel::Visible(At("sel1")));
        EXPECT_EQ(c.interactive, vantrel::Visible(At("lock_ruby")));
        EXPECT_EQ(!c.interactive, vantrel::Enabled(At("to_100")));
        // This way needs more than interactivity: a solved room with the flap lowered is
        // interactive, yet the way stays shut.
        EXPECT_EQ(c.interactive && !c.solved, vantrel::Enabled(At("to_sub2")));
        EXPECT_TRUE(vantrel::Shows(At("bridge_panel"), At(c.solved ? "bridge_in_place" : "bridge_video")));
        Enter(vantrel::kElsewhere);
    }
}

// The trap opens only at full power, and closes again after its time.
TEST_F(ManagerTest, TheTrapOpensAtFullPowerOnlyAndClosesAfterItsTime)
{
    vantrel::SetPower(35);
    RoomManager& manager = EnterRoom();
    EXPECT_TRUE(vantrel::Shows(At("trap"), At("trap_no_power")));
    EXPECT_TRUE(ClickDirect(At("trap")).handled);
    EXPECT_FALSE(manager.IsTrapOpen());
    EXPECT_FALSE(vantrel::Playing(At("trap_video")));
    Enter(vantrel::kElsewhere);

    // Full power is a total: 20 + 0 + 16 makes 36, the value other tests set directly, while the
    // 35 above falls one short.
    vantrel::SetPower(20, 0, 16);
    RoomManager& full = EnterRoom();
    EXPECT_TRUE(vantrel::Shows(At("trap"), At("trap_video")));
    ClickDirect(At("trap"));
    EXPECT_TRUE(full.IsTrapOpen());
    EXPECT_TRUE(vantrel::Playing(At("trap_video")));
    EXPECT_TRUE(vantrel::Playing(At("gears_video")));
    EXPECT_TRUE(vantrel::Enabled(At("trap_button")));
    EXPECT_FALSE(vantrel::Enabled(At("trap")));
    EXPECT_FALSE(vantrel::Visible(At("tuning_glow")));
    EXPECT_EQ(7000u, full.GetTrapTimer().GetTick());
    // 142 steps of 50 make 7100, just past the timer's 7000. The trap counts as closed from then
    // on, but its video is still running, and the glow waits for that to end.
    Run(7100 / 50, 50);
    EXPECT_FALSE(full.IsTrapOpen());
    EXPECT_FALSE(vantrel::Enabled(At("trap_button")));
    EXPECT_TRUE(vantrel::Enabled(At("trap")));
    ASSERT_TRUE(RunUntil([] { return !vantrel::Playing(At("trap_video")); }, 200));
    EXPECT_TRUE(vantrel::Visible(At("tuning_glow"))) << "shown again once the trap has closed";
}

// Every exit brings the selectors back to zero first, then leaves through
// its transition.
TEST_F(ManagerTest, TheLeverAndTheTrapButtonLeaveOnceTheSelectorsAreBack)
{
    vantrel::SetPower(36);
    // A note away from zero gives a selector some way to travel back, which leaves a gap between
    // the choice of exit and its transition.
    Play({3, 0, 0});
    RoomManager& manager = EnterRoom();
    ResPtr rail(At("rail").c_str());
    ClickDirect(At("hotspotRail"));
    EXPECT_TRUE(ai::CursorRailIsGrabbed(rail));
    // Stands in for dragging the lever to its end: the signal is sent directly with vertex 2, and
    // that alone sets the exit.
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2u, 1.0f);
    EXPECT_EQ(RoomManager::EXIT_LEVER, manager.GetExitChoice());
    EXPECT_EQ(nullptr, manager.GetTransition()) << "not before the selectors are back";
    EXPECT_FALSE(vantrel::Enabled(At("hotspotRail")));
    ASSERT_TRUE(RunUntil([&] { return manager.GetTransition() != nullptr; }, 200));
    EXPECT_TRUE(RunToNode("w3_z05_n080"));

    // Entered again without describing it anew. The earlier manager reference belongs to the
    // previous visit, so a new one is fetched after the step.
    Enter(vantrel::kRoom);
    Step();
    RoomManager& again = Logic<RoomManager>(At("manager"));
    ClickDirect(At("trap"));
    ASSERT_TRUE(again.IsTrapOpen());
    ClickDirect(At("trap_button"));
    EXPECT_EQ(RoomManager::EXIT_TRAP, again.GetExitChoice());
    EXPECT_FALSE(again.IsTrapOpen()) << "the trap closes as the puzzle stops";
    EXPECT_TRUE(RunToNode("w3_z05_n110"));
}

TEST_F(ManagerTest, ALeverLetGoBeforeItsEndRunsBack)
{
    RoomManager& manager = EnterRoom();
    ResPtr rail(At("rail").c_str());
    vantrel::MoveRail(At("rail"), 0.6f);
    EXPECT_GT(vantrel::VideoFrame(At("slider_panel_state")), 1u);
    // Let go at 0.6, the lever runs back instead of completing. Its hotspot stays disabled until
    // the slider's video has stopped, so it can't be grabbed on the way.
    vantrel::ReleaseRail(At("rail"), 0.6f);
    EXPECT_FALSE(vantrel::Enabled(At("hotspotRail")));
    ASSERT_TRUE(RunUntil([] { return !vantrel::Playing(At("slider_panel_state")); }, 200));
    EXPECT_TRUE(vantrel::Enabled(At("hotspotRail")));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(rail));
    EXPECT_EQ(RoomManager::EXIT_NONE, manager.GetExitChoice());
}

// The side button leaves by the flap: at once for a solved room seen with
// the flap raised, through the selectors otherwise.
TEST_F(ManagerTest, TheSideButtonLeavesThroughTheFlap)
{
    struct Case {
        bool solved, flap;
        RoomManager::ExitChoice exit;
        bool atOnce;
    };
    for (const Case& c : {Case{true, false, RoomManager::EXIT_FLAP_2, true}, Case{true, true, RoomManager::EXIT_FLAP_1, false},
                          Case{false, true, RoomManager::EXIT_FLAP_0, false}}) {
        vantrel::SetFlag(vantrel::kSolved, c.solved);
        vantrel::SetFlag(vantrel::kFlapLowered, c.flap);
        Play({2, 1, 0});
        vantrel::SetPower(36);
        RoomManager& manager = EnterRoom();
        ClickDirect(At("side_button"));
        EXPECT_EQ(c.exit, manager.GetExitChoice());
        EXPECT_EQ(c.atOnce, manager.GetTransition() != nullptr);
        // Right after the click the first note is still 2 if the exit is immediate; otherwise it
        // already reads 0, though no transition has started yet.
        EXPECT_EQ(c.atOnce ? 2u : 0u, Instrument().GetNote(0)) << "the selectors stay where they are";
        Enter(vantrel::kElsewhere);
    }
}

// The flap's videos: the raising one takes the room out of play, a lowering
// one gives it back with the selectors' intro.
TEST_F(ManagerTest, TheFlapVideosRaiseAndLowerTheFlap)
{
    vantrel::SetPower(36);
    RoomManager& manager = EnterRoom();
    ResPtr raising(At("flap_video1").c_str());
    // Raising takes effect as the video starts, not when it ends: flag, layer and manager have
    // changed before any time passes.
    ai::VideoPlay(raising);
    EXPECT_FALSE(manager.IsFlapLowered());
    EXPECT_FALSE(vantrel::GetFlag(vantrel::kFlapLowered));
    EXPECT_EQ("off", LayerState());
    EXPECT_TRUE(vantrel::Visible(At("lock_ruby"))) << "the locks stay in view";
    // A lock set moving while the flap goes up must be at rest once the raising video ends, which
    // is also when the way to node 100 opens.
    Locks().Evaluate(vantrel::ChordOf(0, 1));
    vantrel::EndVideo(At("flap_video1"));
    EXPECT_EQ(0u, Locks().GetLockState(0));
    EXPECT_TRUE(vantrel::Enabled(At("to_100")));
    EXPECT_FALSE(vantrel::Enabled(At("to_sub0")));

    vantrel::EndVideo(At("flap_video0"));
    EXPECT_TRUE(manager.IsFlapLowered());
    EXPECT_TRUE(vantrel::GetFlag(vantrel::kFlapLowered));
    EXPECT_EQ("on", LayerState());
    EXPECT_TRUE(vantrel::Playing(At("sel_video0"))) << "the selectors' intro";
    EXPECT_TRUE(vantrel::Enabled(At("hotspotRail")));
}

// A figurine chord held while the slider crosses key frames calls its
// figurine once, until another chord comes.
TEST_F(ManagerTest, AHeldFigurineChordCallsItsFigurineOnce)
{
    vantrel::SetFlag(vantrel::kSolved, true);
    vantrel::SetFlag(vantrel::Flag("tuned"), true);
    vantrel::SetFlag(vantrel::kZ06Selector, true);
    RoomManager& manager = EnterRoom();
    ASSERT_EQ(RoomManager::PHASE_FIGURINES, manager.GetPhase());
    auto& figurines = Logic<ai::w3_vt_figurines>(At("figurines"));
    // The chord (12, 12, 12) calls figurine 1, which can't be called again until the look-at and
    // both videos have ended. Ending them by hand makes the next check depend on the held chord
    // alone.
    manager.OnRailKey({12, 12, 12});
    EXPECT_FALSE(figurines.IsCallable(1));
    vantrel::EndLookAt("LookAtFigurine");
    vantrel::EndVideo(At("haut_video1"));
    vantrel::EndVideo(At("bas_video10"));
    ASSERT_TRUE(figurines.IsCallable(1));
    manager.OnRailKey({12, 12, 12});
    EXPECT_TRUE(figurines.IsCallable(1)) << "the held chord called it already";
    // A different chord in between ends the hold, so the same chord calls the figurine again.
    manager.OnRailKey({12, 11, 12});
    manager.OnRailKey({12, 12, 12});
    EXPECT_FALSE(figurines.IsCallable(1));
}

// Named objects that are missing or of another class are reported; the
// room goes on without them.
TEST_F(ManagerTest, MissingPuzzleObjectsAreReportedAndSkipped)
{
    // Has to exist before the room is entered, or the reports made on entry would be missed. One
    // key names an object that isn't there, the other an instrument where figurines are expected.
    oxa::test::DebuggerCapture capture;
    vantrel::DescribeRoom(*this, InitFile(vantrel::ManagerKeys())
                            .Override("m_locks_string", At("no_such_locks"))
                            .Override("m_figurines_string", At("instrument"))
                            .Text());
    Enter(vantrel::kRoom);
    Step();
    EXPECT_TRUE(capture.Contains("no_such_locks")) << capture.Text();
    EXPECT_TRUE(capture.Contains("w3_vt_figurines")) << capture.Text();
    RoomManager& manager = Logic<RoomManager>(At("manager"));
    // These calls lead to the absent locks and figurines; the manager has to get through them and
    // still choose an exit.
    manager.OnRailKey({1, 2, 3});
    manager.OnLockMoved();
    ClickDirect(At("side_button"));
    EXPECT_EQ(RoomManager::EXIT_FLAP_0, manager.GetExitChoice());
}

} // namespace
} // namespace ai_bench
