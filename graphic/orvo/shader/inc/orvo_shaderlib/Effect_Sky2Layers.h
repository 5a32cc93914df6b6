#pragma once

#include <orvo_shaderlib/BuiltInEffect.h>

#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace orvo_shader {

// A sky drawn in one pass from a base texture and a first layer laid over
// it through the layer's alpha, each read through a texture-coordinate
// matrix of its own: moving a matrix scrolls its layer without a new
// compile. Lit by a fixed unlit material, so the textures show as stored.
//
// The members are an interface: the game framework sets the blend factors
// and both textures directly.
class Effect_Sky2Layers final : public BuiltInEffect<Effect_Sky2Layers> {
public:
    static constexpr uint32_t kClassID = 0x4C10000Au;
    static constexpr uint32_t kVersion = 3;
    static constexpr const char* kEditionName = "Sky with 2 textures scrolling";

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // The sky test: the blend factors alone decide.
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::TEXREF m_baseTexture;
    orvo::S32 m_baseTexCoordId;
    orvo::F32_4x4 m_baseTexCoordMatrix;
    orvo::TEXREF m_layer1Texture;
    orvo::S32 m_layer1TexCoordId;
    orvo::F32_4x4 m_layer1TexCoordMatrix;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;

private:
    friend class orvo::ResourceParameterized;
    Effect_Sky2Layers();
    ~Effect_Sky2Layers() override = default;
};

} // namespace orvo_shader
