#include <orvo_shaderlib/Module.h>

#include <orvo_shaderlib/EffectFixedPipe.h>
#include <orvo_shaderlib/EffectFrontToBackTransparence.h>
#include <orvo_shaderlib/EffectMultiTexture.h>
#include <orvo_shaderlib/Effect_0Tex.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <orvo_shaderlib/Effect_Base_DiffBump_SpecBump.h>
#include <orvo_shaderlib/Effect_BumpLumWithBase.h>
#include <orvo_shaderlib/Effect_BumpWithBase.h>
#include <orvo_shaderlib/Effect_ColorBlend2Textures.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap1.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap2.h>
#include <orvo_shaderlib/Effect_ColorBlendLightmap3.h>
#include <orvo_shaderlib/Effect_Dot3BumpWithBase.h>
#include <orvo_shaderlib/Effect_Sky2Layers.h>
#include <orvo_shaderlib/Effect_Sky3Layers.h>
#include <orvo_shaderlib/Effect_SkyShadows.h>

#include <orvo/Module.h>

#include <base/ErrorManager.h>

#include <iterator>

namespace orvo_shader {

namespace {

template <class Effect>
constexpr EffectRegistration Row()
{
    return {Effect::kClassID, Effect::kEditionName, &Effect::Create, &Effect::ms_parameterList};
}

// The registration order is fixed: it is the order of the classes in every
// listing a tool makes of the factory, and the order in which Shutdown
// takes them back.
const EffectRegistration kRegistrations[] = {
    // The generic fixed-pipe effects, one to four passes of one to four
    // stages, come first.
    Row<EffectFixedPipe_1Pass_1Stage>(),
    Row<EffectFixedPipe_1Pass_2Stage>(),
    Row<EffectFixedPipe_1Pass_3Stage>(),
    Row<EffectFixedPipe_1Pass_4Stage>(),
    Row<EffectFixedPipe_2Pass_1Stage>(),
    Row<EffectFixedPipe_2Pass_2Stage>(),
    Row<EffectFixedPipe_2Pass_3Stage>(),
    Row<EffectFixedPipe_2Pass_4Stage>(),
    Row<EffectFixedPipe_3Pass_1Stage>(),
    Row<EffectFixedPipe_3Pass_2Stage>(),
    Row<EffectFixedPipe_3Pass_3Stage>(),
    Row<EffectFixedPipe_3Pass_4Stage>(),
    Row<EffectFixedPipe_4Pass_1Stage>(),
    Row<EffectFixedPipe_4Pass_2Stage>(),
    Row<EffectFixedPipe_4Pass_3Stage>(),
    Row<EffectFixedPipe_4Pass_4Stage>(),
    // The named effects.
    Row<Effect_0Tex>(),
    Row<Effect_1Tex_Modulate>(),
    Row<Effect_ColorBlend2Textures>(),
    Row<Effect_ColorBlendLightmap1>(),
    // The two- and three-lightmap blends, the skies and the bump effects.
    Row<Effect_ColorBlendLightmap2>(),
    Row<Effect_ColorBlendLightmap3>(),
    Row<Effect_Sky2Layers>(),
    Row<Effect_BumpWithBase>(),
    Row<Effect_BumpLumWithBase>(),
    Row<Effect_Base_DiffBump_SpecBump>(),
    Row<Effect_Dot3BumpWithBase>(),
    Row<Effect_Sky3Layers>(),
    Row<Effect_SkyShadows>(),
    Row<EffectFrontToBackTransparence>(),
    // The generic multi-texture effects, one to four textures, come last.
    Row<EffectMultiTexture_1Texture>(),
    Row<EffectMultiTexture_2Texture>(),
    Row<EffectMultiTexture_3Texture>(),
    Row<EffectMultiTexture_4Texture>(),
};

// The library runs on the rendering thread: a plain count.
int32_t g_initCount = 0;

} // namespace

void Init()
{
    if (++g_initCount != 1)
        return;
    if (orvo::GetInitCount() <= 0) {
        static oxa::ErrorManager::QueryUserFlag flag = 0;
        oxa::ErrorManager::GetSingletonInstance()->DisplayAssert(
            flag, oxa::ErrorManager::UsageAssert, orvo::GetOrvoErrorCategory(),
            "orvo_shader::Init needs the rendering core started", __FILE__, __LINE__);
        return;
    }
    for (const EffectRegistration& row : kRegistrations)
        orvo::ResourceParameterizedFactory::Register(row.m_classID, row.m_name, row.m_create, false, 0);
}

void Shutdown()
{
    if (g_initCount <= 0) {
        // Going below zero would make the next Init register nothing.
        static oxa::ErrorManager::QueryUserFlag flag = 0;
        oxa::ErrorManager::GetSingletonInstance()->DisplayAssert(
            flag, oxa::ErrorManager::UsageAssert, orvo::GetOrvoErrorCategory(),
            "orvo_shader::Shutdown without a matching orvo_shader::Init", __FILE__, __LINE__);
        return;
    }
    if (--g_initCount != 0)
        return;
    const bool factoryRuns = orvo::GetInitCount() > 0;
    for (const EffectRegistration& row : kRegistrations) {
        if (factoryRuns && orvo::ResourceParameterizedFactory::IsRegistered(row.m_classID))
            orvo::ResourceParameterizedFactory::Unregister(row.m_classID);
        row.m_parameterList->ClearParameterList();
    }
}

int32_t GetInitCount()
{
    return g_initCount;
}

std::span<const EffectRegistration> GetEffectRegistrations()
{
    return {std::begin(kRegistrations), std::end(kRegistrations)};
}

} // namespace orvo_shader
