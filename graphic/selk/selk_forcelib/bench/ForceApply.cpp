// Each force's Apply over 10,000 particles, against a plain loop of the
// force's formula over arrays of its own.
#include "BenchSystem.h"

#include <selk_forcelib/FAttractorV3.h>
#include <selk_forcelib/FFriction.h>
#include <selk_forcelib/FGravityV3.h>
#include <selk_forcelib/FOrbital.h>
#include <selk_forcelib/FRayRepulsor.h>
#include <selk_forcelib/FWind.h>

#include <selk/ForceApplier.h>
#include <selk/ParticleInterfaces.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The benchmark names spell this number out, so they have to change with it.
constexpr uint32_t kParticles = 10000;

using V = oxa::Vector3;

V Place(uint32_t i)
{
    // A fixed grid: x takes 100 steps from -2.5, y rises by 0.1 per hundred particles and z cycles
    // through seven values. Particle 250 lands at x = 50 * 0.05 - 2.5 = 0, y = 0.2 and z = 5 * 0.3
    // - 1 = 0.5.
    return V(float(i % 100) * 0.05f - 2.5f, float(i / 100) * 0.1f, float(i % 7) * 0.3f - 1.0f);
}

// The particles on both sides.
struct Particles {
    std::vector<V> position, velocity, force;
    std::vector<selk::OrbitalData> orbit;

    Particles() : position(kParticles), velocity(kParticles, V(0.5f, -0.25f, 0.1f)), force(kParticles), orbit(kParticles)
    {
        for (uint32_t i = 0; i < kParticles; ++i) {
            position[i] = Place(i);
            orbit[i].m_Axis = V(0.0f, 0.0f, 1.0f);
        }
    }
};

// A system holding the channels the forces read, filled like the plain side.
struct Bench {
    selk_bench::BenchSystem system;
    selk::ForceApplier* applier = nullptr;

    explicit Bench(selk::Force& force)
    {
        // The channels have to exist before the force is applied, since an applier looks them up
        // in its Initialize.
        system.channels = {new selk::IPositionV3(), new selk::IVelocityV3(), new selk::IOrbitalData()};
        system.Fill(kParticles);
        const Particles plain;
        for (uint32_t i = 0; i < kParticles; ++i) {
            system.GetInterface<selk::IPositionV3>()->GetData()[i] = plain.position[i];
            system.GetInterface<selk::IVelocityV3>()->GetData()[i] = plain.velocity[i];
            system.GetInterface<selk::IOrbitalData>()->GetData()[i] = plain.orbit[i];
        }
        force.ApplyToParticleSystem(&system);
        // The front applier is the one just made, as each benchmark passes in a new force bound to
        // no other system.
        applier = force.GetAppliers().front();
    }
};

template <class Plain>
void Compare(benchmark::State& state, selk::Force& force, Plain&& plain)
{
    Bench bench(force);
    Particles particles;
    // Neither side clears its forces between runs, so they keep adding up while positions and
    // velocities stay fixed.
    oxa::bench::CompareWithPeer(
        state, 0.75, [&] { bench.applier->Apply(); }, [&] { plain(particles); }, kParticles);
    // Unbinds the force while the system in the local Bench is still alive.
    force.Shutdown();
}

void RatioGravity(benchmark::State& state)
{
    selk_forcelib::FGravityV3 force;
    force.Initialize();
    force.SetGravity(V(0.0f, -9.8f, 0.0f));
    Compare(state, force, [](Particles& p) {
        // Repeats the value given to SetGravity; the two must match for the sides to do the same
        // work.
        const V g(0.0f, -9.8f, 0.0f);
        for (V& f : p.force)
            f += g;
    });
}
BENCHMARK(RatioGravity)->Name("Ratio/Selk/ForceGravity10000");

void RatioFriction(benchmark::State& state)
{
    selk_forcelib::FFriction force;
    force.Initialize();
    force.SetFriction(0.5f);
    Compare(state, force, [](Particles& p) {
        for (uint32_t i = 0; i < kParticles; ++i)
            p.force[i] -= 0.5f * p.velocity[i];
    });
}
BENCHMARK(RatioFriction)->Name("Ratio/Selk/ForceFriction10000");

void RatioAttractor(benchmark::State& state)
{
    selk_forcelib::FAttractorV3 force;
    force.Initialize();
    force.SetForce(2.0f);
    force.SetMinimalDistance(0.5f);
    // Must follow Initialize, which replaces the node and would lose a position set earlier.
    force.SetLocalPosition(V(0.1f, 0.2f, 0.3f));
    Compare(state, force, [](Particles& p) {
        const V a(0.1f, 0.2f, 0.3f);
        for (uint32_t i = 0; i < kParticles; ++i) {
            const V d = a - p.position[i];
            const float r = d.GetLength();
            if (r == 0.0f)
                continue;
            // The minimum limits the falloff only, while dividing by r normalizes d. At r = 0.25
            // the pull is 2 / 0.5 = 4; at r = 2 it is 1.
            const float m = r < 0.5f ? 0.5f : r;
            p.force[i] += d * (2.0f / (m * r));
        }
    });
}
BENCHMARK(RatioAttractor)->Name("Ratio/Selk/ForceAttractor10000");

void RatioWind(benchmark::State& state)
{
    selk_forcelib::FWind force;
    force.Initialize();
    force.SetMaxForce(3.0f);
    force.SetRadius(4.0f);
    Compare(state, force, [](Particles& p) {
        const V origin(0.0f, 0.0f, 0.0f);
        const V w(0.0f, 3.0f, 0.0f);
        for (uint32_t i = 0; i < kParticles; ++i) {
            const float q = oxa::GetSquareDistance(origin, p.position[i]);
            // Comparing squares avoids the square root for particles beyond the radius of 4. At q
            // = 4 the distance is 2, so half the wind, 1.5, is added.
            if (q < 16.0f)
                p.force[i] += w * (1.0f - std::sqrt(q) / 4.0f);
        }
    });
}
BENCHMARK(RatioWind)->Name("Ratio/Selk/ForceWind10000");

void RatioRayRepulsor(benchmark::State& state)
{
    selk_forcelib::FRayRepulsor force;
    force.Initialize();
    force.SetMaxDistance(10.0f);
    force.SetRadius(2.0f);
    force.SetStrength(1.0f);
    Compare(state, force, [](Particles& p) {
        const V origin(0.0f, 0.0f, 0.0f);
        const V ray(0.0f, 10.0f, 0.0f);
        const float l2 = 100.0f;
        for (uint32_t i = 0; i < kParticles; ++i) {
            const V v = p.position[i] - origin;
            const float t = v.Dot(ray);
            // t lies between 0 and the squared length when the particle projects inside the
            // segment: y = 3 gives t = 30. The negated test also skips NaN.
            if (!(t > 0.0f && t < l2))
                continue;
            // Removing the part along the ray leaves the offset from the nearest point on it.
            const V w = v - (t / l2) * ray;
            const float e = w.GetLength();
            // The limit 4 is the radius 2 squared. At e = 1 the push is 1 - 1 / 2 = 0.5, and it
            // fades to zero just as e reaches 4.
            if (e == 0.0f || !(e < 4.0f))
                continue;
            p.force[i] += w * ((1.0f - std::sqrt(e) / 2.0f) / e);
        }
    });
}
BENCHMARK(RatioRayRepulsor)->Name("Ratio/Selk/ForceRayRepulsor10000");

void RatioOrbital(benchmark::State& state)
{
    selk_forcelib::FOrbital force;
    force.Initialize();
    Compare(state, force, [](Particles& p) {
        const V c(0.0f, 0.0f, 0.0f);
        for (uint32_t i = 0; i < kParticles; ++i) {
            const selk::OrbitalData& o = p.orbit[i];
            // The force keeps its default identifier 0, so particles naming 0 follow it.
            if (o.m_ForceID != 0)
                continue;
            const V d = p.position[i] - c;
            const float r = d.GetLength();
            if (r == 0.0f) {
                // At the centre there is no radial direction, so a tiny push along Z takes its
                // place.
                p.force[i].z += 0.0001f;
                continue;
            }
            const V n = d / r;
            const V& v = p.velocity[i];
            if (r > o.m_Radius + 1.0f) {
                // Outside the band, u points at the centre: the speed along it is steered to
                // m_Speed and the sideways velocity is damped.
                const V u = -n;
                const float g = u.Dot(v);
                p.force[i] += 0.1f * (u * (o.m_Speed - g) - (v - g * u));
                continue;
            }
            const float h = n.Dot(v);
            const V t = v - h * n;
            const V w = oxa::CrossProduct(o.m_Axis, n);
            // Inside the band, w is the orbit's tangent: the speed along it is steered to m_Speed,
            // while radial and axial motion are damped.
            p.force[i] += 0.1f * (w * (o.m_Speed - w.Dot(t)) - h * n - t.Dot(o.m_Axis) * o.m_Axis);
            // The inward pull that holds a circle is speed squared over radius; a zero radius
            // would divide by zero.
            if (o.m_Radius != 0.0f)
                p.force[i] -= (o.m_Speed * o.m_Speed / o.m_Radius) * n;
        }
    });
}
BENCHMARK(RatioOrbital)->Name("Ratio/Selk/ForceOrbital10000");

} // namespace
