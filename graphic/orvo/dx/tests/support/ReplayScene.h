#pragma once

// A pass as a compiled task replays it: a light, two stages (the second
// the last), a sampler, vertex processing with a texture matrix and a
// material, a shader constant, predefined constants and the render command.

#include <orvo_dx/CommandSampler.h>
#include <orvo_dx/platform/d3d9/ShaderCommands.h>

#include <orvo/Command.h>
#include <orvo/CommandList.h>
#include <orvo/PrimitiveInterface.h>
#include <orvo_api/Commands.h>

#include <base/RefPtr.h>

#include <vector>

namespace orvo_dx::test {

class NullPrimitive final : public orvo::PrimitiveInterface {
public:
    void Render(bool, bool) override {}
};

inline oxa::RefPtr<orvo::CommandListImp> MakeReplayScene(orvo::PrimitiveInterface* primitive)
{
    oxa::RefPtr<orvo::CommandListImp> list = orvo::CommandListImp::Create();
    list->AddCommandImp(orvo_api::CommandLight::Create(orvo_api::CommandLight::LIGHT_SPOT));
    orvo_api::CommandVertexShader* vertex = orvo_api::CommandVertexShader::Create();
    vertex->SetTexCoordMatrix(oxa::Matrix44::Identity, 0);
    vertex->SetMaterialUsed();
    vertex->SetConstantColor(oxa::ColorPacked(0x80808080u));
    list->AddCommandImp(vertex);
    orvo_api::CommandStage* first = orvo_api::CommandStage::Create(0);
    first->SetColorOp(orvo::TEXTUREOP_MODULATE);
    list->AddCommandImp(first);
    orvo_api::CommandStage* last = orvo_api::CommandStage::Create(1);
    last->SetLastStage(true);
    list->AddCommandImp(last);
    list->AddCommandImp(CommandSamplerImp::Create(std::vector<uint32_t>{0, 1}));
    auto* constant = new orvo_api::CommandShaderConstantImp<orvo_api::ConstantKind::Float4, false>(2);
    constant->SetValue(oxa::Vector4(1, 2, 3, 4));
    list->AddCommandImp(constant);
    list->AddCommandImp(new orvo_api::CommandPredefinedConstantsImp(
        {{orvo::PredefinedConstant(0), 0, true}, {orvo::PredefinedConstant(1), 4, true}}));
    orvo_api::CommandRender* render = orvo_api::CommandRender::Create();
    render->SetPrimitive(primitive);
    list->AddCommandImp(render);
    return list;
}

} // namespace orvo_dx::test
