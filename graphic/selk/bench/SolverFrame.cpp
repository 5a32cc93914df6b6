// One frame of the per-frame solvers over 10,000 particles (integration,
// previous positions, life stages, fading, a bounce plane, a death plane and
// orientation along the motion), against a hand-written loop over plain
// arrays doing the same arithmetic. No particle crosses a plane or ends a
// stage, so both sides only test.
#include "BenchSystem.h"

#include <selk/ParticleInterfaces.h>
#include <selk/SBackupOldPos.h>
#include <selk/SBouncePlane.h>
#include <selk/SDeathPlane.h>
#include <selk/SFadeInFadeOut.h>
#include <selk/SLife.h>
#include <selk/SNewtonNumInt.h>
#include <selk/SOrbital.h>

#include <base/Quaternion.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr uint32_t kSolverParticles = 10000;
constexpr float kDt = 1.0f / 60.0f;

using V = oxa::Vector3;

// The plain side: the same channels as arrays of their own.
struct PlainParticles {
    // Parallel arrays: index i is the same particle in each of them, and all have kSolverParticles
    // elements.
    std::vector<V> position, oldPosition, velocity, acceleration, force;
    std::vector<float> remaining;
    std::vector<uint8_t> stage;
    std::vector<uint32_t> color;
    std::vector<oxa::Quaternion> orientation;

    // The start values mirror what RatioSolverFrame sets on the system: velocity, force and the
    // 1e9 stage time have to be changed on both sides together.
    PlainParticles()
        : position(kSolverParticles, V(0.0f, 0.0f, 1.0f)), oldPosition(kSolverParticles, V(0.0f, 0.0f, 1.0f)),
          velocity(kSolverParticles, V(1.0f, 0.5f, 0.0f)), acceleration(kSolverParticles, V(0.0f, 0.0f, 0.0f)),
          force(kSolverParticles, V(0.0f, 0.0f, -0.001f)), remaining(kSolverParticles, 1e9f), stage(kSolverParticles, 1),
          color(kSolverParticles, 0), orientation(kSolverParticles, oxa::Quaternion::Identity)
    {
    }

    void Frame(float dt)
    {
        const float h = dt * 0.5f;
        const oxa::Plane bounce(0.0f, 0.0f, 1.0f, -100.0f);
        const oxa::Plane death(0.0f, 0.0f, 1.0f, -200.0f);
        for (uint32_t i = 0; i < kSolverParticles; ++i) {
            // Trapezoidal step: half the time step times the sum of the old and new acceleration.
            // With h = 1/120 and a force of -0.001, the first frame adds about -0.0000083 to v.z,
            // as the old acceleration is still zero; later frames add twice that.
            const V v = velocity[i] + h * (acceleration[i] + force[i]);
            // Needs the velocity from before and after the step, so it comes before velocity[i] is
            // overwritten.
            position[i] += h * (velocity[i] + v);
            velocity[i] = v;
            acceleration[i] = force[i];
        }
        for (uint32_t i = 0; i < kSolverParticles; ++i) {
            // Floats near 1e9 lie 64 apart, so subtracting 1/60 rounds back to the same value. The
            // time left never runs out, however many frames are measured, and the stage stays 1.
            remaining[i] -= dt;
            if (stage[i] == 1 && remaining[i] < 0.0f)
                stage[i] = 2;
        }
        for (uint32_t i = 0; i < kSolverParticles; ++i) {
            const float age = remaining[i];
            const uint32_t opacity = age < 0.0f ? 0u : age > 1e10f ? 0u : 255u;
            // The multiplication repeats the opacity in all four bytes: 255 gives 0xFFFFFFFF and 0
            // gives 0. A remaining time of 1e9 falls between the two limits, so the result here is
            // 255.
            color[i] = opacity * 0x01010101u;
        }
        for (uint32_t i = 0; i < kSolverParticles; ++i) {
            if (bounce.WhichSide(oldPosition[i]) != bounce.WhichSide(position[i]))
                position[i] = oldPosition[i];
        }
        for (uint32_t i = 0; i < kSolverParticles; ++i) {
            if (death.WhichSide(oldPosition[i]) != death.WhichSide(position[i]))
                benchmark::DoNotOptimize(i);
            // Only now may the old position move on, because the bounce and death tests both
            // compare it with the new one.
            oldPosition[i] = position[i];
        }
        for (uint32_t i = 0; i < kSolverParticles; ++i) {
            V d(velocity[i].x, velocity[i].y, 0.0f);
            // Needs a velocity with a part in the xy plane. The start value (1, 0.5) provides it,
            // and the force acts along z only, so x and y keep their values.
            d /= d.GetLength();
            const float angle = std::acos(d.y);
            // This is the cross product of the y axis and d, so the quaternion turns the y axis
            // onto the direction of motion. For d = (0.894, 0.447) the angle is 1.107, which gives
            // z = -0.526 and w = 0.851. The division by the axis length needs d.x to be nonzero.
            const V axis(0.0f, 0.0f, -d.x);
            const V part = axis * (std::sin(angle * 0.5f) / axis.GetLength());
            orientation[i] = oxa::Quaternion(part.x, part.y, part.z, std::cos(angle * 0.5f));
        }
        for (uint32_t i = 0; i < kSolverParticles; ++i)
            oldPosition[i] = position[i];
    }
};

void RatioSolverFrame(benchmark::State& state)
{
    using namespace selk;
    selk_bench::BenchSystem system;
    system.channels = {new IPositionV3(), new IOldPositionV3(), new IVelocityV3(), new IAccelerationV3(),
                       new ILifeTime(),   new ILifeStages(),    new IColorRGBA(),  new IOrbitalData(),
                       new IOrientationQuat()};
    auto* life = new SLife();
    life->HasStages(true);
    life->SetLifeStagesTime(VariableData<float>(1e9f, 1e9f), VariableData<float>(1e9f, 1e9f),
                            VariableData<float>(1e9f, 1e9f));
    auto* fade = new SFadeInFadeOut();
    fade->SetFadingTime(2e10f, 0.0f, 1e10f);
    auto* bounce = new SBouncePlane();
    // The same coefficients as the bounce plane in PlainParticles::Frame, as are those of the
    // death plane below.
    bounce->SetPlane(oxa::Plane(0.0f, 0.0f, 1.0f, -100.0f));
    auto* death = new SDeathPlane();
    death->SetPlanes(oxa::Vector<oxa::Plane>{oxa::Plane(0.0f, 0.0f, 1.0f, -200.0f)});
    auto* orbital = new SOrbital();
    orbital->Orient(true);
    orbital->IsRotationAxisFixed(true);
    // Listed in the order of the loops in PlainParticles::Frame, from integration to the backup of
    // the positions.
    system.solvers = {new SNewtonNumInt(), life, fade, bounce, death, orbital, new SBackupOldPos()};
    system.Fill(kSolverParticles);
    system.SetDefaultForce(V(0.0f, 0.0f, -0.001f));
    // The channel can be fetched only after Fill has initialised the system. No solver in the list
    // is set up with a launch velocity, so it is written straight into the storage.
    auto& velocities = system.GetInterface<IVelocityV3>()->GetData();
    for (uint32_t i = 0; i < kSolverParticles; ++i)
        velocities[i] = V(1.0f, 0.5f, 0.0f);
    // A frame of zero seconds before the timing starts, so that the first measured call is not the
    // system's first update.
    system.Update(0.0f);

    PlainParticles plain;
    oxa::bench::CompareWithPeer(
        state, 0.7, [&] { system.Update(kDt); }, [&] { plain.Frame(kDt); }, kSolverParticles);
}
BENCHMARK(RatioSolverFrame)->Name("Ratio/Selk/SolverFrame10000");

} // namespace
