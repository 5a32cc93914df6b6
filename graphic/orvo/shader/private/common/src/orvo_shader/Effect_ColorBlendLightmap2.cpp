/*
 * Binds the effect's own members into a lightmaps::Members view and leaves both the parameter
 * definitions and the recorded passes to the shared lightmaps functions.
 */
#include <orvo_shaderlib/Effect_ColorBlendLightmap2.h>

#include <orvo_shaderlib/ParameterGroups.h>

#include "MultiLightmap.h"

namespace orvo_shader {

namespace {

lightmaps::Members MembersOf(Effect_ColorBlendLightmap2& effect)
{
    // The view refers into the effect and must not outlive it. The third slot of each array is
    // left null, so LightmapCount gives 2 and the coordinate id lands on 2 * 2 + 5 = 9.
    return {effect.m_material,    effect.m_blendSrc,
            effect.m_blendOp,     effect.m_blendDst,
            effect.m_baseTexture, {&effect.m_lightmapTexture1, &effect.m_lightmapTexture2},
            {&effect.m_lightmapBlendFactor1, &effect.m_lightmapBlendFactor2},
            effect.m_texCoordId,  effect.m_addressU,
            effect.m_addressV};
}

} // namespace

Effect_ColorBlendLightmap2::Effect_ColorBlendLightmap2()
{
    DefineParameters();
    ms_parameterList.IsInitialized() = true;
}

void Effect_ColorBlendLightmap2::DefineParameters()
{
    lightmaps::DefineParameters(this, MembersOf(*this));
}

orvo::Effect::Result Effect_ColorBlendLightmap2::DefineEffect(orvo::RenderTask* task, uint32_t technique)
{
    return lightmaps::DefineEffect(MembersOf(*this), task, technique);
}

bool Effect_ColorBlendLightmap2::IsSemiTransparent(orvo::RenderTask* task)
{
    return IsBlendSemiTransparent(task, m_blendSrc, m_blendDst, m_material, {&m_baseTexture});
}

} // namespace orvo_shader
