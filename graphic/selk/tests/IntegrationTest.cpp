#include "SolverFixture.h"

#include <selk/ParticleInterfaces.h>
#include <selk/SBackupOldPos.h>
#include <selk/SNewtonNumInt.h>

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
        At<IVelocityV3>(0) = V(1.0f, 0.0f, 0.0f);
        At<IVelocityV3>(1) = V(0.0f, 3.0f, 0.0f);
    }
};

TEST_F(IntegrationTest, AFrameIsTheTrapezoidRuleOnVelocityAndPosition)
{
    // First frame from rest acceleration: moves by dt·u + dt²/4·F and ends
    // with u + dt/2·F.
    Solve(0.5f);
    ExpectNear(At<IPositionV3>(0), V(0.5f, 0.0f, -0.125f));
    ExpectNear(At<IVelocityV3>(0), V(1.0f, 0.0f, -0.5f));
    ExpectNear(At<IAccelerationV3>(0), V(0.0f, 0.0f, -2.0f));
    ExpectNear(At<IPositionV3>(1), V(0.0f, 1.5f, -0.125f));
    // From the second frame on the velocity grows by dt·F.
    Solve(0.5f);
    ExpectNear(At<IVelocityV3>(0), V(1.0f, 0.0f, -1.5f));
    ExpectNear(At<IPositionV3>(0), V(1.0f, 0.0f, -0.625f));
}

TEST_F(IntegrationTest, AFrameOfNoTimeStillTakesTheForceAsAcceleration)
{
    Solve(0.0f);
    ExpectNear(At<IPositionV3>(0), V(0.0f, 0.0f, 0.0f));
    ExpectNear(At<IVelocityV3>(0), V(1.0f, 0.0f, 0.0f));
    ExpectNear(At<IAccelerationV3>(0), V(0.0f, 0.0f, -2.0f));
}

TEST_F(IntegrationTest, OnlyLiveParticlesMove)
{
    At<IVelocityV3>(2) = V(7.0f, 0.0f, 0.0f);
    Solve(1.0f);
    ExpectNear(At<IPositionV3>(2), V(0.0f, 0.0f, 0.0f));
    ExpectNear(At<IAccelerationV3>(2), V(0.0f, 0.0f, 0.0f));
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
    At<IPositionV3>(1) = V(1.0f, 2.0f, 3.0f);
    Solve(0.1f);
    EXPECT_EQ(At<IOldPositionV3>(1), V(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(selk::HasPreviousPosition(At<IOldPositionV3>(0)));

    // A reborn particle is not taken for a crossing from its past life.
    for (auto solver = system->EmittersBegin(); solver != system->EmittersEnd(); ++solver)
        (*solver)->GenerateNewParticles(oxa::List<uint32_t>{1});
    EXPECT_EQ(At<IOldPositionV3>(1), selk::NoPreviousPosition());
    EXPECT_EQ(At<IOldPositionV3>(0), V(0.0f, 0.0f, 0.0f));
}

TEST_F(BackupOldPosTest, AnEmptySystemIsLeftAlone)
{
    At<IOldPositionV3>(0) = V(5.0f, 5.0f, 5.0f);
    Solve(0.1f);
    Generate(0);
    EXPECT_EQ(At<IOldPositionV3>(0), V(5.0f, 5.0f, 5.0f));
}

} // namespace
} // namespace selk_test
