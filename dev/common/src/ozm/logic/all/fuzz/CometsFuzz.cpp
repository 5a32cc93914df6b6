// Comets over arbitrary bytes: their init file (comet sources, their
// systems, meshes, materials and intervals, the impact system and the pool's
// size), then a script of frames and keys. The global scene holds a comet
// system whose particles signal their crossing of the plane y = 0, its
// meshes and an impact system. A driver object of the same node empties the
// comet system for each input and, on each key, emits comets, puts a comet
// somewhere with some velocity (at rest, at the origin, through it, far
// off), bursts an impact by hand, frees an impact clone, pauses and resumes
// the comets or deactivates and activates them again.

#include <ozm_ai_testbench/FuzzHarness.h>

#include "tests/CometScene.h"
#include "world/ParticleEngine.h"

#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/w3_comets.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/InputEvents.h>

#include <base/Vector3.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr const char* kCometsNode = "w3_z05_n010";

// Values a coordinate takes, the awkward ones among them (squares that
// overflow, lengths that vanish).
float Coordinate(uint32_t k)
{
    const float values[] = {0.0f, 1.0f, -1.0f, 0.5f, -3.0f, 100.0f, 1e30f, -1e-30f};
    return values[k % (sizeof values / sizeof values[0])];
}

oxa::Vector3 Vector(uint32_t k) { return oxa::Vector3(Coordinate(k), Coordinate(k / 3), Coordinate(k / 7)); }

ai::w3_comets* Comets()
{
    ai::ResPtr probe((std::string(kCometsNode) + ".probe").c_str());
    if (!probe.Exist())
        return nullptr;
    return dynamic_cast<ai::w3_comets*>(ai::Ai::GetAiInstance(probe));
}

class CometsDriver : public ai::Ai {
public:
    static ai::Ai* Create() { return new CometsDriver(); }

    void OnActivate() override
    {
        ai::ResPtr sky("global.sky");
        ai::ParticleSystemReset(sky);
        for (uint32_t category = 0; category < 5; ++category)
            Connect(ai::InputGetSignalKey(static_cast<ai::InputCategory>(category)), this, &CometsDriver::OnKey);
    }

private:
    void OnKey(const tavik::KeyEvent& event)
    {
        const uint32_t k = event.m_Key + 7u * event.m_Modifiers;
        ai::ResPtr sky("global.sky");
        ai::w3_comets* comets = Comets();
        switch (k % 6) {
        case 0: ai::ParticleSystemEmit(sky, 1 + k % 3); break;
        case 1: {
            const uint32_t count = ai::ParticleSystemGetCurPartCount(sky);
            if (count > 0)
                ai_all_test::SetParticle("global.sky", (k / 6) % count, Vector(k / 6), Vector(k / 11));
            break;
        }
        case 2:
            if (comets)
                comets->SpawnAtImpact(Vector(k / 6), Vector(k / 5));
            break;
        case 3:
            if (comets && !comets->GetClones().empty()) {
                ai::ResPtr clone = comets->GetClones()[(k / 6) % comets->GetClones().size()].system;
                ai::ParticleSystemReset(clone);
            }
            break;
        case 4:
            if (comets) {
                comets->ResPause();
                comets->ResResume();
            }
            break;
        default:
            if (comets) {
                comets->OnDesactivate();
                if ((k / 6) % 2 == 0)
                    comets->OnActivate();
            }
            break;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ai_bench::FuzzBench bench([] {
        ai_logic_test::StartParticleEngine();
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] {
            ai::InitAi_all();
            ai::Ai::RegisterCreator("fuzz_comets_driver", &CometsDriver::Create);
        };
        scene.className = "w3_comets";
        scene.node = ai_bench::ContextTable(kCometsNode);
        scene.node.Add("driver", "ai", {{"class", "fuzz_comets_driver"}});
        return scene;
    }());
    // The global scene, once the bench is up.
    static const bool scene = (ai_all_test::MakeCometScene(bench, {4, 3, 4}), true);
    (void)scene;
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
