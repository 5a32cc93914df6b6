/*
 * Pins down what the solver base does when nothing is overridden, how it treats a node passed to
 * it, and the range and repeatability rules of the shared random generator. The randomizer tests
 * reseed before each run, so their loops see the same values every time.
 */
#include <selk/Node.h>
#include <selk/Randomizer.h>
#include <selk/Solver.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <set>

namespace selk_test {
namespace {

// Overrides only the two identity queries, so every other call in these tests reaches the base.
class PlainSolver : public selk::Solver {
public:
    uint32_t GetClassID() const override { return 0x7000; }
    selk::SolverType GetSolverType() const override { return selk::SolverTypeSolver; }
};

// Counts its own destruction.
class CountedNode : public selk::DefaultNode {
public:
    explicit CountedNode(int& destroyed) : m_Destroyed(destroyed) {}
    ~CountedNode() override { ++m_Destroyed; }

private:
    // A reference, so the counter must outlive the node, whose destructor writes to it.
    int& m_Destroyed;
};

TEST(SolverTest, TheBaseDoesNothingAndKeepsNoNode)
{
    PlainSolver solver;
    float dt = 0.25f;
    solver.Solve(dt);
    EXPECT_EQ(dt, 0.25f);
    solver.GenerateNewParticles(3u);
    solver.GenerateNewParticles(oxa::List<uint32_t>{1, 2});
    EXPECT_EQ(solver.GetNode(), nullptr);

}

TEST(SolverTest, SetNodeDestroysANodeNobodyHolds)
{
    int destroyed = 0;
    PlainSolver solver;
    // The new node has no other holder and is gone when SetNode returns, so a caller that still
    // needs it must hold a RefPtr first.
    solver.SetNode(new CountedNode(destroyed));
    EXPECT_EQ(destroyed, 1);

    oxa::RefPtr<selk::Node> held(new CountedNode(destroyed));
    solver.SetNode(held.Get());
    EXPECT_EQ(destroyed, 1);
    // The count is back at the caller's single reference: the base keeps none of its own.
    EXPECT_EQ(held->GetRefCount(), 1);
    solver.SetNode(nullptr);
}

class RandomizerTest : public ::testing::Test {
protected:
    void SetUp() override { selk::Randomizer::Seed(1234); }
};

TEST_F(RandomizerTest, TheIntegerFormExcludesItsUpperBound)
{
    std::set<uint32_t> seen;
    for (int i = 0; i < 2000; ++i)
        seen.insert(selk::Randomizer::Random(3u, 7u));
    EXPECT_EQ(seen, (std::set<uint32_t>{3, 4, 5, 6}));
    // With equal or reversed bounds there is no value to pick, and the first argument is returned.
    EXPECT_EQ(selk::Randomizer::Random(7u, 7u), 7u);
    EXPECT_EQ(selk::Randomizer::Random(9u, 2u), 9u);
    // Bounds too large for a float's precision stay in range.
    for (int i = 0; i < 200; ++i) {
        // Near the top of 32 bits, floats lie 256 apart, so the upper bound would round to 2^32
        // and the result could leave the range.
        const uint32_t value = selk::Randomizer::Random(0xFFFFFF00u, 0xFFFFFFFFu);
        EXPECT_GE(value, 0xFFFFFF00u);
        EXPECT_LT(value, 0xFFFFFFFFu);
    }
}

TEST_F(RandomizerTest, RangesDrawBetweenTheirBoundsInEitherOrder)
{
    const selk::VariableData<float> fixed(2.5f, 2.5f);
    const selk::VariableData<float> reversed(5.0f, 2.0f);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(fixed.Random(), 2.5f);
        const float value = reversed.Random();
        EXPECT_GE(value, 2.0f);
        EXPECT_LE(value, 5.0f);
    }
}

TEST_F(RandomizerTest, ASeedFixesTheSequence)
{
    const float first = selk::Randomizer::Random(0.0f, 1.0f);
    const float second = selk::Randomizer::Random(0.0f, 1.0f);
    // Repeats the seed from SetUp, which rewinds the sequence to its first value.
    selk::Randomizer::Seed(1234);
    EXPECT_EQ(selk::Randomizer::Random(0.0f, 1.0f), first);
    EXPECT_EQ(selk::Randomizer::Random(0.0f, 1.0f), second);
}

} // namespace
} // namespace selk_test
