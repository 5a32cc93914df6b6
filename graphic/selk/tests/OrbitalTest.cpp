/*
 * The orbital solver gives new particles a speed, radius, axis and force, and later changes force
 * and axis as time passes; these tests set the solver up, run frames and read the particle
 * channels back. OrbitalTest prepares the solver before StartOrbits, because generating the
 * particles already draws from its settings. The first test needs no particles and checks just the
 * list of enabled forces, from which later force changes are chosen.
 */
#include "SolverFixture.h"

#include <selk/ParticleInterfaces.h>
#include <selk/SOrbital.h>

#include <cmath>
#include <set>
#include <vector>

namespace selk_test {
namespace {

using selk::IOrbitalData;
using selk::IOrientationQuat;
using selk::IVelocityV3;
using selk::VariableData;
using V = oxa::Vector3;

std::vector<uint32_t> Enabled(const selk::SOrbital& orbital)
{
    const auto& list = orbital.GetEnabledOrbitalForces();
    return std::vector<uint32_t>(list.begin(), list.end());
}

TEST(OrbitalForcesTest, EnabledForcesStayAscendingAndOneAlwaysRemains)
{
    selk::SOrbital orbital;
    orbital.SetNbrOfOrbitalForces(3);
    orbital.EnableOrbitalForce(1, false);
    EXPECT_FALSE(orbital.IsOrbitalForceEnable(1));
    EXPECT_EQ(Enabled(orbital), (std::vector<uint32_t>{0, 2}));
    orbital.EnableOrbitalForce(1, true);
    // Enabling a force that is already on must not list it twice.
    orbital.EnableOrbitalForce(1, true);
    EXPECT_EQ(Enabled(orbital), (std::vector<uint32_t>{0, 1, 2}));
    // Forces 2 and 0 go, which leaves 1 as the last one; both requests to disable it are then
    // ignored, so the list cannot become empty.
    for (const uint32_t index : {2u, 0u, 1u, 1u})
        orbital.EnableOrbitalForce(index, false);
    EXPECT_EQ(Enabled(orbital), (std::vector<uint32_t>{1}));
    EXPECT_TRUE(orbital.IsOrbitalForceEnable(1));
    // Index 5 lies beyond the three forces set above and is still accepted, in its ascending
    // place.
    orbital.EnableOrbitalForce(5, true);
    EXPECT_EQ(Enabled(orbital), (std::vector<uint32_t>{1, 5}));
}

class OrbitalTest : public SolverFixture {
protected:
    void StartOrbits(uint32_t count = 8)
    {
        // Channels and solver have to be in place before the start, and the particles are
        // generated last so that the solver sees them as new.
        AddChannels<IOrbitalData, IOrientationQuat, IVelocityV3>();
        AddSolver(orbital);
        Start(count);
        Generate(count);
    }

    selk::SOrbital* orbital = new selk::SOrbital(); // owned by the system once started
};

TEST_F(OrbitalTest, NewParticlesDrawTheirOrbitAmongAllForces)
{
    orbital->SetSpeed(VariableData<float>(2.0f, 3.0f));
    orbital->SetRadius(VariableData<float>(5.0f, 5.0f));
    orbital->SetNbrOfOrbitalForces(3);
    // Force 1 is disabled, yet the set expected below contains it: the first draw covers all three
    // forces, and the enabled list matters for later changes.
    orbital->EnableOrbitalForce(1, false);
    orbital->ChangeOrbitalForces(true);
    orbital->SetChangeOfOrbitTime(VariableData<float>(0.5f, 0.5f));
    // With equal odds, the chance that 64 draws miss one of three forces is about 2 in 100
    // billion, so the exact set can be expected.
    StartOrbits(64);
    std::set<int> forces;
    for (uint32_t i = 0; i < 64; ++i) {
        const selk::OrbitalData& orbit = At<IOrbitalData>(i);
        EXPECT_GE(orbit.m_Speed, 2.0f);
        EXPECT_LE(orbit.m_Speed, 3.0f);
        EXPECT_EQ(orbit.m_Radius, 5.0f);
        EXPECT_NEAR(orbit.m_Axis.GetLength(), 1.0f, 1e-5f);
        EXPECT_EQ(orbit.m_OrbitChangeTime, 0.5f);
        forces.insert(orbit.m_ForceID);
    }
    EXPECT_EQ(forces, (std::set<int>{0, 1, 2}));
}

TEST_F(OrbitalTest, ForcesChangeAmongTheEnabledOnesWhenTheirTimeRunsOut)
{
    orbital->SetNbrOfOrbitalForces(4);
    orbital->EnableOrbitalForce(1, false);
    orbital->ChangeOrbitalForces(true);
    orbital->SetChangeOfOrbitTime(VariableData<float>(0.15f, 0.15f));
    orbital->IsRotationAxisFixed(true);
    StartOrbits();
    std::vector<int> previous;
    for (uint32_t i = 0; i < 8; ++i)
        previous.push_back(At<IOrbitalData>(i).m_ForceID);
    Solve(0.1f); // 0.05 left: no change
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(At<IOrbitalData>(i).m_ForceID, previous[i]);
    for (int frame = 0; frame < 10; ++frame) {
        // A step of 0.2 outlasts both the 0.05 left over and a fresh 0.15, so all eight particles
        // change force in each frame. The time restarts at the full 0.15, without carrying the
        // overshoot.
        Solve(0.2f);
        for (uint32_t i = 0; i < 8; ++i) {
            const selk::OrbitalData& orbit = At<IOrbitalData>(i);
            EXPECT_NE(orbit.m_ForceID, previous[i]);
            EXPECT_NE(orbit.m_ForceID, 1);
            EXPECT_EQ(orbit.m_OrbitChangeTime, 0.15f);
            previous[i] = orbit.m_ForceID;
        }
    }
    // With one enabled force every particle takes it.
    orbital->EnableOrbitalForce(0, false);
    orbital->EnableOrbitalForce(2, false);
    // Force 3 is the last one enabled, so the rule that a change picks a different force gives way
    // here.
    Solve(0.2f);
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(At<IOrbitalData>(i).m_ForceID, 3);
}

TEST_F(OrbitalTest, AxesWanderByTheAdjustAngleInNewGoalFramesOnly)
{
    orbital->SetNewGoalInterval(0.1f);
    orbital->SetNewGoalAxisAdjust(0.25f);
    StartOrbits();
    std::vector<V> axes;
    for (uint32_t i = 0; i < 8; ++i)
        axes.push_back(At<IOrbitalData>(i).m_Axis);
    Solve(0.06f);
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(At<IOrbitalData>(i).m_Axis, axes[i]);
    // The two steps add up to 0.12, past the interval of 0.1, which makes this the first frame
    // with a new goal.
    Solve(0.06f);
    for (uint32_t i = 0; i < 8; ++i) {
        const V& axis = At<IOrbitalData>(i).m_Axis;
        EXPECT_NEAR(axis.GetLength(), 1.0f, 1e-5f);
        // Rounding can push the dot product of two unit vectors slightly above 1, where acos
        // returns NaN; hence the cap. The angle is in radians.
        EXPECT_NEAR(std::acos(std::min(1.0f, axis.Dot(axes[i]))), 0.25f, 1e-3f);
    }
}

TEST_F(OrbitalTest, AFixedAxisKeepsEveryOrbitInNewGoalFrames)
{
    orbital->IsRotationAxisFixed(true);
    orbital->SetRotationAxis(V(0.0f, 2.0f, 0.0f));
    orbital->SetSpeed(VariableData<float>(1.0f, 9.0f));
    StartOrbits();
    // A copy, not a reference, because the solver writes to the channel's storage. The axis keeps
    // its length of 2, as it is not normalised.
    const selk::OrbitalData before = At<IOrbitalData>(3);
    EXPECT_EQ(before.m_Axis, V(0.0f, 2.0f, 0.0f));
    Solve(0.5f);
    EXPECT_EQ(At<IOrbitalData>(3).m_Speed, before.m_Speed);
    EXPECT_EQ(At<IOrbitalData>(3).m_Axis, before.m_Axis);
}

TEST_F(OrbitalTest, OrientingTurnsYAlongTheHorizontalMotion)
{
    orbital->Orient(true);
    orbital->IsRotationAxisFixed(true);
    StartOrbits(5);
    // Just x and y count for the turn: (2, 0, 9) gives the same direction as (1, 0, 0), and (0, 0,
    // 3) has no direction at all, so its particle stays unturned.
    const V velocities[] = {V(0.0f, 0.0f, 3.0f), V(2.0f, 0.0f, 9.0f), V(0.0f, 1.0f, 0.0f), V(0.0f, -1.0f, 0.0f),
                            V(-1.0f, 1.0f, 0.0f)};
    for (uint32_t i = 0; i < 5; ++i)
        At<IVelocityV3>(i) = velocities[i];
    Solve(0.01f);
    auto turnedY = [&](uint32_t i) {
        const oxa::Quaternion& q = At<IOrientationQuat>(i);
        // The rotation matrix's second column.
        return V(2.0f * (q.x * q.y - q.z * q.w), 1.0f - 2.0f * (q.x * q.x + q.z * q.z), 2.0f * (q.y * q.z + q.x * q.w));
    };
    EXPECT_EQ(At<IOrientationQuat>(0), oxa::Quaternion::Identity);
    EXPECT_EQ(At<IOrientationQuat>(2), oxa::Quaternion::Identity);
    // Straight down is opposite to Y, where no single shortest turn exists; a half turn about z is
    // expected. In turnedY, z = 1 gives y = 1 - 2 * 1 = -1.
    EXPECT_EQ(At<IOrientationQuat>(3), oxa::Quaternion(0.0f, 0.0f, 1.0f, 0.0f));
    const V expected[] = {V(0.0f, 1.0f, 0.0f), V(1.0f, 0.0f, 0.0f), V(0.0f, 1.0f, 0.0f), V(0.0f, -1.0f, 0.0f),
                          V(-0.70710678f, 0.70710678f, 0.0f)};
    for (uint32_t i = 0; i < 5; ++i) {
        const V y = turnedY(i);
        EXPECT_NEAR(y.x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(y.y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(y.z, expected[i].z, 1e-5f) << i;
    }
}

} // namespace
} // namespace selk_test
