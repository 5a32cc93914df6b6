/*
 * Runs the wind effects of a guide: dust, pollen, a geyser, a tornado with its ripple, and
 * orbiting particles. The fade interpolator drives the tornado's vertex alpha and three sprite
 * alphas. The orbiting particles take no part in that fade: Visible moves them between layer node
 * types, and Show(false) switches off their orbital force. Visible also undoes what an earlier
 * fade or hide left behind.
 */
#include <ozm_ai_global/AiGuidesManager.h>

#include "GuideEffects.h"

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>

namespace ai {

using WindGuide = AiGuidesManager::WindGuide;

namespace {

// Layer node types of the orbit particles while shown and while hidden.
constexpr uint32_t kOrbitLayerShown = 7;
constexpr uint32_t kOrbitLayerHidden = 17;

void EnableOrbit(ResPtr& particles, bool enable)
{
    if (particles.Exist())
        PSEnableOrbitalForce(particles, 0, enable);
}

} // namespace

WindGuide::~WindGuide() = default;

void WindGuide::LoadKindInitStruct(InitStruct& init)
{
    init.ReadMember("m_psDustOrbital", m_psDustOrbital, ResPtr("NULL"));
    init.ReadMember("m_psDustOrbitalRenderer", m_psDustOrbitalRenderer, ResPtr("NULL"));
    init.ReadMember("m_psGeyser", m_psGeyser, ResPtr("NULL"));
    init.ReadMember("m_psGeyserRenderer", m_psGeyserRenderer, ResPtr("NULL"));
    init.ReadMember("m_psPollenOrbital", m_psPollenOrbital, ResPtr("NULL"));
    init.ReadMember("m_psPollenOrbitalRenderer", m_psPollenOrbitalRenderer, ResPtr("NULL"));
    init.ReadMember("m_psOrbital", m_psOrbital, ResPtr("NULL"));
    init.ReadMember("m_psOrbitalRenderer", m_psOrbitalRenderer, ResPtr("NULL"));
    init.ReadMember("m_tornado", m_tornado, ResPtr("NULL"));
    init.ReadMember("m_aiRippleTornado", m_tornadoRipple, ResPtr("NULL"));
}

void WindGuide::Activate()
{
    // As the water guide: an adjacent wind guide is never active.
    if (!IsAtCurrentNode())
        return;
    ActivateCommon();
    if (m_linearFade.Exist())
        ConnectKind(InterpolatorGetSignalValueChanged(m_linearFade), this, &WindGuide::OnFadeValueChanged, 0);
}

void WindGuide::OnFadeValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    if (!m_active || !IsAtCurrentNode())
        return;
    const float fade = FadeValue(value);
    if (m_tornado.Exist())
        GeometrySetVertexDiffuseAlpha(m_tornado, fade);
    guides::SetSpriteAlpha(m_psDustOrbitalRenderer, fade);
    guides::SetSpriteAlpha(m_psGeyserRenderer, fade);
    guides::SetSpriteAlpha(m_psPollenOrbitalRenderer, fade);
}

void WindGuide::Visible(bool visible)
{
    Guide::Visible(visible);
    if (!IsAtCurrentNode())
        return;
    guides::StartBlock(visible ? "shared.snd_w4_guides_wind_guide_loop" : "shared.snd_w4_guides_wind_guide_loop_stop");
    guides::SetVisibility(m_psDustOrbital, visible);
    guides::SetVisibility(m_psGeyser, visible);
    guides::SetVisibility(m_psPollenOrbital, visible);
    guides::SetVisibility(m_tornado, visible);
    // The orbiting particles are not switched by visibility: they get layer node type 7 when shown
    // and 17 when hidden.
    if (m_psOrbital.Exist())
        GeometrySetLayerNodeType(m_psOrbital, LayerNodeType(visible ? kOrbitLayerShown : kOrbitLayerHidden));
    // A fade may have ended at a low alpha, so the tornado and the sprites return to 1.0;
    // otherwise a guide shown again could stay faint.
    if (m_tornado.Exist())
        GeometrySetVertexDiffuseAlpha(m_tornado, 1.0f);
    guides::SetSpriteAlpha(m_psDustOrbitalRenderer, 1.0f);
    guides::SetSpriteAlpha(m_psGeyserRenderer, 1.0f);
    guides::SetSpriteAlpha(m_psPollenOrbitalRenderer, 1.0f);
    // The force is restored whether showing or hiding, since Show(false) may have turned it off.
    EnableOrbit(m_psOrbital, true);
    guides::RunRipple(m_tornadoRipple, visible);
}

void WindGuide::Show(bool show)
{
    Guide::Show(show);
    if (!IsAtCurrentNode())
        return;
    if (!show)
        guides::StartBlock("shared.snd_w4_guides_wind_guide_loop_stop");
    // The ripple is left alone here; Visible(false) is what stops it.
    EnableOrbit(m_psOrbital, show);
}

} // namespace ai
