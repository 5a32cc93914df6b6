#pragma once

// The command implementations every back end provides. They keep the engine
// values they were given (converted to the platform's form when they run).
// The setters are shared (orvo/command/CommandState.cpp); each back end
// defines the operations and the few hooks where the back ends differ.

#include <orvo/Command.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/PrimitiveInterface.h>
#include <orvo/Texture.h>

#include <base/Color.h>
#include <base/ColorPacked.h>
#include <base/ContainerAllocator.h>
#include <base/Matrix22.h>
#include <base/Matrix44.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>
#include <vector>

namespace orvo_api {

// One texture stage: its colour and alpha operations and arguments, its
// coordinates, addressing and filtering, and its texture.
class CommandStage : public orvo::CommandImp {
public:
    // A stage with the configured address modes and filters.
    static CommandStage* Create(uint32_t stage);

    void Execute(Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;
    // The stage's part an execution reads while its settings hold, and its
    // texture.
    void AddReplayReads(orvo::ReplayReads& reads) const override;

    // An operation whose capability is off falls back to select-argument-1.
    void SetColorOp(orvo::_TEXTUREOP op);
    void SetAlphaOp(orvo::_TEXTUREOP op);
    // Argument 0 is the third operand of multiply-add and interpolation.
    void SetColorArg(uint32_t argument, orvo::_TEXTUREARGUMENT value);
    void SetAlphaArg(uint32_t argument, orvo::_TEXTUREARGUMENT value);
    // The register the stage writes its result to.
    void SetResultArg(orvo::_TEXTUREARGUMENT value);
    // The two modifiers of an argument; setting one keeps the argument and
    // the other modifier.
    void SetColorArgComplement(uint32_t argument, bool on);
    void SetColorArgAlphaReplicate(uint32_t argument, bool on);
    void SetAlphaArgComplement(uint32_t argument, bool on);
    void SetAlphaArgAlphaReplicate(uint32_t argument, bool on);
    void SetResultArgComplement(bool on);
    void SetResultArgAlphaReplicate(bool on);
    void SetTexCoordIndex(uint32_t index);
    void SetTexCoordMode(orvo::_TEXCOORDMODE mode);
    // The coordinate count of the stage's transform; keeps the projected flag.
    void SetTexCoordType(orvo::_TEXCOORDTYPE type);
    void SetTexCoordProjected(bool projected);
    void SetBumpEnvMat(const oxa::Matrix22& matrix);
    void SetBumpLuminanceScale(const float& scale);
    void SetBumpLuminanceOffset(const float& offset);
    // The stage constant colour: a value, or a colour read through the
    // pointer each time the stage executes (null falls back to the value).
    void SetConstantColor(const oxa::ColorPacked& color);
    void SetConstantColorFromColor(const oxa::Color& color) { SetConstantColor(oxa::ColorPacked(color)); }
    void SetConstantColorPtr(oxa::ColorPacked* const& color);
    // Marks set by the compiler: the last stage of its pass, and stages that
    // take their coordinates from a vertex program.
    void SetLastStage(bool last) { m_lastStage = last; }
    void SetProgrammableVertexShader(bool programmable) { m_programmableVertexShader = programmable; }
    // An unsupported mode or filter becomes the first supported one in
    // enumeration order, or the last one when none is supported.
    void SetTextureAddressMode(orvo::TextureAddress axis, orvo::_TEXTUREADDRESSMODE mode);
    void SetTextureFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter);
    void SetTexture(orvo::Texture* texture);
    void SetCubeTexture(orvo::CubeTexture* texture);
    // Restores the configured address modes and filters.
    void SetDefaults();

    uint32_t GetStageIndex() const { return m_stage; }
    orvo::_TEXTUREOP GetColorOp() const { return m_colorOp; }
    orvo::_TEXTUREOP GetAlphaOp() const { return m_alphaOp; }
    orvo::_TEXTUREADDRESSMODE GetTextureAddressMode(orvo::TextureAddress axis) const { return m_addressModes[axis]; }
    orvo::_TEXTUREFILTERTYPE GetTextureFilterType(orvo::TextureFilter kind) const { return m_filters[kind]; }
    uint32_t GetTexCoordIndex() const { return m_texCoordIndex; }
    // Whether the index was given; without one a back end may take the
    // stage number.
    bool IsTexCoordIndexExplicit() const { return m_texCoordIndexExplicit; }
    orvo::_TEXCOORDMODE GetTexCoordMode() const { return m_texCoordMode; }
    orvo::Texture* GetTexture() const { return m_texture.Get(); }
    orvo::CubeTexture* GetCubeTexture() const { return m_cubeTexture.Get(); }
    orvo::_TEXTUREARGUMENT GetColorArg(uint32_t argument) const { return m_colorArgs[argument]; }
    orvo::_TEXTUREARGUMENT GetAlphaArg(uint32_t argument) const { return m_alphaArgs[argument]; }
    orvo::_TEXTUREARGUMENT GetResultArg() const { return m_resultArg; }
    // Modifier bits of an argument: complement 1, alpha replicate 2. The
    // result argument is entry 3 of the colour table.
    enum ArgumentModifier : uint8_t { MODIFIER_COMPLEMENT = 1, MODIFIER_ALPHAREPLICATE = 2 };
    uint8_t GetColorArgModifiers(uint32_t argument) const { return m_colorModifiers[argument]; }
    uint8_t GetAlphaArgModifiers(uint32_t argument) const { return m_alphaModifiers[argument]; }
    uint8_t GetResultArgModifiers() const { return m_colorModifiers[3]; }
    orvo::_TEXCOORDTYPE GetTexCoordType() const { return m_texCoordType; }
    bool IsTexCoordProjected() const { return m_texCoordProjected; }
    const oxa::Matrix22& GetBumpEnvMat() const { return m_bumpEnvMat; }
    float GetBumpLuminanceScale() const { return m_bumpLuminanceScale; }
    float GetBumpLuminanceOffset() const { return m_bumpLuminanceOffset; }
    bool IsBumpChanged() const { return m_bumpChanged; }
    // The colour in force: through the pointer when one is set.
    oxa::ColorPacked GetConstantColor() const { return m_constantColorPtr ? *m_constantColorPtr : m_constantColor; }
    oxa::ColorPacked* GetConstantColorPtr() const { return m_constantColorPtr; }
    bool IsLastStage() const { return m_lastStage; }
    bool IsProgrammableVertexShader() const { return m_programmableVertexShader; }
    // Whether the stage's operations read its texture.
    bool IsReadingTexture() const { return m_readsTexture; }

protected:
    explicit CommandStage(uint32_t stage) : m_stage(stage) {}

    // The operation a stage keeps for `op`: select-argument-1 for one the
    // back end cannot do. Defined by each back end.
    static orvo::_TEXTUREOP SupportedOp(orvo::_TEXTUREOP op);

    // What the configured caps leave of a request, for the back ends that
    // test them (no configuration tests nothing): an operation out of range
    // or not supported becomes select-argument-1; a mode or filter out of
    // range becomes the last one, and one not supported the first supported
    // in enumeration order (the last one when none is).
    static orvo::_TEXTUREOP ConfiguredOp(orvo::_TEXTUREOP op);
    static orvo::_TEXTUREADDRESSMODE ConfiguredAddressMode(orvo::_TEXTUREADDRESSMODE mode);
    static orvo::_TEXTUREFILTERTYPE ConfiguredFilterType(orvo::TextureFilter kind, orvo::_TEXTUREFILTERTYPE filter);

    // A stage reads its texture when an argument in use names it (the
    // selectors ignore their other argument, and only the three-argument
    // operations use argument 0) or when its operation takes the texture's
    // alpha as its factor or perturbs by it. The same on every back end.
    void UpdateReadsTexture()
    {
        auto reads = [](orvo::_TEXTUREOP op, const orvo::_TEXTUREARGUMENT* args) {
            const auto texture = orvo::TEXTUREARGUMENT_TEXTURE;
            if (op == orvo::TEXTUREOP_BLENDTEXTUREALPHA || op == orvo::TEXTUREOP_BLENDTEXTUREALPHAPM ||
                op == orvo::TEXTUREOP_BUMPENVMAP || op == orvo::TEXTUREOP_BUMPENVMAPLUMINANCE)
                return true;
            return (args[1] == texture && op != orvo::TEXTUREOP_SELECTARG2) ||
                   (args[2] == texture && op != orvo::TEXTUREOP_SELECTARG1) ||
                   (args[0] == texture && (op == orvo::TEXTUREOP_MULTIPLYADD || op == orvo::TEXTUREOP_LERP));
        };
        m_readsTexture = reads(m_colorOp, m_colorArgs) || reads(m_alphaOp, m_alphaArgs);
    }
    // Binds the texture with its sampling state on the stage's unit, for
    // back ends whose stages and samplers share it.
    void ApplySampler(Device* device);

    // What an execution reads while the settings hold comes first, beside
    // the object's table: the settings follow, read after a change.
    uint32_t m_stage;
    // Set by every setter; a back end may keep what it derives from the
    // settings until the next change.
    bool m_changed = true;
    bool m_bumpChanged = false;
    bool m_constantColorSet = false;
    bool m_lastStage = false;
    // What the OpenGL back end derived from the combiner settings at the
    // last execution that followed a change: their packed form, whether an
    // argument reads the stage's constant colour and whether both halves
    // hand the stage's input on unchanged.
    uint64_t m_combinerKey = 0;
    bool m_readsStageConstant = false;
    bool m_passesThrough = false;
    bool m_readsTexture = true;
    bool m_programmableVertexShader = false;
    orvo::_TEXTUREADDRESSMODE m_addressModes[3] = {orvo::TEXTUREADDRESSMODE_WRAP, orvo::TEXTUREADDRESSMODE_WRAP,
                                                   orvo::TEXTUREADDRESSMODE_WRAP};
    orvo::_TEXTUREFILTERTYPE m_filters[3] = {orvo::TEXTUREFILTERTYPE_LINEAR, orvo::TEXTUREFILTERTYPE_LINEAR,
                                             orvo::TEXTUREFILTERTYPE_POINT};
    oxa::RefPtr<orvo::Texture> m_texture;
    oxa::RefPtr<orvo::CubeTexture> m_cubeTexture;
    uint32_t m_texCoordIndex = 0;
    orvo::_TEXCOORDMODE m_texCoordMode = orvo::TEXCOORDMODE_PASSTHRU;

    orvo::_TEXTUREOP m_colorOp = orvo::TEXTUREOP_SELECTARG1;
    orvo::_TEXTUREOP m_alphaOp = orvo::TEXTUREOP_SELECTARG1;
    orvo::_TEXTUREARGUMENT m_colorArgs[3] = {orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE,
                                             orvo::TEXTUREARGUMENT_CURRENT};
    orvo::_TEXTUREARGUMENT m_alphaArgs[3] = {orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE,
                                             orvo::TEXTUREARGUMENT_CURRENT};
    orvo::_TEXTUREARGUMENT m_resultArg = orvo::TEXTUREARGUMENT_CURRENT;
    uint8_t m_colorModifiers[4] = {0, 0, 0, 0};
    uint8_t m_alphaModifiers[3] = {0, 0, 0};
    bool m_texCoordIndexExplicit = false;
    orvo::_TEXCOORDTYPE m_texCoordType = orvo::TEXCOORDTYPE_DISABLE;
    bool m_texCoordProjected = false;
    oxa::Matrix22 m_bumpEnvMat = oxa::Matrix22::Identity;
    float m_bumpLuminanceScale = 0.0f;
    float m_bumpLuminanceOffset = 0.0f;
    oxa::ColorPacked m_constantColor = oxa::ColorPacked(0xFFFFFFFFu);
    oxa::ColorPacked* m_constantColorPtr = nullptr;
};

// A colour channel held to 0 to 1 (not a number gives 0), so that a clear
// colour beyond the range clears to the nearest colour there is rather than
// to whatever its bits wrap to.
inline float ClampColorChannel(float value)
{
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

// Output blending, then the draw: applies the device's pending render states
// and draws the bound primitive into the bound target.
class CommandRender : public orvo::CommandImp {
public:
    // Blending on: source alpha, add, one minus source alpha.
    static CommandRender* Create();

    void Execute(Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;
    // The command and its draw object's streams.
    void AddReplayReads(orvo::ReplayReads& reads) const override;

    // Blending is off exactly for one, zero and add or subtract.
    void SetOutputBlendSrc(orvo::_OUTPUTBLENDARG argument);
    void SetOutputBlendDst(orvo::_OUTPUTBLENDARG argument);
    void SetOutputBlendOp(orvo::_OUTPUTBLENDOP op);
    // The pass clears its target with this colour (channels 0 to 1, held
    // to that range).
    void SetClearColor(float red, float green, float blue, float alpha);
    // A parameter's colour, for a binding.
    void SetClearColorValue(const oxa::Color& color) { SetClearColor(color.r, color.g, color.b, color.a); }
    // Null draws into the back buffer.
    void SetRenderTarget(orvo::Texture* texture) { m_renderTarget = texture; }
    void SetPrimitive(orvo::PrimitiveInterface* primitive) { m_primitive = primitive; }
    // The command draws the full-screen quad (the viewport then covers the
    // whole target).
    void SetQuad(bool quad) { m_quad = quad; }
    // The first command of a run of passes sets up the vertex streams, the
    // last restores them.
    void SetFirstInRun(bool first) { m_firstInRun = first; }
    void SetLastInRun(bool last) { m_lastInRun = last; }

    orvo::Texture* GetRenderTarget() const { return m_renderTarget.Get(); }
    bool IsQuad() const { return m_quad; }
    bool IsFirstInRun() const { return m_firstInRun; }
    bool IsLastInRun() const { return m_lastInRun; }
    orvo::_OUTPUTBLENDARG GetOutputBlendSrc() const { return m_src; }
    orvo::_OUTPUTBLENDARG GetOutputBlendDst() const { return m_dst; }
    orvo::_OUTPUTBLENDOP GetOutputBlendOp() const { return m_op; }
    orvo::PrimitiveInterface* GetPrimitive() const { return m_primitive.Get(); }
    bool IsBlending() const { return m_blending; }
    bool IsClearing() const { return m_clears; }
    // Packed 8-bit ARGB.
    uint32_t GetClearColor() const { return m_clearColor; }

protected:
    CommandRender() = default;

    void UpdateBlendEnable();

    orvo::_OUTPUTBLENDARG m_src = orvo::OUTPUTBLENDARG_SRCALPHA;
    orvo::_OUTPUTBLENDARG m_dst = orvo::OUTPUTBLENDARG_INVSRCALPHA;
    orvo::_OUTPUTBLENDOP m_op = orvo::OUTPUTBLENDOP_ADD;
    bool m_blending = true;
    bool m_clears = false;
    bool m_quad = false;
    bool m_firstInRun = false;
    bool m_lastInRun = false;
    uint32_t m_clearColor = 0;
    oxa::RefPtr<orvo::Texture> m_renderTarget;
    oxa::RefPtr<orvo::PrimitiveInterface> m_primitive;
};

// The vertex processing of a pass: the world matrix, the texture
// coordinate transforms of its stages, the material, the skinning palette and
// the global constant colour that stages read as their constant argument.
class CommandVertexShader : public orvo::CommandImp {
public:
    static CommandVertexShader* Create();

    void Execute(Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;
    // The command (its material only when used) and its stage entries (their
    // matrices only when not the identity).
    void AddReplayReads(orvo::ReplayReads& reads) const override;

    void SetWorldMatrix(const oxa::Matrix44& matrix);
    // For a binding to the numbered stage's coordinate matrix.
    void SetTexCoordMatrix(const oxa::Matrix44& matrix, uint32_t stage);
    // Records the kept stage's coordinate type and projected flag for its
    // transform.
    void RegisterStage(CommandStage* stage);
    // The skinning palette: sized for the render task's bones, then filled.
    void SetSkinningPaletteSize(uint32_t count);
    void SetSkinningMatrices(const oxa::Matrix44* matrices, uint32_t count);

    // The material. The packed forms set all four components of a colour;
    // the diffuse setters named RGB keep the diffuse alpha, which is the
    // material's alpha.
    void SetMaterialEmissive(const oxa::ColorPacked& color) { SetMaterialEmitted(oxa::Color(color)); }
    void SetMaterialAmbient(const oxa::ColorPacked& color) { SetMaterialAmbientColor(oxa::Color(color)); }
    void SetMaterialDiffuse(const oxa::ColorPacked& color);
    void SetMaterialSpecular(const oxa::ColorPacked& color) { SetMaterialSpecularColor(oxa::Color(color)); }
    void SetMaterialEmitted(const oxa::Color& color);
    // While set, the emitted colour is read through the pointer when the
    // command executes (null falls back to the stored colour).
    void SetMaterialEmittedPtr(oxa::Color* const& color);
    void SetMaterialAmbientColor(const oxa::Color& color);
    void SetMaterialDiffuseRGB(const oxa::Color& color);
    void SetMaterialDiffuseRGBPacked(const oxa::ColorPacked& color) { SetMaterialDiffuseRGB(oxa::Color(color)); }
    void SetMaterialSpecularColor(const oxa::Color& color);
    void SetMaterialSpecularExponent(const float& exponent);
    void SetMaterialAlpha(const float& alpha);
    void SetMaterialUsed() { m_materialUsed = true; }

    // The global constant colour: a value, or read through the pointer when
    // the command executes.
    void SetConstantColor(const oxa::ColorPacked& color);
    void SetConstantColorPtr(oxa::ColorPacked* const& color);

    const oxa::Matrix44& GetWorldMatrix() const { return m_world; }
    std::size_t GetStageCount() const { return m_stages.size(); }
    // Whether a kept stage registered at `stage`, with its coordinate type,
    // projected flag and matrix.
    bool IsStageRegistered(uint32_t stage) const { return stage < m_stages.size() && m_stages[stage].m_used; }
    orvo::_TEXCOORDTYPE GetStageTexCoordType(uint32_t stage) const { return m_stages[stage].m_type; }
    bool IsStageProjected(uint32_t stage) const { return m_stages[stage].m_projected; }
    const oxa::Matrix44& GetTexCoordMatrix(uint32_t stage) const { return m_stages[stage].m_matrix; }
    std::size_t GetSkinningPaletteSize() const { return m_skinning.size(); }
    const oxa::Matrix44& GetSkinningMatrix(std::size_t index) const { return m_skinning[index]; }
    enum MaterialColor : uint32_t { MATERIAL_EMISSIVE, MATERIAL_AMBIENT, MATERIAL_DIFFUSE, MATERIAL_SPECULAR };
    oxa::ColorPacked GetMaterialColor(MaterialColor which) const { return oxa::ColorPacked(m_material[which]); }
    const oxa::Color& GetMaterial(MaterialColor which) const { return m_material[which]; }
    oxa::Color* GetMaterialEmittedPtr() const { return m_emittedPtr; }
    float GetMaterialSpecularExponent() const { return m_specularExponent; }
    bool IsMaterialUsed() const { return m_materialUsed; }
    // The constant colour in force and whether it changed since the last
    // execution.
    oxa::ColorPacked GetConstantColor() const { return m_constantColorPtr ? *m_constantColorPtr : m_constantColor; }
    oxa::ColorPacked* GetConstantColorPtr() const { return m_constantColorPtr; }
    bool IsConstantColorChanged() const { return m_constantColorChanged; }

protected:
    CommandVertexShader() = default;

    // What a material setter marks. Defined by each back end.
    void MaterialChanged();

    struct StageEntry {
        bool m_used = false;
        // The registered stage, for back ends that read its texture.
        const CommandStage* m_stage = nullptr;
        orvo::_TEXCOORDTYPE m_type = orvo::TEXCOORDTYPE_DISABLE;
        bool m_projected = false;
        // Whether m_matrix compares equal to the identity; kept by the back
        // ends that skip the identity's work.
        bool m_identity = true;
        oxa::Matrix44 m_matrix = oxa::Matrix44::Identity;
    };

    // What every execution reads comes first, the material (read only when
    // used) last, so that a replay without one reads fewer lines.
    oxa::Matrix44 m_world = oxa::Matrix44::Identity;
    // In the engine's allocator, as the command: every execution reads it.
    oxa::Vector<StageEntry> m_stages;
    // Bit i: stage i has a coordinate matrix of its own, for back ends that
    // send the matrices of the stages that have one.
    uint32_t m_texCoordMatrixMask = 0;
    std::vector<oxa::Matrix44> m_skinning;
    oxa::ColorPacked m_constantColor = oxa::ColorPacked(0xFFFFFFFFu);
    oxa::ColorPacked* m_constantColorPtr = nullptr;
    bool m_constantColorChanged = false;
    bool m_changed = true;
    bool m_materialUsed = false;
    oxa::Color* m_emittedPtr = nullptr;
    float m_specularExponent = 0.0f;
    oxa::Color m_material[4] = {oxa::Color(0.0f, 0.0f, 0.0f, 0.0f), oxa::Color(0.0f, 0.0f, 0.0f, 0.0f),
                                oxa::Color(1.0f, 1.0f, 1.0f, 1.0f), oxa::Color(0.0f, 0.0f, 0.0f, 0.0f)};
};

// A light's platform state.
class CommandLight : public orvo::CommandImp {
public:
    // The kind of light the command sets (not the core's light type number,
    // which depends on the order in which light classes registered).
    enum LightType : uint32_t { LIGHT_PLAIN = 0, LIGHT_POINT = 1, LIGHT_DIRECTIONAL = 2, LIGHT_SPOT = 3 };

    static CommandLight* Create(uint32_t lightType);

    void Execute(Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;

    // Direction from the 3x3 part applied to the reference direction unless
    // a point light; position from the translation, or for a directional
    // light the way towards it (the reversed direction).
    void SetLightMatrix(const oxa::Matrix44& matrix);
    // Red, green and blue of a colour; its alpha is not copied.
    void SetAmbient(const oxa::Color& color);
    void SetDiffuse(const oxa::Color& color);
    void SetSpecular(const oxa::Color& color);
    void SetRange(const float& range);
    void SetAttenuation0(const float& factor);
    void SetAttenuation1(const float& factor);
    void SetAttenuation2(const float& factor);
    void SetInnerConeAngle(const float& angle);
    void SetOuterConeAngle(const float& angle);
    void SetFalloff(const float& falloff);

    uint32_t GetLightType() const { return m_type; }
    const oxa::Vector3& GetPosition() const { return m_position; }
    const oxa::Color& GetAmbient() const { return m_ambient; }
    const oxa::Color& GetDiffuse() const { return m_diffuse; }
    const oxa::Color& GetSpecular() const { return m_specular; }
    float GetRange() const { return m_range; }
    float GetAttenuation(uint32_t which) const { return m_attenuation[which]; }
    float GetInnerConeAngle() const { return m_innerCone; }
    float GetOuterConeAngle() const { return m_outerCone; }
    float GetFalloff() const { return m_falloff; }
    const oxa::Vector3& GetDirection() const { return m_direction; }
    bool IsChanged() const { return m_changed; }

    // The direction a light of identity matrix shines in.
    static void SetReferenceDirection(const oxa::Vector3& direction) { ms_referenceDirection = direction; }

protected:
    explicit CommandLight(uint32_t lightType) : m_type(lightType) {}

    // Derives what the back end needs of the cone angles and the falloff
    // after one of them changed. Defined by each back end.
    void ConeChanged();

    static inline oxa::Vector3 ms_referenceDirection{0.0f, -1.0f, 0.0f};

    uint32_t m_type;
    oxa::Vector3 m_position{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_direction{0.0f, -1.0f, 0.0f};
    oxa::Color m_ambient{0.0f, 0.0f, 0.0f, 1.0f};
    oxa::Color m_diffuse{0.0f, 0.0f, 0.0f, 1.0f};
    oxa::Color m_specular{0.0f, 0.0f, 0.0f, 1.0f};
    float m_range = 0.0f;
    float m_attenuation[3] = {0.0f, 0.0f, 0.0f};
    float m_innerCone = 0.0f;
    float m_outerCone = 0.0f;
    float m_falloff = 0.0f;
    bool m_changed = true;
};

} // namespace orvo_api
