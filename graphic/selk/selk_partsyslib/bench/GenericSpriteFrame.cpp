// One frame of a generic sprite system of 10,000 particles under gravity,
// friction and wind, growing through its life stages with interpolated
// opacity, colour and size and a bounce plane, against a hand-written loop
// over plain arrays doing the same arithmetic and against clearing those
// arrays with memset. No particle crosses the plane or ends its growth.
#include <selk_forcelib/FFriction.h>
#include <selk_forcelib/FWind.h>
#include <selk_partsyslib/PSGenericSprite.h>

#include <selk/ParticleInterfaces.h>
#include <selk/Randomizer.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kParticles = 10000;
constexpr float kDt = 1.0f / 60.0f;

using V = oxa::Vector3;
using selk_partsyslib::PSGenericBase;
using selk_partsyslib::PSGenericSprite;

// So weak that a particle starting at rest falls about 0.0005 units in the first second, which
// keeps it far from the bounce plane, 100 units from the origin.
const V kGravity(0.0f, 0.0f, -0.001f);
constexpr float kFriction = 0.01f;
constexpr float kWindForce = 0.5f;
// Wide enough for particles near the origin to take the branch with the square root; at distance 1
// the wind keeps 0.999 of its force.
constexpr float kWindRadius = 1000.0f;

// The plain side: the system's channels as arrays of their own.
struct PlainParticles {
    std::vector<V> position, oldPosition, velocity, acceleration, force, colour, colourRate;
    std::vector<float> alpha, alphaRate, remaining;
    std::vector<oxa::Vector2> size, sizeRate;
    std::vector<uint8_t> stage;

    // Stage 1 is the one in which Frame interpolates. The rates are tiny and the remaining time is
    // huge, so the arithmetic is carried out while opacity stays clear of its clamp and the stage
    // does not change.
    PlainParticles()
        : position(kParticles, V(0.0f, 0.0f, 1.0f)), oldPosition(kParticles, V(0.0f, 0.0f, 1.0f)),
          velocity(kParticles, V(1.0f, 0.5f, 0.0f)), acceleration(kParticles, V(0.0f, 0.0f, 0.0f)),
          force(kParticles, V(0.0f, 0.0f, 0.0f)), colour(kParticles, V(1.0f, 1.0f, 1.0f)),
          colourRate(kParticles, V(1e-6f, 1e-6f, 1e-6f)), alpha(kParticles, 0.5f), alphaRate(kParticles, 1e-6f),
          remaining(kParticles, 1e9f), size(kParticles, oxa::Vector2(1.0f, 1.0f)),
          sizeRate(kParticles, oxa::Vector2(1e-6f, 1e-6f)), stage(kParticles, 1)
    {
    }

    // The passes depend on their order: forces are complete before the motion step uses them, and
    // the bounce test needs the old positions before they are overwritten.
    void Frame(float dt)
    {
        const V windOrigin(0.0f, 0.0f, 0.0f);
        const V wind(0.0f, kWindForce, 0.0f);
        // Assigns where the next two passes accumulate, which also discards the previous frame's
        // forces, so it has to come first.
        for (uint32_t i = 0; i < kParticles; ++i)
            force[i] = kGravity;
        for (uint32_t i = 0; i < kParticles; ++i)
            force[i] -= kFriction * velocity[i];
        for (uint32_t i = 0; i < kParticles; ++i) {
            const float q = oxa::GetSquareDistance(windOrigin, position[i]);
            if (q < kWindRadius * kWindRadius)
                force[i] += wind * (1.0f - std::sqrt(q) / kWindRadius);
        }
        const float h = dt * 0.5f;
        for (uint32_t i = 0; i < kParticles; ++i) {
            // Averages the old and new acceleration, then moves by the average of the old and new
            // velocity. With dt 0.1, velocity 1, acceleration 0 and force 2, the new velocity is 1
            // + 0.05 * 2 = 1.1 and the step 0.05 * 2.1 = 0.105. The new velocity waits in a local
            // because the position needs both.
            const V v = velocity[i] + h * (acceleration[i] + force[i]);
            position[i] += h * (velocity[i] + v);
            velocity[i] = v;
            acceleration[i] = force[i];
        }
        for (uint32_t i = 0; i < kParticles; ++i)
            if (stage[i] == 1)
                alpha[i] = std::fmin(std::fmax(alpha[i] + dt * alphaRate[i], 0.0f), 1.0f);
        for (uint32_t i = 0; i < kParticles; ++i)
            if (stage[i] == 1)
                colour[i] += dt * colourRate[i];
        const oxa::Plane bounce(0.0f, 0.0f, 1.0f, -100.0f);
        // A particle whose last two positions lie on different sides of the plane is put back
        // where it was.
        for (uint32_t i = 0; i < kParticles; ++i)
            if (bounce.WhichSide(oldPosition[i]) != bounce.WhichSide(position[i]))
                position[i] = oldPosition[i];
        for (uint32_t i = 0; i < kParticles; ++i)
            oldPosition[i] = position[i];
        for (uint32_t i = 0; i < kParticles; ++i)
            if (stage[i] == 1)
                size[i] += dt * sizeRate[i];
        for (uint32_t i = 0; i < kParticles; ++i) {
            // Neighbouring floats near 1e9 are 64 apart, so taking off a sixtieth rounds back to
            // the same value and the stage does not run out, however many frames are run.
            remaining[i] -= dt;
            if (stage[i] == 1 && remaining[i] < 0.0f)
                stage[i] = 2;
        }
    }

    // Writes each array once and computes nothing, a measure of bare memory traffic. With packed
    // vectors that is 113 bytes a particle: seven 3-vectors, three floats, two 2-vectors and the
    // stage byte.
    void Clear()
    {
        auto clear = [](auto& values) { std::memset(values.data(), 0, values.size() * sizeof(values[0])); };
        clear(position);
        clear(oldPosition);
        clear(velocity);
        clear(acceleration);
        clear(force);
        clear(colour);
        clear(colourRate);
        clear(alpha);
        clear(alphaRate);
        clear(remaining);
        clear(size);
        clear(sizeRate);
        clear(stage);
        // Makes the compiler assume the cleared memory is read, so it cannot drop the memsets as
        // dead stores.
        benchmark::ClobberMemory();
    }
};

// The system with its forces, all particles born and growing.
struct Engine {
    PSGenericSprite* system = static_cast<PSGenericSprite*>(PSGenericSprite::Create());
    selk_forcelib::FFriction friction;
    selk_forcelib::FWind wind;

    Engine()
    {
        // A fixed seed repeats the same random draws from run to run.
        selk::Randomizer::Seed(1);
        system->SetMaxPartCount(kParticles);
        system->SetGravity(kGravity);
        system->SetHasLifeTime(true);
        // Both ends of each range are equal, which leaves no random spread, and the length keeps
        // the particles in their growth stage throughout.
        system->SetLifeStagesTime({1e9f, 1e9f}, {1e9f, 1e9f}, {1e9f, 1e9f});
        PSGenericBase::LifeStageParameters<selk::StageOpacity> opacity;
        opacity.m_Birth.Set(0.5f, 0.5f);
        opacity.m_Life.Set(1.0f, 1.0f);
        // Interpolation makes the system update the value each frame, matching the opacity pass of
        // the plain loop; colour and size below are set up likewise.
        opacity.m_Enabled = opacity.m_Interpolate = true;
        system->SetOpacityParams(opacity);
        PSGenericBase::LifeStageParameters<selk::StageColor> colour;
        colour.m_Birth.Set(V(1.0f, 1.0f, 1.0f), V(1.0f, 1.0f, 1.0f));
        colour.m_Life.Set(V(0.0f, 0.0f, 0.0f), V(0.0f, 0.0f, 0.0f));
        colour.m_Enabled = colour.m_Interpolate = true;
        system->SetColorParams(colour);
        PSGenericBase::LifeStageParameters<selk::StageSpriteSize> size;
        size.m_Birth.Set(oxa::Vector2(1.0f, 1.0f), oxa::Vector2(1.0f, 1.0f));
        size.m_Life.Set(oxa::Vector2(2.0f, 2.0f), oxa::Vector2(2.0f, 2.0f));
        size.m_Enabled = size.m_Interpolate = true;
        system->SetScaleParams(size);
        PSGenericBase::BouncePlaneParams bounce;
        bounce.m_Plane = oxa::Plane(0.0f, 0.0f, 1.0f, -100.0f);
        system->AddBounceParams(bounce);
        PSGenericBase::EmitterParams emitter;
        emitter.m_Speed.Set(1.0f, 1.0f);
        system->SetEmitterParams(emitter);
        // Initialize resets a force's parameters, friction to 0 and wind to force 0 and radius 1,
        // so the setters must follow it.
        friction.Initialize();
        friction.SetFriction(kFriction);
        wind.Initialize();
        wind.SetMaxForce(kWindForce);
        wind.SetRadius(kWindRadius);
        // Bound before the system is initialised; the appliers look up their channels when that
        // happens.
        friction.ApplyToParticleSystem(system);
        wind.ApplyToParticleSystem(system);
        system->Initialize();
        system->Start();
        system->EmitParticles(kParticles);
        system->Update(kDt); // every particle past its birth
    }
    ~Engine()
    {
        // The forces are shut down while the system their appliers are bound to still exists; the
        // system, held by a raw pointer, is destroyed last.
        friction.Shutdown();
        wind.Shutdown();
        system->Shutdown();
        system->Destroy();
    }
};

void RatioGenericSpriteFrame(benchmark::State& state)
{
    // Built outside the two callbacks, so setup is not part of them. Both sides keep their state
    // between calls and move on frame by frame.
    Engine engine;
    PlainParticles plain;
    oxa::bench::CompareWithPeer(
        state, 0.5, [&] { engine.system->Update(kDt); }, [&] { plain.Frame(kDt); }, kParticles);
}
BENCHMARK(RatioGenericSpriteFrame)->Name("Ratio/Selk/GenericSpriteFrame10000");

void RatioGenericSpriteFrameMemset(benchmark::State& state)
{
    // The same engine work as above, now set against merely writing the plain arrays.
    Engine engine;
    PlainParticles plain;
    oxa::bench::CompareWithPeer(
        state, 0.08, [&] { engine.system->Update(kDt); }, [&] { plain.Clear(); }, kParticles);
}
BENCHMARK(RatioGenericSpriteFrameMemset)->Name("Ratio/Selk/GenericSpriteFrameVsMemset10000");

} // namespace
