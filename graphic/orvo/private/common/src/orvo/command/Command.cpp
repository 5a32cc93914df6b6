/*
 * Pairs front-end commands with their back-end objects: each constructor passes a newly created
 * one to the base, and a typed getter casts it back. The defaults for cloning and for collecting
 * replay reads are also here.
 */
#include <orvo/Command.h>

#include <orvo/PrimitiveInterface.h>
#include <orvo_api/Commands.h>

namespace orvo {

CommandImp* CommandImp::Clone(EnumCloneType) const
{
    // Null means the command cannot be cloned; a kind that can be, such as CommandStage, overrides
    // this.
    return nullptr;
}

void CommandImp::AddReplayReads(ReplayReads& reads) const
{
    reads.Add(this);
}

void PrimitiveInterface::AddDrawReads(ReplayReads& reads) const
{
    reads.Add(this);
}

CommandStage::CommandStage(uint32_t stage) : Command(orvo_api::CommandStage::Create(stage)) {}

orvo_api::CommandStage* CommandStage::GetStage() const
{
    // Unchecked, but the constructor stored exactly this kind.
    return static_cast<orvo_api::CommandStage*>(GetImp());
}

CommandRender::CommandRender() : Command(orvo_api::CommandRender::Create()) {}

orvo_api::CommandRender* CommandRender::GetRender() const
{
    return static_cast<orvo_api::CommandRender*>(GetImp());
}

CommandVertexShader::CommandVertexShader() : Command(orvo_api::CommandVertexShader::Create()) {}

orvo_api::CommandVertexShader* CommandVertexShader::GetVertexShader() const
{
    return static_cast<orvo_api::CommandVertexShader*>(GetImp());
}

CommandLight::CommandLight(uint32_t lightType) : Command(orvo_api::CommandLight::Create(lightType)) {}

orvo_api::CommandLight* CommandLight::GetLight() const
{
    return static_cast<orvo_api::CommandLight*>(GetImp());
}

} // namespace orvo
