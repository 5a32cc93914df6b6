/*
 * Checks the bounce plane and death plane solvers by writing old and current positions straight
 * into the channels, solving one frame, then reading back the channels, the signal's calls or the
 * death list. Both solvers judge the step from IOldPositionV3 to IPositionV3, so both have to be
 * set before a solve. The bounce tests repeat this on a single particle. The death tests start
 * from three particles placed in SetUp, apart from the last, which builds its own system and runs
 * a whole update.
 */
#include "SolverFixture.h"

#include <selk/ParticleInterfaces.h>
#include <selk/SBackupOldPos.h>
#include <selk/SBouncePlane.h>
#include <selk/SDeathPlane.h>

#include <vector>

namespace selk_test {
namespace {

using selk::IOldPositionV3;
using selk::IPositionV3;
using selk::IVelocityV3;
using V = oxa::Vector3;
using Indices = std::vector<uint32_t>;

class BouncePlaneTest : public SolverFixture {
protected:
    void SetUp() override
    {
        AddChannels<IPositionV3, IOldPositionV3, IVelocityV3>();
        bounce = AddSolver(new selk::SBouncePlane());
        // No plane is set, so the tests rely on the solver's default, which acts as z = 0 in them.
        // With the factor 0.5 a velocity of (0, 0, -2) leaves as (0, 0, 1).
        bounce->SetSpeedLossFactor(0.5f);
        Start();
        Generate(1);
    }
    // Particle 0 moved from `from` to `to` at `velocity` this frame.
    void Move(const V& from, const V& to, const V& velocity)
    {
        // A solve may change position and velocity, so all three channels are rewritten and
        // nothing carries over from the move before.
        At<IOldPositionV3>(0) = from;
        At<IPositionV3>(0) = to;
        At<IVelocityV3>(0) = velocity;
        Solve(0.1f);
    }

    selk::SBouncePlane* bounce = nullptr;
};

TEST_F(BouncePlaneTest, ACrossingParticleGoesBackAndLeavesMirroredAndSlower)
{
    Move(V(0.0f, 0.0f, 1.0f), V(0.0f, 0.0f, -1.0f), V(0.0f, 0.0f, -2.0f));
    EXPECT_EQ(At<IPositionV3>(0), V(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(At<IVelocityV3>(0), V(0.0f, 0.0f, 1.0f));

    // Only z, the component along the normal, changes sign, while x and z are both halved: (3, 0,
    // -4) becomes (1.5, 0, 2). The whole step is undone, including its move along x.
    Move(V(0.0f, 0.0f, 1.0f), V(1.0f, 0.0f, -1.0f), V(3.0f, 0.0f, -4.0f));
    EXPECT_EQ(At<IPositionV3>(0), V(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(At<IVelocityV3>(0).x, 1.5f, 1e-5f);
    EXPECT_NEAR(At<IVelocityV3>(0).z, 2.0f, 1e-5f);
}

TEST_F(BouncePlaneTest, TouchingThePlaneIsACrossingEitherWay)
{
    Move(V(0.0f, 0.0f, 1.0f), V(0.0f, 0.0f, 0.0f), V(0.0f, 0.0f, -2.0f));
    EXPECT_EQ(At<IPositionV3>(0), V(0.0f, 0.0f, 1.0f));
    // Leaving the plane counts as well: the particle is held at z = 0 and its velocity of 2 turns
    // into -1.
    Move(V(0.0f, 0.0f, 0.0f), V(0.0f, 0.0f, 1.0f), V(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(At<IPositionV3>(0), V(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(At<IVelocityV3>(0), V(0.0f, 0.0f, -1.0f));
    // Staying on one side is no crossing.
    Move(V(0.0f, 0.0f, 2.0f), V(0.0f, 0.0f, 1.0f), V(0.0f, 0.0f, -2.0f));
    EXPECT_EQ(At<IPositionV3>(0), V(0.0f, 0.0f, 1.0f));
}

TEST_F(BouncePlaneTest, NoPreviousPositionAndRestAreHandled)
{
    // Without an old position there is no step to test, so the particle keeps its place and
    // velocity although it lies below the plane.
    Move(selk::NoPreviousPosition(), V(0.0f, 0.0f, -1.0f), V(0.0f, 0.0f, -2.0f));
    EXPECT_EQ(At<IPositionV3>(0), V(0.0f, 0.0f, -1.0f));
    EXPECT_EQ(At<IVelocityV3>(0), V(0.0f, 0.0f, -2.0f));
    // A particle at rest goes back and stays at rest.
    Move(V(0.0f, 0.0f, 1.0f), V(0.0f, 0.0f, -1.0f), V(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(At<IPositionV3>(0), V(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(At<IVelocityV3>(0), V(0.0f, 0.0f, 0.0f));
}

class DeathPlaneTest : public SolverFixture {
protected:
    struct Recorder : selk::SDeathPlane::CrossingSignal::SlotType {
        std::vector<std::pair<uint32_t, V>> calls;
        // The arguments are stored by value, so the tests can check them after the solve, in the
        // order of the calls.
        void Call(uint32_t index, const V& old) override { calls.emplace_back(index, old); }
    };

    void SetUp() override
    {
        AddChannels<IPositionV3, IOldPositionV3>();
        plane = AddSolver(new selk::SDeathPlane());
        // z = 0 and x = 0.
        plane->SetPlanes(oxa::Vector<oxa::Plane>{oxa::Plane(0.0f, 0.0f, 1.0f, 0.0f), oxa::Plane(1.0f, 0.0f, 0.0f, 0.0f)});
        plane->GetSignalCrossing().Connect(recorder);
        Start();
        // The particles are placed after they are generated, so nothing written during emission
        // can replace the test positions.
        Generate(3);
        // 0 crosses both planes, 1 neither, 2 the second only.
        Place(0, V(1.0f, 0.0f, 1.0f), V(-1.0f, 0.0f, -1.0f));
        Place(1, V(1.0f, 0.0f, 1.0f), V(2.0f, 0.0f, 2.0f));
        Place(2, V(1.0f, 0.0f, 1.0f), V(-1.0f, 0.0f, 1.0f));
    }
    void Place(uint32_t i, const V& from, const V& to)
    {
        At<IOldPositionV3>(i) = from;
        At<IPositionV3>(i) = to;
    }

    selk::SDeathPlane* plane = nullptr;
    Recorder recorder;
};

TEST_F(DeathPlaneTest, EachCrossingParticleIsReportedOnceAndKilled)
{
    Solve(0.1f);
    // Particle 0 crosses two planes but makes one call; particle 2 makes the other.
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].first, 0u);
    EXPECT_EQ(recorder.calls[0].second, V(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(recorder.calls[1].first, 2u);
    EXPECT_EQ(Deaths(), (Indices{0, 2}));
    // The old positions are kept current.
    EXPECT_EQ(At<IOldPositionV3>(1), V(2.0f, 0.0f, 2.0f));
}

TEST_F(DeathPlaneTest, KillingIsOptionalAndNewParticlesAreNotTested)
{
    plane->KillParticles(false);
    At<IOldPositionV3>(0) = selk::NoPreviousPosition();
    Solve(0.1f);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].first, 2u);
    EXPECT_TRUE(Deaths().empty());
    // The untested particle still gets its current position as the old one, so the next frame has
    // a step to test.
    EXPECT_EQ(At<IOldPositionV3>(0), V(-1.0f, 0.0f, -1.0f));
}

// A particle another solver killed earlier in the frame is listed once and
// removed once.
TEST_F(DeathPlaneTest, ADeathListedEarlierInTheFrameIsNotListedTwice)
{
    NewSystem();
    AddChannels<IPositionV3, IOldPositionV3>();
    // Added ahead of the death plane, so that 2 is already listed when the plane finds 0 and 2.
    system->AddLogSolver("killer", selk::SolverTypeSolver)->kills = {2};
    AddSolver(new selk::SDeathPlane())->SetPlanes(oxa::Vector<oxa::Plane>{oxa::Plane(0.0f, 0.0f, 1.0f, 0.0f)});
    Start();
    Generate(3);
    for (uint32_t i = 0; i < 3; ++i)
        Place(i, V(0.0f, 0.0f, 1.0f), V(0.0f, 0.0f, i == 1 ? 1.0f : -1.0f));
    // Update also removes the dead, which Solve leaves listed. Particles 0 and 2 go and one of
    // three remains.
    system->Update(0.1f);
    EXPECT_EQ(system->GetCurPartCount(), 1u);
}

} // namespace
} // namespace selk_test
