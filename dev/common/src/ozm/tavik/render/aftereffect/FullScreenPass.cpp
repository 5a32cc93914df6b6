#include "FullScreenPass.h"

#include "../RenderSteps.h"

#include <ozm_tavik/OrvoModuleBase.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/NodeVisitorRefresh.h>
#include <nevra/NodeVisitorRender.h>
#include <orvo/RenderTask.h>

#include <algorithm>

namespace tavik::fullscreen {

orvo::RenderTask* QuadTask(nevra::Node* quad)
{
    nevra::Object* object = quad ? quad->GetObject() : nullptr;
    nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
    if (!instance || instance->GetNumberOfLOD() == 0)
        return nullptr;
    nevra::GeometricInstanceLOD* lod = instance->GetLOD(0);
    if (!lod || lod->GetNumberOfRenderTask() == 0)
        return nullptr;
    return lod->GetRenderTask(0);
}

void SetQuadEffect(nevra::Node* quad, orvo::Effect* effect)
{
    if (orvo::RenderTask* task = QuadTask(quad))
        task->SetEffect(effect);
}

void DrawNode(nevra::Node* node, nevra::Node* camera)
{
    if (!node || !camera)
        return;
    nevra::NodeVisitorRefresh refresh;
    node->Accept(&refresh);
    nevra::NodeVisitorRender visitor;
    visitor.SetCamera(camera);
    node->Accept(&visitor);
    FlushCamera(visitor);
}

void DrawQuad(nevra::Node* quad, nevra::Node* camera)
{
    DrawNode(quad, camera);
}

nevra::Node* FullViewportCamera()
{
    OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    return module ? module->GetCameraFull() : nullptr;
}

orvo::Device* CurrentDevice()
{
    return orvo::Device::GetCurrentDevice();
}

void TargetAndClear(orvo::Texture* target)
{
    if (orvo::Device* device = CurrentDevice()) {
        device->SetRenderTarget(target, nullptr);
        device->Clear(kClearAll);
    }
}

void ConfigureCopyEffect(orvo_shader::Effect_1Tex_Modulate& effect, float alpha, orvo::_OUTPUTBLENDARG src,
                         orvo::_OUTPUTBLENDARG dst)
{
    SetCopyMaterial(effect.m_material, alpha);
    SetBlend(effect, src, orvo::OUTPUTBLENDOP_ADD, dst);
    effect.m_texCoordId.Set(0);
}

oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> MakeCopyEffect(float alpha, orvo::_OUTPUTBLENDARG src,
                                                               orvo::_OUTPUTBLENDARG dst, CopySampling sampling)
{
    oxa::RefPtr<orvo_shader::Effect_1Tex_Modulate> effect(
        static_cast<orvo_shader::Effect_1Tex_Modulate*>(orvo_shader::Effect_1Tex_Modulate::Create()));
    if (effect) {
        ConfigureCopyEffect(*effect, alpha, src, dst);
        effect->SetTexelCopy(sampling == CopySampling::TexelForTexel);
    }
    return effect;
}

uint8_t ColorByte(float value)
{
    // Not-a-number reads as 0, like any value below the range.
    const float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
    return static_cast<uint8_t>(clamped * 255.0f);
}

} // namespace tavik::fullscreen
