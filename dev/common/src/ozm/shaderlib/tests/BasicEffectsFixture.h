#pragma once

// The game library's fixture with the class lists of the colour, blur,
// projector and volumetric-light effects put back around every test, and
// the pieces their tests share.

#include "ShaderLibFixture.h"

#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_shaderlib/BlurEffects.h>
#include <ozm_shaderlib/ProjectorEffects.h>

#include <orvo/Texture.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ozm_shaderlib_test {

class BasicEffectsFixture : public ShaderLibFixture {
protected:
    void SetUp() override
    {
        ShaderLibFixture::SetUp();
        ClearLists();
    }
    void TearDown() override
    {
        ClearLists();
        ShaderLibFixture::TearDown();
    }

    static void ClearLists()
    {
        using namespace ozm_shaderlib;
        ClearClassList<Effect_0Tex>();
        ClearClassList<Effect_ConstantColor>();
        ClearClassList<Effect_AlphaToGreyscale>();
        ClearClassList<Effect_BlendWithMask>();
        ClearClassList<Effect_ExtractLayer>();
        ClearClassList<EffectGaussianBlur>();
        ClearClassList<EffectOutFocus>();
        ClearClassList<Effect_HazeBlur>();
        ClearClassList<EffectProjector>();
        ClearClassList<EffectVolumetricLight>();
    }

    static oxa::RefPtr<orvo::Texture> MakeTexture()
    {
        return oxa::RefPtr<orvo::Texture>(
            orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    }

    // Compiles `effect` on a primitive carrying coordinate sets 0 to 4.
    PassReader CompileWith(orvo::Effect& effect, oxa::RefPtr<orvo::RenderTask>& task,
                           const orvo::Effect::LightVector& lights = {})
    {
        TestPrimitive* primitive = nullptr;
        task = Bed().MakeTask(&effect, &primitive);
        primitive->m_texCoordIds = {0, 1, 2, 3, 4};
        return Bed().Compile(*task, lights);
    }
    std::vector<RecordedPass> PassesOf(orvo::Effect& effect, const orvo::Effect::LightVector& lights = {})
    {
        m_task = nullptr;
        return CompileWith(effect, m_task, lights).Passes();
    }

    // The identifiers of a class list, in order.
    static std::vector<uint32_t> ListedIds(orvo::ParameterList& list)
    {
        std::vector<uint32_t> ids;
        for (uint32_t i = 0; i < list.GetParamNb(); ++i)
            ids.push_back(list.GetParameterEntry(i)->m_id);
        return ids;
    }

    // Whether each address follows the one before it.
    static bool InOrder(std::initializer_list<const void*> members)
    {
        return std::is_sorted(members.begin(), members.end(),
                              [](const void* a, const void* b) { return static_cast<const char*>(a) <
                                                                          static_cast<const char*>(b); }) &&
               std::adjacent_find(members.begin(), members.end()) == members.end();
    }

    oxa::RefPtr<orvo::RenderTask> m_task;
};

} // namespace ozm_shaderlib_test
