// The picked-particle search of one frame over 1,000 live particles (each
// read through the SDK, then its dot products, side distance and zone test)
// against a plain loop computing the same over a float array.
#include "world/ParticleEngine.h"
#include "world/World.h"

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/AiPickParticle.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/ParticleSystem.h>

#include <selk/ParticleInterfaces.h>
#include <selk/ParticleSystemManager.h>


#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kParticles = 1000;
constexpr float kRadius = 0.5f;
constexpr float kMaxDistance = 10.0f;
constexpr float kPickAngle = 45.0f * 0.017453292f;
constexpr float kPi = 3.1415927f;

// The world with the carried particle and the picked particles of
// "global.bubbles" in the node, the particles spread around the view ray:
// a quarter behind the viewer, the rest near the ray, none touched (so the
// frame neither blows nor picks and every frame searches the same).
struct PickSearchScene {
    // The effects engine and the rendering core for the scene's life: they
    // stop once the world, closed when it goes, has destroyed its systems.
    struct ParticleEngine {
        ParticleEngine() { ai_logic_test::StartParticleEngine(); }
        ~ParticleEngine()
        {
            ai_logic_test::StopParticleEngine();
            orvo::Shutdown();
        }
        ParticleEngine(const ParticleEngine&) = delete;
        ParticleEngine& operator=(const ParticleEngine&) = delete;
    };

    PickSearchScene()
    {
        world.Open();
        world.Start();
        ai::Ai::RegisterCreator("AiCarryParticle", &ai::AiCarryParticle::Create);
        ai::Ai::RegisterCreator("AiPickParticle", &ai::AiPickParticle::Create);
        selk::ParticleSystemManager* manager = selk::ParticleSystemManager::GetInstance();
        auto* engine = static_cast<selk_partsyslib::PSGenericGeometry*>(
            manager->CreateParticleSystem(selk_partsyslib::PSGenericGeometry::ClassID));
        engine->SetMaxPartCount(kParticles);
        // With no generation of its own, the system holds just the particles emitted below, which
        // the count check of the benchmark relies on.
        engine->SetGenerationRate(0.0f);
        system = new tavik::GeometryParticleSystem();
        system->Adopt(engine, "bubbles");
        // The name "global.bubbles" must resolve before the node is entered, since pick.ai refers
        // to it.
        world.Manager()->GetGlobalContext()->AddResource(system);

        const std::string folder = ai_test::NodeFolder(6, 1, 21);
        world.m_Data.WriteText(folder + "ai/AiCarryParticle/carry.ai",
                               "m_maxCarryNode(u32, 5)\nguide_paths.size(u32, 0)\n");
        world.m_Data.WriteText(folder + "ai/AiPickParticle/pick.ai",
                               "guidePuzzleType(u32, 0)\nm_particleSystem(string, global.bubbles)\n"
                               "m_renderer(string, global.bubbles.renderer)\n"
                               "m_psParticleDieInHand(string, NULL)\nm_psParticleDieInHandEmitter(string, NULL)\n"
                               "m_psDieInHandSrcBlendMode(u32, 5)\nm_psDieInHandDestBlendMode(u32, 6)\n"
                               "m_particleRadius(f32, 0.5)\nm_maxDistanceToBlowBubble(f32, 10)\n"
                               "m_angleToPickBubble(f32, 45)\n");
        world.m_Data.WriteText(folder + "binarizer_loader.log",
                               "ai/AiCarryParticle/carry.ai\nai/AiPickParticle/pick.ai\n");
        world.ChangeTo(6, 1, 21);

        ai::ResPtr handle("global.bubbles");
        ai::ParticleSystemStart(handle);
        ai::ParticleSystemEnableManagement(handle, false);
        ai::ParticleSystemEmit(handle, kParticles);
        look = ai::CursorGetLookAtVector();
        up = ai::CursorGetLookAtUpVector();
        const oxa::Vector3 across = oxa::CrossProduct(look, up);
        auto& positions = engine->GetInterface<selk::IPositionV3>()->GetData();
        for (uint32_t i = 0; i < kParticles; ++i) {
            // Each particle is turned 0.37 rad further around the ray than the one before, so the
            // offsets point in many directions and the zone test sees varied angles.
            const float turn = static_cast<float>(i) * 0.37f;
            // The depths are -2 for every fourth particle and 1 to 9 for the rest, below
            // kMaxDistance.
            const float along = i % 4 == 0 ? -2.0f : 1.0f + static_cast<float>(i % 9);
            // The side distance runs from 0.55 to 0.87: above kRadius, so nothing is touched, and
            // below twice kRadius, so nothing in front is dropped early. Particle 7, for example,
            // lies 8 along the ray and 0.5 * (1.1 + 0.32) = 0.71 beside it.
            const float side = kRadius * (1.1f + 0.8f * static_cast<float>(i % 5) / 5.0f);
            positions[i] = look * along + up * (side * std::cos(turn)) + across * (side * std::sin(turn));
        }
        ai::ResPtr pickHandle("w6_z01_n021.pick");
        pick = static_cast<ai::AiPickParticle*>(ai::Ai::GetAiInstance(pickHandle));
    }

    // Must stay declared before the world: members are destroyed in reverse order, so the world
    // goes first.
    ParticleEngine effects;
    ai_test::World world;
    tavik::GeometryParticleSystem* system = nullptr;
    ai::AiPickParticle* pick = nullptr;
    oxa::Vector3 look{0.0f, 1.0f, 0.0f};
    oxa::Vector3 up{0.0f, 0.0f, 1.0f};
};

void Ratio_PickSearchFrame(benchmark::State& state)
{
    // Static, because the benchmark library may call this function several times and the set-up
    // should run once.
    static PickSearchScene scene;
    ai::ResPtr handle("global.bubbles");
    if (!scene.pick || ai::ParticleSystemGetCurPartCount(handle) != kParticles) {
        state.SkipWithError("the picked particles are not set up");
        return;
    }
    // The same positions as a float array, three per particle.
    std::vector<float> xyz(3 * kParticles);
    // Copied once, before timing. The copy matches the engine's particles only as long as the
    // measured frame moves none of them.
    auto& positions = scene.system->GetSelkParticleSystem()->GetInterface<selk::IPositionV3>()->GetData();
    for (uint32_t i = 0; i < kParticles; ++i) {
        xyz[3 * i] = positions[i].x;
        xyz[3 * i + 1] = positions[i].y;
        xyz[3 * i + 2] = positions[i].z;
    }
    const float lx = scene.look.x, ly = scene.look.y, lz = scene.look.z;
    const float ux = scene.up.x, uy = scene.up.y, uz = scene.up.z;
    float best = 0.0f;
    oxa::bench::CompareWithPeer(
        state, 0.25, [&] { scene.pick->HandleParticleGrabbingBlowing(); },
        [&] {
            // Larger than any accepted distance, and left as it is when no particle qualifies.
            best = 99999.0f;
            // Dividing by the squared length makes the projection right even if the look vector is
            // not exactly of unit length.
            const float lookSquare = lx * lx + ly * ly + lz * lz;
            for (uint32_t i = 0; i < kParticles; ++i) {
                const float px = xyz[3 * i], py = xyz[3 * i + 1], pz = xyz[3 * i + 2];
                const float square = px * px + py * py + pz * pz;
                const float dot = lx * px + ly * py + lz * pz;
                // Drops a particle at the origin, which has no direction, and those behind the
                // viewer, whose dot product is negative. Here that is the quarter placed at -2.
                if (!(square > 0.0f) || dot < 0.0f)
                    continue;
                // q is the foot of the perpendicular from the particle to the view ray, and along
                // is its distance from the origin.
                const float k = dot / lookSquare;
                const float qx = k * lx, qy = k * ly, qz = k * lz;
                const float along = std::sqrt(qx * qx + qy * qy + qz * qz);
                // By Pythagoras: for particle 7, sqrt(64.5041 - 64) = 0.71. Rounding can push the
                // difference just below zero for a particle on the ray, and the clamp keeps the
                // root from becoming NaN.
                const float side = std::sqrt(std::max(0.0f, square - along * along));
                if (along >= kMaxDistance || 2.0f * kRadius <= side)
                    continue;
                const float dx = qx - px, dy = qy - py, dz = qz - pz;
                const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
                bool inZone = true;
                // A particle exactly on the ray has no offset to measure an angle from. It counts
                // as in the zone, and the division by zero is avoided.
                if (length > 0.0f) {
                    const float cosine = (ux * dx + uy * dy + uz * dz) / length;
                    // Rounding can carry the cosine slightly past 1 or -1, where acos returns NaN.
                    const float angle = cosine >= 1.0f ? 0.0f : cosine <= -1.0f ? kPi : std::acos(cosine);
                    // The offset runs from the particle to the ray, so a particle straight above
                    // the ray gives 180 degrees. The zone begins at 135: a particle 30 degrees off
                    // the up vector gives 150 and is in, one 60 degrees off gives 120 and is out.
                    inZone = kPi - kPickAngle <= angle && angle <= kPi + kPickAngle;
                }
                const bool touched = side <= kRadius;
                // Only a touched particle outside the zone is passed over; among the others the
                // one nearest along the ray wins.
                if (!(touched && !inZone) && along < best)
                    best = along;
            }
            benchmark::DoNotOptimize(best);
        },
        kParticles);
}

BENCHMARK(Ratio_PickSearchFrame)->Name("Ratio/PickSearchFrameOf1000");

} // namespace
