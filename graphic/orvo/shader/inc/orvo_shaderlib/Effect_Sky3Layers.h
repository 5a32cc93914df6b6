#pragma once

#include <orvo_shaderlib/BuiltInEffect.h>

#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/Texture.h>

#include <cstdint>

namespace orvo_shader {

// A sky drawn from a base texture and two layers, each layer covering what
// lies below it in proportion to its own alpha, lit by the active lights.
// One pass of three stages, or two passes on a device with fewer stages.
//
// The three texture-coordinate matrices are not parameters of the class
// list; they start as the identity and the stages follow them without a new
// compile when they are changed through their own Set.
class Effect_Sky3Layers final : public BuiltInEffect<Effect_Sky3Layers> {
public:
    static constexpr uint32_t kClassID = 0x45700569u;
    static constexpr uint32_t kVersion = 2;
    static constexpr const char* kEditionName = "Sky with 3 textures scrolling";

    Result DefineEffect(orvo::RenderTask* task, uint32_t technique) override;
    // The sky test: the blend factors alone decide.
    bool IsSemiTransparent(orvo::RenderTask* task) override;

    orvo::OUTPUTBLENDARG m_blendSrc;
    orvo::OUTPUTBLENDOP m_blendOp;
    orvo::OUTPUTBLENDARG m_blendDst;
    orvo::TEXREF m_baseTexture;
    orvo::S32 m_baseTexCoordId;
    orvo::TEXREF m_layer1Texture;
    orvo::S32 m_layer1TexCoordId;
    orvo::TEXREF m_layer2Texture;
    orvo::S32 m_layer2TexCoordId;
    orvo::F32_4x4 m_baseTexCoordMatrix;
    orvo::F32_4x4 m_layer1TexCoordMatrix;
    orvo::F32_4x4 m_layer2TexCoordMatrix;

    static inline orvo::ParameterList ms_parameterList;

protected:
    void DefineParameters() override;

private:
    friend class orvo::ResourceParameterized;
    Effect_Sky3Layers();
    ~Effect_Sky3Layers() override = default;
};

} // namespace orvo_shader
