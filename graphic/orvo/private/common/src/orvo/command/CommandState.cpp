// The state half of the back-end commands: what a setter keeps is the same
// on every back end, so it lives here once. Each back end defines what the
// commands do with that state (Execute) and the few hooks where it differs:
// which texture operations it takes, what a material change marks and what
// the cone of a spot light derives.

#include <orvo/Configuration.h>
#include <orvo_api/Commands.h>
#include <orvo_api/Texture.h>

namespace orvo_api {

namespace {

void SetModifier(uint8_t& modifiers, uint8_t bit, bool on)
{
    // The bit operators promote to int, hence the casts back to eight bits.
    modifiers = on ? static_cast<uint8_t>(modifiers | bit) : static_cast<uint8_t>(modifiers & ~bit);
}

// A light's alpha stays as it is: lights colour red, green and blue only.
void CopyRGB(oxa::Color& target, const oxa::Color& source)
{
    target.r = source.r;
    target.g = source.g;
    target.b = source.b;
}

// The last value stands in for one out of range.
template <class E>
E InRange(E value, uint32_t count)
{
    // With a count of 4, a value of 7 becomes 3.
    return value < count ? value : static_cast<E>(count - 1);
}

// The first supported value in enumeration order, or the last value when
// none is supported; `wanted` when it is supported.
template <class E>
E FirstSupported(E wanted, const bool* supported, uint32_t count)
{
    // The value is used as an index before any check, so callers must bring it into range first.
    if (supported[wanted])
        return wanted;
    // The search starts from zero, not from the wanted value: if 3 is wanted and just 1 and 2 are
    // supported, the result is 1.
    for (uint32_t value = 0; value < count; ++value) {
        if (supported[value])
            return static_cast<E>(value);
    }
    return static_cast<E>(count - 1);
}

} // namespace

// An operation out of range or missing from the caps falls back to selecting the first argument.
// The range test stands first so that the caps table is never indexed past its end. Without a
// configuration, the range alone decides.
orvo::_TEXTUREOP CommandStage::ConfiguredOp(orvo::_TEXTUREOP op)
{
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    if (op >= orvo::TEXTUREOP::kValueCount || (configuration && !configuration->caps.texture.textureOp[op]))
        return orvo::TEXTUREOP_SELECTARG1;
    return op;
}

orvo::_TEXTUREADDRESSMODE CommandStage::ConfiguredAddressMode(orvo::_TEXTUREADDRESSMODE mode)
{
    const uint32_t count = orvo::TEXTUREADDRESSMODE::kValueCount;
    // Clamped before the caps lookup, which uses the mode as an index. This also covers the case
    // without a configuration, where the clamped mode is returned.
    mode = InRange(mode, count);
    if (const orvo::Configuration* configuration = orvo::Configuration::Get())
        mode = FirstSupported(mode, configuration->caps.texture.textureAddressMode, count);
    return mode;
}

orvo::_TEXTUREFILTERTYPE CommandStage::ConfiguredFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter)
{
    const uint32_t count = orvo::TEXTUREFILTERTYPE::kValueCount;
    filter = InRange(filter, count);
    if (const orvo::Configuration* configuration = orvo::Configuration::Get()) {
        const orvo::Configuration::Caps::Texture& caps = configuration->caps.texture;
        // A kind other than min or mag is looked up in the mip table.
        const bool* supported = kind == orvo::TEXTURE_FILTER_MIN   ? caps.textureFilterMin
                                : kind == orvo::TEXTURE_FILTER_MAG ? caps.textureFilterMag
                                                                   : caps.textureFilterMip;
        filter = FirstSupported(filter, supported, count);
    }
    return filter;
}

CommandStage* CommandStage::Create(uint32_t stage)
{
    CommandStage* command = new CommandStage(stage);
    if (command)
        command->SetDefaults();
    return command;
}

void CommandStage::SetDefaults()
{
    const orvo::Configuration* configuration = orvo::Configuration::Get();
    // Without a configuration the stage keeps the values it was constructed with.
    if (!configuration)
        return;
    const orvo::Configuration::RenderStates& states = configuration->render_states;
    // The defaults go through the same setters as later changes, so they get the same treatment as
    // a caller's values.
    SetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, static_cast<orvo::_TEXTUREADDRESSMODE>(states.texture_address_mode_u.Get()));
    SetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, static_cast<orvo::_TEXTUREADDRESSMODE>(states.texture_address_mode_v.Get()));
    SetTextureAddressMode(orvo::TEXTURE_ADDRESS_W, static_cast<orvo::_TEXTUREADDRESSMODE>(states.texture_address_mode_w.Get()));
    SetTextureFilterType(orvo::TEXTURE_FILTER_MIN, static_cast<orvo::_TEXTUREFILTERTYPE>(states.texture_filter_type_min.Get()));
    SetTextureFilterType(orvo::TEXTURE_FILTER_MAG, static_cast<orvo::_TEXTUREFILTERTYPE>(states.texture_filter_type_mag.Get()));
    SetTextureFilterType(orvo::TEXTURE_FILTER_MIP, static_cast<orvo::_TEXTUREFILTERTYPE>(states.texture_filter_type_mip.Get()));
}

void CommandStage::AddReplayReads(orvo::ReplayReads& reads) const
{
    const char* start = reinterpret_cast<const char*>(this);
    // Counts the bytes from the start of the object up to m_colorOp and leaves out what lies from
    // there on. The order of the members therefore decides what is read ahead: a field moved
    // across m_colorOp enters or leaves the range.
    reads.Add(start, static_cast<std::size_t>(reinterpret_cast<const char*>(&m_colorOp) - start));
    // Follows the texture through its pointers: the front-end object, its back-end implementation
    // and that one's body. A stage without a texture adds just its own bytes, and a texture
    // without an implementation stops after the first step.
    if (m_texture) {
        reads.Add(m_texture.Get());
        if (const Texture* implementation = m_texture->GetImpTexture()) {
            reads.Add(implementation);
            reads.Add(&implementation->GetBody());
        }
    }
}

orvo::CommandImp* CommandStage::Clone(orvo::EnumCloneType) const
{
    // The kind is ignored; shared and deep clones are both plain copies of the stage.
    return new CommandStage(*this);
}

void CommandStage::SetColorOp(orvo::_TEXTUREOP op)
{
    // What is kept is the result of SupportedOp, so it can differ from the requested operation.
    m_colorOp = SupportedOp(op);
    m_changed = true;
    // Runs after the new value is stored. The setters for operations and arguments call it; those
    // for the result argument and the modifiers do not.
    UpdateReadsTexture();
}

void CommandStage::SetAlphaOp(orvo::_TEXTUREOP op)
{
    m_alphaOp = SupportedOp(op);
    m_changed = true;
    UpdateReadsTexture();
}

void CommandStage::SetColorArg(uint32_t argument, orvo::_TEXTUREARGUMENT value)
{
    // A stage has arguments 0 to 2. A higher index stores nothing, though the stage is still
    // marked as changed.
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

void CommandStage::SetColorArgComplement(uint32_t argument, bool on)
{
    // The bound also protects slot 3 of the colour modifiers, which belongs to the result
    // argument.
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
    // The result argument has no modifier array of its own and uses slot 3, after the three colour
    // arguments.
    SetModifier(m_colorModifiers[3], MODIFIER_COMPLEMENT, on);
    m_changed = true;
}

void CommandStage::SetResultArgAlphaReplicate(bool on)
{
    SetModifier(m_colorModifiers[3], MODIFIER_ALPHAREPLICATE, on);
    m_changed = true;
}

void CommandStage::SetTexCoordIndex(uint32_t index)
{
    m_texCoordIndex = index;
    // Records that the index was chosen by a caller, which the number alone could not show if it
    // equals the initial one.
    m_texCoordIndexExplicit = true;
    m_changed = true;
}

void CommandStage::SetTexCoordMode(orvo::_TEXCOORDMODE mode)
{
    m_texCoordMode = mode;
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

void CommandStage::SetBumpEnvMat(const oxa::Matrix22& matrix)
{
    m_bumpEnvMat = matrix;
    // The bump values have a flag of their own, so changing them does not mark the rest of the
    // stage.
    m_bumpChanged = true;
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

// From the first constant colour on, the stage sends it at every execution.
void CommandStage::SetConstantColor(const oxa::ColorPacked& color)
{
    m_constantColor = color;
    m_constantColorSet = true;
    m_changed = true;
}

void CommandStage::SetConstantColorPtr(oxa::ColorPacked* const& color)
{
    // The address is kept, not the colour, so the colour must outlive its use by this stage. Its
    // owner can then change it without another call here.
    m_constantColorPtr = color;
    m_constantColorSet = true;
    m_changed = true;
}

void CommandStage::SetTexture(orvo::Texture* texture)
{
    // Neither m_changed nor m_bumpChanged is set for a new texture; they cover the stage's other
    // settings.
    m_texture = texture;
}

void CommandStage::SetCubeTexture(orvo::CubeTexture* texture)
{
    m_cubeTexture = texture;
}

void CommandRender::SetOutputBlendSrc(orvo::_OUTPUTBLENDARG argument)
{
    m_src = argument;
    // Source, destination and operation each end in this call, after the store, so that the blend
    // state is worked out from the new value whichever is set last.
    UpdateBlendEnable();
}

void CommandRender::SetOutputBlendDst(orvo::_OUTPUTBLENDARG argument)
{
    m_dst = argument;
    UpdateBlendEnable();
}

void CommandRender::SetOutputBlendOp(orvo::_OUTPUTBLENDOP op)
{
    m_op = op;
    UpdateBlendEnable();
}

CommandVertexShader* CommandVertexShader::Create()
{
    return new CommandVertexShader;
}

void CommandRender::AddReplayReads(orvo::ReplayReads& reads) const
{
    reads.Add(this, sizeof(*this));
    // The primitive adds its own reads, as the command holds no more than a pointer to it.
    if (m_primitive)
        m_primitive->AddDrawReads(reads);
}

void CommandVertexShader::AddReplayReads(orvo::ReplayReads& reads) const
{
    const char* start = reinterpret_cast<const char*>(this);
    // Without a material the range ends just behind the m_materialUsed flag, so the members after
    // it are left out. The flag's place in the class is thus the dividing line: data needed
    // without a material has to stand before it.
    const char* end = m_materialUsed ? start + sizeof(*this) : reinterpret_cast<const char*>(&m_materialUsed + 1);
    reads.Add(start, static_cast<std::size_t>(end - start));
    for (const StageEntry& entry : m_stages) {
        const char* first = reinterpret_cast<const char*>(&entry);
        const char* matrix = reinterpret_cast<const char*>(&entry.m_matrix);
        // An identity entry is counted up to its matrix, which then need not be fetched; other
        // entries count in full. Fields needed for an identity entry must stand before m_matrix.
        reads.Add(first, entry.m_identity ? static_cast<std::size_t>(matrix - first) : sizeof(StageEntry));
    }
}

void CommandVertexShader::SetWorldMatrix(const oxa::Matrix44& matrix)
{
    m_world = matrix;
    m_changed = true;
}

void CommandVertexShader::SetMaterialDiffuse(const oxa::ColorPacked& color)
{
    // Replaces all four channels, so an alpha set earlier through SetMaterialAlpha is lost.
    // SetMaterialDiffuseRGB is the setter that keeps it.
    m_material[MATERIAL_DIFFUSE] = oxa::Color(color);
    MaterialChanged();
}

void CommandVertexShader::SetMaterialEmitted(const oxa::Color& color)
{
    m_material[MATERIAL_EMISSIVE] = color;
    MaterialChanged();
}

void CommandVertexShader::SetMaterialEmittedPtr(oxa::Color* const& color)
{
    // Keeps the address, so the emitted colour must stay alive while this command can read it.
    m_emittedPtr = color;
    MaterialChanged();
}

void CommandVertexShader::SetMaterialAmbientColor(const oxa::Color& color)
{
    m_material[MATERIAL_AMBIENT] = color;
    MaterialChanged();
}

void CommandVertexShader::SetMaterialDiffuseRGB(const oxa::Color& color)
{
    oxa::Color& diffuse = m_material[MATERIAL_DIFFUSE];
    // Copied channel by channel to leave the alpha alone, since that holds the material's opacity.
    diffuse.r = color.r;
    diffuse.g = color.g;
    diffuse.b = color.b;
    MaterialChanged();
}

void CommandVertexShader::SetMaterialSpecularColor(const oxa::Color& color)
{
    m_material[MATERIAL_SPECULAR] = color;
    MaterialChanged();
}

void CommandVertexShader::SetMaterialSpecularExponent(const float& exponent)
{
    m_specularExponent = exponent;
    MaterialChanged();
}

void CommandVertexShader::SetMaterialAlpha(const float& alpha)
{
    // The material's alpha has no member of its own; it is the alpha of the diffuse colour.
    m_material[MATERIAL_DIFFUSE].a = alpha;
    MaterialChanged();
}

// The stages read the constant colour at every execution once one is set.
void CommandVertexShader::SetConstantColor(const oxa::ColorPacked& color)
{
    m_constantColor = color;
    // Has its own flag, apart from the one for the world matrix and from MaterialChanged.
    m_constantColorChanged = true;
}

void CommandVertexShader::SetConstantColorPtr(oxa::ColorPacked* const& color)
{
    m_constantColorPtr = color;
    m_constantColorChanged = true;
}

void CommandLight::SetLightMatrix(const oxa::Matrix44& matrix)
{
    // A point light has no use for a direction, so its m_direction is left as it was. For the
    // others the reference direction is turned by the matrix.
    if (m_type != LIGHT_POINT)
        matrix.TransformVector(m_direction, ms_referenceDirection);
    // A directional light has no place, so its position holds the way back towards the light:
    // direction (0, 0, -1) gives position (0, 0, 1). This needs the direction computed just above.
    // Other lights take the matrix's translation from entries 3, 7 and 11.
    if (m_type == LIGHT_DIRECTIONAL)
        m_position = oxa::Vector3(-m_direction.x, -m_direction.y, -m_direction.z);
    else
        m_position = oxa::Vector3(matrix.m[3], matrix.m[7], matrix.m[11]);
    m_changed = true;
}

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
    // Called after the store, because the back end derives its cone values from the kept angles
    // and falloff. Both angles and the falloff do this; range and attenuation just set the flag.
    ConeChanged();
}

void CommandLight::SetOuterConeAngle(const float& angle)
{
    m_outerCone = angle;
    m_changed = true;
    ConeChanged();
}

void CommandLight::SetFalloff(const float& falloff)
{
    m_falloff = falloff;
    m_changed = true;
    ConeChanged();
}

} // namespace orvo_api
