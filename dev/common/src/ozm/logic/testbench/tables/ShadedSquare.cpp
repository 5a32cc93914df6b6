#include "ShadedSquare.h"

#include "world/LogicWorld.h"

#include <ozm_tavik/ResourceLoader.h>

#include <ozm_shaderlib/EffectMultiTexture.h>

#include <base/ParsedEntry.h>

#include <cstdlib>
#include <string>

namespace ai_bench {
namespace {

// resource(bench_shaded, <name>, <layers>, <distance>): a square of side 2
// across the cursor's ray, `distance` ahead, drawn once per layer, each
// draw with a pixel effect of four texture stages of its own, published as
// "<name>_layer<i>" and found by index in layer order.
class BenchShadedSquare : public ai_logic_test::BlendGeometry {
public:
    static tavik::Resource* FromEntry(oxa::ParsedEntry*) { return new BenchShadedSquare(); }

    bool Load(oxa::ParsedEntry* entry, tavik::Context*) override
    {
        const char* layersText = entry->GetParameter(2);
        const char* distanceText = entry->GetParameter(3);
        const uint32_t layers =
            layersText && *layersText ? static_cast<uint32_t>(std::strtoul(layersText, nullptr, 10)) : 4u;
        const float distance = distanceText && *distanceText ? std::strtof(distanceText, nullptr) : 50.0f;
        oxa::RefPtr<nevra::Node> node = ai_logic_test::SquareNode(distance);
        auto* instance = static_cast<nevra::GeometricInstance*>(node->GetObject());
        nevra::GeometricInstanceLOD* lod = instance->GetLOD(0);
        orvo::RenderTask* square = lod->GetRenderTask(0);
        for (uint32_t i = 0; i < layers; ++i) {
            oxa::RefPtr<orvo::Effect> effect(
                static_cast<orvo::Effect*>(ozm_shaderlib::EffectMultiTexture_4Texture::Create()));
            effect->SetInstanceName((std::string(GetName()) + "_layer" + std::to_string(i)).c_str());
            if (i == 0) {
                square->SetEffect(effect.Get());
                continue;
            }
            oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(square->GetPrimitive(), effect.Get(), nullptr));
            lod->AddRenderTask(task.Get(), new oxa::BoundingSphere(oxa::Vector3(0, 0, 0), 1.5f));
        }
        Set(node.Get());
        CreatePixelEffects();
        return true;
    }
};

} // namespace

void RegisterShadedSquare()
{
    tavik::ResourceLoader::Instance().Register("bench_shaded", &BenchShadedSquare::FromEntry);
}

} // namespace ai_bench
