/*
 * Two separate logics that each turn a player's action into a video with an effect after it. The
 * joyride waits, once its puzzle is solved, for the view to finish turning to a full-screen panel,
 * plays the video there and then changes to another node. The poison jar plays its video on a
 * click, and the end of that video starts the screen interpolators and the warp effect, which last
 * until the first interpolator finishes. Whether the poison is active is kept in a variable, so
 * the effect's state outlives a deactivation or a save.
 */
#include <ozm_ai_w2/w2_joyride.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/NodeArrival.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr const char* kFullScreenLookAt = "look_at_fullscr_panel";

} // namespace

// --- The joyride.

Ai* w2_joyride::Create() { return CreateLogic<w2_joyride>(); }

void w2_joyride::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_triggerHotspot", m_triggerHotspot, ResPtr(""));
    init.ReadMember("m_joyride_panel", m_joyride_panel, ResPtr(""));
    init.ReadMember("m_joyride_panel_video", m_joyride_panel_video, ResPtr(""));
    init.ReadMember("m_worldToGo", m_worldToGo, uint8_t(2));
    init.ReadMember("m_zoneToGo", m_zoneToGo, uint8_t(2));
    init.ReadMember("m_nodeToGo", m_nodeToGo, uint8_t(50));
    init.ReadMember("m_layerdefault", m_layerdefault, ResPtr(""));
    init.ReadMember("m_puzzleDoneVariable", m_puzzleDoneVariable, oxa::BasicString(""));
    init.ReadMember("m_joyrideVariable", m_joyrideVariable, ResPtr(""));
}

void w2_joyride::OnActivate()
{
    ResPtr puzzleDone(m_puzzleDoneVariable.c_str());
    ReadSavedValue(puzzleDone, m_puzzleDone, false);
    // Kept for both handlers, which check it for null before use.
    m_userControls = FindUserControls();
    // A puzzle solved while the node is active arms it only at the next
    // activation.
    if (m_puzzleDone) {
        Connect(OrientationGetSignalEndOfLookAt(), this, &w2_joyride::OnEndOfLookAt);
        Connect(VideoGetSignalLastFrame(m_joyride_panel_video), this, &w2_joyride::OnJoyrideVideoLastFrame);
    }
}

void w2_joyride::OnEndOfLookAt(const oxa::BasicString& name)
{
    // The signal is shared by all look-at movements, so only the one with this name starts the
    // ride.
    if (name != kFullScreenLookAt)
        return;
    // Keeps the view fixed on the panel while the video plays. The number returned is needed to
    // remove this hold at the last frame.
    m_lookAtModifier = OrientationTargetAnimFixed(m_joyride_panel);
    GeometrySetVisibility(m_joyride_panel, true);
    VideoPlay(m_joyride_panel_video);
    if (m_userControls)
        m_userControls->ShowHand(false, false);
    GeometrySetVisibility(m_layerdefault, false);
}

void w2_joyride::OnJoyrideVideoLastFrame(tavik::Resource* video)
{
    if (video != m_joyride_panel_video.GetPtr())
        return;
    // 0 stands for no hold. Clearing the number keeps a repeated last frame from removing the same
    // modifier twice.
    if (m_lookAtModifier != 0) {
        OrientationRemoveModifier(m_lookAtModifier);
        m_lookAtModifier = 0;
    }
    if (m_userControls) {
        m_userControls->SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
        m_userControls->ShowHand(true, false);
    }
    // Set before the context changes, so that the node arrived at already finds the variable true.
    VariableSetValue(m_joyrideVariable, true);
    ContextChange(m_worldToGo, m_zoneToGo, m_nodeToGo);
}

void w2_joyride::ResPause() { PauseWithSavePoint(*this); }

// --- The poison jar.

Ai* w2_poison::Create() { return CreateLogic<w2_poison>(); }

void w2_poison::OnLoadInitStruct(InitStruct& init)
{
    AiWarpBase::OnLoadInitStruct(init);
    // World, zone and node must name the place the panel belongs to: the defaults 2, 1 and 140 go
    // with the panel of "w2_z01_n140".
    init.ReadMember("m_poisonWorld", m_poisonWorld, 2u);
    init.ReadMember("m_poisonZone", m_poisonZone, 1u);
    init.ReadMember("m_poisonNode", m_poisonNode, 140u);
    init.ReadMember("m_poison_panel", m_poison_panel, ResPtr("w2_z01_n140.p_jarrepoison"));
    init.ReadMember("m_poison_panel_video", m_poison_panel_video,
                    ResPtr("w2_z01_n140.p_jarrepoison.state.p_jarrepoison_squeez_f"));
    init.ReadMember("m_poisonActive_variable", m_poisonActive_variable,
                    ResPtr("global.state.dremmon_general.w2_z01_poison_active"));
    InitReadArray(init, "m_interpolator", m_interpolator, "shared.i_drowsyscreen_front");
}

void w2_poison::OnActivate()
{
    AiWarpBase::OnActivate();
    ReadSavedValue(m_poisonActive_variable, m_poisonActive, false);
    // Only an inactive poison stops the interpolators; an effect that was running when the
    // variable was stored is left to go on.
    if (!m_poisonActive) {
        InterpolatorStop(m_interpolator[0]);
        InterpolatorStop(m_interpolator[1]);
    }
    // The first interpolator alone decides when the effect ends; the second has no handler here.
    Connect(InterpolatorGetSignalFinished(m_interpolator[0]), this, &w2_poison::OnInterpolatorFinished);
    // Left connected after deactivation: the jar is set up, or hidden, at
    // every context activation for as long as the object lives.
    Connect(ContextGetSignalActivate(), this, &w2_poison::OnContextActivate, NodeArrival::kContextLevel);
}

void w2_poison::OnContextActivate(uint32_t world, uint32_t zone, uint32_t node)
{
    if (world != m_poisonWorld || zone != m_poisonZone || node != m_poisonNode) {
        // The jar's panel belongs to its node: elsewhere it is usually not
        // loaded, and there is nothing to hide.
        if (m_poison_panel.Exist())
            GeometrySetVisibility(m_poison_panel, false);
        return;
    }
    ConnectCursorClick(*this, m_poison_panel, &w2_poison::OnPoisonClick, w2::kContextualMotion);
    // No squeeze while the effect runs.
    GeometryEnable(m_poison_panel, !m_poisonActive);
    Connect(VideoGetSignalLastFrame(m_poison_panel_video), this, &w2_poison::OnPoisonVideoLastFrame);
    PanelSetState(m_poison_panel, m_poison_panel_video);
}

void w2_poison::OnPoisonClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w2::kActionPanel);
    // Stays disabled through the video and the effect, so a second click can't start either again.
    // OnInterpolatorFinished enables it.
    GeometryEnable(m_poison_panel, false);
    VideoPlay(m_poison_panel_video);
}

void w2_poison::OnPoisonVideoLastFrame(tavik::Resource*)
{
    // The poison counts as active from the end of the video, not from the click: leaving the node
    // before that stores the old value.
    m_poisonActive = true;
    for (ResPtr& interpolator : m_interpolator) {
        // Stopped and reset first, so that each one plays from its beginning whatever it was doing
        // before.
        InterpolatorStop(interpolator);
        InterpolatorReset(interpolator);
        InterpolatorPlay(interpolator);
    }
    EnableWarpEffect();
}

void w2_poison::OnInterpolatorFinished(tavik::Resource*)
{
    // The effect may run out in another node, where the jar's panel need not be loaded.
    if (m_poison_panel.Exist())
        GeometryEnable(m_poison_panel, true);
    DisableWarpEffect();
    m_poisonActive = false;
}

void w2_poison::OnDesactivate()
{
    // The base class is deactivated first, then the state is written for OnActivate to read back.
    AiWarpBase::OnDesactivate();
    VariableSetValue(m_poisonActive_variable, m_poisonActive);
}

void w2_poison::ResPause()
{
    Ai::ResPause();
    // Must come before the save point, or the save would hold the value from the last
    // deactivation.
    VariableSetValue(m_poisonActive_variable, m_poisonActive);
    TakeSavePoint();
}

} // namespace ai
