#include <orvo/Configuration.h>
#include <orvo_api/Commands.h>
#include <orvo_api/Device.h>
#include <orvo_recording/Recorder.h>

namespace orvo_api {

namespace {

orvo_recording::Recorder& Log()
{
    return orvo_recording::Recorder::Get();
}

const orvo::Configuration* Config()
{
    return orvo::Configuration::Get();
}

// The first supported value in enumeration order, or the last value when
// none is supported; `wanted` when it is supported.
template <class E>
E FirstSupported(E wanted, const bool* supported, uint32_t count)
{
    if (supported[wanted])
        return wanted;
    for (uint32_t value = 0; value < count; ++value) {
        if (supported[value])
            return static_cast<E>(value);
    }
    return static_cast<E>(count - 1);
}

} // namespace

CommandStage* CommandStage::Create(uint32_t stage)
{
    CommandStage* command = new CommandStage(stage);
    if (command)
        command->SetDefaults();
    return command;
}

void CommandStage::SetDefaults()
{
    const orvo::Configuration* configuration = Config();
    if (!configuration)
        return;
    const orvo::Configuration::RenderStates& states = configuration->render_states;
    SetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, static_cast<orvo::_TEXTUREADDRESSMODE>(states.texture_address_mode_u.Get()));
    SetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, static_cast<orvo::_TEXTUREADDRESSMODE>(states.texture_address_mode_v.Get()));
    SetTextureAddressMode(orvo::TEXTURE_ADDRESS_W, static_cast<orvo::_TEXTUREADDRESSMODE>(states.texture_address_mode_w.Get()));
    SetTextureFilterType(orvo::TEXTURE_FILTER_MIN, static_cast<orvo::_TEXTUREFILTERTYPE>(states.texture_filter_type_min.Get()));
    SetTextureFilterType(orvo::TEXTURE_FILTER_MAG, static_cast<orvo::_TEXTUREFILTERTYPE>(states.texture_filter_type_mag.Get()));
    SetTextureFilterType(orvo::TEXTURE_FILTER_MIP, static_cast<orvo::_TEXTUREFILTERTYPE>(states.texture_filter_type_mip.Get()));
}

void CommandStage::Execute(Device*)
{
    Log().Record("CommandStage::Execute %u %u %u", m_stage, m_colorOp, m_alphaOp);
    m_changed = false;
    m_bumpChanged = false;
}

orvo::CommandImp* CommandStage::Clone(orvo::EnumCloneType) const
{
    return new CommandStage(*this);
}

void CommandStage::SetColorOp(orvo::_TEXTUREOP op)
{
    const orvo::Configuration* configuration = Config();
    if (op >= orvo::TEXTUREOP::kValueCount || (configuration && !configuration->caps.texture.textureOp[op]))
        op = orvo::TEXTUREOP_SELECTARG1;
    m_colorOp = op;
    m_changed = true;
    UpdateReadsTexture();
}

void CommandStage::SetAlphaOp(orvo::_TEXTUREOP op)
{
    const orvo::Configuration* configuration = Config();
    if (op >= orvo::TEXTUREOP::kValueCount || (configuration && !configuration->caps.texture.textureOp[op]))
        op = orvo::TEXTUREOP_SELECTARG1;
    m_alphaOp = op;
    m_changed = true;
    UpdateReadsTexture();
}

void CommandStage::SetColorArg(uint32_t argument, orvo::_TEXTUREARGUMENT value)
{
    if (argument < 3)
        m_colorArgs[argument] = value;
    m_changed = true;
    UpdateReadsTexture();
}

void CommandStage::SetAlphaArg(uint32_t argument, orvo::_TEXTUREARGUMENT value)
{
    if (argument < 3)
        m_alphaArgs[argument] = value;
    m_changed = true;
    UpdateReadsTexture();
}

void CommandStage::SetResultArg(orvo::_TEXTUREARGUMENT value)
{
    m_resultArg = value;
    m_changed = true;
}

namespace {

void SetModifier(uint8_t& modifiers, uint8_t bit, bool on)
{
    modifiers = on ? static_cast<uint8_t>(modifiers | bit) : static_cast<uint8_t>(modifiers & ~bit);
}

} // namespace

void CommandStage::SetColorArgComplement(uint32_t argument, bool on)
{
    if (argument < 3)
        SetModifier(m_colorModifiers[argument], MODIFIER_COMPLEMENT, on);
    m_changed = true;
}

void CommandStage::SetColorArgAlphaReplicate(uint32_t argument, bool on)
{
    if (argument < 3)
        SetModifier(m_colorModifiers[argument], MODIFIER_ALPHAREPLICATE, on);
    m_changed = true;
}

void CommandStage::SetAlphaArgComplement(uint32_t argument, bool on)
{
    if (argument < 3)
        SetModifier(m_alphaModifiers[argument], MODIFIER_COMPLEMENT, on);
    m_changed = true;
}

void CommandStage::SetAlphaArgAlphaReplicate(uint32_t argument, bool on)
{
    if (argument < 3)
        SetModifier(m_alphaModifiers[argument], MODIFIER_ALPHAREPLICATE, on);
    m_changed = true;
}

void CommandStage::SetResultArgComplement(bool on)
{
    SetModifier(m_colorModifiers[3], MODIFIER_COMPLEMENT, on);
    m_changed = true;
}

void CommandStage::SetResultArgAlphaReplicate(bool on)
{
    SetModifier(m_colorModifiers[3], MODIFIER_ALPHAREPLICATE, on);
    m_changed = true;
}

void CommandStage::SetTexCoordType(orvo::_TEXCOORDTYPE type)
{
    m_texCoordType = type;
    m_changed = true;
}

void CommandStage::SetTexCoordProjected(bool projected)
{
    m_texCoordProjected = projected;
    m_changed = true;
}

void CommandStage::SetBumpLuminanceScale(const float& scale)
{
    m_bumpLuminanceScale = scale;
    m_bumpChanged = true;
}

void CommandStage::SetBumpLuminanceOffset(const float& offset)
{
    m_bumpLuminanceOffset = offset;
    m_bumpChanged = true;
}

void CommandStage::SetConstantColor(const oxa::ColorPacked& color)
{
    m_constantColor = color;
    m_changed = true;
}

void CommandStage::SetConstantColorPtr(oxa::ColorPacked* const& color)
{
    m_constantColorPtr = color;
    m_changed = true;
}

void CommandStage::SetTexCoordIndex(uint32_t index)
{
    m_texCoordIndex = index;
    m_changed = true;
}

void CommandStage::SetTexCoordMode(orvo::_TEXCOORDMODE mode)
{
    m_texCoordMode = mode;
    m_changed = true;
}

void CommandStage::SetBumpEnvMat(const oxa::Matrix22& matrix)
{
    m_bumpEnvMat = matrix;
    m_bumpChanged = true;
}

void CommandStage::SetTextureAddressMode(orvo::TextureAddress axis, orvo::_TEXTUREADDRESSMODE mode)
{
    if (axis >= 3)
        return;
    const orvo::Configuration* configuration = Config();
    const uint32_t count = orvo::TEXTUREADDRESSMODE::kValueCount;
    if (mode >= count)
        mode = static_cast<orvo::_TEXTUREADDRESSMODE>(count - 1);
    if (configuration)
        mode = FirstSupported(mode, configuration->caps.texture.textureAddressMode, count);
    m_addressModes[axis] = mode;
    m_changed = true;
}

void CommandStage::SetTextureFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter)
{
    if (kind >= 3)
        return;
    const orvo::Configuration* configuration = Config();
    const uint32_t count = orvo::TEXTUREFILTERTYPE::kValueCount;
    if (filter >= count)
        filter = static_cast<orvo::_TEXTUREFILTERTYPE>(count - 1);
    if (configuration) {
        const orvo::Configuration::Caps::Texture& caps = configuration->caps.texture;
        const bool* supported = kind == orvo::TEXTURE_FILTER_MIN ? caps.textureFilterMin
                                  : kind == orvo::TEXTURE_FILTER_MAG ? caps.textureFilterMag
                                                                             : caps.textureFilterMip;
        filter = FirstSupported(filter, supported, count);
    }
    m_filters[kind] = filter;
    m_changed = true;
}

void CommandStage::SetTexture(orvo::Texture* texture)
{
    m_texture = texture;
}

void CommandStage::SetCubeTexture(orvo::CubeTexture* texture)
{
    m_cubeTexture = texture;
}

CommandRender* CommandRender::Create()
{
    return new CommandRender;
}

void CommandRender::Execute(Device* device)
{
    device->GetStateCache().ApplyPending(device);
    Log().Record("CommandRender::Execute %s %d", m_renderTarget ? "texture" : "back", m_blending);
    if (m_primitive)
        m_primitive->Render(true, true);
}

orvo::CommandImp* CommandRender::Clone(orvo::EnumCloneType) const
{
    return new CommandRender(*this);
}

void CommandRender::UpdateBlending()
{
    m_blending = !(m_src == orvo::OUTPUTBLENDARG_ONE && m_dst == orvo::OUTPUTBLENDARG_ZERO &&
                   (m_op == orvo::OUTPUTBLENDOP_ADD || m_op == orvo::OUTPUTBLENDOP_SUBTRACT));
}

void CommandRender::SetOutputBlendSrc(orvo::_OUTPUTBLENDARG argument)
{
    m_src = argument;
    UpdateBlending();
}

void CommandRender::SetOutputBlendDst(orvo::_OUTPUTBLENDARG argument)
{
    m_dst = argument;
    UpdateBlending();
}

void CommandRender::SetOutputBlendOp(orvo::_OUTPUTBLENDOP op)
{
    m_op = op;
    UpdateBlending();
}

void CommandRender::SetClearColor(float red, float green, float blue, float alpha)
{
    auto channel = [](float value) { return static_cast<uint32_t>(value * 255.0f) & 0xFFu; };
    m_clearColor = channel(alpha) << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
    m_clears = true;
}

CommandVertexShader* CommandVertexShader::Create()
{
    return new CommandVertexShader;
}

void CommandVertexShader::Execute(Device*)
{
    Log().Record("CommandVertexShader::Execute %g %g %g", m_world.m[3], m_world.m[7], m_world.m[11]);
    m_changed = false;
    m_constantColorChanged = false;
}

orvo::CommandImp* CommandVertexShader::Clone(orvo::EnumCloneType) const
{
    return new CommandVertexShader(*this);
}

void CommandVertexShader::SetWorldMatrix(const oxa::Matrix44& matrix)
{
    m_world = matrix;
    m_changed = true;
}

void CommandVertexShader::SetTexCoordMatrix(const oxa::Matrix44& matrix, uint32_t stage)
{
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
    m_stages[index].m_type = stage->GetTexCoordType();
    m_stages[index].m_projected = stage->IsTexCoordProjected();
    m_changed = true;
}

void CommandVertexShader::SetSkinningPaletteSize(uint32_t count)
{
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

void CommandVertexShader::SetMaterialDiffuse(const oxa::ColorPacked& color)
{
    m_material[MATERIAL_DIFFUSE] = oxa::Color(color);
    m_changed = true;
}

void CommandVertexShader::SetMaterialEmitted(const oxa::Color& color)
{
    m_material[MATERIAL_EMISSIVE] = color;
    m_changed = true;
}

void CommandVertexShader::SetMaterialEmittedPtr(oxa::Color* const& color)
{
    m_emittedPtr = color;
    m_changed = true;
}

void CommandVertexShader::SetMaterialAmbientColor(const oxa::Color& color)
{
    m_material[MATERIAL_AMBIENT] = color;
    m_changed = true;
}

void CommandVertexShader::SetMaterialDiffuseRGB(const oxa::Color& color)
{
    oxa::Color& diffuse = m_material[MATERIAL_DIFFUSE];
    diffuse.r = color.r;
    diffuse.g = color.g;
    diffuse.b = color.b;
    m_changed = true;
}

void CommandVertexShader::SetMaterialSpecularColor(const oxa::Color& color)
{
    m_material[MATERIAL_SPECULAR] = color;
    m_changed = true;
}

void CommandVertexShader::SetMaterialSpecularExponent(const float& exponent)
{
    m_specularExponent = exponent;
    m_changed = true;
}

void CommandVertexShader::SetMaterialAlpha(const float& alpha)
{
    m_material[MATERIAL_DIFFUSE].a = alpha;
    m_changed = true;
}

void CommandVertexShader::SetConstantColor(const oxa::ColorPacked& color)
{
    m_constantColor = color;
    m_constantColorChanged = true;
}

void CommandVertexShader::SetConstantColorPtr(oxa::ColorPacked* const& color)
{
    m_constantColorPtr = color;
    m_constantColorChanged = true;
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

void CommandLight::SetLightMatrix(const oxa::Matrix44& matrix)
{
    if (m_type != LIGHT_POINT)
        matrix.TransformVector(m_direction, ms_referenceDirection);
    if (m_type == LIGHT_DIRECTIONAL)
        m_position = oxa::Vector3(-m_direction.x, -m_direction.y, -m_direction.z);
    else
        m_position = oxa::Vector3(matrix.m[3], matrix.m[7], matrix.m[11]);
    m_changed = true;
}

namespace {

void CopyRGB(oxa::Color& target, const oxa::Color& source)
{
    target.r = source.r;
    target.g = source.g;
    target.b = source.b;
}

} // namespace

void CommandLight::SetAmbient(const oxa::Color& color)
{
    CopyRGB(m_ambient, color);
    m_changed = true;
}

void CommandLight::SetDiffuse(const oxa::Color& color)
{
    CopyRGB(m_diffuse, color);
    m_changed = true;
}

void CommandLight::SetSpecular(const oxa::Color& color)
{
    CopyRGB(m_specular, color);
    m_changed = true;
}

void CommandLight::SetRange(const float& range)
{
    m_range = range;
    m_changed = true;
}

void CommandLight::SetAttenuation0(const float& factor)
{
    m_attenuation[0] = factor;
    m_changed = true;
}

void CommandLight::SetAttenuation1(const float& factor)
{
    m_attenuation[1] = factor;
    m_changed = true;
}

void CommandLight::SetAttenuation2(const float& factor)
{
    m_attenuation[2] = factor;
    m_changed = true;
}

void CommandLight::SetInnerConeAngle(const float& angle)
{
    m_innerCone = angle;
    m_changed = true;
}

void CommandLight::SetOuterConeAngle(const float& angle)
{
    m_outerCone = angle;
    m_changed = true;
}

void CommandLight::SetFalloff(const float& falloff)
{
    m_falloff = falloff;
    m_changed = true;
}

} // namespace orvo_api
