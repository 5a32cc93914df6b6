#include "SolverFixture.h"

#include <selk_forcelib/FAttractorV3.h>
#include <selk_forcelib/FFriction.h>
#include <selk_forcelib/FGravityV3.h>
#include <selk_forcelib/FOrbital.h>
#include <selk_forcelib/FRayRepulsor.h>
#include <selk_forcelib/FWind.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace selk_test {
namespace {

// One frame of a system without solvers: its accumulator holds the default
// force (zero) plus what the appliers added for particles placed as given.
class ForceFieldTest : public SolverFixture {
protected:
    template <class... Channels>
    void Run(selk::Force& force, const std::vector<oxa::Vector3>& positions,
             const std::vector<oxa::Vector3>& velocities = {})
    {
        AddChannels<selk::IPositionV3, selk::IVelocityV3, Channels...>();
        force.ApplyToParticleSystem(system.get());
        Start();
        Generate(static_cast<uint32_t>(positions.size()));
        for (size_t i = 0; i < positions.size(); ++i) {
            At<selk::IPositionV3>(static_cast<uint32_t>(i)) = positions[i];
            if (i < velocities.size())
                At<selk::IVelocityV3>(static_cast<uint32_t>(i)) = velocities[i];
        }
        Solve(0.1f);
    }
    oxa::Vector3 Force(uint32_t i) { return At<selk::IAccumulatorV3>(i); }
};

const oxa::Vector3 kZero(0.0f, 0.0f, 0.0f);

TEST_F(ForceFieldTest, GravityAddsItsVectorEverywhere)
{
    selk_forcelib::FGravityV3 gravity;
    gravity.Initialize();
    gravity.SetGravity(oxa::Vector3(0.0f, -9.8f, 0.0f));
    Run(gravity, {oxa::Vector3(5.0f, 1.0f, 0.0f), oxa::Vector3(-3.0f, 0.0f, 8.0f)});
    // Every element of the accumulator, the live ones and the rest.
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(Force(i), oxa::Vector3(0.0f, -9.8f, 0.0f)) << i;
}

TEST_F(ForceFieldTest, FrictionOpposesTheVelocity)
{
    selk_forcelib::FFriction friction;
    friction.Initialize();
    friction.SetFriction(0.5f);
    // Velocities in the channel's own packed array, then in renderer storage
    // with room between the elements.
    for (const uint32_t stride : {0u, 16u}) {
        SCOPED_TRACE(stride);
        NewSystem();
        if (stride)
            renderer->Serve(selk::IVelocityV3::ClassInterfaceID, stride);
        Run(friction, {kZero, kZero, kZero},
            {oxa::Vector3(2.0f, 0.0f, 0.0f), oxa::Vector3(0.0f, -4.0f, 1.0f), oxa::Vector3(0.3f, 0.7f, -1.9f)});
        EXPECT_EQ(Force(0), oxa::Vector3(-1.0f, 0.0f, 0.0f));
        EXPECT_EQ(Force(1), oxa::Vector3(0.0f, 2.0f, -0.5f));
        EXPECT_EQ(Force(2), oxa::Vector3(-0.5f * 0.3f, -0.5f * 0.7f, 0.5f * 1.9f));
    }
}

TEST_F(ForceFieldTest, AttractorFallsOffWithDistanceAndIsCappedAtTheMinimum)
{
    selk_forcelib::FAttractorV3 attractor;
    attractor.Initialize();
    attractor.SetForce(2.0f);
    attractor.SetMinimalDistance(0.5f);
    attractor.SetLocalPosition(oxa::Vector3(1.0f, 0.0f, 0.0f));
    Run(attractor, {oxa::Vector3(5.0f, 0.0f, 0.0f), oxa::Vector3(1.25f, 0.0f, 0.0f), oxa::Vector3(1.0f, 0.0f, 0.0f)});
    ExpectNear(Force(0), oxa::Vector3(-0.5f, 0.0f, 0.0f));
    ExpectNear(Force(1), oxa::Vector3(-4.0f, 0.0f, 0.0f));
    EXPECT_EQ(Force(2), kZero); // at the attractor: no direction
}

TEST_F(ForceFieldTest, NegativeAttractionRepels)
{
    selk_forcelib::FAttractorV3 repulsor;
    repulsor.Initialize();
    repulsor.SetForce(-1.0f);
    Run(repulsor, {oxa::Vector3(0.0f, 2.0f, 0.0f)});
    ExpectNear(Force(0), oxa::Vector3(0.0f, 0.5f, 0.0f));
}

TEST_F(ForceFieldTest, WindFadesToNothingAtItsRadius)
{
    selk_forcelib::FWind wind;
    wind.Initialize();
    wind.SetMaxForce(3.0f);
    wind.SetRadius(2.0f);
    Run(wind, {kZero, oxa::Vector3(1.0f, 0.0f, 0.0f), oxa::Vector3(2.0f, 0.0f, 0.0f), oxa::Vector3(0.0f, 0.0f, 5.0f)});
    ExpectNear(Force(0), oxa::Vector3(0.0f, 3.0f, 0.0f));
    ExpectNear(Force(1), oxa::Vector3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(Force(2), kZero);
    EXPECT_EQ(Force(3), kZero);
}

TEST_F(ForceFieldTest, WindBlowsAlongItsNodesYAxis)
{
    selk_forcelib::FWind wind;
    wind.Initialize();
    wind.SetMaxForce(2.0f);
    wind.SetRadius(10.0f);
    // Y axis turned onto +x, the node moved to (0, 0, 4).
    oxa::Matrix44 frame = oxa::Matrix44::Identity;
    frame.m[0] = 0.0f;
    frame.m[1] = 1.0f;
    frame.m[4] = -1.0f;
    frame.m[5] = 0.0f;
    frame.m[11] = 4.0f;
    wind.SetLocalMatrix(frame);
    Run(wind, {oxa::Vector3(0.0f, 0.0f, 4.0f)});
    ExpectNear(Force(0), oxa::Vector3(2.0f, 0.0f, 0.0f));
}

TEST_F(ForceFieldTest, WindOfRadiusZeroTouchesNothing)
{
    selk_forcelib::FWind wind;
    wind.Initialize();
    wind.SetMaxForce(3.0f);
    wind.SetRadius(0.0f);
    Run(wind, {kZero});
    EXPECT_EQ(Force(0), kZero);
}

TEST_F(ForceFieldTest, RayRepulsorPushesAwayFromItsSegment)
{
    selk_forcelib::FRayRepulsor ray;
    ray.Initialize();
    ray.SetMaxDistance(10.0f);
    ray.SetRadius(2.0f);
    ray.SetStrength(1.0f);
    Run(ray, {oxa::Vector3(1.0f, 5.0f, 0.0f), oxa::Vector3(3.0f, 5.0f, 0.0f), oxa::Vector3(1.0f, -1.0f, 0.0f),
              oxa::Vector3(1.0f, 10.0f, 0.0f), oxa::Vector3(0.0f, 5.0f, 0.0f), oxa::Vector3(0.0f, 5.0f, 4.5f)});
    ExpectNear(Force(0), oxa::Vector3(0.5f, 0.0f, 0.0f));
    // Within the squared radius, fading by the square root of the distance.
    ExpectNear(Force(1), oxa::Vector3(1.0f - std::sqrt(3.0f) / 2.0f, 0.0f, 0.0f));
    EXPECT_EQ(Force(2), kZero); // behind the node
    EXPECT_EQ(Force(3), kZero); // at the segment's end
    EXPECT_EQ(Force(4), kZero); // on the axis: no direction
    EXPECT_EQ(Force(5), kZero); // beyond the squared radius
}

class OrbitalFieldTest : public ForceFieldTest {
protected:
    OrbitalFieldTest() { orbital.Initialize(); }
    void RunOrbit(const std::vector<oxa::Vector3>& positions, const std::vector<oxa::Vector3>& velocities,
                  uint8_t forceID = 0)
    {
        AddChannel<selk::IOrbitalData>();
        // The orbit data starts at radius 1, speed 1; the axis is set here.
        Run(orbital, positions, velocities);
        for (uint32_t i = 0; i < positions.size(); ++i) {
            At<selk::IOrbitalData>(i).m_Axis = oxa::Vector3(0.0f, 0.0f, 1.0f);
            At<selk::IOrbitalData>(i).m_ForceID = forceID;
        }
        Solve(0.1f);
    }
    selk_forcelib::FOrbital orbital;
};

TEST_F(OrbitalFieldTest, OutsideTheBandItSteersTowardsTheCentre)
{
    // Distance 3 > radius 1 + band 1: approach at speed 1, sideways motion damped.
    RunOrbit({oxa::Vector3(3.0f, 0.0f, 0.0f)}, {oxa::Vector3(0.0f, 2.0f, 0.0f)});
    ExpectNear(Force(0), 0.1f * (oxa::Vector3(-1.0f, 0.0f, 0.0f) - oxa::Vector3(0.0f, 2.0f, 0.0f)));
}

TEST_F(OrbitalFieldTest, InsideTheBandItKeepsTheOrbit)
{
    // Distance 2: travel along axis × outward = +y at speed 1, with the
    // centripetal pull s² / ρ towards the centre.
    RunOrbit({oxa::Vector3(2.0f, 0.0f, 0.0f)}, {oxa::Vector3(0.5f, 0.0f, 0.25f)});
    const oxa::Vector3 steer(-0.5f, 1.0f, -0.25f);
    ExpectNear(Force(0), 0.1f * steer - oxa::Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(OrbitalFieldTest, ParticlesOfOtherForcesAndAtTheCentre)
{
    orbital.SetID(1);
    RunOrbit({oxa::Vector3(2.0f, 0.0f, 0.0f), kZero}, {oxa::Vector3(1.0f, 0.0f, 0.0f), kZero}, 1);
    EXPECT_NE(Force(0), kZero);
    EXPECT_EQ(Force(1), oxa::Vector3(0.0f, 0.0f, 0.0001f));
    orbital.SetID(2);
    Solve(0.1f);
    EXPECT_EQ(Force(0), kZero);
    EXPECT_EQ(Force(1), kZero);
}

// Inside the band, outside it and at the centre, a particle following an
// orbit of radius 0 gains nothing.
TEST_F(OrbitalFieldTest, AnOrbitOfRadiusZeroAddsNothing)
{
    RunOrbit({oxa::Vector3(0.5f, 0.0f, 0.0f), oxa::Vector3(3.0f, 0.0f, 0.0f), kZero},
             {kZero, oxa::Vector3(0.0f, 2.0f, 0.0f), kZero});
    for (uint32_t i = 0; i < 3; ++i)
        At<selk::IOrbitalData>(i).m_Radius = 0.0f;
    Solve(0.1f);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Force(i), kZero) << i;
}

TEST_F(ForceFieldTest, NothingIsAppliedWithoutTheChannelsOrTheNode)
{
    selk_forcelib::FFriction friction;
    friction.Initialize();
    friction.SetFriction(1.0f);
    friction.ApplyToParticleSystem(system.get());
    Start(); // no velocity channel
    Generate(1);
    Solve(0.1f);
    EXPECT_EQ(Force(0), kZero);

    NewSystem();
    selk_forcelib::FWind wind;
    wind.Initialize();
    wind.SetMaxForce(1.0f);
    wind.SetNode(nullptr);
    Run(wind, {kZero});
    EXPECT_EQ(Force(0), kZero);
}

TEST_F(ForceFieldTest, AppliersInitialiseAtOnceOnlyOnAnInitialisedSystem)
{
    selk_forcelib::FGravityV3 gravity;
    gravity.Initialize();
    gravity.SetGravity(oxa::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(gravity.ApplyToParticleSystem(system.get()));
    EXPECT_FALSE(gravity.ApplyToParticleSystem(system.get()));
    EXPECT_EQ(gravity.GetAppliers().size(), 1u);
    Start();
    Generate(1);

    // Bound after initialisation, the applier finds its channel at once.
    selk_forcelib::FGravityV3 late;
    late.Initialize();
    late.SetGravity(oxa::Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(late.ApplyToParticleSystem(system.get()));
    Solve(0.1f);
    EXPECT_EQ(Force(0), oxa::Vector3(1.0f, 1.0f, 0.0f));
}

} // namespace
} // namespace selk_test
