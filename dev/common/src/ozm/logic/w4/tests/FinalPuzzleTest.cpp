#include "FinalPuzzleScene.h"

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using FinalPuzzle = ai::w4_final_puzzle;
using Layout = std::vector<std::vector<int>>;

// Four objects a quarter turn apart; object 0 holds shapes 0 to 2, the
// others one each. Object 1 is solved by (3, 0), object 3 by (5, 1); the
// others by their own columns.
Ring FourObjects()
{
    Ring ring;
    ring.objects = {{0.0f, {0, 1, 2}, {2}}, {90.0f, {3}, {3, 0}}, {180.0f, {4}, {4}}, {270.0f, {5}, {5, 1}}};
    ring.shapeCount = 6;
    return ring;
}

class FinalPuzzleTest : public FinalPuzzleScene {};

TEST_F(FinalPuzzleTest, ReadsItsListsByScopeInOrder)
{
    MakeRing(FourObjects());
    FinalPuzzle puzzle;
    KeyLog log;
    ReadInit(puzzle, InitFile(PuzzleKeys(FourObjects())).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(PuzzleKeys(FourObjects())));
    ASSERT_EQ(4u, puzzle.GetObjects().size());
    EXPECT_FLOAT_EQ(270.0f, puzzle.GetObjects()[3]->m_yaw);
    EXPECT_EQ(3u, puzzle.GetObjects()[0]->m_shape_vector.GetShapes().size());
    EXPECT_EQ(2u, puzzle.GetObjects()[3]->m_shape_group_solution.GetShapes().size());
    EXPECT_STREQ("w4_z06_n300.dummy5", puzzle.GetObjects()[3]->m_shape_vector.GetShapes()[0]->m_shape_dummy.GetName());
    EXPECT_EQ(3u, puzzle.GetObjects()[3]->m_shape_vector.GetShapes()[0]->GetObjectId()) << "its saved place";
}

// Saved places, consistent or not, put every shape in a column: by ascending
// position, the pool's order between equal ones, a foreign object's shapes
// with the first object.
TEST_F(FinalPuzzleTest, DistributesEverySavedPlaceIntoAColumn)
{
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> places; // (object, position) by shape
        Layout expected;
    };
    const Case cases[] = {
        {"consistent", {{0, 2}, {0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}}, {{1, 2, 0}, {3}, {4}, {5}}},
        {"gapped", {{1, 5}, {0, 0}, {0, 3}, {1, 1}, {2, 0}, {3, 0}}, {{1, 2}, {3, 0}, {4}, {5}}},
        {"duplicated", {{3, 1}, {0, 0}, {0, 0}, {3, 0}, {2, 0}, {3, 1}}, {{1, 2}, {}, {4}, {3, 0, 5}}},
        {"foreign", {{7, 0}, {0, 0}, {0, 1}, {1, 0}, {2, 0}, {99, 3}}, {{0, 1, 2, 5}, {3}, {4}, {}}},
    };
    bool described = false;
    for (const Case& c : cases) {
        if (!described) {
            MakeRing(FourObjects(), c.places);
            described = true;
        } else {
            Enter(kNextNode);
            for (int s = 0; s < 6; ++s) {
                ai::VariableSetValue(ai::ResPtr(("global." + ObjectVariable(s)).c_str()), c.places[s].first);
                ai::VariableSetValue(ai::ResPtr(("global." + PositionVariable(s)).c_str()), c.places[s].second);
            }
        }
        Enter(kPuzzleNode);
        EXPECT_EQ(c.expected, Columns()) << c.name;
        // Each placed shape now holds its real place.
        const auto& objects = Puzzle().GetObjects();
        for (uint32_t o = 0; o < objects.size(); ++o)
            for (uint32_t i = 0; i < objects[o]->m_shape_vector.GetShapes().size(); ++i) {
                EXPECT_EQ(o, objects[o]->m_shape_vector.GetShapes()[i]->GetObjectId()) << c.name;
                EXPECT_EQ(i, objects[o]->m_shape_vector.GetShapes()[i]->GetPositionOnObject()) << c.name;
            }
    }
}

// The column of object 0 is taken, the view pans past object 1 (its next
// neighbour), then back past object 0 and on to object 3 (previous ones):
// each pass gives the first held shape, appended to the column passed and
// re-spread around the centre pitch; halos fade in and out with the
// solved state.
TEST_F(FinalPuzzleTest, HeldShapesAreGivenToTheNeighboursPassedOnBothSides)
{
    MakeRing(FourObjects());
    Enter(kPuzzleNode);
    Run(2);
    const float maxPitch = ai::CameraGetMaxPitch();
    const float minPitch = ai::CameraGetMinPitch();
    EXPECT_FALSE(HaloVisible(1));
    EXPECT_TRUE(HaloVisible(2)) << "solved from the start";
    Blocks();

    Take(1);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Numbers(Puzzle().GetHand()));
    EXPECT_EQ((Layout{{}, {3}, {4}, {5}}), Columns());
    EXPECT_FLOAT_EQ(ai::CameraGetPitch(), ai::CameraGetMaxPitch()) << "the pitch is locked";
    EXPECT_FLOAT_EQ(ai::CameraGetPitch(), ai::CameraGetMinPitch());
    // Spread with the held spacing, brought in to the hand's depth.
    const auto& held = Puzzle().GetHand().GetShapes();
    EXPECT_NEAR(6.0f, held[0]->GetPitch(), 0.5f);
    EXPECT_NEAR(-6.0f, held[2]->GetPitch(), 0.5f);
    EXPECT_NEAR(6.0f, held[0]->GetDepth(), 0.5f);
    const std::vector<std::string> zoom = Blocks();
    EXPECT_NE(zoom.end(), std::find(zoom.begin(), zoom.end(), "block snd_w4_z6_final_puzzle_selection_zoom_in"));
    EXPECT_NE(zoom.end(),
              std::find(zoom.begin(), zoom.end(), "block snd_w4_z6_final_puzzle_selection_zoom_in_end"));

    PanTo(95.0f);
    EXPECT_EQ(FinalPuzzle::STATE_HOLDING, State());
    EXPECT_EQ((Layout{{}, {3, 0}, {4}, {5}}), Columns());
    // Every solved object's block starts at every check, lit before or not.
    const std::vector<std::string> give = Blocks();
    EXPECT_EQ(2, std::count(give.begin(), give.end(), "block snd_w4_z6_final_puzzle_glow_object"));
    EXPECT_EQ((std::vector<int>{1, 2}), Numbers(Puzzle().GetHand()));
    const auto& column = Puzzle().GetObjects()[1]->m_shape_vector.GetShapes();
    EXPECT_NEAR(2.0f, column[0]->GetPitch(), 0.5f);
    EXPECT_NEAR(-2.0f, column[1]->GetPitch(), 0.5f);
    EXPECT_NEAR(90.0f, column[1]->GetYaw(), 1.0f);
    EXPECT_NEAR(10.0f, column[1]->GetDepth(), 0.5f);
    EXPECT_EQ(1u, column[1]->GetObjectId());
    EXPECT_EQ(1u, column[1]->GetPositionOnObject());
    // Object 1 is solved now: its halo fades in.
    EXPECT_TRUE(Puzzle().GetObjects()[1]->m_haloLit);
    EXPECT_EQ(0u, m_Halos[1]->CurrentAnimation());
    EXPECT_TRUE(HaloVisible(1));

    PanTo(-5.0f);
    EXPECT_EQ((Layout{{1}, {3, 0}, {4}, {5}}), Columns());
    PanTo(-95.0f);
    EXPECT_EQ(FinalPuzzle::STATE_FREE, State()) << "the hand is empty";
    EXPECT_EQ((Layout{{1}, {3, 0}, {4}, {5, 2}}), Columns());
    EXPECT_FLOAT_EQ(maxPitch, ai::CameraGetMaxPitch()) << "the pitch limits come back";
    EXPECT_FLOAT_EQ(minPitch, ai::CameraGetMinPitch());
    EXPECT_FALSE(Puzzle().GetObjects()[3]->m_haloLit);

    // Taking object 1's column back breaks it: its halo fades out.
    Take(3);
    EXPECT_FALSE(Puzzle().GetObjects()[1]->m_haloLit);
    EXPECT_EQ(1u, m_Halos[1]->CurrentAnimation());
}

TEST_F(FinalPuzzleTest, OneObjectIsItsOwnNeighbour)
{
    Ring ring;
    ring.objects = {{30.0f, {0, 1}, {1, 0}}};
    ring.shapeCount = 2;
    MakeRing(ring);
    Enter(kPuzzleNode);
    Run(2);
    Take(0);
    PanTo(32.0f);
    EXPECT_EQ((Layout{{0}}), Columns());
    PanTo(31.0f);
    EXPECT_EQ((Layout{{0, 1}}), Columns());
    EXPECT_EQ(FinalPuzzle::STATE_FREE, State());
}

// A shorter hover glows and starts the icon's block but plays no sound;
// the sound starts 700 ms after the cursor came; leaving darkens the shape.
// The glow always scrolls forward, to the next half (lit) or whole (dark).
TEST_F(FinalPuzzleTest, HoveringGlowsAndSoundsOnlyAfterTheDelay)
{
    MakeRing(FourObjects());
    Enter(kPuzzleNode);
    Run(2);
    Blocks();
    ai::ResPtr shape(ShapeName(4).c_str());
    tavik::Resource* const geometry = shape.GetPtr();
    ai::GeometryGetSignalCursorEnter(shape).Emit(geometry);
    EXPECT_EQ((std::vector<std::string>{"block snd_w4_z6_final_puzzle_glow_icon"}), Blocks());
    Run(40, 10);
    EXPECT_EQ(0u, SoundInstances("shared.sound.s4")) << "400 ms";
    Run(35, 10);
    EXPECT_EQ(1u, SoundInstances("shared.sound.s4")) << "750 ms";
    EXPECT_NEAR(0.5f, GlowOffset(4), 0.01f);
    EXPECT_NEAR(0.5f, GlowOffset(4, 3), 0.01f);
    ai::GeometryGetSignalCursorLeave(shape).Emit(geometry);
    EXPECT_EQ(0u, SoundInstances("shared.sound.s4")) << "leaving stops the sounds";
    Run(80, 10);
    EXPECT_NEAR(1.0f, GlowOffset(4), 0.01f) << "dark again one whole on";
    EXPECT_FALSE(Puzzle().GetObjects()[2]->m_shape_vector.GetShapes()[0]->IsGlowing());

    ai::GeometryGetSignalCursorEnter(shape).Emit(geometry);
    Run(10, 10);
    ai::GeometryGetSignalCursorLeave(shape).Emit(geometry);
    Run(80, 10);
    EXPECT_EQ(0u, SoundInstances("shared.sound.s4")) << "a short hover plays nothing";
    EXPECT_NEAR(2.0f, GlowOffset(4), 0.01f);
}

// Selections, arrivals and success steps outside their states do nothing;
// a hover while the column is held neither glows nor starts a block.
TEST_F(FinalPuzzleTest, HandlersOutsideTheirStatesDoNothing)
{
    MakeRing(FourObjects());
    Enter(kPuzzleNode);
    Run(2);
    FinalPuzzle& puzzle = Puzzle();
    puzzle.OnShapeGroupArrived(nullptr);
    puzzle.OnSuccessStep(nullptr);
    EXPECT_EQ(FinalPuzzle::STATE_FREE, State());
    EXPECT_EQ(0u, SoundInstances("shared.sound.s0"));
    Take(4);
    Blocks();
    puzzle.OnPuzzleObjectSelected(puzzle.GetObjects()[0].get());
    EXPECT_EQ((std::vector<int>{4}), Numbers(puzzle.GetHand()));
    puzzle.OnShapeGroupArrived(nullptr);
    EXPECT_EQ(FinalPuzzle::STATE_HOLDING, State());
    ai::ResPtr shape(ShapeName(0).c_str());
    ai::GeometryGetSignalCursorEnter(shape).Emit(shape.GetPtr());
    EXPECT_TRUE(Blocks().empty());
    EXPECT_FALSE(puzzle.GetObjects()[0]->m_shape_vector.GetShapes()[0]->IsGlowing());
    EXPECT_FALSE(ClickDirect(ShapeName(0)).handled) << "the columns are not clickable while held";
}

// The last give solves every object: the win value is written and every
// shape sounds in column order, object by object, passing the empty
// column, each after the previous one ended; then the context changes.
TEST_F(FinalPuzzleTest, TheSolvedRingPlaysItsShapesInOrderAndLeaves)
{
    Ring ring;
    ring.objects = {{0.0f, {0}, {0, 1}}, {90.0f, {1}, {}}, {180.0f, {2}, {2}}};
    ring.shapeCount = 3;
    MakeRing(ring);
    Enter(kPuzzleNode);
    Run(2);
    Take(1);
    PanTo(-5.0f);
    ASSERT_EQ(FinalPuzzle::STATE_SUCCESS, State());
    EXPECT_EQ(2u, Variable<uint32_t>(kWinVariable));
    EXPECT_EQ(1u, GetJournal().Take("lookat look_at_success start").size());
    for (const int s : {0, 1, 2}) {
        const std::string sound = "shared.sound.s" + std::to_string(s);
        ASSERT_TRUE(RunUntil([&] { return SoundInstances(sound) == 1; }, 3000)) << s;
        for (int later = s + 1; later < 3; ++later) {
            EXPECT_EQ(0u, SoundInstances("shared.sound.s" + std::to_string(later))) << s;
        }
        Run(3);
        EndSound(s);
    }
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == kNextNode; }, 100));
    EXPECT_EQ(std::string(kNextNode), CurrentNode());
}

// A pause while shapes are held writes their old places; the next visit
// keeps every shape in play, and the ring can still be solved.
TEST_F(FinalPuzzleTest, APauseWhileHoldingLosesNoShape)
{
    MakeRing(FourObjects());
    Enter(kPuzzleNode);
    Run(2);
    Take(1);
    PanTo(95.0f);
    Puzzle().ResPause();
    Puzzle().ResResume();
    EXPECT_EQ(0u, Variable<uint32_t>("global." + ObjectVariable(1))) << "held: its old place";
    EXPECT_EQ(1u, Variable<uint32_t>("global." + PositionVariable(1)));
    EXPECT_EQ(1u, Variable<uint32_t>("global." + ObjectVariable(0))) << "given: its new place";
    EXPECT_EQ(1u, Variable<uint32_t>("global." + PositionVariable(0)));
    Enter(kNextNode);
    Enter(kPuzzleNode);
    EXPECT_EQ((Layout{{1, 2}, {3, 0}, {4}, {5}}), Columns());
}

// Activated again while shapes are held, the puzzle puts them back by their
// places: no shape stays in the hand out of play.
TEST_F(FinalPuzzleTest, ReactivationWhileHoldingPutsTheHeldShapesBack)
{
    MakeRing(FourObjects());
    Enter(kPuzzleNode);
    Run(2);
    Take(1);
    Puzzle().OnDesactivate();
    Puzzle().OnActivate();
    EXPECT_TRUE(Puzzle().GetHand().GetShapes().empty());
    EXPECT_EQ((Layout{{0, 1, 2}, {3}, {4}, {5}}), Columns());
    EXPECT_EQ(FinalPuzzle::STATE_FREE, State());
}

// A pause keeps the held shapes' motion back until the resume.
TEST_F(FinalPuzzleTest, APauseHoldsTheShapesStill)
{
    MakeRing(FourObjects());
    Enter(kPuzzleNode);
    Run(2);
    ClickDirect(ShapeName(0));
    ASSERT_TRUE(RunUntil([this] { return !GetJournal().Take("lookat look_at_bottom_shape end").empty(); }, 3000));
    Run(2);
    const float depth = Puzzle().GetHand().GetShapes()[0]->GetDepth();
    Puzzle().ResPause();
    Run(10);
    EXPECT_FLOAT_EQ(depth, Puzzle().GetHand().GetShapes()[0]->GetDepth());
    Puzzle().ResResume();
    ASSERT_TRUE(RunToState(FinalPuzzle::STATE_HOLDING));
}

// Without objects the activation does nothing and takes no pitch limits,
// so the deactivation gives none back.
TEST_F(FinalPuzzleTest, AnEmptyRingDoesNothingAndLeavesThePitchLimits)
{
    MakeRing(Ring{});
    Enter(kPuzzleNode);
    Run(2);
    ai::CameraSetMaxPitch(33.0f);
    ai::CameraSetMinPitch(-33.0f);
    Enter(kNextNode);
    EXPECT_FLOAT_EQ(33.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(-33.0f, ai::CameraGetMinPitch());
}

TEST_F(FinalPuzzleTest, AngleDeltaTakesTheShortWayRound)
{
    struct Case {
        float from, to, delta;
    };
    for (const Case& c : {Case{0, 90, 90}, Case{0, 270, -90}, Case{270, 0, 90}, Case{350, 10, 20},
                          Case{10, 350, -20}, Case{0, 180, 180}, Case{90, -95, 175}})
        EXPECT_FLOAT_EQ(c.delta, FinalPuzzle::AngleDelta(c.from, c.to)) << c.from << " to " << c.to;
}

} // namespace
} // namespace ai_bench
