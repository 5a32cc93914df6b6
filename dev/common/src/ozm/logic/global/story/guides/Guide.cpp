/*
 * Carries the part of a guide that its kinds share: loading, activation, fading and the scene in
 * which the player hands over an offering. In that scene a click turns the view, the end of the
 * turn sends the offering along a spline path, and the end of the path starts a flare that fades
 * in and then out before the guide itself fades. Each step waits for a signal from the step
 * before, so a connection lost midway stops the chain. A guide that is not adjacent can own an
 * adjacent one, to which it forwards activation, pause, resume and visibility.
 */
#include <ozm_ai_global/AiGuidesManager.h>

#include "GuideEffects.h"

#include <ozm_ai_global/AiSplinePath.h>

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/AiMusicFrequency.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Warning.h>

#include <base/Matrix44.h>

#include <utility>

namespace ai {

namespace {

constexpr float kGuideLookAtSpeed = 0.7f;
// Passed to the look-at call and compared in OnEndLookAt, so the turn started by a click is told
// apart from other turns.
constexpr char kGiveLookAt[] = "lookat_guide_to_give_offrands";
constexpr char kFlareFadeIn[] = "shared.i_guide_flare_fade_in";
constexpr char kFlareFadeOut[] = "shared.i_guide_flare_fade_out";
// Layer node types of the offering once it has risen from the hand.
constexpr uint32_t kOffrandLayerPollen = 8;
constexpr uint32_t kOffrandLayer = 5;

void SetGuideGameMode(AiUserControls::GameMode mode)
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetMode(mode);
}

// The logic object behind an optional handle, when it is a T.
template <class T>
T* LogicOf(ResPtr& handle)
{
    return handle.Exist() ? dynamic_cast<T*>(Ai::GetAiInstance(handle)) : nullptr;
}

} // namespace

using Guide = AiGuidesManager::Guide;

Guide::~Guide()
{
    m_adjacentGuide.reset();
    m_kindRegistry.DisconnectAll();
    m_ownConnections.DisconnectAll();
}

bool Guide::IsAtCurrentNode() const { return AiGuidesManager::IsAtCurrentNode(m_guideNode); }

// Reads a fade signal's value as a float or a double; a value of some other type counts as 1.0,
// full strength, even an integer 0.
float Guide::FadeValue(const ozm_base::Any& value)
{
    if (const float* held = value.Get<float>())
        return *held;
    if (const double* held = value.Get<double>())
        return static_cast<float>(*held);
    return 1.0f;
}

// Reads the shared members, then the kind's own, then the adjacent guide by recursion.
// m_isAdjacent falls back to true, so a nested guide whose data leaves it out ends the recursion.
void Guide::LoadInitStruct(InitStruct& init, uint32_t depth)
{
    init.ReadMember("m_guideNode", m_guideNode, oxa::BasicString("NULL"));
    init.ReadMember("m_isAnAdjacentNode", m_isAdjacent, true);
    init.ReadMember("m_isValidAtStart", m_isValidAtStart, true);
    init.ReadMember("m_interpolatorLinearFade", m_linearFade, ResPtr("NULL"));
    init.ReadMember("m_pitch", m_pitch, 0.0f);
    init.ReadMember("m_yaw", m_yaw, 0.0f);
    init.ReadMember("m_guideHotspot", m_guideHotspot, ResPtr("NULL"));
    init.ReadMember("m_aiSplinePath", m_splinePathRes, ResPtr("NULL"));
    init.ReadMember("m_offrandHeightLeavingHand", m_offrandLift, 4.5f);
    init.ReadMember("m_dummyOffrandWaypoint", m_offrandWaypoint, ResPtr("NULL"));
    init.ReadMember("m_ps_flash", m_psFlash, ResPtr("NULL"));
    init.ReadMember("m_flash_flare", m_flashFlare, ResPtr("NULL"));
    init.ReadMember("m_ps_sparks", m_psSparks, ResPtr("NULL"));
    init.ReadMember("m_flashFlareAiGeoFaderRes", m_flareFaderRes, ResPtr(""));
    LoadKindInitStruct(init);
    if (m_isAdjacent)
        return;
    // The depth test comes before PushScope, so a refusal leaves the scope stack balanced and this
    // guide keeps whatever adjacent guide it had.
    if (depth >= AiGuidesManager::kMaxAdjacentDepth) {
        AI_WARNING("AiGuidesManager: the guide of \"%s\" lies %u adjacent guides deep; its own adjacent guide is "
                   "refused.",
                   m_guideNode.c_str(), static_cast<unsigned>(depth));
        return;
    }
    init.PushScope(AdjacentScope());
    std::unique_ptr<Guide> adjacent = MakeAdjacent();
    adjacent->LoadInitStruct(init, depth + 1);
    init.PopScope();
    DeleteAdjacentGuide();
    m_adjacentGuide = std::move(adjacent);
}

void Guide::Activate() { ActivateCommon(); }

// Activates the adjacent guide first, whether or not this guide is at the current node, then
// connects this guide's own signals if it is. The hotspot, look-at and flare connections are made
// just for a guide that is not adjacent, so an adjacent one takes no offering.
void Guide::ActivateCommon()
{
    if (!m_isAdjacent && m_adjacentGuide)
        m_adjacentGuide->Activate();
    if (IsAtCurrentNode()) {
        m_active = true;
        ConnectOwn(EngineGetSignalDoFrame(), this, &Guide::OnDoFrame, 5);
        guides::StopInterpolator(m_linearFade);
        if (!m_isAdjacent) {
            m_flareFader = LogicOf<AiGeometryFader>(m_flareFaderRes);
            m_splinePath = LogicOf<AiSplinePath>(m_splinePathRes);
            // Kept as the base for ScaleFlare, which overwrites the fader's own maximum as the
            // flare fades.
            m_flareAlphaMax = m_flareFader ? m_flareFader->AlphaMax() : 0.0f;
            ConnectOwn(OrientationGetSignalEndOfLookAt(), this, &Guide::OnEndLookAt, 0);
            if (m_guideHotspot.Exist())
                ConnectOwn(GeometryGetSignalCursorClick(m_guideHotspot), this, &Guide::OnHotspotClick, 5);
            ResPtr fadeIn(kFlareFadeIn);
            ResPtr fadeOut(kFlareFadeOut);
            if (fadeIn.Exist()) {
                ConnectOwn(InterpolatorGetSignalFinished(fadeIn), this, &Guide::OnFlareFadeInFinished, 0);
                ConnectOwn(InterpolatorGetSignalValueChanged(fadeIn), this, &Guide::OnFlareFadeInValueChanged, 0);
            }
            if (fadeOut.Exist()) {
                ConnectOwn(InterpolatorGetSignalFinished(fadeOut), this, &Guide::OnFlareFadeOutFinished, 0);
                ConnectOwn(InterpolatorGetSignalValueChanged(fadeOut), this, &Guide::OnFlareFadeOutValueChanged, 0);
            }
        }
    }
    if (AiCarryParticle::HasInstance())
        AiCarryParticle::GetInstance().EnableGiveOffrandMode(false);
}

void Guide::OnDoFrame(uint32_t, uint32_t)
{
    // One frame is enough: the handler removes itself, so the flare shown later by OnPathEnd is
    // not hidden again from here.
    DisconnectOwn(EngineGetSignalDoFrame(), this, &Guide::OnDoFrame);
    if (!m_isAdjacent)
        guides::SetVisibility(m_flashFlare, false);
}

void Guide::Desactivate()
{
    if (!IsAtCurrentNode())
        return;
    ResPtr fadeIn(kFlareFadeIn);
    ResPtr fadeOut(kFlareFadeOut);
    guides::StopInterpolator(fadeIn);
    guides::StopInterpolator(fadeOut);
    m_flareFader = nullptr;
    m_splinePath = nullptr;
    m_active = false;
    m_ownConnections.DisconnectAll();
    m_kindRegistry.DisconnectAll();
}

void Guide::OnHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    // The click stays unhandled unless something is carried, the hotspot is enabled and the
    // carried emitter type fits this kind of guide.
    if (!AiGuidesManager::IsCarrying() || !m_hotspotEnabled ||
        AiCarryParticle::GetInstance().GetGuidePuzzleEmitterType() != AiGuidesManager::AcceptedEmitterType(m_kind))
        return;
    handled = true;
    stop = true;
    AiCarryParticle::GetInstance().EnableGiveOffrandMode(true);
    SetGuideGameMode(AiUserControls::GAME_MODE_LOOK_AT);
    OrientationLookAt(kGiveLookAt, m_yaw, m_pitch, kGuideLookAtSpeed, nullptr);
    if (AiGuidesManager::HasInstance()) {
        AiGuidesManager& manager = AiGuidesManager::GetInstance();
        // The win is recorded here, before the offering has flown, and ahead of the save point
        // update so that the update finds it set.
        VariableSetValue(manager.GetPuzzleWonVariable(), true);
        if (AiSaveGame::HasInstance())
            AiSaveGame::GetInstance().UpdateSavePoint();
        manager.UpdateGuideHotspot();
    }
}

void Guide::OnEndLookAt(const oxa::BasicString& name)
{
    if (name != kGiveLookAt || !AiCarryParticle::HasInstance())
        return;
    AiCarryParticle& carry = AiCarryParticle::GetInstance();
    ResPtr offrand = carry.GetOffrand();
    SetGuideGameMode(AiUserControls::GAME_MODE_STATIC);
    // Without a path, an offering or a waypoint the flight is skipped, but the effect and music
    // steps below still run.
    if (m_splinePath && offrand.Exist() && m_offrandWaypoint.Exist()) {
        // The flight rises from the hand before it heads for the waypoint.
        oxa::Matrix44 lifted = NevraNodeGetLocalMatrix(offrand);
        // Element 11 holds the height: 10.0 with the default lift of 4.5 becomes 14.5.
        lifted.m[2 * 4 + 3] += m_offrandLift;
        AiSplinePath& path = *m_splinePath;
        path.RemoveAllWaypoint();
        path.SetGeometry(offrand);
        path.AddWaypoint(offrand);
        path.AddWaypoint(lifted);
        path.AddWaypoint(m_offrandWaypoint);
        // Three waypoints make two stretches, from the hand to the lifted point and on to the
        // guide's waypoint. OnPathEnd receives the same indices, 0 and 1.
        path.SetRadiusRangeAtPathIndex(0, 0.1f, 0.2f);
        path.SetRadiusRangeAtPathIndex(1, path.GetMinRadius(), path.GetMaxRadius());
        ConnectOwn(path.GetSignalPathEnd(), this, &Guide::OnPathEnd, 0);
        path.Start();
    }
    carry.DisableCarryHandling();
    if (AiGuidesManager::HasInstance()) {
        AiGuidesManager& manager = AiGuidesManager::GetInstance();
        if (offrand.Exist() && manager.GetOffrandEffectEmitterDummy().Exist())
            NevraNodeAttach(offrand, manager.GetOffrandEffectEmitterDummy());
        ResPtr& effect = manager.GetOffrandEffect();
        if (effect.Exist()) {
            GeometrySetVisibility(effect, true);
            ParticleSystemStart(effect);
            GeometrySetBlendMode(effect, 2, 2);
        }
    }
    if (AiMusicFrequency::HasInstance()) {
        ResPtr sequence("shared.sound.sequence.RightOffering");
        oxa::BasicString family("CHOIR");
        AiMusicFrequency::GetInstance().ForceSequencePlayingOnce(sequence, family);
    }
}

// Index 0 means the offering has risen, and it moves to another layer; index 1 means it has
// arrived, and the flare takes over. Other indices are ignored.
void Guide::OnPathEnd(uint32_t index)
{
    if (!AiCarryParticle::HasInstance())
        return;
    AiCarryParticle& carry = AiCarryParticle::GetInstance();
    ResPtr offrand = carry.GetOffrand();
    if (index == 0) {
        if (!offrand.Exist())
            return;
        NevraNodeDetachFromLayer(offrand);
        const uint32_t type =
            carry.GetGuidePuzzleEmitterType() == AiCarryParticle::EMITTER_WIND ? kOffrandLayerPollen : kOffrandLayer;
        NevraNodeAttachToLayer(offrand, 0, LayerNodeType(type));
        return;
    }
    if (index != 1)
        return;
    guides::StartBlock("shared.snd_w4_guides_flare");
    guides::SetVisibility(m_flashFlare, true);
    ResPtr fadeIn(kFlareFadeIn);
    if (fadeIn.Exist())
        InterpolatorPlay(fadeIn);
    if (m_splinePath) {
        // Disconnecting before the stop keeps any signal it raises from running this arrival a
        // second time.
        DisconnectOwn(m_splinePath->GetSignalPathEnd(), this, &Guide::OnPathEnd);
        m_splinePath->Stop();
    }
    if (AiGuidesManager::HasInstance()) {
        AiGuidesManager& manager = AiGuidesManager::GetInstance();
        // The dummy was attached to the offering in OnEndLookAt and is taken off before the
        // particle is killed below.
        if (manager.GetOffrandEffectEmitterDummy().Exist())
            NevraNodeDetach(manager.GetOffrandEffectEmitterDummy());
        guides::SetTargetCount(manager.GetOffrandEffect(), 0);
        guides::SetVisibility(manager.GetOffrandEffect(), false);
    }
    carry.KillPickedParticle(true);
    carry.EnableGiveOffrandMode(false);
}

void Guide::ScaleFlare(const ozm_base::Any& value)
{
    // Scaling starts from the maximum stored at activation, so steps do not compound: with 0.6
    // stored, fades of 0.5 and 0.25 give 0.3 and 0.15.
    if (m_flareFader)
        m_flareFader->AlphaMax(m_flareAlphaMax * FadeValue(value));
}

void Guide::OnFlareFadeInValueChanged(tavik::Resource*, ozm_base::Any& value) { ScaleFlare(value); }

void Guide::OnFlareFadeOutValueChanged(tavik::Resource*, ozm_base::Any& value) { ScaleFlare(value); }

void Guide::OnFlareFadeInFinished(tavik::Resource*)
{
    ResPtr fadeIn(kFlareFadeIn);
    ResPtr fadeOut(kFlareFadeOut);
    // The handlers go before the reset, so a value the reset reports cannot touch the flare as the
    // fade-out takes over.
    DisconnectOwn(InterpolatorGetSignalFinished(fadeIn), this, &Guide::OnFlareFadeInFinished);
    DisconnectOwn(InterpolatorGetSignalValueChanged(fadeIn), this, &Guide::OnFlareFadeInValueChanged);
    InterpolatorReset(fadeIn);
    InterpolatorStop(fadeIn);
    if (fadeOut.Exist())
        InterpolatorPlay(fadeOut);
    guides::StartParticles(m_psSparks);
}

void Guide::OnFlareFadeOutFinished(tavik::Resource*)
{
    guides::SetVisibility(m_flashFlare, false);
    ResPtr fadeOut(kFlareFadeOut);
    DisconnectOwn(InterpolatorGetSignalFinished(fadeOut), this, &Guide::OnFlareFadeOutFinished);
    DisconnectOwn(InterpolatorGetSignalValueChanged(fadeOut), this, &Guide::OnFlareFadeOutValueChanged);
    InterpolatorReset(fadeOut);
    InterpolatorStop(fadeOut);
    guides::SetTargetCount(m_psSparks, 0);
    Show(false);
    // The click set look-at mode and the end of the turn set static mode; the player gets free
    // look back only at this last step.
    SetGuideGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

void Guide::Pause()
{
    if (!m_isAdjacent && m_adjacentGuide)
        m_adjacentGuide->Pause();
    DisconnectOwn(OrientationGetSignalEndOfLookAt(), this, &Guide::OnEndLookAt);
    if (m_guideHotspot.Exist())
        DisconnectOwn(GeometryGetSignalCursorClick(m_guideHotspot), this, &Guide::OnHotspotClick);
    if (IsAtCurrentNode())
        m_kindRegistry.DisableAll();
}

void Guide::Resume()
{
    if (!m_isAdjacent && m_adjacentGuide)
        m_adjacentGuide->Resume();
    // The look-at and click connections come back with the next activation.
    if (IsAtCurrentNode())
        m_kindRegistry.EnableAll();
}

void Guide::Visible(bool visible)
{
    if (!m_isAdjacent && m_adjacentGuide)
        m_adjacentGuide->Visible(visible);
    // A running fade would otherwise go on changing the alphas that the kinds set after this call.
    if (IsAtCurrentNode())
        guides::StopInterpolator(m_linearFade);
}

void Guide::Show(bool show)
{
    if (!IsAtCurrentNode() || !m_linearFade.Exist())
        return;
    // Animation 0 serves showing and 1 hiding. The choice precedes the reset, so the chosen
    // animation plays from its start.
    InterpolatorVolmCurrentAnim(m_linearFade, show ? 0 : 1);
    InterpolatorReset(m_linearFade);
    InterpolatorPlay(m_linearFade);
}

} // namespace ai
