/*
 * Checks where emitter shapes place particles, how they launch them and how many random draws they
 * take. Each test starts a system with position, velocity and acceleration channels, generates
 * particles, then compares the stored values with bounds or with a replay of the same seed. The
 * replays depend on draw order: the velocities of a whole generation come first, then its
 * positions. Changing the number or order of draws in a shape therefore breaks tests even if its
 * particles still look right.
 */
#include "SolverFixture.h"

#include <selk/EShape.h>
#include <selk/ParticleInterfaces.h>

#include <base/MathUtil.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace selk_test {
namespace {

using selk::IAccelerationV3;
using selk::IPositionV3;
using selk::IVelocityV3;
using selk::VariableData;
using V = oxa::Vector3;

// Particles per generation. StartShape reserves twice as many, so a second full generation can sit
// behind the first and be compared with it by index.
constexpr uint32_t kCount = 200;

class ShapeTest : public SolverFixture {
protected:
    // The channels and the solver are added before Start because Start initializes the system with
    // them. The shape comes back so that a test can go on configuring it while the system runs.
    template <class Shape>
    Shape* StartShape(Shape* shape)
    {
        AddChannels<IPositionV3, IVelocityV3, IAccelerationV3>();
        AddSolver(shape);
        Start(2 * kCount);
        return shape;
    }
    // Returns copies, so the values stay as they were even if the channel is written again.
    std::vector<V> Positions(uint32_t first, uint32_t count)
    {
        std::vector<V> out;
        for (uint32_t i = first; i < first + count; ++i)
            out.push_back(At<IPositionV3>(i));
        return out;
    }
    std::vector<V> Velocities(uint32_t first, uint32_t count)
    {
        std::vector<V> out;
        for (uint32_t i = first; i < first + count; ++i)
            out.push_back(At<IVelocityV3>(i));
        return out;
    }
};

// Pairs a factory for a sized shape with a test of its volume. A factory, not a ready object, lets
// each run hand a new shape to a new system.
struct ShapeCase {
    const char* name;
    std::function<selk::EShape*()> make;
    // Whether an identity-frame position lies in or on the shape.
    std::function<bool(const V&)> inside;
};

// Distance from the y axis, the axis of the circles and cylinders. The height is ignored, so
// callers check y themselves.
float Radial(const V& p)
{
    return std::sqrt(p.x * p.x + p.z * p.z);
}

const std::vector<ShapeCase>& Shapes()
{
    // Slack for positions that go through sines and cosines. The point, rectangle and box are
    // compared without it.
    constexpr float e = 1e-4f;
    static const std::vector<ShapeCase> cases = {
        {"point", [] { return new selk::EPoint(); }, [](const V& p) { return p == V(0.0f, 0.0f, 0.0f); }},
        {"rectangle",
         [] {
             // Sizes are half extents here: a width of 2 allows x from -2 to 2, and a height of 1
             // allows z from -1 to 1.
             auto* s = new selk::ERectangle();
             s->SetWidth(2.0f);
             s->SetHeight(1.0f);
             return s;
         },
         [](const V& p) { return p.x >= -2.0f && p.x <= 2.0f && p.y == 0.0f && p.z >= -1.0f && p.z <= 1.0f; }},
        {"circle",
         [] {
             auto* s = new selk::ECircle();
             s->SetRadius(2.0f);
             return s;
         },
         [](const V& p) { return Radial(p) <= 2.0f + e && p.y == 0.0f; }},
        {"circle edge",
         [] {
             auto* s = new selk::ECircleEdge();
             s->SetRadius(2.0f);
             return s;
         },
         [](const V& p) { return std::fabs(Radial(p) - 2.0f) < e && p.y == 0.0f; }},
        {"cylinder",
         [] {
             // The cylinder hangs below its origin: a height of 3 is its full length, from y = 0
             // down to -3.
             auto* s = new selk::ECylinder();
             s->SetRadius(2.0f);
             s->SetHeight(3.0f);
             return s;
         },
         [](const V& p) { return Radial(p) <= 2.0f + e && p.y <= 0.0f && p.y > -3.0f - e; }},
        {"cylinder edge",
         [] {
             auto* s = new selk::ECylinderEdge();
             s->SetRadius(2.0f);
             s->SetHeight(3.0f);
             return s;
         },
         [](const V& p) { return std::fabs(Radial(p) - 2.0f) < e && p.y <= 0.0f && p.y > -3.0f - e; }},
        {"sphere",
         [] {
             auto* s = new selk::ESphere();
             s->SetRadius(2.0f);
             return s;
         },
         [](const V& p) { return p.GetLength() <= 2.0f + e; }},
        {"half sphere",
         [] {
             auto* s = new selk::EHalfSphere();
             s->SetRadius(2.0f);
             return s;
         },
         [](const V& p) { return p.GetLength() <= 2.0f + e && p.z >= 0.0f; }},
        {"box",
         [] {
             // Height runs along z and depth along y, each a half extent, so y may range from -3
             // to 3.
             auto* s = new selk::EBox();
             s->SetWidth(1.0f);
             s->SetHeight(2.0f);
             s->SetDepth(3.0f);
             return s;
         },
         [](const V& p) { return std::fabs(p.x) <= 1.0f && std::fabs(p.z) <= 2.0f && std::fabs(p.y) <= 3.0f; }},
    };
    return cases;
}

TEST_F(ShapeTest, EveryShapePlacesItsParticlesInItsVolumeAndFollowsItsMatrix)
{
    for (const ShapeCase& c : Shapes()) {
        SCOPED_TRACE(c.name);
        // Every shape gets its own system, so indices start at 0 again and no earlier shape emits
        // into these channels.
        NewSystem();
        selk::EShape* shape = StartShape(c.make());
        shape->SetSpeed(VariableData<float>(1.0f, 2.0f));
        shape->SetVelocityType(selk::EShape::VelocityCone);
        shape->SetVelocityAngle(0, 0.5f);
        shape->SetVelocityAngle(1, 0.25f);
        selk::Randomizer::Seed(77);
        Generate(kCount);
        int outside = 0;
        for (const V& p : Positions(0, kCount))
            outside += c.inside(p) ? 0 : 1;
        EXPECT_EQ(outside, 0);

        // The same draws through a frame scaled by 2 and moved.
        const oxa::Matrix44 frame(2.0f, 0.0f, 0.0f, 5.0f, 0.0f, 2.0f, 0.0f, -1.0f, 0.0f, 0.0f, 2.0f, 3.0f, 0.0f, 0.0f,
                                  0.0f, 1.0f);
        shape->SetGlobalMatrix(frame);
        EXPECT_EQ(shape->GetGlobalMatrix(), frame);
        // The same seed as for the first generation makes particle kCount + i repeat the draws of
        // particle i, so any difference between them comes from the frame alone.
        selk::Randomizer::Seed(77);
        Generate(kCount);
        const std::vector<V> before = Positions(0, kCount);
        const std::vector<V> after = Positions(kCount, kCount);
        const std::vector<V> launched = Velocities(0, kCount);
        const std::vector<V> scaled = Velocities(kCount, kCount);
        for (uint32_t i = 0; i < kCount; ++i) {
            // A position takes both scale and translation: (1, 0, 0) would become (7, -1, 3).
            ExpectNear(after[i], 2.0f * before[i] + V(5.0f, -1.0f, 3.0f), 1e-4f);
            // A velocity is a direction, so it takes the scale but not the translation: (0, 1, 0)
            // becomes (0, 2, 0).
            ExpectNear(scaled[i], 2.0f * launched[i], 1e-4f);
            EXPECT_EQ(At<IAccelerationV3>(kCount + i), V(0.0f, 0.0f, 0.0f));
        }
    }
}

TEST_F(ShapeTest, AllVelocitiesOfAGenerationAreDrawnBeforeItsPositions)
{
    auto* shape = StartShape(new selk::ERectangle());
    shape->SetWidth(1.0f);
    shape->SetHeight(1.0f);
    selk::Randomizer::Seed(5);
    Generate(2);
    // Rewinds the generator so that the expected values come from the very draws the shape used.
    selk::Randomizer::Seed(5);
    auto u = [] { return selk::Randomizer::ms_rnd.Random(); };
    // Each draw has its own statement because C++ does not fix the order in which function
    // arguments are evaluated.
    const float v0 = u();
    const float v1 = u();
    EXPECT_EQ(At<IVelocityV3>(0), V(0.0f, v0, 0.0f));
    EXPECT_EQ(At<IVelocityV3>(1), V(0.0f, v1, 0.0f));
    // Maps a draw from 0..1 onto -1..1, so 0.25 gives -0.5. With both sizes at 1 this is the
    // position itself.
    const float a = 2.0f * u() - 1.0f;
    const float b = 2.0f * u() - 1.0f;
    EXPECT_EQ(At<IPositionV3>(0), V(a, 0.0f, b));

    // Reborn particles in list order, the same way.
    selk::Randomizer::Seed(6);
    // The list order decides who draws first: particle 1 takes the first speed and particle 0 the
    // second, the reverse of index order.
    shape->GenerateNewParticles(oxa::List<uint32_t>{1, 0});
    selk::Randomizer::Seed(6);
    const float w1 = u();
    const float w0 = u();
    EXPECT_EQ(At<IVelocityV3>(1).y, w1);
    EXPECT_EQ(At<IVelocityV3>(0).y, w0);
}

TEST_F(ShapeTest, VelocityTypesSpreadAsConfigured)
{
    auto* shape = StartShape(new selk::EPoint());
    shape->SetSpeed(VariableData<float>(3.0f, 3.0f));
    // A point ignores its sizes, and sizes past the third are ignored.
    shape->SetPositionParam(0, 4.0f);
    shape->SetPositionParam(5, 4.0f);
    Generate(1);
    EXPECT_EQ(At<IVelocityV3>(0), V(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(At<IPositionV3>(0), V(0.0f, 0.0f, 0.0f));

    // A fan of angle 0 launches alike but takes one more draw.
    shape->SetVelocityType(selk::EShape::VelocityFan);
    selk::Randomizer::Seed(8);
    Generate(1);
    EXPECT_EQ(At<IVelocityV3>(1), V(0.0f, 3.0f, 0.0f));
    selk::Randomizer::Seed(8);
    // Skips the two draws of one fan particle, its angle and its speed. The speed costs a draw
    // even though both its bounds are 3.
    selk::Randomizer::ms_rnd.Random();
    selk::Randomizer::ms_rnd.Random();
    const float next = selk::Randomizer::ms_rnd.Random();
    selk::Randomizer::Seed(8);
    Generate(1);
    EXPECT_EQ(selk::Randomizer::ms_rnd.Random(), next);

    shape->SetVelocityAngle(0, 0.5f);
    shape->SetVelocityAngle(7, 2.0f); // ignored
    Generate(50);
    // Three single generations came before, so this batch fills indices 3 to 52 and the cone batch
    // below fills 53 to 102.
    for (uint32_t i = 3; i < 53; ++i) {
        const V v = At<IVelocityV3>(i);
        EXPECT_NEAR(v.GetLength(), 3.0f, 1e-4f);
        EXPECT_EQ(v.z, 0.0f);
        // The angle is measured from +y, the launch axis, so x goes first. A fan stays in the xy
        // plane, which is why z must be exactly 0.
        EXPECT_LE(std::fabs(std::atan2(v.x, v.y)), 0.5f + 1e-5f);
    }
    shape->SetVelocityType(selk::EShape::VelocityCone);
    shape->SetVelocityAngle(1, 0.25f);
    Generate(50);
    for (uint32_t i = 53; i < 103; ++i) {
        const V v = At<IVelocityV3>(i);
        EXPECT_NEAR(v.GetLength(), 3.0f, 1e-4f);
        // The second angle limits the tilt out of the xy plane. Dividing z by the speed of 3 gives
        // its sine.
        EXPECT_LE(std::fabs(std::asin(v.z / 3.0f)), 0.25f + 1e-4f);
    }
}

// Each particle's values from its own draws, in the shared sequence: a cone
// velocity (two angles, then the speed) for every particle first, then a
// sphere position (longitude, latitude, radius) for every particle.
TEST_F(ShapeTest, AGenerationTakesEachParticlesDrawsInTurn)
{
    auto* shape = StartShape(new selk::ESphere());
    shape->SetRadius(2.0f);
    shape->SetSpeed(VariableData<float>(1.0f, 4.0f));
    shape->SetVelocityType(selk::EShape::VelocityCone);
    shape->SetVelocityAngle(0, 0.5f);
    shape->SetVelocityAngle(1, 0.25f);
    // Past the generator's table of 55, so that its indices wrap.
    constexpr uint32_t count = 70;
    selk::Randomizer::Seed(11);
    Generate(count);
    selk::Randomizer::Seed(11);
    auto u = [] { return selk::Randomizer::ms_rnd.Random(); };
    for (uint32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // Maps a draw onto -0.5..0.5, so 0.75 gives 0.25. The results are compared exactly, so
        // regrouping this arithmetic could fail the test through rounding alone.
        const float beta = -0.5f + u() * 2.0f * 0.5f;
        const float gamma = -0.25f + u() * 2.0f * 0.25f;
        const float s = 1.0f + u() * (4.0f - 1.0f);
        const float c = s * std::cos(gamma);
        EXPECT_EQ(At<IVelocityV3>(i), V(c * std::sin(beta), c * std::cos(beta), s * std::sin(gamma)));
    }
    for (uint32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const float phi = u() * oxa::MATH_TWO_PI;
        // Latitude runs from about -pi/2 to pi/2, and a draw of 0.5 lands near the equator.
        const float lambda = u() * oxa::MATH_PI - 1.5707964f;
        const float rho = u() * 2.0f;
        const float c = rho * std::cos(lambda);
        EXPECT_EQ(At<IPositionV3>(i), V(c * std::cos(phi), c * std::sin(phi), rho * std::sin(lambda)));
    }
}

TEST_F(ShapeTest, AnEmptyGenerationTouchesNothing)
{
    auto* shape = StartShape(new selk::ESphere());
    shape->SetRadius(1.0f);
    // A marker that a sphere of radius 1 could not produce, so any write to the particle would be
    // seen.
    At<IPositionV3>(0) = V(9.0f, 9.0f, 9.0f);
    // Peeks at the next draw through a copy, which leaves the shared generator where it was.
    const float next = [] {
        oxa::RandomUniform copy = selk::Randomizer::ms_rnd;
        return copy.Random();
    }();
    Generate(0);
    EXPECT_EQ(At<IPositionV3>(0), V(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(selk::Randomizer::ms_rnd.Random(), next);
    EXPECT_EQ(shape->GetClassID(), 0x49C0019Au);
    EXPECT_EQ(shape->GetSolverType(), selk::SolverTypeEmitter);
}

} // namespace
} // namespace selk_test
