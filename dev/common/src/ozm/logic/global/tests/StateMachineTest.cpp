/*
 * Tests the CCStateMachine family by writing init text for small machines, creating and activating
 * them, and reading the state they reach. Pause, Count, Chain and ClickMachine produce that text.
 * Pause machines move on with Wait, which lets their timers run; click machines move on when a
 * test emits the end of a video or a click on the panel. GetCurrentState names the state the
 * running transition leads to, so it changes when a transition starts and not when it ends.
 */
#include "FlowWorld.h"

#include <ozm_ai_global/CCStateMachine.h>
#include <ozm_ai_global/Init.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/Video.h>

#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <memory>

#include <string>

namespace ai_logic_test {
namespace {

using ai::CCStateMachine;
using ai::CCStateMachineBase;
using ai::CCStateMachineSave;

// A pause transition of state i to `next`: no panel, the video text the
// pause's length.
std::string Pause(uint32_t i, uint32_t a, uint32_t next, uint32_t ms = 100, float probability = 1.0f)
{
    // Pause(0, 0, 1) writes the keys under [0][0]: no panel, the video text "100", next state 1,
    // probability 1.000000. The first index is the state, the second the transition within it.
    const std::string at = "[" + std::to_string(i) + "][" + std::to_string(a) + "]";
    return "panneau" + at + "(string, NULL)\nvideo" + at + "(string, " + std::to_string(ms) + ")\nnext_state" + at +
           "(u32, " + std::to_string(next) + ")\nprobability" + at + "(f32, " + std::to_string(probability) +
           ")\noptimization" + at + "(u32, 0)\n";
}
std::string Count(uint32_t i, uint32_t count)
{
    // The number of transitions that are read for state i. Zero makes it an end state, with
    // nowhere to go.
    return "NbrVideosInNode[" + std::to_string(i) + "](u32, " + std::to_string(count) + ")\n";
}
// States 0 -> 1 -> 2 -> 3 by pauses of 100 ms; state 3 is an end.
std::string Chain(const std::string& head)
{
    return head + Count(0, 1) + Pause(0, 0, 1) + Count(1, 1) + Pause(1, 0, 2) + Count(2, 1) + Pause(2, 0, 3) + Count(3, 0);
}

class StateMachineTest : public FlowWorld {
protected:
    void SetUp() override
    {
        FlowWorld::SetUp();
        ai::InitAi_global();
        StateVariable("machine.state", ozm_base::Any(uint32_t(0)));
        Enter();
    }
    template <class T>
    std::unique_ptr<T> Run(const std::string& init)
    {
        auto machine = Make<T>(init);
        // Seeded before activation, because activating already starts the machine and may make the
        // first draw. A fixed seed keeps the run repeatable.
        machine->Reseed(1);
        machine->OnActivate();
        return machine;
    }
};

TEST_F(StateMachineTest, TheWeightedChoiceTakesTheFirstRunningSumNotBelowTheDraw)
{
    auto state = [](std::initializer_list<float> probabilities) {
        CCStateMachineBase::State s;
        for (float p : probabilities) {
            s.m_transitions.emplace_back();
            s.m_transitions.back().m_probability = p;
        }
        return s;
    };
    struct Case {
        CCStateMachineBase::State state;
        float draw;
        uint32_t chosen;
    };
    // The running sums of the first state are 0.2, 0.5 and 1.0: a draw of 0.45 is first reached by
    // 0.5, index 1, and a draw equal to a sum takes that entry. Where no sum reaches the draw, as
    // 0.5 against 0.7, or there is no transition, the answer is 0. Weights adding up to more than
    // 1 are not scaled: 0.6 then 1.2 gives index 1 for 0.9.
    const Case cases[] = {
        {state({0.2f, 0.3f, 0.5f}), 0.45f, 1}, {state({0.2f, 0.3f, 0.5f}), 0.2f, 0},
        {state({0.2f, 0.3f, 0.5f}), 1.0f, 2},  {state({0.2f, 0.3f}), 0.7f, 0},
        {state({0.6f, 0.6f, 0.1f}), 0.9f, 1},  {state({}), 0.5f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.chosen, CCStateMachineBase::ChooseByChance(c.state, c.draw)) << c.draw;
}

TEST_F(StateMachineTest, PausesStepTheMachineAlongItsStatesToAnEnd)
{
    auto machine = Run<CCStateMachine>(Chain("m_CCNodeVectorSize(u32, 4)\nm_CC_type(u32, 0)\nm_starting_node(u32, 0)\n"));
    EXPECT_EQ(100u, machine->GetPauseLength());
    EXPECT_EQ(1u, machine->GetCurrentState()) << "the first pause runs";
    // The pauses end after about 100 and 200 ms, so the checks after 150 and 300 ms each find the
    // machine one state further.
    Wait(150);
    EXPECT_EQ(2u, machine->GetCurrentState());
    Wait(150);
    EXPECT_EQ(3u, machine->GetCurrentState());
    Wait(1000);
    EXPECT_EQ(3u, machine->GetCurrentState()) << "an end state stops the machine";
}

TEST_F(StateMachineTest, TheTimerTriggerStartsAgainAtStateZeroAfterItsRandomWait)
{
    auto machine = Run<CCStateMachine>("m_CCNodeVectorSize(u32, 2)\nm_CC_type(u32, 4)\nm_min_time(u32, 15)\n"
                                       "m_max_time(u32, 25)\nm_starting_node(u32, 0)\n" +
                                       Count(0, 1) + Pause(0, 0, 1) + Count(1, 0));
    // Lets the 100 ms pause run out, so that the machine has reached its end state and the trigger
    // waits.
    Wait(150);
    // A reference to the machine's own timer, so the later checks see it stop and start again.
    const ai::Timer& trigger = machine->GetTriggerTimer();
    ASSERT_TRUE(trigger.IsStarted());
    // The limits in the file are seconds and the tick is in milliseconds: 15 to 25 become 15000 up
    // to, but not including, 25000.
    EXPECT_GE(trigger.GetTick(), 15000u);
    EXPECT_LT(trigger.GetTick(), 25000u);
    Wait(trigger.GetTick() + 100);
    EXPECT_FALSE(trigger.IsStarted()) << "restarted at state 0 and pausing again";
    EXPECT_EQ(1u, machine->GetCurrentState());
    Wait(150);
    EXPECT_TRUE(trigger.IsStarted());
}

TEST_F(StateMachineTest, ASavingMachineResumesInTheStateItReached)
{
    const std::string init = Chain("m_currentStateName(string, global.state.machine.state)\n"
                                   "m_CCNodeVectorSize(u32, 4)\nm_CC_type(u32, 0)\nm_starting_node(u32, 0)\n");
    auto first = Run<CCStateMachineSave>(init);
    Wait(350);
    ASSERT_EQ(3u, first->GetCurrentState());
    // The state is written to the variable named by m_currentStateName no later than here, and the
    // next machine finds it there when it starts.
    first->OnDesactivate();
    EXPECT_EQ(3u, State<uint32_t>("machine.state"));
    auto again = Run<CCStateMachineSave>(init);
    EXPECT_EQ(3u, again->GetStartingState());
    // State 3 has no transition, so the second machine stays where it resumed instead of stepping
    // on.
    EXPECT_EQ(3u, again->GetCurrentState());

    // A stored index beyond the states takes a random start.
    ai::VariableSetValue(ai::ResPtr("global.state.machine.state"), 4000000000u);
    auto stray = Run<CCStateMachineSave>(init);
    EXPECT_LT(stray->GetStartingState(), 4u);
}

TEST_F(StateMachineTest, MachinesThatWouldReadOutsideTheirStatesNeverDo)
{
    // A transition into a state that does not exist: reported, an end.
    auto beyond = Run<CCStateMachine>("m_CCNodeVectorSize(u32, 1)\nm_CC_type(u32, 0)\nm_starting_node(u32, 0)\n" +
                                      Count(0, 1) + Pause(0, 0, 7));
    EXPECT_TRUE(m_Capture.Contains("leads to state 7 of 1"));
    Wait(300);
    // The index is kept as given although there is only one state; the wait above shows that
    // nothing is looked up with it once the pause is over.
    EXPECT_EQ(7u, beyond->GetCurrentState());
    // No states, or a first state without a transition: nothing starts,
    // under every trigger.
    for (uint32_t type = 0; type <= 5; ++type) {
        const std::string head = "m_CCNodeVectorSize(u32, 0)\nm_CC_type(u32, " + std::to_string(type) + ")\n";
        auto empty = Run<CCStateMachine>(head + "m_starting_node(u32, 0)\n");
        // CanStart has to refuse in both shapes, no states at all and a first state that is empty,
        // because a trigger would otherwise choose a transition from nothing.
        EXPECT_FALSE(empty->CanStart()) << type;
        auto idle = Run<CCStateMachine>("m_CCNodeVectorSize(u32, 1)\nm_CC_type(u32, " + std::to_string(type) +
                                        ")\nm_starting_node(u32, 0)\n" + Count(0, 0));
        EXPECT_FALSE(idle->CanStart()) << type;
        // Gives a timer that was started by mistake the time to fire while both machines are
        // alive.
        Wait(200);
    }
    // A state of more than 255 transitions keeps 255.
    std::string wide = "m_CCNodeVectorSize(u32, 1)\nm_CC_type(u32, 0)\nm_starting_node(u32, 0)\n" + Count(0, 300);
    for (uint32_t a = 0; a < 300; ++a)
        wide += Pause(0, a, 0, 100, 0.0f);
    auto many = Run<CCStateMachine>(wide);
    // The machine runs on with the shortened state. Its probabilities are all 0, so a draw above 0
    // is met by no sum and falls back to the first transition.
    EXPECT_EQ(255u, many->GetStates()[0].m_transitions.size());
    EXPECT_TRUE(m_Capture.Contains("declares 300 transitions; only the first 255 are read"));
    Wait(300);
}

TEST_F(StateMachineTest, TheEnableCommandStopsAndRestartsStateMachinesOnly)
{
    AddLogic("CCStateMachine", "machine",
             Chain("m_CCNodeVectorSize(u32, 4)\nm_CC_type(u32, 0)\nm_starting_node(u32, 0)\n"));
    // SetUp entered the node before the machine was added, so it is entered again to create it.
    Enter();
    auto& machine = Object<CCStateMachineBase>("machine");
    EXPECT_EQ("", CommandError("AiCCStateMachineSetEnable(w6_z01_n021.machine, false)"));
    EXPECT_FALSE(machine.IsEnabled());
    Wait(500);
    // State 1 was reached on activation, which begins the first pause at once. 500 ms would have
    // been enough for the whole chain.
    EXPECT_EQ(1u, machine.GetCurrentState()) << "a disabled machine does not step";
    EXPECT_EQ("", CommandError("AiCCStateMachineSetEnable(w6_z01_n021.machine, true)"));
    // The restart goes back to state 0 and takes its first transition straight away, hence 1
    // again; the next pause then leads to 2.
    EXPECT_EQ(1u, machine.GetCurrentState()) << "started again at its starting state";
    Wait(150);
    EXPECT_EQ(2u, machine.GetCurrentState());
    EXPECT_NE("", CommandError("AiCCStateMachineSetEnable(w6_z01_n021.door, true)")) << "no state machine";
    EXPECT_NE("", CommandError("AiCCStateMachineSetEnable(w6_z01_n021.machine, on)"));
}

// A panel "global.screen" with the videos "idle", "act" and "back" among its
// states, made in memory as loading makes it.
class ScreenPanel : public tavik::PanelResource {
public:
    ScreenPanel()
    {
        const std::string text = "{panel distance(f32, 2) width(f32, 1) height(f32, 1) nx(u32, 1) ny(u32, 1)}";
        // The parsed file is needed only while the parameters are read and is freed at the end of
        // the constructor.
        std::unique_ptr<oxa::ParsedFile> file(oxa::Parser::ParseText(text.data(), text.size(), "panel.dsc"));
        LoadParameters(file.get(), nullptr);
        for (const char* name : {"idle", "act", "back"}) {
            auto* video = new tavik::Video();
            video->SetName(name);
            // Placed in the container of states, a video can be addressed as
            // global.screen.states.idle, the form ClickMachine writes.
            GetStatesContainer()->AddResource(video);
        }
    }
};

// State 0 idles on itself until a click, then acts into state 1, which
// comes back to 0.
std::string ClickMachine(uint32_t type, bool keyFrames = false)
{
    std::string init = "m_CCNodeVectorSize(u32, 2)\nm_CC_type(u32, " + std::to_string(type) + ")\n";
    // The key for the hotspot is written for type 2 alone, ahead of the starting node.
    if (type == 2)
        init += "m_hotspot_to_disable(string, NULL)\n";
    init += "m_starting_node(u32, 0)\n";
    // Writes one transition that plays a video of the panel. The two key-frame keys are for
    // CCStateMachineKf and are left out for the other classes.
    auto video = [keyFrames](uint32_t i, uint32_t a, const char* name, uint32_t next) {
        const std::string at = "[" + std::to_string(i) + "][" + std::to_string(a) + "]";
        const std::string keys =
            keyFrames ? "start_kf" + at + "(string, NULL)\nstop_kf" + at + "(string, NULL)\n" : std::string();
        return "panneau" + at + "(string, global.screen)\nvideo" + at + "(string, global.screen.states." + name +
               ")\n" + keys + "next_state" + at + "(u32, " + std::to_string(next) + ")\nprobability" + at +
               "(f32, 0)\noptimization" + at + "(u32, 0)\n";
    };
    return init + Count(0, 2) + video(0, 0, "idle", 0) + video(0, 1, "act", 1) + Count(1, 1) + video(1, 0, "back", 0);
}

class ClickMachineTest : public StateMachineTest {
protected:
    void SetUp() override
    {
        StateMachineTest::SetUp();
        // Added before any test builds a machine, since the init text refers to the panel and its
        // videos by name.
        Add(new ScreenPanel(), "screen");
    }
    // Stands in for a video reaching its last frame; no video is actually played.
    static void End(const char* video)
    {
        ai::ResPtr handle(("global.screen.states." + std::string(video)).c_str());
        ai::VideoGetSignalLastFrame(handle).Emit(handle.GetPtr());
    }
    // Both flags start out false, so the result is true only if a listener handled the click and
    // also stopped it from going further.
    static bool Click()
    {
        ai::ResPtr screen("global.screen");
        bool handled = false;
        bool stop = false;
        ai::GeometryGetSignalCursorClick(screen).EmitUntilStopped(screen.GetPtr(), handled, stop);
        return handled && stop;
    }
};

TEST_F(ClickMachineTest, AClickTakesTheWayOutWhenTheIdleVideoEndsAsOftenAsThePlayerClicks)
{
    auto machine = Run<CCStateMachine>(ClickMachine(3));
    EXPECT_EQ(0u, machine->GetCurrentState());
    End("idle");
    EXPECT_EQ(0u, machine->GetCurrentState()) << "idling until a click";
    // The click is only remembered here. The way out is taken at the next end of the idle video,
    // which without a click would start the loop again.
    EXPECT_TRUE(Click());
    EXPECT_EQ(0u, machine->GetCurrentState()) << "the video playing is not cut";
    End("idle");
    EXPECT_EQ(1u, machine->GetCurrentState());
    End("act");
    // The transition to act has ended and the one called back has begun. It leads to state 0,
    // which is why 0 is read before that video is over.
    EXPECT_EQ(0u, machine->GetCurrentState()) << "no idle loop in state 1: its first transition";
    End("back");
    EXPECT_EQ(0u, machine->GetCurrentState());
    EXPECT_TRUE(Click()) << "the idle transition on the first panel listens again";
    End("idle");
    EXPECT_EQ(1u, machine->GetCurrentState());
    EXPECT_EQ(3u, machine->GetTriggerType());
}

TEST_F(ClickMachineTest, TheClickOnceFormTurnsIntoAMachineOfChanceAfterItsSequence)
{
    auto machine = Run<CCStateMachine>(ClickMachine(2));
    EXPECT_TRUE(Click());
    End("idle");
    EXPECT_EQ(1u, machine->GetCurrentState());
    End("act");
    // The change of type comes when act ends, the last step of the sequence the click set off.
    EXPECT_EQ(0u, machine->GetTriggerType());
    auto keyed = Run<ai::CCStateMachineKf>(ClickMachine(2, true));
    EXPECT_TRUE(Click());
    End("idle");
    // Here the type is already 0 when idle ends, one video earlier than in the plain form above.
    EXPECT_EQ(0u, keyed->GetTriggerType()) << "at once in the key-frame form";
}

} // namespace
} // namespace ai_logic_test
