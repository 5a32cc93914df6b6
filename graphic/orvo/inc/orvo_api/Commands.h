#pragma once

// The command implementations every back end provides. They keep the engine
// values they were given (converted to the platform's form when they run);
// each back end defines the operations.

#include <orvo/Command.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/PrimitiveInterface.h>
#include <orvo/Texture.h>

#include <base/Color.h>
#include <base/ColorPacked.h>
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

    // An operation whose capability is off falls back to select-argument-1.
    void SetColorOp(orvo::_TEXTUREOP op);
    void SetAlphaOp(orvo::_TEXTUREOP op);
    // Argument 0 is the third operand of multiply-add and interpolation.
    void SetColorArg(uint32_t argument, orvo::_TEXTUREARGUMENT value);
    void SetAlphaArg(uint32_t argument, orvo::_TEXTUREARGUMENT value);
    void SetTexCoordIndex(uint32_t index);
    void SetTexCoordMode(orvo::_TEXCOORDMODE mode);
    void SetBumpEnvMat(const oxa::Matrix22& matrix);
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
    orvo::_TEXCOORDMODE GetTexCoordMode() const { return m_texCoordMode; }
    orvo::Texture* GetTexture() const { return m_texture.Get(); }
    // Whether the stage's operations read its texture.
    bool IsReadingTexture() const { return m_readsTexture; }

protected:
    explicit CommandStage(uint32_t stage) : m_stage(stage) {}

    void UpdateReadsTexture();

    uint32_t m_stage;
    orvo::_TEXTUREOP m_colorOp = orvo::TEXTUREOP_SELECTARG1;
    orvo::_TEXTUREOP m_alphaOp = orvo::TEXTUREOP_SELECTARG1;
    orvo::_TEXTUREARGUMENT m_colorArgs[3] = {orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE,
                                             orvo::TEXTUREARGUMENT_CURRENT};
    orvo::_TEXTUREARGUMENT m_alphaArgs[3] = {orvo::TEXTUREARGUMENT_CURRENT, orvo::TEXTUREARGUMENT_TEXTURE,
                                             orvo::TEXTUREARGUMENT_CURRENT};
    uint32_t m_texCoordIndex = 0;
    orvo::_TEXCOORDMODE m_texCoordMode = orvo::TEXCOORDMODE_PASSTHRU;
    oxa::Matrix22 m_bumpEnvMat = oxa::Matrix22::Identity;
    orvo::_TEXTUREADDRESSMODE m_addressModes[3] = {orvo::TEXTUREADDRESSMODE_WRAP, orvo::TEXTUREADDRESSMODE_WRAP,
                                                   orvo::TEXTUREADDRESSMODE_WRAP};
    orvo::_TEXTUREFILTERTYPE m_filters[3] = {orvo::TEXTUREFILTERTYPE_LINEAR, orvo::TEXTUREFILTERTYPE_LINEAR,
                                             orvo::TEXTUREFILTERTYPE_POINT};
    oxa::RefPtr<orvo::Texture> m_texture;
    oxa::RefPtr<orvo::CubeTexture> m_cubeTexture;
    bool m_readsTexture = true;
    bool m_changed = true;
};

// Output blending, then the draw: applies the device's pending render states
// and draws the bound primitive into the bound target.
class CommandRender : public orvo::CommandImp {
public:
    // Blending on: source alpha, add, one minus source alpha.
    static CommandRender* Create();

    void Execute(Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;

    // Blending is off exactly for one, zero and add or subtract.
    void SetOutputBlendSrc(orvo::_OUTPUTBLENDARG argument);
    void SetOutputBlendDst(orvo::_OUTPUTBLENDARG argument);
    void SetOutputBlendOp(orvo::_OUTPUTBLENDOP op);
    // The pass clears its target with this colour (channels 0 to 1).
    void SetClearColor(float red, float green, float blue, float alpha);
    // A parameter's colour, for a binding.
    void SetClearColorValue(const oxa::Color& color) { SetClearColor(color.r, color.g, color.b, color.a); }
    // Null draws into the back buffer.
    void SetRenderTarget(orvo::Texture* texture) { m_renderTarget = texture; }
    void SetPrimitive(orvo::PrimitiveInterface* primitive) { m_primitive = primitive; }

    orvo::Texture* GetRenderTarget() const { return m_renderTarget.Get(); }
    orvo::PrimitiveInterface* GetPrimitive() const { return m_primitive.Get(); }
    bool IsBlending() const { return m_blending; }
    bool IsClearing() const { return m_clears; }
    // Packed 8-bit ARGB.
    uint32_t GetClearColor() const { return m_clearColor; }

protected:
    CommandRender() = default;

    void UpdateBlending();

    orvo::_OUTPUTBLENDARG m_src = orvo::OUTPUTBLENDARG_SRCALPHA;
    orvo::_OUTPUTBLENDARG m_dst = orvo::OUTPUTBLENDARG_INVSRCALPHA;
    orvo::_OUTPUTBLENDOP m_op = orvo::OUTPUTBLENDOP_ADD;
    bool m_blending = true;
    bool m_clears = false;
    uint32_t m_clearColor = 0;
    oxa::RefPtr<orvo::Texture> m_renderTarget;
    oxa::RefPtr<orvo::PrimitiveInterface> m_primitive;
};

// The vertex processing of a pass: the world matrix and the texture
// coordinate transforms of its stages.
class CommandVertexShader : public orvo::CommandImp {
public:
    static CommandVertexShader* Create();

    void Execute(Device* device) override;
    orvo::CommandImp* Clone(orvo::EnumCloneType kind) const override;

    void SetWorldMatrix(const oxa::Matrix44& matrix);
    // For a binding to the numbered stage's coordinate matrix.
    void SetTexCoordMatrix(const oxa::Matrix44& matrix, uint32_t stage);
    // Records the kept stage's coordinate set for its transform.
    void RegisterStage(CommandStage* stage);
    // The skinning palette: sized for the render task's bones, then filled.
    void SetSkinningPaletteSize(uint32_t count);
    void SetSkinningMatrices(const oxa::Matrix44* matrices, uint32_t count);
    // The material, one setter per parameter of a material group.
    void SetMaterialEmissive(const oxa::ColorPacked& color);
    void SetMaterialAmbient(const oxa::ColorPacked& color);
    void SetMaterialDiffuse(const oxa::ColorPacked& color);
    void SetMaterialSpecular(const oxa::ColorPacked& color);
    void SetMaterialSpecularExponent(const float& exponent);
    void SetMaterialAlpha(const float& alpha);

    const oxa::Matrix44& GetWorldMatrix() const { return m_world; }
    std::size_t GetStageCount() const { return m_stages.size(); }
    std::size_t GetSkinningPaletteSize() const { return m_skinning.size(); }
    const oxa::Matrix44& GetSkinningMatrix(std::size_t index) const { return m_skinning[index]; }
    enum MaterialColor : uint32_t { MATERIAL_EMISSIVE, MATERIAL_AMBIENT, MATERIAL_DIFFUSE, MATERIAL_SPECULAR };
    oxa::ColorPacked GetMaterialColor(MaterialColor which) const { return m_material[which]; }

protected:
    CommandVertexShader() = default;

    struct StageEntry {
        bool m_used = false;
        uint32_t m_texCoordIndex = 0;
        oxa::Matrix44 m_matrix = oxa::Matrix44::Identity;
    };

    oxa::Matrix44 m_world = oxa::Matrix44::Identity;
    std::vector<StageEntry> m_stages;
    std::vector<oxa::Matrix44> m_skinning;
    oxa::ColorPacked m_material[4] = {oxa::ColorPacked(0u), oxa::ColorPacked(0u), oxa::ColorPacked(0xFFFFFFFFu),
                                      oxa::ColorPacked(0u)};
    float m_specularExponent = 0.0f;
    float m_materialAlpha = 1.0f;
    bool m_changed = true;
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

    uint32_t GetLightType() const { return m_type; }
    const oxa::Vector3& GetPosition() const { return m_position; }
    const oxa::Vector3& GetDirection() const { return m_direction; }
    bool IsChanged() const { return m_changed; }

    // The direction a light of identity matrix shines in.
    static void SetReferenceDirection(const oxa::Vector3& direction) { ms_referenceDirection = direction; }

protected:
    explicit CommandLight(uint32_t lightType) : m_type(lightType) {}

    static inline oxa::Vector3 ms_referenceDirection{0.0f, -1.0f, 0.0f};

    uint32_t m_type;
    oxa::Vector3 m_position{0.0f, 0.0f, 0.0f};
    oxa::Vector3 m_direction{0.0f, -1.0f, 0.0f};
    bool m_changed = true;
};

} // namespace orvo_api
