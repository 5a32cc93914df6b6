/*
 * Runs the w5_z02_n031 logic on the bench with a real SoundDevice in the same node, and checks
 * what it plays, selects and saves. PuzzleKeys gives the init table, SetUp declares the global
 * variables, sounds and displays it names, and EnterPuzzle writes the status, describes the node
 * and enters it. The tests then call the slider, knob and button handlers directly, end hints
 * through EndHint and step frames, since hints, inactivity and transitions progress between those
 * calls. Results are read from the puzzle, from the device it drives and from the global
 * variables. The two introduction hints must be ended before the controls respond as in play,
 * which AtWork does.
 */
#include "SoundDeviceFixture.h"

#include <ozm_ai_all/w5_z02_n031.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Sound.h>

#include <ozm_tavik/InputEvents.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using SliderPuzzle = ai::w5_z02_n031;

constexpr const char* kSliderPuzzleNode = "w5_z02_n031";
constexpr const char* kSliderPuzzleStatus = "global.state.sp.status";
constexpr const char* kSliderPuzzleSlider = "global.state.sp.slider";
constexpr const char* kSliderPuzzleCompleted = "global.state.sp.completed";
// Each kind serves twice, as the field name in the init key and as the end of the sound's name, so
// the two cannot drift apart.
const char* const kKinds[7] = {"m_select", "m_wrong", "m_change", "m_up", "m_down", "m_correct", "m_error"};

std::string InSlider(const std::string& name) { return std::string(kSliderPuzzleNode) + "." + name; }
// i is the component and j the parameter (0 amplitude, 1 frequency, 2 phase): Setting(1, 2) is
// "global.state.sp.u12", the phase knob of component 1.
std::string Setting(int i, int j) { return "global.state.sp.u" + std::to_string(i) + std::to_string(j); }
// s is the stage and c the control: Hint(0, 1, "m_select") is "shared.sound.h01m_select".
std::string Hint(int s, int c, const char* kind) { return "shared.sound.h" + std::to_string(s) + std::to_string(c) + kind; }
// Calls nest for two dimensions: Index(Index("m_signalSettings", 1), 2) gives
// "m_signalSettings[1][2]".
std::string Index(const std::string& key, int i) { return key + "[" + std::to_string(i) + "]"; }

// Amplitude 0..50, frequency 0..100, phase 0..1 across the knobs.
KeyTable PuzzleKeys()
{
    // The order of the entries matters: ReadsItsKeysInOrder compares this table with the logged
    // reads position by position, so a new key goes where the puzzle asks for it.
    KeyTable keys = {{"m_soundDeviceRes", "string", InSlider("device")},
                     {"m_sliderPositionVariable", "string", kSliderPuzzleSlider},
                     {"m_enableVariable", "string", "global.state.sp.enable"},
                     {"m_statusVariable", "string", kSliderPuzzleStatus},
                     {"m_completionVariable", "string", kSliderPuzzleCompleted},
                     {"m_completionTolerance", "f32", "0.01"}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            keys.push_back({Index(Index("m_signalSettings", i), j), "string", Setting(i, j)});
    // The three arrays follow one another whole, both entries of one before the next. The names
    // are compared as std::string because == on two char pointers would compare addresses.
    for (const char* key : {"m_signalFrontPannels", "m_signalFrontPannelsState", "m_signalBackPannels"})
        for (int i = 0; i < 2; ++i) {
            // Front panels are f0 and f1, back panels b0 and b1. The state key of a front panel
            // appends its state, as in "w5_z02_n031.f0.states.s".
            const std::string panel = InSlider(std::string(key == std::string("m_signalBackPannels") ? "b" : "f") +
                                         std::to_string(i));
            keys.push_back({Index(key, i), "string",
                            key == std::string("m_signalFrontPannelsState") ? panel + ".states.s" : panel});
        }
    // The back states point at the two display materials that SetUp places in the global context,
    // not at a state of the panels b0 and b1.
    keys.push_back({"m_signalBackPannelsState[0]", "string", "global.displays.front"});
    keys.push_back({"m_signalBackPannelsState[1]", "string", "global.displays.back"});
    // Knob positions run from 0 to 1 and these ranges scale them: an amplitude of 25 in 0 to 50 is
    // position 0.5, a frequency of 40 in 0 to 100 is position 0.4.
    keys.insert(keys.end(), {{"m_signalAmplitudeRange[0]", "f32", "0"},
                             {"m_signalAmplitudeRange[1]", "f32", "50"},
                             {"m_signalFrequencyRange[0]", "f32", "0"},
                             {"m_signalFrequencyRange[1]", "f32", "100"},
                             {"m_signalPhaseRange[0]", "f32", "0"},
                             {"m_signalPhaseRange[1]", "f32", "1"}});
    // Stage 0: (25, 40, 0.2) and (10, 80, 0.6); stage 1: (40, 20, 0.5) and (20, 60, 0.1).
    const float targets[2][2][3] = {{{25, 40, 0.2f}, {10, 80, 0.6f}}, {{40, 20, 0.5f}, {20, 60, 0.1f}}};
    const char* const parameters[3] = {"m_amplitude", "m_frequency", "m_phase"};
    // Expands to keys such as "m_targetSignalSettings[0][1].m_frequency" with the value 80: stage
    // first, then component, then parameter.
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j)
                keys.push_back({Index(Index("m_targetSignalSettings", s), i) + "." + parameters[j], "f32",
                                std::to_string(targets[s][i][j])});
    // Controls 0 to 2 are the amplitude, frequency and phase knobs, in the order of the parameters
    // above; control 3 is the slider.
    for (int c = 0; c < 4; ++c) {
        const std::string scope = Index("m_controls", c) + ".";
        const std::string n = std::to_string(c);
        keys.insert(keys.end(), {{scope + "m_pannel", "string", InSlider("k" + n)},
                                 {scope + "m_video", "string", InSlider("k" + n + ".states.turn")},
                                 {scope + "m_rail", "string", InSlider("r" + n)},
                                 {scope + "m_hotspot", "string", InSlider("g" + n)},
                                 {scope + "m_initialPosition", "f32", "0"},
                                 {scope + "m_nbControlPoints", "u32", "0"},
                                 {scope + "m_repositionningSpeed", "f32", "1"},
                                 {scope + "contextualState", "u32", "4"},
                                 {scope + "grabState", "u32", "6"}});
    }
    keys.insert(keys.end(), {{"m_helpIntroductionVoice[0]", "string", "shared.sound.intro0"},
                             {"m_helpIntroductionVoice[1]", "string", "shared.sound.intro1"},
                             {"m_helpReIntroductionVoices[0]", "string", "shared.sound.reintro0"},
                             {"m_helpReIntroductionVoices[1]", "string", "shared.sound.reintro1"}});
    // Makes 2 stages × 4 controls × 7 kinds = 56 keys, with the kind changing fastest.
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 4; ++c)
            for (const char* kind : kKinds)
                keys.push_back({Index(Index("m_helpControlVoices", s), c) + "." + kind, "string", Hint(s, c, kind)});
    for (int j = 0; j < 3; ++j)
        keys.push_back({Index("m_helpFirstSelectionOfControl_Variables", j), "string",
                        "global.state.sp.first" + std::to_string(j)});
    for (int j = 0; j < 3; ++j)
        keys.push_back({Index("m_helpFirstSelectionOfControl_Voices", j), "string",
                        "shared.sound.first" + std::to_string(j)});
    // The tests' numbers come from these values: two help steps a stage, a first tolerance of
    // 0.15, a regression tolerance of 0.2, 1500 ms of inactivity after a movement and 10000 ms
    // before a wrong knob is remarked on again.
    keys.insert(keys.end(), {{"m_helpCompletionVoices[0]", "string", "shared.sound.done0"},
                             {"m_helpCompletionVoices[1]", "string", "shared.sound.done1"},
                             {"m_helpMinimumAmplitude", "f32", "0.05"},
                             {"m_helpMinimumMovement", "f32", "0.01"},
                             {"m_helpControlWrongDelay", "u32", "10000"},
                             {"m_helpCompletionTolerance[0]", "f32", "0.15"},
                             {"m_helpCompletionTolerance[1]", "f32", "0.15"},
                             {"m_helpCompletionSteps[0]", "u32", "2"},
                             {"m_helpCompletionSteps[1]", "u32", "2"},
                             {"m_helpRegressionTolerance[0]", "f32", "0.2"},
                             {"m_helpRegressionTolerance[1]", "f32", "0.2"},
                             {"m_helpRegressionVoice", "string", "shared.sound.regress"},
                             {"m_inactivityDelay_postMovement", "u32", "1500"},
                             {"m_inactivityDelay_noMovement[0]", "u32", "10000"},
                             {"m_inactivityDelay_noMovement[1]", "u32", "0"},
                             {"m_button_signal", "string", InSlider("button")},
                             {"m_button_signal_state", "string", InSlider("button.states.press")}});
    return keys;
}

class SliderPuzzleTest : public SoundDeviceTest {
protected:
    // Declares what outlives a visit to the node. The puzzle's own node is left to EnterPuzzle,
    // because its init text differs between tests.
    void SetUp() override
    {
        SoundDeviceTest::SetUp();
        ContextTable global("global");
        // The status has no value here because EnterPuzzle writes it before each entry. The slider
        // starts at 0.5, the middle position that selects neither component.
        global.Add("state.sp.status", "variable", {{"type", "u32"}})
            .Add("state.sp.slider", "variable", {{"type", "f32"}, {"value", "0.5"}})
            .Add("state.sp.enable", "variable", {{"type", "bool"}, {"value", "true"}})
            .Add("state.sp.completed", "variable", {{"type", "bool"}, {"value", "false"}});
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j)
                global.Add("state.sp.u" + std::to_string(i) + std::to_string(j), "variable", {{"type", "f32"}});
        for (int j = 0; j < 3; ++j)
            global.Add("state.sp.first" + std::to_string(j), "variable", {{"type", "bool"}, {"value", "false"}});
        Describe(global);
        ContextTable shared("shared");
        for (const char* sound : {"intro0", "intro1", "reintro0", "reintro1", "first0", "first1", "first2", "done0",
                                  "done1", "regress", "w5_z02_n031_Slider_LP"})
            shared.Add(std::string("sound.") + sound, "sound");
        // Add takes names relative to the context, so the leading "shared." of the hint is cut:
        // "shared.sound.h00m_up" is declared as "sound.h00m_up".
        for (int s = 0; s < 2; ++s)
            for (int c = 0; c < 4; ++c)
                for (const char* kind : kKinds)
                    shared.Add(Hint(s, c, kind).substr(std::string("shared.").size()), "sound");
        Describe(shared);
        AddDisplay("front", 16, 8);
        AddDisplay("back", 16, 8);
        // An empty node to go to: tests enter it to leave the puzzle, and the solved puzzle
        // requests it.
        Describe(ContextTable("w5_z02_n030"));
    }

    // Describes the node anew at each call, so one test can enter the puzzle twice with different
    // statuses or keys. To get a second activation, enter w5_z02_n030 in between, as the tests do.
    SliderPuzzle& EnterPuzzle(uint32_t status, const InitFile& init = InitFile(PuzzleKeys()))
    {
        // Must come before Enter: the puzzle chooses its stage and first hint from this variable
        // while it activates, so a later write would not change them.
        ai::VariableSetValue(ResPtr(kSliderPuzzleStatus), status);
        ContextTable node(kSliderPuzzleNode);
        for (int i = 0; i < 2; ++i)
            node.Add("f" + std::to_string(i), "panel", {{"states", "s:1"}})
                .Add("b" + std::to_string(i), "panel", {{"states", "s:1"}});
        // The letters match PuzzleKeys: k for the panel with its "turn" state, r for the rail and
        // g for the hotspot geometry of each control.
        for (int c = 0; c < 4; ++c)
            node.Add("k" + std::to_string(c), "panel", {{"states", "turn:21"}})
                .Add("r" + std::to_string(c), "rail")
                .Add("g" + std::to_string(c), "geometry");
        // The puzzle is declared ahead of the device, and ReadsItsKeysInOrder expects the puzzle's
        // keys at the head of the log. The device always gets the default keys here.
        node.Add("button", "panel", {{"states", "press:5"}})
            .Add("puzzle", "ai", {{"class", "w5_z02_n031"}, {"init", init.Text()}})
            .Add("device", "ai", {{"class", "SoundDevice"}, {"init", InitFile(DeviceKeys()).Text()}});
        Describe(node);
        Enter(kSliderPuzzleNode);
        return Logic<SliderPuzzle>(InSlider("puzzle"));
    }
    // Looked up at each call rather than kept, so it gives the device of the current visit after
    // the node is entered again.
    static ai::SoundDevice& Device() { return Logic<ai::SoundDevice>(InSlider("device")); }
    // Gives "NULL" when no hint is current, so a comparison with a sound name fails with a
    // readable text instead of using an empty handle.
    static std::string Current(SliderPuzzle& puzzle)
    {
        ResPtr hint = puzzle.GetCurrentHint();
        return hint.Exist() ? hint.GetName() : "NULL";
    }
    // The sound engine reports the current hint's end.
    static void EndHint(SliderPuzzle& puzzle)
    {
        // The handle is copied first because the signal can make the next hint current while it is
        // being emitted. The assertion returns from this helper only; the calling test goes on
        // after it.
        ResPtr hint = puzzle.GetCurrentHint();
        ASSERT_TRUE(hint.Exist());
        ai::SoundGetSignalStop(hint).Emit(hint.GetPtr());
    }
    // Past the introduction's two hints, at work on the controls.
    SliderPuzzle& AtWork()
    {
        // The frame comes before the hints end, as in a real visit. The first EndHint ends intro0
        // and makes intro1 current, so the second ends a different sound and hands over the
        // controls.
        SliderPuzzle& puzzle = EnterPuzzle(SliderPuzzle::STATUS_NEVER_PLAYED);
        Step();
        EndHint(puzzle);
        EndHint(puzzle);
        return puzzle;
    }
    // Puts the knobs of component i on the values of stage s's component t.
    static void Build(SliderPuzzle& puzzle, uint32_t i, uint32_t s, uint32_t t, float offset = 0.0f)
    {
        // Writes the variables only; the puzzle's handlers are not called, so a test follows with
        // OnSliderMoved or OnKnobMoved. The offset is in knob positions and goes to all three:
        // with 0.05, the amplitude of stage 0's component 0 lands on 0.55 instead of 0.5.
        for (uint32_t j = 0; j < 3; ++j)
            ai::VariableSetValue(ResPtr(Setting(i, j).c_str()), puzzle.GetTargetPosition(s, t, j) + offset);
    }
    // The tests meet two values: 3 while the player may work the controls, and 4 during the
    // introduction and while the button plays the target.
    static uint32_t Mode() { return Logic<ai::AiUserControls>("global.user_controls").GetMode(); }
};

TEST_F(SliderPuzzleTest, ReadsItsKeysInOrder)
{
    // The log has to exist before the node is entered, since the keys are read on the way in.
    KeyLog log;
    EnterPuzzle(SliderPuzzle::STATUS_NEVER_PLAYED);
    const KeyTable keys = PuzzleKeys();
    // At least, not exactly: the device in the same node reads its keys too, and those follow the
    // puzzle's. This also keeps the indexing below in range.
    ASSERT_GE(log.GetAsked().size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].key, log.GetAsked()[i].key) << i;
        EXPECT_TRUE(log.GetAsked()[i].matched) << keys[i].key;
    }
}

TEST_F(SliderPuzzleTest, TheFirstVisitIntroducesThePuzzleWithTwoHints)
{
    // The status turns to 1 during activation itself, before any frame has run or hint has ended.
    SliderPuzzle& puzzle = EnterPuzzle(SliderPuzzle::STATUS_NEVER_PLAYED);
    EXPECT_EQ(1u, Variable<uint32_t>(kSliderPuzzleStatus));
    EXPECT_EQ("shared.sound.intro0", Current(puzzle));
    // The arguments are stage, component and parameter, and the result is a knob position, not the
    // value in Hz.
    EXPECT_FLOAT_EQ(0.8f, puzzle.GetTargetPosition(0, 1, 1)) << "80 Hz of 100";
    // After this frame the controls are held in mode 4 and the device has its targets in real
    // units: 25, not the position 0.5.
    Step();
    EXPECT_EQ(4u, Mode());
    EXPECT_FLOAT_EQ(25.0f, Device().GetTargetSignal()[0].amplitude);
    EndHint(puzzle);
    EXPECT_EQ("shared.sound.intro1", Current(puzzle));
    EXPECT_TRUE(puzzle.IsIntroRunning());
    EndHint(puzzle);
    EXPECT_FALSE(puzzle.IsIntroRunning());
    EXPECT_EQ(3u, Mode());
    EXPECT_TRUE(puzzle.GetInactivityTimer().IsStarted());

    // A later visit of the second stage plays its re-introduction.
    Enter("w5_z02_n030");
    // The re-introduction follows the stage: entering with STATUS_STAGE_1 gives voice 1 of the
    // pair, where a first visit starts at intro0.
    SliderPuzzle& again = EnterPuzzle(SliderPuzzle::STATUS_STAGE_1);
    EXPECT_EQ(1u, again.GetStage());
    EXPECT_EQ("shared.sound.reintro1", Current(again));
}

TEST_F(SliderPuzzleTest, TheSliderSelectsAComponentOrNeither)
{
    SliderPuzzle& puzzle = AtWork();
    struct Case {
        float position;
        uint32_t selection;
    };
    // The ends are not alike. 0.50005 is still near enough to the middle to select 2, but 0.9999
    // is no longer 1.0 and gives component 0, as does any other position tried here, such as 0.3.
    // Repeating 1.0 after 0.9999 shows that the choice depends on the position and not on the
    // previous selection.
    for (const Case& c : {Case{1.0f, 1}, Case{0.5f, 2}, Case{0.3f, 0}, Case{0.50005f, 2}, Case{0.9999f, 0},
                          Case{1.0f, 1}, Case{0.0f, 0}}) {
        puzzle.OnSliderMoved(c.position, false, nullptr);
        EXPECT_EQ(c.selection, puzzle.GetSelection()) << c.position;
        EXPECT_EQ(c.selection, Device().GetSelection()) << c.position;
    }
    // The last case moved the slider to 0, and the handler saves the position in the variable as
    // it goes.
    EXPECT_FLOAT_EQ(0.0f, Variable<float>(kSliderPuzzleSlider));
}

TEST_F(SliderPuzzleTest, EitherTargetComponentMayBeBuiltOnEitherKnobSet)
{
    // Knob set 0 receives stage 0's component 1, positions 0.2, 0.8 and 0.6. The differences must
    // then be measured against that component, or they would be 0.3, 0.4 and 0.4 against component
    // 0.
    SliderPuzzle& puzzle = AtWork();
    puzzle.OnSliderMoved(0.0f, false, nullptr);
    Build(puzzle, 0, 0, 1);
    // The last argument carries the knob's number in a pointer: 0 is the amplitude. The slider at
    // 0 makes it a knob of component 0. Position 0.2 of a range of 50 is the amplitude 10 expected
    // from the device below.
    puzzle.OnKnobMoved(puzzle.GetTargetPosition(0, 1, 0), false, reinterpret_cast<void*>(0));
    EXPECT_TRUE(puzzle.IsCrossed());
    for (uint32_t j = 0; j < 3; ++j)
        EXPECT_NEAR(0.0f, puzzle.GetDifference(0, j), 1e-5f) << j;
    EXPECT_FLOAT_EQ(10.0f, Device().GetSignal()[0].amplitude) << "the tone follows the knobs";
}

TEST_F(SliderPuzzleTest, HelpStepsTightenThenBothStagesSolveTheContextChange)
{
    // Each stage goes through the same path: a near solution earns a tighter tolerance, an exact
    // one plays the completion voice, and the end of that voice saves the progress.
    SliderPuzzle& puzzle = AtWork();
    EXPECT_FLOAT_EQ(0.15f, puzzle.GetTolerance());
    for (uint32_t stage = 0; stage < 2; ++stage) {
        // Both components within 0.15 but not 0.01: the general prompt and an
        // advance that the next slider action makes.
        Build(puzzle, 0, stage, 0, 0.05f);
        // Knob set 1 must be near as well; the moves below touch only component 0, the one the
        // slider selects.
        Build(puzzle, 1, stage, 1, 0.05f);
        puzzle.OnSliderMoved(0.0f, false, nullptr);
        // Sends the values Build already wrote through the handler, so that the puzzle registers a
        // movement and its inactivity delay starts.
        for (uint32_t j = 0; j < 3; ++j)
            puzzle.OnKnobMoved(puzzle.GetTargetPosition(stage, 0, j) + 0.05f, false,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(j)));
        Run(200, 16);  // the inactivity feedback
        // The guard bounds the wait, so a puzzle that never offers the advance fails the assertion
        // below instead of hanging. Each turn ends the playing hint and then runs 100 frames of 16
        // ms, 1.6 s, longer than the 1500 ms delay after a movement.
        for (int guard = 0; guard < 20 && !puzzle.IsAdvancePending(); ++guard) {
            if (puzzle.IsHintPlaying())
                EndHint(puzzle);
            Run(100, 16);
        }
        ASSERT_TRUE(puzzle.IsAdvancePending()) << "stage " << stage;
        // A movement made during a hint is held back until the hint ends, so the way is cleared
        // before the slider is moved.
        if (puzzle.IsHintPlaying())
            EndHint(puzzle);
        // The slider action carries out the pending advance and also selects component 1. With two
        // steps, step 1 is the last, so the tolerance drops from 0.15 straight to the final 0.01.
        puzzle.OnSliderMoved(1.0f, false, nullptr);
        EXPECT_FALSE(puzzle.IsAdvancePending());
        EXPECT_EQ(1u, puzzle.GetHelpStep());
        EXPECT_FLOAT_EQ(0.01f, puzzle.GetTolerance());
        if (puzzle.IsHintPlaying())
            EndHint(puzzle);

        // Exact: the stage is solved once the feedback confirms it.
        Build(puzzle, 0, stage, 0);
        Build(puzzle, 1, stage, 1);
        // The slider still stands at 1, so these are the knobs of component 1 and take the
        // positions of target component 1.
        for (uint32_t j = 0; j < 3; ++j)
            puzzle.OnKnobMoved(puzzle.GetTargetPosition(stage, 1, j), false,
                               reinterpret_cast<void*>(static_cast<uintptr_t>(j)));
        const std::string done = "shared.sound.done" + std::to_string(stage);
        for (int guard = 0; guard < 40 && Current(puzzle) != done; ++guard) {
            if (puzzle.IsHintPlaying())
                EndHint(puzzle);
            Run(100, 16);
        }
        ASSERT_EQ(done, Current(puzzle)) << "stage " << stage;
        // Either answer is right: the forced flat lines take 1000 ms to settle and the number of
        // frames run since the solution is not fixed.
        EXPECT_TRUE(Device().IsFlatLinesTransition() || Device().IsForceFlatLines());
        EXPECT_EQ(2u, puzzle.GetSelection());
        // Empties the journal, so that the check at the end sees only requests made after the last
        // completion voice ended.
        GetJournal().Take();
        // The end of the completion voice, not the exact knobs, moves the status on: 2 after stage
        // 0, with the device given stage 1's targets, and 3 after stage 1.
        EndHint(puzzle);
        if (stage == 0) {
            EXPECT_EQ(2u, Variable<uint32_t>(kSliderPuzzleStatus));
            EXPECT_EQ(1u, puzzle.GetStage());
            EXPECT_FLOAT_EQ(40.0f, Device().GetTargetSignal()[0].amplitude);
        }
    }
    EXPECT_EQ(3u, Variable<uint32_t>(kSliderPuzzleStatus));
    EXPECT_TRUE(Variable<bool>(kSliderPuzzleCompleted));
    // The change of node is requested in the frame after completion, and exactly once.
    Step();
    EXPECT_EQ(std::vector<std::string>{"request w5_z02_n030"}, GetJournal().Take("request"));
}

TEST_F(SliderPuzzleTest, TheButtonPlaysTheTargetUntilTheMainButtonIsReleased)
{
    SliderPuzzle& puzzle = AtWork();
    // Component 0 is selected first, so that the release below has a selection other than 2 to
    // return to.
    puzzle.OnSliderMoved(0.0f, false, nullptr);
    bool handled = false, stop = false;
    puzzle.OnButtonClicked(nullptr, handled, stop);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(stop);
    // Selection 2 plays the target, and mode 4 holds the other controls while the button is down.
    EXPECT_EQ(2u, Device().GetSelection());
    EXPECT_EQ(4u, Mode());
    // The release reaches the puzzle as an input event rather than through a handler called here,
    // so the button's number has to be told apart: right is ignored, left ends the playback.
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_RELEASED);
    EXPECT_EQ(2u, puzzle.GetSelection()) << "another button changes nothing";
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_RELEASED);
    EXPECT_EQ(0u, puzzle.GetSelection());
    EXPECT_EQ(0u, Device().GetSelection());
    EXPECT_EQ(3u, Mode());
    // A second release must find nobody listening. A handler left behind could restore an old
    // selection after the player has moved the slider.
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_RELEASED);
    EXPECT_EQ(0u, puzzle.GetSelection()) << "the handler went with the release";
}

TEST_F(SliderPuzzleTest, AMovementDuringAHintWaitsForItsEnd)
{
    SliderPuzzle& puzzle = AtWork();
    puzzle.OnSliderMoved(0.0f, false, nullptr);
    // The amplitude knob well off its target: "up".
    puzzle.OnKnobMoved(0.1f, false, reinterpret_cast<void*>(0));
    // A second knob follows at once; by now a hint must be playing, or the rest of the test would
    // prove nothing.
    puzzle.OnKnobMoved(0.2f, false, reinterpret_cast<void*>(1));
    ASSERT_TRUE(puzzle.IsHintPlaying());
    const std::string playing = Current(puzzle);
    // The movement is kept as the number of its control, 1, while the sound goes on. The end of
    // the hint takes it up and sets the pending control back to kNone.
    puzzle.OnKnobMoved(0.3f, false, reinterpret_cast<void*>(1));
    EXPECT_EQ(playing, Current(puzzle)) << "hints never overlap";
    EXPECT_EQ(1u, puzzle.GetPendingControl());
    EndHint(puzzle);
    EXPECT_EQ(SliderPuzzle::kNone, puzzle.GetPendingControl()) << "replayed at the hint's end";
}

TEST_F(SliderPuzzleTest, WithoutTheDeviceOrDisabledThePuzzleIsDone)
{
    // Entered in stage 0, yet the puzzle settles on status 3 during activation and writes it to
    // the variable, so a visit without a device counts as done.
    SliderPuzzle& missing = EnterPuzzle(SliderPuzzle::STATUS_STAGE_0, InitFile(PuzzleKeys()).Override("m_soundDeviceRes", ""));
    EXPECT_EQ(3u, missing.GetStatus());
    EXPECT_EQ(3u, Variable<uint32_t>(kSliderPuzzleStatus));
    // At work, position 0 would select component 0. Here the selection keeps its 2, so moving the
    // slider has no effect on the finished puzzle.
    missing.OnSliderMoved(0.0f, false, nullptr);
    EXPECT_EQ(2u, missing.GetSelection()) << "the controls stay free";
    Enter("w5_z02_n030");
    // The enable variable is set between the two visits because it has to be false when the second
    // activation looks at it.
    ai::VariableSetValue(ResPtr("global.state.sp.enable"), false);
    SliderPuzzle& disabled = EnterPuzzle(SliderPuzzle::STATUS_STAGE_0);
    EXPECT_EQ(3u, disabled.GetStatus());
}

TEST_F(SliderPuzzleTest, AParameterScaleOfZeroCountsAsExact)
{
    // The message comes during activation, so the capture starts before the puzzle is entered.
    oxa::test::DebuggerCapture capture;
    SliderPuzzle& puzzle = EnterPuzzle(SliderPuzzle::STATUS_NEVER_PLAYED,
                                 InitFile(PuzzleKeys()).Override("m_signalFrequencyRange[1]", "0"));
    EXPECT_TRUE(capture.Contains("scale of 0"));
    // The steps of AtWork by hand, since AtWork enters with the unchanged table.
    Step();
    EndHint(puzzle);
    EndHint(puzzle);
    puzzle.OnSliderMoved(0.0f, false, nullptr);
    puzzle.OnKnobMoved(0.7f, false, reinterpret_cast<void*>(1));
    // With both ends of the range at 0, 40 / 0 would give no usable position. The target is taken
    // as 0 and the difference as 0 wherever the knob stands, here 0.7, so the frequency cannot
    // keep the stage from being solved or spread into the other differences.
    EXPECT_EQ(0.0f, puzzle.GetDifference(0, 1));
    EXPECT_EQ(0.0f, puzzle.GetTargetPosition(0, 0, 1));
    EXPECT_TRUE(std::isfinite(puzzle.GetDifference(0, 0)));
}

// Falling back a step takes the regression tolerance from the completion
// tolerance (0.15 / k), where advancing takes it from the regression
// tolerance (0.2 / k): kept as the puzzle has it.
TEST_F(SliderPuzzleTest, ALostComponentFallsBackAStep)
{
    // Three steps leave one between the first and the last, with the tolerances 0.15, then 0.15 /
    // 2 = 0.075, then the final 0.01. With two steps there would be no middle step to fall back
    // to.
    SliderPuzzle& puzzle = EnterPuzzle(SliderPuzzle::STATUS_NEVER_PLAYED,
                                 InitFile(PuzzleKeys()).Override("m_helpCompletionSteps[0]", "3"));
    Step();
    EndHint(puzzle);
    EndHint(puzzle);
    Build(puzzle, 0, 0, 0, 0.05f);
    Build(puzzle, 1, 0, 1, 0.05f);
    puzzle.OnSliderMoved(0.0f, false, nullptr);
    for (uint32_t j = 0; j < 3; ++j)
        puzzle.OnKnobMoved(puzzle.GetTargetPosition(0, 0, j) + 0.05f, false,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(j)));
    for (int guard = 0; guard < 20 && !puzzle.IsAdvancePending(); ++guard) {
        if (puzzle.IsHintPlaying())
            EndHint(puzzle);
        Run(100, 16);
    }
    ASSERT_TRUE(puzzle.IsAdvancePending());
    if (puzzle.IsHintPlaying())
        EndHint(puzzle);
    puzzle.OnSliderMoved(1.0f, false, nullptr);
    // Within 0.075 already: straight on to the last step.
    EXPECT_EQ(2u, puzzle.GetHelpStep());
    // Step 2 came by advancing: 0.2 / 2 = 0.1.
    EXPECT_FLOAT_EQ(0.1f, puzzle.GetRegressionTolerance());
    if (puzzle.IsHintPlaying())
        EndHint(puzzle);
    // The slider is at 1, so knob 0 is the amplitude of component 1, moved from 0.2 to 0.32. Its
    // error of 0.12 is past the 0.1 allowed and costs one step: the tolerance is again 0.15 / 2 =
    // 0.075, the regression tolerance 0.15 / 1.
    puzzle.OnKnobMoved(puzzle.GetTargetPosition(0, 1, 0) + 0.12f, false, reinterpret_cast<void*>(0));
    EXPECT_EQ(1u, puzzle.GetHelpStep());
    EXPECT_FLOAT_EQ(0.075f, puzzle.GetTolerance());
    EXPECT_FLOAT_EQ(0.15f, puzzle.GetRegressionTolerance());
    EXPECT_EQ("shared.sound.regress", Current(puzzle));
}

TEST_F(SliderPuzzleTest, InsistingOnTheWrongKnobWarnsOnceThenForgetsTheHint)
{
    SliderPuzzle& puzzle = AtWork();
    // The amplitude fair, the phase right, the frequency far off.
    ai::VariableSetValue(ResPtr(Setting(0, 0).c_str()), 0.3f);
    // Against component 0's positions 0.5, 0.4 and 0.2, the amplitude is off by 0.2 and the phase
    // by nothing.
    ai::VariableSetValue(ResPtr(Setting(0, 2).c_str()), 0.2f);
    puzzle.OnSliderMoved(0.0f, false, nullptr);
    // Nothing moved: the inactivity names the frequency.
    ASSERT_TRUE(RunUntil([&] { return puzzle.IsHintPlaying(); }, 200));
    EXPECT_EQ(Hint(0, 1, "m_select"), Current(puzzle));
    // The puzzle remembers which control it named, and the warnings below depend on it: moving any
    // other knob counts as the wrong one.
    EXPECT_EQ(1u, puzzle.GetHintControl());
    EndHint(puzzle);
    // Knob 2 is the phase, which was right already, so the warning is that knob's own "m_wrong"
    // voice.
    puzzle.OnKnobMoved(0.5f, false, reinterpret_cast<void*>(2));
    EXPECT_EQ(Hint(0, 2, "m_wrong"), Current(puzzle));
    EndHint(puzzle);
    puzzle.OnKnobMoved(0.6f, false, reinterpret_cast<void*>(2));
    EXPECT_FALSE(puzzle.IsHintPlaying()) << "once only, within the delay";
    // Past the insistence delay (the inactivity's hints ended as they come).
    for (int i = 0; i < 700; ++i) {
        Step();
        if (puzzle.IsHintPlaying())
            EndHint(puzzle);
    }
    // The 700 frames have to outlast the 10000 ms of m_helpControlWrongDelay. After it, the puzzle
    // stops insisting: it answers the moved knob with its "m_change" voice and drops the
    // remembered control, so that knob is no longer wrong.
    puzzle.OnKnobMoved(0.7f, false, reinterpret_cast<void*>(2));
    EXPECT_EQ(Hint(0, 2, "m_change"), Current(puzzle));
    EXPECT_EQ(SliderPuzzle::kNone, puzzle.GetHintControl());
}

TEST_F(SliderPuzzleTest, PauseAndDeactivationWriteTheStatusAndTheSlider)
{
    SliderPuzzle& puzzle = AtWork();
    // 7 and 0.9 are put in behind the puzzle's back, so finding the old values again proves that
    // the pause wrote them and not that they had simply stayed.
    ai::VariableSetValue(ResPtr(kSliderPuzzleStatus), 7u);
    ai::VariableSetValue(ResPtr(kSliderPuzzleSlider), 0.9f);
    puzzle.ResPause();
    EXPECT_EQ(1u, Variable<uint32_t>(kSliderPuzzleStatus));
    // Control 3 is the slider; its own position wins over the 0.9 in the variable.
    EXPECT_FLOAT_EQ(puzzle.GetControl(3).GetPosition(), Variable<float>(kSliderPuzzleSlider));
    puzzle.ResResume();
    ai::VariableSetValue(ResPtr(kSliderPuzzleStatus), 7u);
    // Checked first, since the null texture expected after deactivation would mean nothing if the
    // display had never been set.
    ASSERT_NE(nullptr, Device().GetFrontTexture());
    ai::SoundDevice& device = Device();
    puzzle.OnDesactivate();
    EXPECT_EQ(1u, Variable<uint32_t>(kSliderPuzzleStatus));
    EXPECT_EQ(nullptr, device.GetFrontTexture());
}

} // namespace
} // namespace ai_bench
