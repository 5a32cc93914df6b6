// Bubbles over arbitrary bytes: their init file (the system, renderer and
// model handles, layers, the glow's name and the sun), then a script of
// frames and keys. A driver object of the same node hangs glows into the
// bubble model before the bubbles start, and on each key emits particles
// (their birth and life signals follow), moves a bubble's slot, or
// deactivates and activates the bubbles again.

#include <ozm_ai_testbench/FuzzHarness.h>

#include "world/ParticleEngine.h"

#include <ozm_ai_all/AiBubbles.h>
#include <ozm_ai_all/Init.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/ParticleSystem.h>
#include <ozm_tavik/ResourceManager.h>

#include <nevra/Node.h>

#include <selk/ParticleSystemManager.h>
#include <selk_partsyslib/PSGenericGeometry.h>
#include <selk_renderersorvo/RendererOrvoGeometry.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The scene's node and the handles the driver builds both use this name, so they have to agree.
constexpr const char* kBubblesNode = "w3_z05_n020";
constexpr uint32_t kSlots = 6;

// Set by PlaceSystem and null before it; OnKey checks it before use.
selk_renderer::RendererOrvoGeometry* g_renderer = nullptr;

// Builds the particle system that the handle "global.bubbles" refers to, and keeps its renderer so
// that keys can reach the slots' geometry.
void PlaceSystem()
{
    auto* system = static_cast<selk_partsyslib::PSGenericGeometry*>(
        selk::ParticleSystemManager::GetInstance()->CreateParticleSystem(selk_partsyslib::PSGenericGeometry::ClassID));
    system->SetMaxPartCount(kSlots);
    // With no generation of its own, the system gets its particles here from the driver's emit key
    // alone, which ties births to the script.
    system->SetGenerationRate(0.0f);
    system->SetHasLifeTime(true);
    g_renderer = static_cast<selk_renderer::RendererOrvoGeometry*>(system->GetRenderer());
    g_renderer->SetParticlesChildOfRenderer(false);
    auto* resource = new tavik::GeometryParticleSystem();
    resource->Adopt(system, "bubbles");
    tavik::ResourceManager::GetSingletonInstance()->GetGlobalContext()->AddResource(resource);
}

class Driver : public ai::Ai {
public:
    static ai::Ai* Create() { return new Driver(); }

    void OnActivate() override
    {
        // Two glows of one name, one nested deeper, and one of another name.
        if (nevra::Node* model = ai::NevraNodeGetNode(ai::ResPtr((std::string(kBubblesNode) + ".bubble").c_str()))) {
            oxa::RefPtr<nevra::Node> holder(nevra::Node::Create());
            for (const char* name : {"glow", "halo"}) {
                oxa::RefPtr<nevra::Node> glow(nevra::Node::Create());
                glow->SetInstanceName(name);
                holder->AddChild(glow.Get());
            }
            oxa::RefPtr<nevra::Node> glow(nevra::Node::Create());
            glow->SetInstanceName("glow");
            model->AddChild(glow.Get());
            model->AddChild(holder.Get());
        }
        for (uint32_t category = 0; category < 5; ++category)
            Connect(ai::InputGetSignalKey(static_cast<ai::InputCategory>(category)), this, &Driver::OnKey);
    }

private:
    void OnKey(const tavik::KeyEvent& event)
    {
        // Key 5 with modifiers 2 gives 19. As 19 % 3 is 1, that moves slot (19 / 3) % 6 = 0 to x
        // 2, y 2, z 3.
        const uint32_t k = event.m_Key + 7u * event.m_Modifiers;
        ai::ResPtr probe((std::string(kBubblesNode) + ".probe").c_str());
        switch (k % 3) {
        case 0: {
            ai::ResPtr system("global.bubbles");
            // One to four particles a key, so a single key cannot fill all six slots.
            ai::ParticleSystemEmit(system, 1 + k % 4);
            break;
        }
        case 1:
            if (nevra::Node* slot = g_renderer ? g_renderer->GetParticleGeometry((k / 3) % kSlots) : nullptr) {
                oxa::Matrix44 m = oxa::Matrix44::Identity;
                // The offsets stay small and whole: x from -3 to 3, y from -2 to 2, z from -5 to
                // 5. The moduli differ, so the axes vary separately.
                m(0, 3) = static_cast<float>(k % 7) - 3.0f;
                m(1, 3) = static_cast<float>(k % 5) - 2.0f;
                m(2, 3) = static_cast<float>(k % 11) - 5.0f;
                slot->SetLocalMatrix(m);
            }
            break;
        default:
            // The probe is the AiBubbles object under test; the key does nothing when its handle
            // does not resolve.
            if (probe.Exist()) {
                ai::Ai* bubbles = ai::Ai::GetAiInstance(probe);
                // Both calls run inside one key, with no frame in between, so activation has to
                // cope with whatever the bubbles had just left behind.
                bubbles->OnDesactivate();
                bubbles->OnActivate();
            }
            break;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and kept for the whole run, so later inputs play on the same bench.
    static ai_bench::FuzzBench bench([] {
        // Comes before the scene is handed over, because PlaceSystem, called from registerClasses,
        // asks the particle system manager for a system.
        ai_logic_test::StartParticleEngine();
        ai_bench::FuzzScene scene;
        scene.registerClasses = [] {
            ai::InitAi_all();
            // The name must match the class attribute of the "driver" row below, or the driver is
            // not created.
            ai::Ai::RegisterCreator("fuzz_bubbles_driver", &Driver::Create);
            PlaceSystem();
        };
        scene.className = "AiBubbles";
        scene.node = ai_bench::ContextTable(kBubblesNode);
        // Driver::OnActivate looks this row up by name to hang the glows; without it no glow is
        // added.
        scene.node.Add("bubble", "shaded", {{"layers", "1"}});
        scene.node.Add("driver", "ai", {{"class", "fuzz_bubbles_driver"}});
        return scene;
    }());
    bench.Play(ai_bench::SplitFuzzInput(data, size));
    return 0;
}

// libFuzzer calls this once before the first input, so the options are in place when the bench is
// built.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
