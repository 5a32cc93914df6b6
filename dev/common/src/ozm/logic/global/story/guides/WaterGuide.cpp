/*
 * Runs the water effects of a guide: an animated actor, a wave, drips, splashes and a geyser.
 * Visible shows or hides them at once. Show(false) instead lets the base class fade the splash and
 * geyser sprites while the actor plays a hide clip, and the clip's end removes the actor.
 * Activation has to come first, as it connects the fade and clip signals and sets which clip
 * loops.
 */
#include <ozm_ai_global/AiGuidesManager.h>

#include "GuideEffects.h"

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmClip.h>

#include <cstdio>

namespace ai {

using WaterGuide = AiGuidesManager::WaterGuide;

WaterGuide::~WaterGuide() = default;

void WaterGuide::LoadKindInitStruct(InitStruct& init)
{
    init.ReadMember("m_actor", m_actor, ResPtr("NULL"));
    init.ReadMember("m_clipMoveLeftRight", m_clipMoveLeftRight, ResPtr("NULL"));
    init.ReadMember("m_clipHide", m_clipHide, ResPtr("NULL"));
    init.ReadMember("m_wave", m_wave, ResPtr("NULL"));
    init.ReadMember("m_water_drip", m_waterDrip, ResPtr("NULL"));
    char key[32];
    for (uint32_t i = 0; i < 3; ++i) {
        // The names count from 01 while the arrays count from 0, so i = 0 reads "m_psSplash01"
        // into m_psSplash[0]. The longest, "m_psSplash01Renderer", takes 21 of the 32 bytes with
        // its terminator.
        std::snprintf(key, sizeof key, "m_psSplash%02u", static_cast<unsigned>(i + 1));
        init.ReadMember(key, m_psSplash[i], ResPtr("NULL"));
        std::snprintf(key, sizeof key, "m_emit_splash%02u", static_cast<unsigned>(i + 1));
        init.ReadMember(key, m_emitSplash[i], ResPtr("NULL"));
        std::snprintf(key, sizeof key, "m_psSplash%02uRenderer", static_cast<unsigned>(i + 1));
        init.ReadMember(key, m_psSplashRenderer[i], ResPtr("NULL"));
    }
    init.ReadMember("m_psGeyser", m_psGeyser, ResPtr("NULL"));
    init.ReadMember("m_psGeyserRenderer", m_psGeyserRenderer, ResPtr("NULL"));
}

void WaterGuide::Activate()
{
    // Away from its node a water guide does nothing, and passes nothing on:
    // an adjacent water guide is never active.
    if (!IsAtCurrentNode())
        return;
    ActivateCommon();
    if (m_linearFade.Exist())
        ConnectKind(InterpolatorGetSignalValueChanged(m_linearFade), this, &WaterGuide::OnFadeValueChanged, 0);
    if (m_clipMoveLeftRight.Exist())
        AnimClipSetLooping(m_clipMoveLeftRight, true);
    // The hide clip must not loop, since OnClipFinished waits for its end to hide the actor.
    if (m_clipHide.Exist())
        AnimClipSetLooping(m_clipHide, false);
    if (m_actor.Exist())
        ConnectKind(GetSignalAnimClipFinish(m_actor), this, &WaterGuide::OnClipFinished, 0);
}

void WaterGuide::OnFadeValueChanged(tavik::Resource*, ozm_base::Any& value)
{
    // Guide::Desactivate clears m_active, so a value that arrives afterwards changes nothing.
    if (!m_active || !IsAtCurrentNode())
        return;
    const float fade = FadeValue(value);
    for (ResPtr& renderer : m_psSplashRenderer)
        guides::SetSpriteAlpha(renderer, fade);
    guides::SetSpriteAlpha(m_psGeyserRenderer, fade);
}

void WaterGuide::OnClipFinished(tavik::VolmActor*, tavik::VolmClip* clip)
{
    // The signal covers the actor's other clips too, so the clip is compared with the hide clip,
    // both as tavik::Resource pointers.
    if (m_clipHide.Exist() && static_cast<tavik::Resource*>(clip) == m_clipHide.GetPtr())
        guides::SetVisibility(m_actor, false);
}

void WaterGuide::Visible(bool visible)
{
    // Called before the node test so that an adjacent guide gets the change whatever node this
    // guide is at.
    Guide::Visible(visible);
    if (!IsAtCurrentNode())
        return;
    guides::StartBlock(visible ? "shared.snd_w4_guides_water_guide_loop"
                               : "shared.snd_w4_guides_water_guide_loop_stop");
    if (m_actor.Exist() && m_clipMoveLeftRight.Exist())
        AnimApply(m_actor, m_clipMoveLeftRight, 1.0f, 1.0f, 0.0f);
    guides::SetVisibility(m_actor, visible);
    guides::SetVisibility(m_wave, visible);
    guides::SetVisibility(m_waterDrip, visible);
    for (ResPtr& splash : m_psSplash)
        guides::SetVisibility(splash, visible);
    guides::SetVisibility(m_psGeyser, visible);
    // The emitters are hidden without the particles they carry.
    for (ResPtr& emitter : m_emitSplash)
        if (emitter.Exist())
            GeometrySetVisibilityNotRecursive(emitter, false);
}

void WaterGuide::Show(bool show)
{
    Guide::Show(show);
    if (!IsAtCurrentNode())
        return;
    if (show) {
        if (m_actor.Exist() && m_clipMoveLeftRight.Exist())
            AnimApply(m_actor, m_clipMoveLeftRight, 0.0f, 0.0f, 0.0f);
        return;
    }
    guides::StartBlock("shared.snd_w4_guides_water_guide_hide");
    guides::StartBlock("shared.snd_w4_guides_water_guide_loop_stop");
    // The actor stays visible here; hiding it now would cut the clip off.
    if (m_actor.Exist() && m_clipHide.Exist())
        AnimApply(m_actor, m_clipHide, 1.0f, 1.0f, 0.0f);
}

} // namespace ai
