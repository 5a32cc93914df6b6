/*
 * Checks where point and line emitters place particles, how they launch them, which random numbers
 * they draw and how they hold their node. Each test starts its emitter with a fixed seed through
 * StartEmitter, emits new particles with Generate or given indices again with
 * GenerateNewParticles, and reads the channels. A second generator with the same seed foretells
 * the draws, so their number and order are part of what is tested.
 */
#include "SolverFixture.h"

#include <selk/ParticleInterfaces.h>
#include <selk/SNodeEmitter.h>

#include <base/RefPtr.h>

#include <cmath>

namespace selk_test {
namespace {

using selk::IAccelerationV3;
using selk::IPositionV3;
using selk::IVelocityV3;
using V = oxa::Vector3;

// Counts the matrices it is asked for.
class WatchedNode : public selk::DefaultNode {
public:
    void GetGlobalMatrix(oxa::Matrix44& out) const override
    {
        ++reads;
        selk::DefaultNode::GetGlobalMatrix(out);
    }
    // Mutable because the getter that counts is const.
    mutable int reads = 0;
};

class EmitterTest : public SolverFixture {
protected:
    template <class Emitter>
    Emitter* StartEmitter(Emitter* emitter)
    {
        AddChannels<IPositionV3, IVelocityV3, IAccelerationV3>();
        AddSolver(emitter);
        // The probes in the tests repeat this seed, so both have to change together.
        emitter->SeedRandom(31);
        Start(64);
        return emitter;
    }
};

TEST_F(EmitterTest, APointEmitterLaunchesFromItsNodeWithoutVarianceDrawingNothing)
{
    auto* emitter = StartEmitter(new selk::SPointEmitter());
    oxa::RefPtr<WatchedNode> node(new WatchedNode());
    node->SetLocalPosition(V(1.0f, 2.0f, 3.0f));
    emitter->SetNode(node.Get());
    // A leftover value, there to show that emission resets the acceleration.
    At<IAccelerationV3>(1) = V(4.0f, 4.0f, 4.0f);
    // The first number that seed 31 yields, taken from a separate generator so that the emitter's
    // own does not advance.
    const float next = [&] {
        oxa::RandomUniform probe(0);
        probe.Randomize(31);
        return probe.Random();
    }();
    Generate(0);
    EXPECT_EQ(node->reads, 0);
    Generate(3);
    // The matrix is read once for the whole batch of three, and not at all for the empty batch
    // before.
    EXPECT_EQ(node->reads, 1);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(At<IPositionV3>(i), V(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(At<IVelocityV3>(i), V(0.0f, 0.0f, 5.0f));
        EXPECT_EQ(At<IAccelerationV3>(i), V(0.0f, 0.0f, 0.0f));
    }
    // The emitter's generator has not moved.
    emitter->SetVelocityLength(0.0f, 1.0f);
    emitter->SetEmissionCone(V(1.0f, 0.0f, 0.0f), V(0.0f, 0.0f, 0.0f));
    emitter->GenerateNewParticles(oxa::List<uint32_t>{2});
    // Speed 0 with variance 1 gives a launch speed from -1 to 1: a draw of 0.25 would give -0.5.
    // The values agree only if this is the emitter's first draw, so the earlier launches took
    // none.
    EXPECT_NEAR(At<IVelocityV3>(2).x, -1.0f + next * 2.0f, 1e-5f);
}

TEST_F(EmitterTest, VariancesDrawTheSpeedThenEachDirectionComponent)
{
    auto* emitter = StartEmitter(new selk::SPointEmitter());
    emitter->SetVelocityLength(10.0f, 2.0f);
    emitter->SetEmissionCone(V(0.0f, 1.0f, 0.0f), V(0.5f, 0.0f, 0.25f));
    Generate(1);
    oxa::RandomUniform probe(0);
    probe.Randomize(31);
    const float speed = 10.0f + probe.Random(-2.0f, 2.0f);
    // The y component has no variance and takes no draw. The z draw has a statement of its own
    // because C++ does not fix the order in which arguments are evaluated, so two draws in one
    // call could swap.
    V direction(probe.Random(-0.5f, 0.5f), 1.0f, 0.0f);
    direction.z = probe.Random(-0.25f, 0.25f);
    // The direction is normalised after it is varied, so the speed alone sets the length of the
    // velocity.
    ExpectNear(At<IVelocityV3>(0), direction * (speed / direction.GetLength()));

    // A direction of zero length launches nothing; a negative speed
    // launches backwards.
    emitter->SetEmissionCone(V(0.0f, 0.0f, 0.0f), V(0.0f, 0.0f, 0.0f));
    Generate(1);
    EXPECT_EQ(At<IVelocityV3>(1), V(0.0f, 0.0f, 0.0f));
    // The length 2 of this direction has no effect: speed -3 gives (0, 0, -3), not (0, 0, -6).
    emitter->SetEmissionCone(V(0.0f, 0.0f, 2.0f), V(0.0f, 0.0f, 0.0f));
    emitter->SetVelocityLength(-3.0f, 0.0f);
    Generate(1);
    EXPECT_EQ(At<IVelocityV3>(2), V(0.0f, 0.0f, -3.0f));
}

TEST_F(EmitterTest, ALineEmitterSpreadsItsParticlesAlongItsSegment)
{
    auto* emitter = StartEmitter(new selk::SLineEmitter());
    emitter->SetLocalLinePositions(V(0.0f, 0.0f, 0.0f), V(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(emitter->GetLineLength(), 2.0f);
    oxa::Matrix44 local;
    emitter->GetLocalMatrix(local);
    // These elements form the second column, the local y axis, which points along the segment.
    EXPECT_EQ(V(local.m[1], local.m[5], local.m[9]), V(0.0f, 1.0f, 0.0f));
    Generate(40);
    float lowest = 2.0f, highest = 0.0f;
    for (uint32_t i = 0; i < 40; ++i) {
        const V p = At<IPositionV3>(i);
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.z, 0.0f);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 2.0f);
    // The seed is fixed, so the 40 draws repeat on each run and this check does not depend on
    // luck.
    EXPECT_GT(highest - lowest, 1.5f);

    // A slanted segment: its points lie on it.
    emitter->SetLocalLinePositions(V(1.0f, 1.0f, 1.0f), V(4.0f, 5.0f, 1.0f));
    EXPECT_FLOAT_EQ(emitter->GetLineLength(), 5.0f);
    emitter->GenerateNewParticles(oxa::List<uint32_t>{3, 4});
    for (const uint32_t i : {3u, 4u}) {
        const V along = At<IPositionV3>(i) - V(1.0f, 1.0f, 1.0f);
        // The segment runs by (3, 4, 0), so 4x - 3y is zero along it: halfway, at (1.5, 2, 0), it
        // is 6 - 6.
        EXPECT_NEAR(along.x * 4.0f - along.y * 3.0f, 0.0f, 1e-4f);
        EXPECT_LE(along.GetLength(), 5.0f + 1e-4f);
    }
}

TEST_F(EmitterTest, ALineOfNoLengthEmitsAtItsStart)
{
    auto* emitter = StartEmitter(new selk::SLineEmitter());
    emitter->SetLocalLinePositions(V(2.0f, 3.0f, 4.0f), V(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(emitter->GetLineLength(), 0.0f);
    oxa::Matrix44 local;
    emitter->GetLocalMatrix(local);
    // A segment without length gives no direction to turn to, so the matrix only moves to the
    // start point, held in elements 3, 7 and 11.
    oxa::Matrix44 expected = oxa::Matrix44::Identity;
    expected.m[3] = 2.0f;
    expected.m[7] = 3.0f;
    expected.m[11] = 4.0f;
    EXPECT_EQ(local, expected);
    Generate(3);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(At<IPositionV3>(i), V(2.0f, 3.0f, 4.0f));
}

TEST_F(EmitterTest, EmittersHoldTheirNodesByReference)
{
    auto* emitter = StartEmitter(new selk::SPointEmitter());
    oxa::RefPtr<selk::Node> node(new selk::DefaultNode());
    emitter->SetNode(node.Get());
    // One reference is the test's and one the emitter's. Setting the same node again must leave it
    // at two.
    EXPECT_EQ(node->GetRefCount(), 2);
    emitter->SetNode(node.Get());
    EXPECT_EQ(node->GetRefCount(), 2);
    {
        // A copy shares the node.
        const selk::SPointEmitter copy(*emitter);
        EXPECT_EQ(node->GetRefCount(), 3);
    }
    EXPECT_EQ(node->GetRefCount(), 2);
    // Without a node the emitter emits in the identity frame.
    emitter->SetNode(nullptr);
    // The test's own reference keeps the node alive, so its count can still be read.
    EXPECT_EQ(node->GetRefCount(), 1);
    EXPECT_EQ(emitter->GetNode(), nullptr);
    Generate(1);
    EXPECT_EQ(At<IPositionV3>(0), V(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(emitter->GetClassID(), 0x4570066Eu);
}

} // namespace
} // namespace selk_test
