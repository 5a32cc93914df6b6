/*
 * Runs the colour fades and the sphere puzzle frame by frame on the bench and checks the outcome
 * through getters, signals, the journal and the shared variables. The fade tests work on one fade
 * and a recording geometry; the puzzle tests enter the node, emit cursor-enter signals in a chosen
 * order and compare with colour indices read beforehand, since the starting colours are drawn.
 * Order matters throughout: an index changes at the step, but the settled colour follows only when
 * the fade has run for enough frames. Leaving for node 230 ends a visit, which lets one test enter
 * the puzzle several times.
 */
#include "SphereFixture.h"

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/Interpolator.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// The value that ColorText writes as text for m_color[k], which is why parsed colours can be
// compared with it: k = 6 gives (0.7, 0.5, 1) in both. Only red varies with k, and it is at least
// 0.1, so none of these colours is the black that a fade treats as no end at all.
oxa::Vector3 Color(uint32_t k) { return oxa::Vector3(0.1f * static_cast<float>(k + 1), 0.5f, 1.0f); }

// The colour index a forward step leads to.
uint8_t Next(uint8_t s) { return s >= 6 ? 0 : static_cast<uint8_t>(s + 1); }

// A geometry that keeps the last blend colour it was given, which a
// headless geometry without render tasks would drop.
class ColourGeometry : public tavik::GeometryResource {
public:
    // Appends each colour and does not pass it to the base class. back() is thus the latest blend,
    // and an empty list means that no fade has written yet.
    void SetBlendColor(float red, float green, float blue) override
    {
        m_colours.emplace_back(red, green, blue);
    }
    std::vector<oxa::Vector3> m_colours;
};

// Drives a single fade without entering the puzzle node, so that its ramp and its done signal can
// be checked apart from the rules for stepping.
class SphereFadeTest : public SphereTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it describes the global context into which the
        // geometry is then placed.
        SphereTest::SetUp();
        m_geometry = new ColourGeometry();
        Place(*Manager()->GetGlobalContext(), "fade_target", m_geometry);
        m_fade.Connect(m_fade.m_signalDone, this, &SphereFadeTest::OnDone);
    }
    // Collects instead of overwriting: a signal sent twice would show as two entries, and one that
    // is missing as an empty list.
    void OnDone(uint32_t sphere) { m_done.push_back(sphere); }

    ColourGeometry* m_geometry = nullptr;
    Spheres::interpolatorColor m_fade;
    std::vector<uint32_t> m_done;
};

TEST_F(SphereFadeTest, AFadeRampsTheBlendColourAndTellsItsSphereOnceAtTheEnd)
{
    // 100 is the length in milliseconds; 7 is the number the done signal hands back, here chosen
    // freely.
    m_fade.Init(m_geometry, 100, 7);
    m_fade.SetTarget(Color(1), Color(3));
    // Three frames of 20 ms reach at most 60 of the 100 ms, so red must lie strictly between 0.2
    // and 0.4. The five frames further down bring the total to 160 ms, past the end.
    Run(3, 20);
    ASSERT_FALSE(m_geometry->m_colours.empty());
    const oxa::Vector3 midway = m_geometry->m_colours.back();
    EXPECT_GT(midway.x, Color(1).x);
    EXPECT_LT(midway.x, Color(3).x);
    EXPECT_TRUE(m_done.empty());
    Run(5, 20);
    EXPECT_EQ(Color(3), m_geometry->m_colours.back());
    EXPECT_EQ(std::vector<uint32_t>{7}, m_done);
}

TEST_F(SphereFadeTest, AFadeStartsWhereThePreviousOneWasHeadingUnlessThatWasBlack)
{
    m_fade.Init(m_geometry, 100, 3);
    const auto& ramp = m_fade.GetInterpolator();
    // Interrupted half-way: the next fade jumps to the old end.
    m_fade.SetTarget(Color(0), Color(2));
    Run(3, 20);
    // The first argument counts only if the previous end was black. Here Color(5) is ignored, and
    // the ramp starts from Color(2), the end of the interrupted fade, although the blend had not
    // reached it.
    m_fade.SetTarget(Color(5), Color(4));
    EXPECT_EQ(Color(2), ramp.Start());
    EXPECT_EQ(Color(4), ramp.End());
    Run(8, 20);
    EXPECT_EQ(std::vector<uint32_t>{3}, m_done) << "the interrupted fade never ends";
    // A black end counts as no fade yet.
    const oxa::Vector3 black(0.0f, 0.0f, 0.0f);
    // The previous end is Color(4), so Color(1) is ignored as before. This fade's own end is
    // black, however, and so the next call does take the start it is given, Color(6).
    m_fade.SetTarget(Color(1), black);
    EXPECT_EQ(Color(4), ramp.Start());
    m_fade.SetTarget(Color(6), Color(0));
    EXPECT_EQ(Color(6), ramp.Start());
}

TEST_F(SphereFadeTest, AFadeOfNoMillisecondsLastsOne)
{
    // A length of 0 is raised to 1 ms. One 16 ms frame then runs past the end, which still sets
    // the end colour and sends the done signal.
    m_fade.Init(m_geometry, 0, 1);
    EXPECT_EQ(1.0f, m_fade.GetInterpolator().Duration());
    m_fade.SetTarget(Color(0), Color(1));
    Step(16);
    EXPECT_EQ(std::vector<uint32_t>{1}, m_done);
    EXPECT_EQ(Color(1), m_geometry->m_colours.back());
}

TEST_F(SphereTest, KeysReadInOrderAndNeighboursBeyondTheSpheresAreDropped)
{
    // Both recorders must exist before the node is entered, because the keys are read and the bad
    // ones reported on the way in.
    KeyLog log;
    oxa::test::DebuggerCapture capture;
    InitFile init(SphereKeys());
    // 42 is the first index past the spheres 0 to 41. 4000000000 still fits a u32 but would be
    // negative as a signed 32-bit number. Both are reported by sphere and read back as 0, the same
    // value as an entry with no neighbour.
    init.Override("m_sphereNear[3][0]", "42").Override("m_sphereNear[4][5]", "4000000000");
    Spheres& puzzle = EnterPuzzle(false, init);
    // The overrides change values but neither names nor order, so the plain table still matches.
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(SphereKeys()));
    EXPECT_TRUE(capture.Contains("m_sphereNear[3]")) << capture.Text();
    EXPECT_TRUE(capture.Contains("m_sphereNear[4]")) << capture.Text();
    EXPECT_EQ(0u, puzzle.GetNeighbour(3, 0));
    EXPECT_EQ(0u, puzzle.GetNeighbour(4, 5));
    EXPECT_EQ(2u, puzzle.GetNeighbour(1, 0));
    EXPECT_EQ(3u, puzzle.GetNeighbour(1, 1));
    EXPECT_EQ(Color(6), puzzle.GetColor(6));
    ResPtr curve(puzzle.GetImpulse(1).GetInterpolator());
    EXPECT_STREQ(SphereIn("move_y").c_str(), curve.GetName());
}

TEST_F(SphereTest, AFirstVisitPlaysTheIntroWithTheHandHiddenThenStartsThePuzzle)
{
    // The level is saved as a whole number: 2.7 is kept as 2, and leaving the node brings back
    // 2.0. In between, the running puzzle uses 5.
    ai::OrientationSetInertiaLevel(2.7f);
    Spheres& puzzle = EnterPuzzle(true);
    EXPECT_TRUE(puzzle.IsFirstVisit());
    EXPECT_TRUE(Shown("intro"));
    EXPECT_TRUE(Playing("intro.states.play"));
    EXPECT_EQ(2u, puzzle.GetSavedInertiaLevel());
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, ai::WidgetButtonGetState(ResPtr(kAmulet)));
    Step();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_FALSE(Variable<bool>(kFirstTime));

    ASSERT_TRUE(RunUntil([] { return !Playing("intro.states.play"); }, 200));
    // One more frame lets the puzzle act on the end of the video before mode, panel and inertia
    // are checked.
    Step();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD, Mode());
    EXPECT_FALSE(Shown("intro"));
    EXPECT_FLOAT_EQ(5.0f, ai::OrientationGetInertiaLevel());
    EnterSpheres({0, 1});
    EXPECT_EQ(1u, puzzle.GetCurrentSphere());

    Enter("w4_z04_n230");
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, ai::WidgetButtonGetState(ResPtr(kAmulet)));
    EXPECT_FLOAT_EQ(2.0f, ai::OrientationGetInertiaLevel());
}

TEST_F(SphereTest, AReturnVisitStartsAtOnceWithColoursFromOneToFiveDrawnAgainEachTime)
{
    Spheres& puzzle = StartPuzzle();
    EXPECT_FALSE(puzzle.IsFirstVisit());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD, Mode());
    EXPECT_FALSE(Playing("intro.states.play"));
    std::array<uint8_t, Spheres::kSpheres> drawn{};
    for (uint32_t i = 0; i < Spheres::kSpheres; ++i) {
        drawn[i] = puzzle.GetColorIndex(i);
        // Sphere 0 is not drawn: it starts at colour 0 and is already settled there.
        if (i == 0) {
            EXPECT_EQ(0, drawn[i]);
            EXPECT_EQ(0, puzzle.GetSettledColor(i));
            continue;
        }
        // Neither 0, the solved colour, nor 6, one step short of it, is drawn at the start. kNone
        // holds until a sphere's first fade has ended.
        EXPECT_GE(drawn[i], 1);
        EXPECT_LE(drawn[i], 5);
        EXPECT_EQ(Spheres::kNone, puzzle.GetSettledColor(i));
    }
    Enter("w4_z04_n230");
    Spheres& again = StartPuzzle();
    for (uint32_t i = 0; i < Spheres::kSpheres; ++i)
        EXPECT_EQ(drawn[i], again.GetColorIndex(i)) << "the same seed draws the same colours";
}

TEST_F(SphereTest, SweepsStepColoursAndBacktracksChangeNone)
{
    Spheres& puzzle = StartPuzzle();
    const uint8_t one = puzzle.GetColorIndex(1);
    const uint8_t four = puzzle.GetColorIndex(4);
    // The view was turned onto sphere 0, where the sweep starts.
    EXPECT_EQ(0, puzzle.GetCurrentSphere());
    // Entering 0 while on 0 is no move, so the path is 0, 1 and only sphere 1 steps.
    EnterSpheres({0, 1});
    EXPECT_EQ(Next(one), puzzle.GetColorIndex(1));
    EXPECT_EQ(Color(Next(one)), puzzle.GetFade(1).GetInterpolator().End());
    EnterSphere(1);
    EXPECT_EQ(Next(one), puzzle.GetColorIndex(1)) << "staying on a sphere";
    // The path is now 0, 1, 4, 1. Sphere 1 was the one before 4, so coming back to it is a
    // backtrack: its colour stays, the count becomes 1 and it becomes the pivot.
    EnterSpheres({4, 1});
    EXPECT_EQ(Next(four), puzzle.GetColorIndex(4));
    EXPECT_EQ(Next(one), puzzle.GetColorIndex(1)) << "a backtrack";
    EXPECT_EQ(1u, puzzle.GetBacktrackCount());
    EXPECT_EQ(1, puzzle.GetPivotSphere());
    // Sphere 4 is entered from 0, and the sphere before 0 was 1, so this is a forward step and 4
    // moves on a second time.
    EnterSpheres({0, 4});
    EXPECT_EQ(4, puzzle.GetCurrentSphere());
    EXPECT_EQ(Next(Next(four)), puzzle.GetColorIndex(4));
    EXPECT_EQ(0, puzzle.GetColorIndex(0)) << "sphere 0 keeps its colour";

    // Round the cycle 0, 1, 4 until sphere 1 wraps from 6 to 0.
    while (puzzle.GetColorIndex(1) != 6)
        EnterSpheres({0, 1, 4});
    // With or without a turn of the loop the cursor stands on 4 here, so 0, 1 makes a forward step
    // onto 1.
    EnterSpheres({0, 1});
    EXPECT_EQ(0, puzzle.GetColorIndex(1));
    EXPECT_EQ(Color(6), puzzle.GetFade(1).GetInterpolator().Start());
    EXPECT_EQ(Color(0), puzzle.GetFade(1).GetInterpolator().End());
    // Colour 0 is no resting place: another forward step takes a finished sphere on to 1.
    EnterSpheres({4, 0, 1});
    EXPECT_EQ(1, puzzle.GetColorIndex(1));
}

TEST_F(SphereTest, TheSecondBacktrackOntoOneSphereScramblesItsNeighbours)
{
    struct Case {
        const char* name;
        // The spheres to enter, where A is 1, B is 4, C is 8 and D is 9. No path touches 2 or 3,
        // the neighbours of 1, so a change in their colours can only come from a scramble.
        std::vector<uint32_t> path;
        bool scrambles;
    };
    // In the first path 4, 1 and 8, 1 are two backtracks onto sphere 1. In the second, the return
    // to 4 is itself a backtrack onto another sphere in between. In the last, 1 is entered from 9,
    // which was reached from 8, so it is a forward step.
    const Case cases[] = {
        {"A-B-A-C-A", {0, 1, 4, 1, 8, 1}, true},
        {"A-B-A-B-A", {0, 1, 4, 1, 4, 1}, false},
        {"A-B-A-0-A: a step onto sphere 0 keeps the count", {0, 1, 4, 1, 0, 1}, true},
        {"A-B-A-C-D-A", {0, 1, 4, 1, 8, 9, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spheres& puzzle = StartPuzzle();
        const uint8_t two = puzzle.GetColorIndex(2);
        const uint8_t three = puzzle.GetColorIndex(3);
        for (uint32_t sphere : c.path)
            EnterSphere(sphere);
        if (c.scrambles) {
            EXPECT_NE(two, puzzle.GetColorIndex(2));
            EXPECT_NE(three, puzzle.GetColorIndex(3));
            for (uint32_t n : {2u, 3u}) {
                // A scramble draws from the same 1 to 5 as the start, so it cannot leave a
                // neighbour solved.
                EXPECT_GE(puzzle.GetColorIndex(n), 1);
                EXPECT_LE(puzzle.GetColorIndex(n), 5);
                EXPECT_EQ(Color(puzzle.GetColorIndex(n)), puzzle.GetFade(n).GetInterpolator().End());
            }
            EXPECT_EQ(0u, puzzle.GetBacktrackCount());
        } else {
            EXPECT_EQ(two, puzzle.GetColorIndex(2));
            EXPECT_EQ(three, puzzle.GetColorIndex(3));
        }
        // Leaving makes the next case a new visit, with the colours drawn again and no path
        // carried over.
        Enter("w4_z04_n230");
    }
}

TEST_F(SphereTest, ColoursSettleWhenTheirFadeEndsAndTheSecondButtonTogglesSphereInput)
{
    Spheres& puzzle = StartPuzzle();
    const uint8_t one = puzzle.GetColorIndex(1);
    EnterSpheres({0, 1, 0});
    EXPECT_EQ(Spheres::kNone, puzzle.GetSettledColor(1)) << "settled by the fade, not the step";
    // Ten frames of 20 ms are 200 ms, twice the fade length of m_timeFade.
    Run(10, 20);
    EXPECT_EQ(Next(one), puzzle.GetSettledColor(1));
    // A new fade keeps the settled colour until it ends.
    EnterSpheres({4, 0, 1});
    EXPECT_EQ(Next(one), puzzle.GetSettledColor(1));
    Run(10, 20);
    EXPECT_EQ(Next(Next(one)), puzzle.GetSettledColor(1));

    // Neither a left press nor a held right button toggles the input; it takes the pressed state
    // of the right button.
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_PRESSED);
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_HELD);
    EXPECT_FALSE(puzzle.IsSphereInputOff());
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    EXPECT_TRUE(puzzle.IsSphereInputOff());
    const uint8_t before = puzzle.GetColorIndex(4);
    EnterSpheres({0, 4});
    EXPECT_EQ(before, puzzle.GetColorIndex(4));
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    EXPECT_FALSE(puzzle.IsSphereInputOff());
    // This also shows that the entries made while the input was off left no trace in the path. Had
    // 0, 4 been recorded then, entering 4 from 0 now would be a backtrack and its colour would
    // stay.
    EnterSpheres({0, 4});
    EXPECT_EQ(Next(before), puzzle.GetColorIndex(4));
}

TEST_F(SphereTest, FadesHoldWhileTheGameIsPausedAndSettleAfterTheResume)
{
    Spheres& puzzle = StartPuzzle();
    const uint8_t one = puzzle.GetColorIndex(1);
    EnterSpheres({0, 1});
    // A single 20 ms frame leaves the 100 ms fade under way, which the checks on the ramp below
    // depend on.
    Run(1, 20);
    // A menu opens over the paused node (the change runs at the end of the
    // next frame) for far longer than the fade, and the fade holds.
    ai::ContextPause();
    ai::ContextChange(4, 4, 230);
    Run(1, 20);
    ASSERT_EQ("w4_z04_n230", CurrentNode());
    const auto& ramp = puzzle.GetFade(1).GetInterpolator();
    // Copied as a number, since ramp is a reference that follows the fade.
    const float reached = ramp.Time();
    ASSERT_GT(reached, 0.0f);
    ASSERT_TRUE(ramp.Playing());
    Run(20, 20);
    EXPECT_EQ(reached, ramp.Time());
    EXPECT_EQ(Spheres::kNone, puzzle.GetSettledColor(1));
    // Back in the game the fade runs out and its sphere settles.
    ai::ContextResume();
    Run(10, 20);
    ASSERT_EQ(kSphereNode, CurrentNode());
    EXPECT_FALSE(ramp.Playing());
    EXPECT_EQ(Next(one), puzzle.GetSettledColor(1));
}

// Steps every sphere to colour 0 through sphere 0: "x, 0, y, 0, ..." steps
// x, then y, and x may be stepped again once another sphere was.
void Solve(Spheres& puzzle)
{
    std::array<uint32_t, Spheres::kSpheres> left{};
    // Steps still needed to reach 0, going up and wrapping after 6: colour 5 needs 2, colour 1
    // needs 6, and the outer remainder turns the 7 of colour 0 into 0. left[0] stays 0, which lets
    // pick = 0 stand for no sphere found.
    for (uint32_t i = 1; i < Spheres::kSpheres; ++i)
        left[i] = (7u - puzzle.GetColorIndex(i)) % 7u;
    SphereTest::EnterSphere(0);
    uint32_t last = 0;
    for (;;) {
        uint32_t pick = 0;
        // Takes the sphere with the most steps left, the lowest index on a tie. The last one is
        // passed over because 0, x, 0, x would make the second x a backtrack, which changes no
        // colour.
        for (uint32_t i = 1; i < Spheres::kSpheres; ++i)
            if (i != last && left[i] > left[pick])
                pick = i;
        if (pick == 0) {
            if (last == 0 || left[last] == 0)
                break;
            // Only the last one stepped has steps left: a full round of
            // another sphere comes between.
            pick = last == 1 ? 2 : 1;
            left[pick] += 7;
        }
        // Coming from 0 after a different sphere, this is a forward step. The return to 0 costs
        // nothing, as sphere 0 keeps its colour and has no neighbours to scramble.
        SphereTest::EnterSphere(pick);
        SphereTest::EnterSphere(0);
        --left[pick];
        last = pick;
    }
}

TEST_F(SphereTest, TheLastSettlingFadeSolvesThePuzzleThenTheCinematicAndTheOutroLeadToNode230)
{
    Spheres& puzzle = StartPuzzle();
    Solve(puzzle);
    for (uint32_t i = 1; i < Spheres::kSpheres; ++i)
        ASSERT_EQ(0, puzzle.GetColorIndex(i)) << i;
    EXPECT_FALSE(puzzle.IsSolved()) << "the fades have not ended";
    // Empties the journal, so that the look-at found below can only come from the solution.
    GetJournal().Take();
    ASSERT_TRUE(RunUntil([&] { return puzzle.IsSolved(); }, 20, 20));
    EXPECT_TRUE(Variable<bool>(kFinish));
    const std::string cine = SphereIn("cine");
    EXPECT_EQ(std::vector<std::string>{"lookat " + cine + " start"}, GetJournal().Take("lookat"));
    // A look-at of someone else's ends first: the node waits for its own.
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("uc_toggle_to_free_look"));
    Step();
    EXPECT_FALSE(Playing("cine.states.play"));
    // Once solved, sphere input is off even though the cinematic has not begun.
    EnterSpheres({0, 1});
    EXPECT_EQ(0, puzzle.GetColorIndex(1)) << "the spheres stopped answering";

    ASSERT_TRUE(RunUntil([] { return Playing("cine.states.play"); }, 500));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_FALSE(Shown("s1"));
    EXPECT_FALSE(Shown("h1"));
    ASSERT_TRUE(RunUntil([] { return !Playing("cine.states.play"); }, 500));
    Step();
    EXPECT_FALSE(Shown("cine"));
    EXPECT_TRUE(Playing("outro.states.play"));
    // The turn to the outro ends while the outro plays: the cinematic stays
    // over, and a second end of its own look-at's name changes nothing.
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(SphereIn("outro").c_str()));
    EXPECT_FALSE(Playing("cine.states.play"));
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(cine.c_str()));
    EXPECT_FALSE(Playing("cine.states.play"));
    EXPECT_TRUE(PressAmulet()) << "claimed, and nothing else";
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w4_z04_n230"; }, 500));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, Mode());
}

TEST_F(SphereTest, TheAmuletButtonQuitsAnUnsolvedPuzzleThroughTheOutro)
{
    Spheres& puzzle = StartPuzzle();
    EnterSpheres({0, 1});
    GetJournal().Take();
    EXPECT_TRUE(PressAmulet());
    EXPECT_EQ(std::vector<std::string>{"lookat " + SphereIn("outro") + " start"}, GetJournal().Take("lookat"));
    // Read after the press, to show that the spheres stop answering at once and not only when the
    // outro plays.
    const uint8_t four = puzzle.GetColorIndex(4);
    EnterSphere(4);
    EXPECT_EQ(four, puzzle.GetColorIndex(4));
    ASSERT_TRUE(RunUntil([] { return Playing("outro.states.play"); }, 500));
    // Quitting is not solving: the finish variable stays false and the cinematic is skipped.
    EXPECT_FALSE(Variable<bool>(kFinish));
    EXPECT_FALSE(Playing("cine.states.play"));
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w4_z04_n230"; }, 500));
}

TEST_F(SphereTest, ASolutionSavedBeforeLeavesThePuzzleToRunAsUsual)
{
    // Set before the node is entered, so the puzzle finds itself solved from the start.
    ai::VariableSetValue(ResPtr(kFinish), true);
    Spheres& puzzle = StartPuzzle();
    EXPECT_TRUE(puzzle.IsSolved());
    GetJournal().Take();
    EXPECT_TRUE(PressAmulet());
    // The press is claimed, but no look-at starts: with the solution saved, the button does not
    // quit.
    EXPECT_TRUE(GetJournal().Take("lookat").empty());
    const uint8_t one = puzzle.GetColorIndex(1);
    EnterSpheres({0, 1});
    EXPECT_EQ(Next(one), puzzle.GetColorIndex(1));
}

TEST_F(SphereTest, TwoImpulseSourcesSwayTheViewWithGainsAndLengthsDrawnEachRun)
{
    struct Case {
        const char* min;
        const char* max;
        // The gain may reach up to, but not including, one above the maximum: -40 to 40 gives at
        // least -40 and less than 41. Equal limits of 0 therefore still leave a gain between 0 and
        // 1.
        float low;
        float high;
    };
    for (const Case& c : {Case{"-40", "40", -40.0f, 41.0f}, Case{"0", "0", 0.0f, 1.0f}}) {
        SCOPED_TRACE(c.min);
        InitFile init(SphereKeys());
        init.Override("m_activeImpulse", "true");
        for (const char* scope : {"m_addImpulse[0].", "m_addImpulse[1]."})
            init.Override(std::string(scope) + "m_impulseMin", c.min).Override(std::string(scope) + "m_impulseMax", c.max);
        Spheres& puzzle = StartPuzzle(init);
        ai::OrientationReset();
        for (uint32_t i = 0; i < 2; ++i) {
            const Spheres::impulseVector& impulse = puzzle.GetImpulse(i);
            EXPECT_GE(impulse.GetGain(), c.low);
            EXPECT_LT(impulse.GetGain(), c.high);
            ResPtr curve(SphereIn(i == 0 ? "move_x" : "move_y").c_str());
            EXPECT_TRUE(ai::InterpolatorIsPlaying(curve));
            // The node describes both curves with 100 ms; each run replaces that with a drawn
            // length of 2 to 8 seconds.
            const uint32_t length = ai::InterpolatorGetDuration(curve);
            EXPECT_GE(length, 2000u);
            EXPECT_LE(length, 8000u);
        }
        // One second is shorter than the shortest run, so the first gain and curve are still in
        // force for the comparison below.
        Run(10, 100);
        const Spheres::impulseVector& x = puzzle.GetImpulse(0);
        ResPtr curve(SphereIn("move_x").c_str());
        ozm_base::Any value;
        static_cast<tavik::Interpolator*>(curve.GetPtr())->Evaluate(value);
        ASSERT_NE(nullptr, value.Get<double>());
        // The impulse is the curve's present value times the gain, multiplied as doubles and then
        // narrowed to float.
        EXPECT_FLOAT_EQ(static_cast<float>(*value.Get<double>() * x.GetGain()), x.GetImpulse());
        oxa::Vector3 velocity;
        ai::OrientationGetVelocity(velocity);
        EXPECT_NE(0.0f, velocity.x);
        // Runs end and start again with their own draws.
        const float gain = x.GetGain();
        // Up to 200 frames of 100 ms make 20 seconds, enough for even the longest run of 8 seconds
        // to end and draw again.
        ASSERT_TRUE(RunUntil([&] { return x.GetGain() != gain; }, 200, 100));
        EXPECT_TRUE(ai::InterpolatorIsPlaying(curve));
        Enter("w4_z04_n230");
    }
}

TEST_F(SphereTest, CurvesOfAnotherValueTypeLeaveTheSwayStill)
{
    InitFile init(SphereKeys());
    init.Override("m_activeImpulse", "true");
    // The same keys with the sway switched on, but curves of f32. The sway works on doubles, so
    // the impulses stay 0 and the node runs on.
    Spheres& puzzle = EnterPuzzle(false, init, "f32");
    Run(10, 100);
    EXPECT_EQ(0.0f, puzzle.GetImpulse(0).GetImpulse());
    EXPECT_EQ(0.0f, puzzle.GetImpulse(1).GetImpulse());
}

} // namespace
} // namespace ai_bench
