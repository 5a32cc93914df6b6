#pragma once

// Compiles the layered built-in effects (the multi-lightmap blends, the
// skies and the bump effects) over the recording test bed, with the library
// started, and reads what they recorded.

#include "BuiltInEffectFixture.h"

#include <orvo_shaderlib/Effect_Base_DiffBump_SpecBump.h>
#include <orvo_shaderlib/Effect_BumpLumWithBase.h>
#include <orvo_shaderlib/Effect_BumpWithBase.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap2.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap3.h>
#include <orvo_shaderlib/Effect_Dot3BumpWithBase.h>
#include <orvo_shaderlib/Effect_Sky2Layers.h>
#include <orvo_shaderlib/Effect_Sky3Layers.h>
#include <orvo_shaderlib/Effect_SkyShadows.h>

#include <orvo/Texture.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace orvo_shader_test {

class CompiledEffectFixture : public BuiltInEffectFixture {
protected:
    void TearDown() override
    {
        m_tasks.clear();
        m_textures.clear();
        BuiltInEffectFixture::TearDown();
    }

    // A texture kept until the test ends.
    orvo::Texture* KeptTexture(uint16_t width = 16, uint16_t height = 16,
                               orvo::Texture::EnumTransparency transparency = orvo::Texture::TRANSPARENCY_NONE)
    {
        oxa::RefPtr<orvo::Texture> texture =
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, width, height, 1, 1, orvo::ACCESS_DEFAULT, nullptr);
        texture->SetTransparency(transparency);
        m_textures.push_back(texture);
        return texture.Get();
    }

    // A task drawing a test primitive that carries the coordinate sets
    // `texCoordIds`; kept until the test ends.
    orvo::RenderTask* MakeTask(orvo::Effect* effect, std::vector<uint32_t> texCoordIds = {1, 2, 3, 4},
                               TestPrimitive** primitive = nullptr)
    {
        TestPrimitive* made = nullptr;
        m_tasks.push_back(Bed().MakeTask(effect, &made));
        made->m_texCoordIds = std::move(texCoordIds);
        if (primitive)
            *primitive = made;
        return m_tasks.back().Get();
    }

    std::vector<RecordedPass> Compile(orvo::RenderTask* task, const orvo::Effect::LightVector& lights = {})
    {
        return Bed().Compile(*task, lights).Passes();
    }

    static bool NeedsCompile(const orvo::RenderTask* task) { return MustRecompile(*task); }

    static oxa::Matrix44 Moved(float u, float v)
    {
        oxa::Matrix44 matrix = oxa::Matrix44::Identity;
        matrix.m[3] = u;
        matrix.m[7] = v;
        return matrix;
    }

    std::vector<oxa::RefPtr<orvo::Texture>> m_textures;
    std::vector<oxa::RefPtr<orvo::RenderTask>> m_tasks;
};

// What a stage's colour or alpha group recorded: the operation and the
// arguments 1, 2 and 3 (the implementation's argument 0 is the third).
struct Group {
    orvo::_TEXTUREOP m_op;
    orvo::_TEXTUREARGUMENT m_arg1;
    orvo::_TEXTUREARGUMENT m_arg2;
    orvo::_TEXTUREARGUMENT m_arg3;

    bool operator==(const Group&) const = default;
};

inline void PrintTo(const Group& group, std::ostream* os)
{
    *os << "op " << group.m_op << " (" << group.m_arg1 << ", " << group.m_arg2 << ", " << group.m_arg3 << ")";
}

inline Group ColorOf(const orvo_api::CommandStage* stage)
{
    return {stage->GetColorOp(), stage->GetColorArg(1), stage->GetColorArg(2), stage->GetColorArg(0)};
}

inline Group AlphaOf(const orvo_api::CommandStage* stage)
{
    return {stage->GetAlphaOp(), stage->GetAlphaArg(1), stage->GetAlphaArg(2), stage->GetAlphaArg(0)};
}

// The U, V and W address modes of a stage.
inline std::vector<orvo::_TEXTUREADDRESSMODE> AddressOf(const orvo_api::CommandStage* stage)
{
    return {stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_U), stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_V),
            stage->GetTextureAddressMode(orvo::TEXTURE_ADDRESS_W)};
}

// The minification, magnification and mipmap filters of a stage.
inline std::vector<orvo::_TEXTUREFILTERTYPE> FiltersOf(const orvo_api::CommandStage* stage)
{
    return {stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MIN),
            stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MAG),
            stage->GetTextureFilterType(orvo::TEXTURE_FILTER_MIP)};
}

// A pass's output blend: source, operation, destination.
struct Blend {
    orvo::_OUTPUTBLENDARG m_src;
    orvo::_OUTPUTBLENDOP m_op;
    orvo::_OUTPUTBLENDARG m_dst;

    bool operator==(const Blend&) const = default;
};

inline void PrintTo(const Blend& blend, std::ostream* os)
{
    *os << "src " << blend.m_src << " op " << blend.m_op << " dst " << blend.m_dst;
}

inline Blend BlendOf(const orvo_api::CommandRender* render)
{
    return {render->GetOutputBlendSrc(), render->GetOutputBlendOp(), render->GetOutputBlendDst()};
}

} // namespace orvo_shader_test
