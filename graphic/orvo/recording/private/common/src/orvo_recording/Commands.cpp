/*
 * Render commands for a back end that logs instead of drawing. Setters store state, most of them
 * raising m_changed, and Execute writes a line to the shared Recorder; the stage, shader and light
 * commands then clear that flag. CommandRender::Execute also flushes the device's pending state
 * and renders its primitive. The Clone methods copy the whole command whatever clone kind is asked
 * for.
 */
#include <orvo_api/Commands.h>
#include <orvo_api/Device.h>
#include <orvo_recording/Recorder.h>

namespace orvo_api {

namespace {

orvo_recording::Recorder& Log()
{
    return orvo_recording::Recorder::Get();
}

} // namespace

void CommandStage::Execute(Device*)
{
    Log().Record("CommandStage::Execute %u %u %u", m_stage, m_colorOp, m_alphaOp);
    // Cleared only here, so several changes between two executions count as one.
    m_changed = false;
    m_bumpChanged = false;
}

orvo::_TEXTUREOP CommandStage::SupportedOp(orvo::_TEXTUREOP op)
{
    return ConfiguredOp(op);
}

void CommandStage::SetTextureAddressMode(orvo::TextureAddress axis, orvo::_TEXTUREADDRESSMODE mode)
{
    // There are three axes; a larger one is ignored and leaves the command unchanged.
    if (axis >= 3)
        return;
    m_addressModes[axis] = ConfiguredAddressMode(mode);
    m_changed = true;
}

void CommandStage::SetTextureFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter)
{
    if (kind >= 3)
        return;
    // The kind is passed along because the configured filter can depend on it.
    m_filters[kind] = ConfiguredFilterType(kind, filter);
    m_changed = true;
}

CommandRender* CommandRender::Create()
{
    return new CommandRender;
}

void CommandRender::Execute(Device* device)
{
    // Pending state has to reach the device before the primitive is rendered with it.
    device->GetStateCache().ApplyPending(device);
    Log().Record("CommandRender::Execute %s %d", m_renderTarget ? "texture" : "back", m_blending);
    // A command without a primitive still leaves its line in the log.
    if (m_primitive)
        m_primitive->Render(true, true);
}

orvo::CommandImp* CommandRender::Clone(orvo::EnumCloneType) const
{
    return new CommandRender(*this);
}

void CommandRender::UpdateBlendEnable()
{
    // Source times one, plus or minus destination times zero, is just the source, so blending can
    // stay off. Any other combination turns it on.
    m_blending = !(m_src == orvo::OUTPUTBLENDARG_ONE && m_dst == orvo::OUTPUTBLENDARG_ZERO &&
                   (m_op == orvo::OUTPUTBLENDOP_ADD || m_op == orvo::OUTPUTBLENDOP_SUBTRACT));
}

void CommandRender::SetClearColor(float red, float green, float blue, float alpha)
{
    // The conversion truncates, so 0.5 becomes 127. Alpha lands in the top byte, then red, green
    // and blue: opaque red is 0xFFFF0000.
    auto channel = [](float value) { return static_cast<uint32_t>(ClampColorChannel(value) * 255.0f); };
    m_clearColor = channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
    m_clears = true;
}

void CommandVertexShader::Execute(Device*)
{
    // Elements 3, 7 and 11 are the last column of the matrix, its translation.
    Log().Record("CommandVertexShader::Execute %g %g %g", m_world.m[3], m_world.m[7], m_world.m[11]);
    m_changed = false;
    m_constantColorChanged = false;
}

orvo::CommandImp* CommandVertexShader::Clone(orvo::EnumCloneType) const
{
    return new CommandVertexShader(*this);
}

void CommandVertexShader::SetTexCoordMatrix(const oxa::Matrix44& matrix, uint32_t stage)
{
    // The list grows to reach the stage, so setting stage 3 first creates four entries.
    if (stage >= m_stages.size())
        m_stages.resize(stage + 1);
    m_stages[stage].m_matrix = matrix;
    m_changed = true;
}

void CommandVertexShader::RegisterStage(CommandStage* stage)
{
    const uint32_t index = stage->GetStageIndex();
    if (index >= m_stages.size())
        m_stages.resize(index + 1);
    m_stages[index].m_used = true;
    // Copied at this moment: a later change to the stage shows here only after it is registered
    // again.
    m_stages[index].m_type = stage->GetTexCoordType();
    m_stages[index].m_projected = stage->IsTexCoordProjected();
    m_changed = true;
}

void CommandVertexShader::SetSkinningPaletteSize(uint32_t count)
{
    // Every entry goes back to identity, so matrices set earlier are lost. The size must be set
    // before SetSkinningMatrices, which never enlarges the palette.
    m_skinning.assign(count, oxa::Matrix44::Identity);
    m_changed = true;
}

void CommandVertexShader::SetSkinningMatrices(const oxa::Matrix44* matrices, uint32_t count)
{
    // Only as many as the palette was sized for.
    for (uint32_t i = 0; i < count && i < m_skinning.size(); ++i)
        m_skinning[i] = matrices[i];
    m_changed = true;
}

// The recorder only notes that the command changed.
void CommandVertexShader::MaterialChanged()
{
    m_changed = true;
}

CommandLight* CommandLight::Create(uint32_t lightType)
{
    return new CommandLight(lightType);
}

void CommandLight::Execute(Device*)
{
    Log().Record("CommandLight::Execute %u", m_type);
    m_changed = false;
}

orvo::CommandImp* CommandLight::Clone(orvo::EnumCloneType) const
{
    return new CommandLight(*this);
}

// The recorder keeps the cone as it was given.
void CommandLight::ConeChanged() {}

} // namespace orvo_api
