/*
 * Checks the integrator and the solver that backs up old positions, frame by frame, on channels
 * the tests fill by hand. The integration tests give particles a velocity under a constant default
 * force and compare the result with values worked out on paper, or compare runs over different
 * storage layouts. The backup tests follow an old position from its marker at birth, through a
 * solve, to the marker again at rebirth.
 */
#include "SolverFixture.h"

#include <selk/ParticleInterfaces.h>
#include <selk/SBackupOldPos.h>
#include <selk/SNewtonNumInt.h>

#include <vector>

namespace selk_test {
namespace {

using selk::IAccelerationV3;
using selk::IOldPositionV3;
using selk::IPositionV3;
using selk::IVelocityV3;
using V = oxa::Vector3;

class IntegrationTest : public SolverFixture {
protected:
    void SetUp() override
    {
        AddChannels<IPositionV3, IVelocityV3, IAccelerationV3>();
        AddSolver(new selk::SNewtonNumInt());
        system->SetDefaultForce(V(0.0f, 0.0f, -2.0f));
        Start();
        Generate(2);
        // Set after Generate, so that emission cannot overwrite the starting velocities.
        At<IVelocityV3>(0) = V(1.0f, 0.0f, 0.0f);
        At<IVelocityV3>(1) = V(0.0f, 3.0f, 0.0f);
    }
};

TEST_F(IntegrationTest, AFrameIsTheTrapezoidRuleOnVelocityAndPosition)
{
    // First frame from rest acceleration: moves by dt·u + dt²/4·F and ends
    // with u + dt/2·F.
    Solve(0.5f);
    // With dt = 0.5 and F = -2 along z, the position gets 0.0625 * -2 = -0.125 and the velocity
    // 0.25 * -2 = -0.5.
    ExpectNear(At<IPositionV3>(0), V(0.5f, 0.0f, -0.125f));
    ExpectNear(At<IVelocityV3>(0), V(1.0f, 0.0f, -0.5f));
    ExpectNear(At<IAccelerationV3>(0), V(0.0f, 0.0f, -2.0f));
    ExpectNear(At<IPositionV3>(1), V(0.0f, 1.5f, -0.125f));
    // From the second frame on the velocity grows by dt·F.
    Solve(0.5f);
    ExpectNear(At<IVelocityV3>(0), V(1.0f, 0.0f, -1.5f));
    // The position moves by half of dt times the sum of the old and new velocity: -0.125 + 0.25 *
    // (-0.5 - 1.5) = -0.625.
    ExpectNear(At<IPositionV3>(0), V(1.0f, 0.0f, -0.625f));
}

TEST_F(IntegrationTest, AFrameOfNoTimeStillTakesTheForceAsAcceleration)
{
    Solve(0.0f);
    ExpectNear(At<IPositionV3>(0), V(0.0f, 0.0f, 0.0f));
    ExpectNear(At<IVelocityV3>(0), V(1.0f, 0.0f, 0.0f));
    // The stored acceleration is what the next frame averages with, so it has to be taken over
    // even when nothing moves.
    ExpectNear(At<IAccelerationV3>(0), V(0.0f, 0.0f, -2.0f));
}

TEST_F(IntegrationTest, OnlyLiveParticlesMove)
{
    // Two particles are alive, so index 2 is the first unused slot. Were it integrated, it would
    // end at x = 7.
    At<IVelocityV3>(2) = V(7.0f, 0.0f, 0.0f);
    Solve(1.0f);
    ExpectNear(At<IPositionV3>(2), V(0.0f, 0.0f, 0.0f));
    ExpectNear(At<IAccelerationV3>(2), V(0.0f, 0.0f, 0.0f));
}

using IntegrationStorageTest = SolverFixture;

// Packed channels and renderer storage with room between the elements give
// the same values, bit for bit, frame after frame.
TEST_F(IntegrationStorageTest, ServedAndPackedChannelsIntegrateAlike)
{
    // Each run builds a new system with the same start values, so the stride of positions and
    // velocities is the one difference. Stride 0 selects packed channels; the accelerations are
    // packed in each run.
    auto run = [this](uint32_t stride) {
        NewSystem();
        AddChannel<IPositionV3>(stride);
        AddChannel<IVelocityV3>(stride);
        AddChannel<IAccelerationV3>();
        AddSolver(new selk::SNewtonNumInt());
        system->SetDefaultForce(V(0.3f, -0.7f, -2.1f));
        Start();
        Generate(5);
        for (uint32_t i = 0; i < 5; ++i)
            At<IVelocityV3>(i) = V(0.1f * float(i), 1.7f, -0.3f * float(i));
        std::vector<V> seen;
        // Steps of unequal length, so each frame starts from results that a different dt produced.
        for (const float dt : {0.016f, 0.033f, 0.1f}) {
            Solve(dt);
            for (uint32_t i = 0; i < 5; ++i) {
                seen.push_back(At<IPositionV3>(i));
                seen.push_back(At<IVelocityV3>(i));
                seen.push_back(At<IAccelerationV3>(i));
            }
        }
        return seen;
    };
    const std::vector<V> packed = run(0);
    // A stride of 16 leaves 4 bytes after the three floats of an element, while 12 leaves none.
    // The vectors are compared exactly, since both layouts must run the same arithmetic.
    EXPECT_EQ(run(16), packed);
    EXPECT_EQ(run(12), packed);
}

class BackupOldPosTest : public SolverFixture {
protected:
    void SetUp() override
    {
        AddChannels<IPositionV3, IOldPositionV3>();
        AddSolver(new selk::SBackupOldPos());
        Start();
    }
};

TEST_F(BackupOldPosTest, NewAndRebornParticlesHaveNoPreviousPosition)
{
    Generate(3);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(selk::HasPreviousPosition(At<IOldPositionV3>(i)));
    // Moved away from the origin so that the copy made by the solve can be told from a zeroed
    // slot.
    At<IPositionV3>(1) = V(1.0f, 2.0f, 3.0f);
    Solve(0.1f);
    EXPECT_EQ(At<IOldPositionV3>(1), V(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(selk::HasPreviousPosition(At<IOldPositionV3>(0)));

    // A reborn particle is not taken for a crossing from its past life.
    for (auto solver = system->EmittersBegin(); solver != system->EmittersEnd(); ++solver)
        (*solver)->GenerateNewParticles(oxa::List<uint32_t>{1});
    // Only index 1 was reborn and gets the marker back; particle 0 keeps the position saved by the
    // solve.
    EXPECT_EQ(At<IOldPositionV3>(1), selk::NoPreviousPosition());
    EXPECT_EQ(At<IOldPositionV3>(0), V(0.0f, 0.0f, 0.0f));
}

TEST_F(BackupOldPosTest, AnEmptySystemIsLeftAlone)
{
    // No particle has been generated, so slot 0 is unused, and neither a solve nor an empty batch
    // may write to it.
    At<IOldPositionV3>(0) = V(5.0f, 5.0f, 5.0f);
    Solve(0.1f);
    Generate(0);
    EXPECT_EQ(At<IOldPositionV3>(0), V(5.0f, 5.0f, 5.0f));
}

} // namespace
} // namespace selk_test
