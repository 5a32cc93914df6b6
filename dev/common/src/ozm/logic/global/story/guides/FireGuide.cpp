/*
 * Runs the fire effects of a guide: smoke, orbiting sparks, flame geometry, a ripple and a heat
 * haze. Activation connects the fade interpolator, and the values it reports then drive the sprite
 * alphas and the haze strength together. Visible switches the effects outright, while Show leaves
 * the fading to the base class and adds the sound stop. Once loaded, the fire's own effects change
 * only while the player is at the guide's node.
 */
#include <ozm_ai_global/AiGuidesManager.h>

#include "GuideEffects.h"

#include <ozm_ai_tavik/AiOptionsManager.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Water.h>

namespace ai {

using FireGuide = AiGuidesManager::FireGuide;

FireGuide::~FireGuide() = default;

void FireGuide::FireGeometry::Serialize(InitStruct& init) { init.ReadMember("m_geometry", m_geometry, ResPtr("NULL")); }

void FireGuide::LoadKindInitStruct(InitStruct& init)
{
    init.ReadMember("m_psSmoke", m_psSmoke, ResPtr("NULL"));
    init.ReadMember("m_psSmokeRenderer", m_psSmokeRenderer, ResPtr("NULL"));
    init.ReadMember("m_psSparkOrbital", m_psSparkOrbital, ResPtr("NULL"));
    init.ReadMember("m_psSparkOrbitalRenderer", m_psSparkOrbitalRenderer, ResPtr("NULL"));
    init.ReadMember("m_psSparkOrbitalDummy", m_psSparkOrbitalDummy, ResPtr("NULL"));
    init.ReadList("geometry_fire", m_fireGeometries);
    init.ReadMember("m_aiRippleFire", m_fireRipple, ResPtr("NULL"));
    init.ReadMember("m_heat", m_heat, ResPtr("NULL"));
}

void FireGuide::Activate()
{
    // Unlike the other kinds, the common part runs wherever the player is:
    // an adjacent fire guide is activated at its own node.
    ActivateCommon();
    if (IsAtCurrentNode() && m_linearFade.Exist())
        ConnectKind(InterpolatorGetSignalValueChanged(m_linearFade), this, &FireGuide::OnFadeValueChanged, 0);
}

void FireGuide::OnFadeValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    if (!m_active || !IsAtCurrentNode())
        return;
    const float fade = FadeValue(value);
    guides::SetSpriteAlpha(m_psSmokeRenderer, fade);
    guides::SetSpriteAlpha(m_psSparkOrbitalRenderer, fade);
    // The haze comes last because these tests leave the method: with water effects off, the
    // sprites have already followed the fade.
    if (!AiOptionsManager::HasInstance() || !AiOptionsManager::GetInstance().GetWaterEffectEnable() ||
        !m_heat.Exist())
        return;
    ResPtr provider = WaterGetTAOffsetProvider(m_heat);
    if (!provider.Exist())
        return;
    // The haze's own amplitude is read once, at the first fade: later fades
    // scale it, not what an earlier fade left.
    if (m_heatAmplitudePending) {
        m_heatAmplitude = WaterTAOffsetProviderGetAmplitude(provider);
        m_heatAmplitudePending = false;
    }
    // With an own amplitude of 0.8, a fade of 0.5 sets 0.4, and repeating the same fade sets 0.4
    // again rather than 0.2.
    WaterTAOffsetProviderSetAmplitude(provider, fade * m_heatAmplitude);
}

void FireGuide::Visible(bool visible)
{
    // The base call comes before the node test because it also passes the change to an adjacent
    // guide, which may be at the current node when this one is not.
    Guide::Visible(visible);
    if (!IsAtCurrentNode())
        return;
    guides::StartBlock(visible ? "shared.snd_w4_guides_fire_guide_loop" : "shared.snd_w4_guides_fire_guide_loop_stop");
    guides::SetVisibility(m_psSmoke, visible);
    guides::SetVisibility(m_psSparkOrbital, visible);
    for (FireGeometry& fire : m_fireGeometries) {
        if (!fire.m_geometry.Exist())
            continue;
        GeometrySetVisibility(fire.m_geometry, visible);
        GeometrySetBlendAlpha(fire.m_geometry, 1.0f);
    }
    guides::RunRipple(m_fireRipple, visible);
    if (m_heat.Exist()) {
        if (visible)
            WaterStart(m_heat);
        else
            WaterStop(m_heat);
    }
}

void FireGuide::Show(bool show)
{
    Guide::Show(show);
    if (!show && IsAtCurrentNode())
        guides::StartBlock("shared.snd_w4_guides_fire_guide_loop_stop");
}

} // namespace ai
