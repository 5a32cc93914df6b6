/*
 * Tests the dream world puzzle alone, in a node built by DreamWorldScene.h without the node's own
 * logic object. Most tests enter through EnterPuzzle, which describes the shared variables, then
 * the node, and empties the journal, so that later sound counts start from nothing. Hovers,
 * look-at ends and path ends are emitted as signals instead of being played out, and the results
 * are read from the puzzle's getters, the journal and the geometry. Hovers count only between
 * StartPuzzle and the solution.
 */
#include "DreamWorldScene.h"

#include <ozm_ai_testbench/Probes.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_global/AiSplinePath.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/PixelEffect.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/InputEvents.h>

#include <test_support/DebuggerCapture.h>

#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Puzzle = ai::w4_dreamworld_puzzle;
using Lines = std::vector<std::string>;

class DreamPuzzleTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w6_z01_n021");
        ai::InitAi_all();
    }
    // The variables are described before the node whose init file names them. The two steps let
    // the puzzle settle, and the discarded Take drops what entering wrote to the journal.
    void EnterPuzzle(bool firstTime, bool finished = false, const InitFile& init = InitFile(dream_scene::PuzzleKeys()))
    {
        Describe(dream_scene::DreamGlobal(firstTime, finished));
        Describe(dream_scene::DreamNode(init.Text(), ""));
        Enter(dream_scene::kNode);
        Run(2);
        GetJournal().Take();
    }
    Puzzle& Logic() { return Bench::Logic<Puzzle>(dream_scene::kPuzzle); }
    static ResPtr Clone(uint32_t i) { return ResPtr(dream_scene::N("multi_memories." + std::to_string(i)).c_str()); }
    static bool Shown(uint32_t i)
    {
        ResPtr clone = Clone(i);
        return ai::GeometryIsVisible(clone);
    }
    // Emits the cursor's entry alone, with no cursor moved and no leave signal, so the puzzle must
    // work out repeats from the order of entries.
    static void Hover(uint32_t i)
    {
        ResPtr hover(dream_scene::N("hover" + std::to_string(i)).c_str());
        ai::GeometryGetSignalCursorEnter(hover).Emit(hover.GetPtr());
    }
    // One signal serves all look-ats and carries the name of the one that ended, so a listener has
    // to compare names.
    static void EndLookAt(const char* name) { ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(name)); }
    static ai::AiUserControls::GameMode Mode() { return ai::AiUserControls::GetInstance().GetMode(); }
    uint32_t Blocks(const std::string& block) { return static_cast<uint32_t>(GetJournal().Take("block " + block).size()); }
    // A copy of all colours, taken before an action to compare with the state after it.
    std::vector<uint32_t> Colours()
    {
        std::vector<uint32_t> colours;
        for (uint32_t i = 0; i < dream_scene::kMemories; ++i)
            colours.push_back(Logic().GetColour(i));
        return colours;
    }

    // A member is built before SetUp runs, so warnings given while the node is entered are caught
    // as well.
    oxa::test::DebuggerCapture m_Capture;
};

TEST_F(DreamPuzzleTest, TheInitFileIsReadInItsOrderAndBadNeighboursAndPositionsAreMended)
{
    Describe(dream_scene::DreamGlobal(false, false));
    Describe(dream_scene::DreamNode(InitFile(dream_scene::PuzzleKeys()).Text(), ""));
    // This object stands outside the node and is only fed init text; it is never entered.
    Puzzle puzzle;
    {
        // The block ends the log before the faulty file is read below.
        KeyLog log;
        ReadInit(puzzle, InitFile(dream_scene::PuzzleKeys()).Text());
        EXPECT_EQ(Lines{}, log.Compare(dream_scene::PuzzleKeys()));
    }
    EXPECT_EQ(2u, puzzle.GetNeighbour(1, 1));
    EXPECT_FLOAT_EQ(dream_scene::RingX(5), puzzle.GetPosition(5).x);

    // A neighbour past the last memory would index past the tables: it is
    // dropped, with a warning; a position key the file lacks reads 0.
    InitFile bad(dream_scene::PuzzleKeys());
    // 42 is the first number past the last memory, 41. 4000000000 fits a u32 but would be negative
    // as a signed 32-bit number, so a signed comparison would let it pass.
    bad.Override("m_memoriesNear[3][2]", "42").Override("m_memoriesNear[4][0]", "4000000000");
    // With x and y in the wrong order both are expected to read 0, while z, which follows them,
    // still reads 0.3.
    bad.Swap("memories_position[5][0]", "memories_position[5][1]");
    ReadInit(puzzle, bad.Text());
    EXPECT_EQ(0u, puzzle.GetNeighbour(3, 2));
    EXPECT_EQ(0u, puzzle.GetNeighbour(4, 0));
    EXPECT_EQ(4u, puzzle.GetNeighbour(3, 1)) << "the good neighbours stay";
    EXPECT_TRUE(m_Capture.Contains("m_memoriesNear[3] names memory 42"));
    EXPECT_FLOAT_EQ(0.0f, puzzle.GetPosition(5).x);
    EXPECT_FLOAT_EQ(0.0f, puzzle.GetPosition(5).y);
    EXPECT_FLOAT_EQ(0.3f, puzzle.GetPosition(5).z);
    EXPECT_TRUE(m_Capture.Contains("memories_position[5][0] missing"));
}

TEST_F(DreamPuzzleTest, ParticleClonesAreNamedByANumberOfTheirOwnAndTooLongANameMakesNone)
{
    // The 250 letters serve as the source's own name, but the suffix that each clone adds makes
    // the name too long.
    const std::string longName(250, 'o');
    InitFile longSource(dream_scene::PuzzleKeys());
    longSource.Override("m_psMemoryOrbitalSource", "global." + longName);
    Describe(dream_scene::DreamGlobal(false, false));
    Describe(ContextTable("global").Add(longName, "particles"));
    ContextTable node = dream_scene::DreamNode(InitFile(dream_scene::PuzzleKeys()).Text(), "");
    // The second puzzle uses the same particle source as the first, so names made from source and
    // memory number alone would clash. The third gets the overlong source.
    node.Add("puzzle2", "ai", {{"class", "w4_dreamworld_puzzle"}, {"init", InitFile(dream_scene::PuzzleKeys()).Text()}})
        .Add("puzzle3", "ai", {{"class", "w4_dreamworld_puzzle"}, {"init", longSource.Text()}});
    Describe(node);
    Enter(dream_scene::kNode);
    std::set<std::string> names;
    for (Puzzle* puzzle : {&Logic(), &Bench::Logic<Puzzle>(dream_scene::N("puzzle2"))})
        for (uint32_t i = 0; i < dream_scene::kMemories; ++i) {
            const std::string name = puzzle->GetParticles(i).system.GetName();
            EXPECT_NE(std::string::npos, name.find("_clone_memory_orbital" + std::to_string(i))) << name;
            names.insert(name);
        }
    // 2 times 42 gives 84 different names; a set drops duplicates, so one clash would lower the
    // count.
    EXPECT_EQ(2 * dream_scene::kMemories, names.size()) << "two objects never share a clone name";
    EXPECT_FALSE(Bench::Logic<Puzzle>(dream_scene::N("puzzle3")).GetParticles(0).system.IsResolved());
    EXPECT_TRUE(m_Capture.Contains("too long, no clone"));
}

TEST_F(DreamPuzzleTest, AReturnVisitStandsTheMemoriesAtTheirFormationInColours)
{
    EnterPuzzle(false);
    Puzzle& puzzle = Logic();
    EXPECT_FALSE(puzzle.IsFirstTime());
    for (uint32_t i : {0u, 7u, 41u}) {
        ResPtr clone = Clone(i);
        EXPECT_TRUE(ai::GeometryIsVisible(clone)) << i;
        EXPECT_FLOAT_EQ(1.0f, ai::GeometryGetBlendAlpha(clone)) << i;
        oxa::Vector3 at;
        LocalMatrix(clone.GetName()).GetTranslation(at);
        // The key for the near distance is 1, so a memory stands at its position scaled to length
        // 1. Memory 0 has (1, 0, 0.3) in the file, of length about 1.044, and stands at about x
        // 0.958 and z 0.287.
        oxa::Vector3 expected = puzzle.GetPosition(i);
        expected.Normalize();
        EXPECT_NEAR(expected.x, at.x, 1e-4f) << i;
        EXPECT_NEAR(expected.z, at.z, 1e-4f) << i;
        // Particles take their orbit speed at birth, from the formation's range.
        const auto [low, high] = OrbitalSpeeds(puzzle.GetParticles(i).system.GetName());
        EXPECT_GE(low, 5.0f) << i;
        EXPECT_LE(high, 8.0f) << i;
    }
    // Memory 0 starts white, which is colour 0, and the others get a colour from 1 to 6, hence one
    // white in all.
    EXPECT_EQ(0u, puzzle.GetColour(0));
    for (uint32_t i = 1; i < dream_scene::kMemories; ++i) {
        EXPECT_GE(puzzle.GetColour(i), 1u);
        EXPECT_LE(puzzle.GetColour(i), 6u);
    }
    EXPECT_EQ(1u, puzzle.GetWhiteCount());
    // The colour strip shows the colour's cell.
    ResPtr clone = Clone(3);
    ResPtr effect = ai::GeometryGetPixelEffect(clone, 2);
    oxa::Vector3 cell;
    TexCoordMatrix(effect.GetName(), 1).GetTranslation(cell);
    // The strip has seven cells, so colour 3 is shown at an offset of 3/7, about 0.43.
    EXPECT_NEAR(static_cast<float>(puzzle.GetColour(3)) / 7.0f, cell.x, 1e-5f);
}

TEST_F(DreamPuzzleTest, HoversStepAMemoryOnceAndDoubleReturnsScrambleItsNeighbours)
{
    EnterPuzzle(false);
    Puzzle& puzzle = Logic();
    const std::vector<uint32_t> before = Colours();
    Hover(5);
    EXPECT_EQ(before, Colours()) << "hovers are off until the puzzle starts";

    puzzle.StartPuzzle();
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD, Mode());
    EXPECT_FLOAT_EQ(-31.9f, CameraPitch());
    // Colours run in a circle of seven: 2 is followed by 3, and 6 by 0, which is white.
    const auto next = [](uint32_t colour) { return (colour + 1) % 7; };
    // A, A, B, A, B, A, B: each changes once, when first entered.
    for (uint32_t m : {5u, 5u, 9u, 5u, 9u, 5u, 9u})
        Hover(m);
    std::vector<uint32_t> expected = before;
    expected[5] = next(before[5]);
    expected[9] = next(before[9]);
    EXPECT_EQ(expected, Colours());
    EXPECT_EQ(0u, Blocks("snd_disco"));
    EXPECT_EQ(2u, GetJournal().Take("block snd_").size()) << "one colour sound per step";

    // A, B, A, C, A: the third entry of A scrambles A's neighbours 4 and 6.
    const std::vector<uint32_t> start = Colours();
    // Here A is 20, B is 21 and C is 30, so two different memories lie between A's entries. The
    // neighbours scrambled are 19 and 21, the i - 1 and i + 1 of the init file.
    for (uint32_t m : {20u, 21u, 20u, 30u, 20u})
        Hover(m);
    const std::vector<uint32_t> after = Colours();
    EXPECT_EQ(next(start[20]), after[20]) << "A keeps its colour through the scramble";
    EXPECT_EQ(next(start[30]), after[30]);
    EXPECT_NE(next(start[21]), after[19]);
    for (uint32_t n : {19u, 21u}) {
        // Memory 21 was stepped by its own hover before the scramble and 19 was not, so each is
        // compared with the colour it had just before. The new colour must differ from that and is
        // never white.
        EXPECT_NE(n == 21 ? next(start[21]) : start[19], after[n]) << n;
        EXPECT_GE(after[n], 1u);
        EXPECT_LE(after[n], 6u);
    }
    EXPECT_EQ(1u, Blocks("snd_disco"));
}

TEST_F(DreamPuzzleTest, AMemoryAtColourSixTurnsWhiteAndItsStripScrollsForward)
{
    EnterPuzzle(false);
    Puzzle& puzzle = Logic();
    puzzle.StartPuzzle();
    puzzle.ForceColour(8, 6);
    const uint32_t whites = puzzle.GetWhiteCount();
    ResPtr clone = Clone(8);
    ResPtr effect = ai::GeometryGetPixelEffect(clone, 0);
    // Places the first effect's strip at cell 6 by hand; the reset comes first so that the
    // translation starts from zero.
    ai::PfxUvReset(effect, 1);
    ai::PfxUvTranslate(effect, 1, 6.0f / 7.0f, 0.0f);
    Hover(8);
    EXPECT_EQ(0u, puzzle.GetColour(8));
    EXPECT_EQ(whites + 1, puzzle.GetWhiteCount());
    EXPECT_EQ(1u, Blocks("snd_white"));
    for (uint32_t k = 0; k < 3; ++k) {
        ResPtr each = ai::GeometryGetPixelEffect(clone, k);
        const auto* scroll = UvScroll(each.GetName(), 1);
        ASSERT_NE(nullptr, scroll) << k;
        // The target is 7/7 and not 0, as a strip going to 0 would run back through all the
        // colours. It moves along U alone, on each of the three effects.
        EXPECT_TRUE(scroll->m_ScrollToU);
        EXPECT_FALSE(scroll->m_ScrollToV);
        EXPECT_FLOAT_EQ(1.0f, scroll->m_TargetU) << "white is the next strip's first cell, ahead";
    }
    // Leaving white takes one white away.
    Hover(9);
    // Two different memories are entered before 8 again, because entering 8 twice in a row, or
    // after one other memory, may not step it.
    Hover(8 + 2);
    Hover(8);
    EXPECT_EQ(1u, puzzle.GetColour(8));
    // Starting colours vary, so 9 or 10 may have turned white on the way. If 9 was at 6 it is now
    // 0 and adds one to the count taken before 8 turned white.
    EXPECT_EQ(whites + (puzzle.GetColour(9) == 0) + (puzzle.GetColour(10) == 0), puzzle.GetWhiteCount());
}

TEST_F(DreamPuzzleTest, FortyTwoWhiteMemoriesSolveOnceAndGatherAfterTheLookAt)
{
    EnterPuzzle(false);
    Puzzle& puzzle = Logic();
    bool solved = false;
    uint32_t gathered = 0;
    // A local struct cannot use the test's variables, so it holds pointers to them, which must be
    // set before a signal can arrive.
    struct Listener : ai::Ai {
        bool* solved;
        uint32_t* gathered;
        void OnSolved() { *solved = true; }
        void OnGathered() { ++*gathered; }
    } listener;
    listener.solved = &solved;
    listener.gathered = &gathered;
    listener.Connect(puzzle.GetSignalSolved(), &listener, &Listener::OnSolved);
    listener.Connect(puzzle.GetSignalMemoriesGathered(), &listener, &Listener::OnGathered);
    puzzle.StartPuzzle();
    // Memory 0 is white already. Forcing the others except 12 gives 41 whites, and 12 waits at 6,
    // one hover from white.
    for (uint32_t i = 1; i < dream_scene::kMemories; ++i)
        puzzle.ForceColour(i, i == 12 ? 6 : 0);
    EXPECT_EQ(41u, puzzle.GetWhiteCount());
    // The solution is looked for after a step both times, so the first check shows that 41 whites
    // are not enough.
    Run(1);
    EXPECT_FALSE(solved);
    Hover(12);
    EXPECT_EQ(42u, puzzle.GetWhiteCount());
    Run(1);
    EXPECT_TRUE(solved);
    EXPECT_TRUE(Variable<bool>(std::string("global.") + dream_scene::kFinish));
    EXPECT_FALSE(GetJournal().Take("lookat look_at_ilvanne_when_puzzle_solve start").empty());
    Hover(13);
    EXPECT_EQ(0u, puzzle.GetColour(13)) << "the hovers are off once solved";

    // The end of another look-at must not start the gathering.
    EndLookAt("look_at_someone_else");
    EXPECT_EQ(0u, Blocks("snd_success"));
    EndLookAt("look_at_ilvanne_when_puzzle_solve");
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, Mode());
    EXPECT_EQ(1u, Blocks("snd_success"));
    // 45 arrivals are sent; the last three wrap round to memories 0 to 2, to show that arrivals
    // past the 42nd do not gather again.
    for (uint32_t i = 0; i < dream_scene::kMemories + 3; ++i)
        puzzle.GetMemoryPath(i % dream_scene::kMemories)->GetSignalAllPathEnd().Emit();
    EXPECT_EQ(1u, gathered) << "only the 42nd arrival gathers";
}

TEST_F(DreamPuzzleTest, TheSecondButtonSwitchesHoversOffAsTheControlsTakeTheCursorAndBackOn)
{
    EnterPuzzle(false);
    Puzzle& puzzle = Logic();
    puzzle.StartPuzzle();
    const uint32_t colour = puzzle.GetColour(15);
    // Each press toggles: the first gives the cursor to the controls, the second gives it back.
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_DREAM_WORLD_SCREEN, Mode());
    Hover(15);
    EXPECT_EQ(colour, puzzle.GetColour(15)) << "hovers off in the cursor mode";
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK_DREAM_WORLD, Mode());
    Hover(15);
    EXPECT_EQ((colour + 1) % 7, puzzle.GetColour(15));
}

TEST_F(DreamPuzzleTest, AFirstVisitFliesTheMemoriesInAndCompletesTheFormationOnce)
{
    EnterPuzzle(true);
    Puzzle& puzzle = Logic();
    uint32_t formations = 0;
    struct Listener : ai::Ai {
        uint32_t* count;
        void OnFormation() { ++*count; }
    } listener;
    listener.count = &formations;
    listener.Connect(puzzle.GetSignalFormationCompleted(), &listener, &Listener::OnFormation);
    ResPtr clone = Clone(0);
    EXPECT_FALSE(ai::GeometryIsVisible(clone));
    oxa::Vector3 at;
    LocalMatrix(clone.GetName()).GetTranslation(at);
    // The waiting place is at the far distance of the keys, 2, while the formation stands at 1.
    EXPECT_NEAR(2.0f, at.GetLength(), 1e-4f) << "waiting at its start point";

    // Calls the timer's handler directly instead of waiting, so the first memory starts its flight
    // at once.
    puzzle.OnMemoryTimer(puzzle.GetMemoryTimer(0), 0);
    EXPECT_TRUE(ai::GeometryIsVisible(clone));
    // Gives memories 1 to 41 a delay of their own from 1000 to 1500, so they do not all start
    // together.
    puzzle.LaunchOtherMemories();
    for (uint32_t i = 1; i < dream_scene::kMemories; ++i) {
        EXPECT_TRUE(puzzle.GetMemoryTimer(i).IsStarted()) << i;
        EXPECT_GE(puzzle.GetMemoryTimer(i).GetTick(), 1000u);
        EXPECT_LE(puzzle.GetMemoryTimer(i).GetTick(), 1500u);
    }
    ASSERT_TRUE(RunUntil([] { return Shown(41) && Shown(1); }, 120));
    // Each memory reports the ends of two stretches of its path; the formation must complete once
    // over all 84 signals.
    for (uint32_t i = 0; i < dream_scene::kMemories; ++i) {
        puzzle.GetMemoryPath(i)->GetSignalPathEnd().Emit(0);
        puzzle.GetMemoryPath(i)->GetSignalPathEnd().Emit(1);
    }
    EXPECT_EQ(1u, formations);
    // The shared variable is cleared along with the puzzle's own flag, so the next entry counts as
    // a return visit.
    EXPECT_FALSE(Variable<bool>(std::string("global.") + dream_scene::kFirstTime));
    EXPECT_FALSE(puzzle.IsFirstTime());
    puzzle.GetMemoryPath(3)->GetSignalPathEnd().Emit(2);
    EXPECT_EQ(1u, formations) << "later path ends do not complete it again";
}

} // namespace
} // namespace ai_bench
