// The vantrel puzzle's two figurines, their statues and flashes.
#include <ozm_ai_w3/w3_vt_figurines.h>

#include "Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Names the look-at that LookAtFigurine starts. OnLookAtEnd compares the ended name with it, so
// the end of a look-at started under another name does nothing here.
constexpr const char* kLookAtFigurine = "LookAtFigurine";

} // namespace

Ai* w3_vt_figurines::Create() { return CreateLogic<w3_vt_figurines>(); }

void w3_vt_figurines::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_is_bac_at_velth_variable", m_is_bac_at_velth_variable, ResPtr(""));
    InitReadArray(init, "m_statue_in_container_variable", m_statue_in_container_variable, "");
    init.ReadMember("m_velth_roc_is_broken_variable", m_velth_roc_is_broken_variable, ResPtr(""));
    InitReadArray(init, "m_figurines_haut_panel", m_figurines_haut_panel, "");
    InitReadArray(init, "m_figurines_haut_panel_state", m_figurines_haut_panel_state, "");
    InitReadArray(init, "m_figurines_bas_panel", m_figurines_bas_panel, "");
    InitReadArray(init, "m_figurines_bas_panel_state", m_figurines_bas_panel_state, "");
    InitReadArray(init, "m_bac_light", m_bac_light, "");
    InitReadArray(init, "m_statue_in_bac_light", m_statue_in_bac_light, "");
    // The order of these keys decides which panel a Flash value picks, because ShowFlash indexes
    // m_flashPanel and m_flashPanelState by that value. Reordering the list without the
    // enumeration would play the wrong flash.
    const char* flashKeys[kFlashes] = {"m_flash_d_roche_explosion_panel", "m_flash_d_sans_roche_panel",
                                       "m_flash_g_avec_roche_panel", "m_flash_g_sans_roche_panel"};
    for (uint32_t f = 0; f < kFlashes; ++f) {
        init.ReadMember(flashKeys[f], m_flashPanel[f], ResPtr(""));
        // The state's key is the panel's key plus "_state", so "m_flash_g_sans_roche_panel" is
        // paired with "m_flash_g_sans_roche_panel_state".
        init.ReadMember((oxa::BasicString(flashKeys[f]) + "_state").c_str(), m_flashPanelState[f], ResPtr(""));
    }
    init.ReadMember("m_velth_panel", m_velth_panel, ResPtr(""));
    init.ReadMember("m_velth_panel_state", m_velth_panel_state, ResPtr(""));
    init.ReadMember("m_delay_before_flash", m_delay_before_flash, 1000u);
}

void w3_vt_figurines::OnActivate()
{
    // The saved values are read first because HidePanels and ApplyContainerLights further down
    // decide from m_atVelth, m_statueInContainer and m_rockBroken.
    VariableGetValue(m_is_bac_at_velth_variable, m_atVelth);
    for (uint32_t v = 0; v < kFigurines; ++v)
        VariableGetValue(m_statue_in_container_variable[v], m_statueInContainer[v]);
    VariableGetValue(m_velth_roc_is_broken_variable, m_rockBroken);
    for (uint32_t v = 0; v < kFigurines; ++v) {
        ConnectWithUserData(VideoGetSignalLastFrame(m_figurines_haut_panel_state[v]), this,
                            &w3_vt_figurines::OnHautVideoLastFrame, v);
        ConnectWithUserData(VideoGetSignalLastFrame(m_figurines_bas_panel_state[v][0]), this,
                            &w3_vt_figurines::OnBasArrivalLastFrame, v);
        ConnectWithUserData(VideoGetSignalLastFrame(m_figurines_bas_panel_state[v][1]), this,
                            &w3_vt_figurines::OnBasReturnLastFrame, v);
        // The upper state array holds two entries for a figurine: entry v is the video OnLookAtEnd
        // plays, and entry v + kFigurines is the resting state shown here and again once that
        // video has ended.
        PanelSetState(m_figurines_haut_panel[v], m_figurines_haut_panel_state[v + kFigurines]);
    }
    m_lookAts.Clear();
    Connect(OrientationGetSignalEndOfLookAt(), this, &w3_vt_figurines::OnLookAtEnd);
    for (uint32_t f = 0; f < kFlashes; ++f)
        ConnectWithUserData(VideoGetSignalLastFrame(m_flashPanelState[f]), this, &w3_vt_figurines::OnFlashLastFrame,
                            f);
    for (uint32_t f = 0; f < kFlashes; ++f)
        PanelSetState(m_flashPanel[f], m_flashPanelState[f]);
    PanelSetState(m_velth_panel, m_velth_panel_state);
    HidePanels();
    Connect(m_flashTimer, this, &w3_vt_figurines::OnFlashTimer);
    ApplyContainerLights();
    // Neither flag is saved, so both figurines can be called again after each activation, even if
    // one was on its way when the room was left.
    m_callable[0] = m_callable[1] = true;
}

void w3_vt_figurines::OnDesactivate()
{
    for (uint32_t f = 0; f < kFlashes; ++f)
        DisableUserDataConnection(VideoGetSignalLastFrame(m_flashPanelState[f]), this,
                                  &w3_vt_figurines::OnFlashLastFrame);
    DisableConnection(m_flashTimer, this, &w3_vt_figurines::OnFlashTimer);
    // A flash still waiting on the timer is dropped here. The rock is marked broken in
    // OnFlashTimer, so a rock that this flash would have broken is saved as whole.
    m_flashTimer.Stop();
    for (uint32_t v = 0; v < kFigurines; ++v)
        VariableSetValue(m_statue_in_container_variable[v], m_statueInContainer[v]);
    // Whether the container stands at the velth is only read here.
    VariableSetValue(m_velth_roc_is_broken_variable, m_rockBroken);
}

void w3_vt_figurines::HidePanels()
{
    for (ResPtr& panel : m_figurines_bas_panel)
        GeometrySetVisibility(panel, false);
    for (ResPtr& panel : m_flashPanel)
        GeometrySetVisibility(panel, false);
    // Unlike the other panels handled here, this one follows the saved state: it stays in view
    // until the rock is broken.
    GeometrySetVisibility(m_velth_panel, !m_rockBroken);
}

void w3_vt_figurines::HideContainerLights()
{
    for (uint32_t i = 0; i < kLights; ++i) {
        GeometrySetVisibility(m_bac_light[i], false);
        GeometrySetVisibility(m_statue_in_bac_light[i], false);
    }
}

void w3_vt_figurines::ApplyContainerLights()
{
    // Once the rock is broken none of these lights is shown, whatever the container's position or
    // its statues.
    if (m_rockBroken) {
        HideContainerLights();
        return;
    }
    // The lit pair shifts with the container: lights 0 and 1 away from the velth, 1 and 2 at it.
    // Statue 0 belongs to the first light of the pair and statue 1 to the second. With a and c0
    // true and c1 false, container lights 1 and 2 show, and of the statue lights just number 1.
    const bool a = m_atVelth;
    const bool c0 = m_statueInContainer[0];
    const bool c1 = m_statueInContainer[1];
    GeometrySetVisibility(m_bac_light[0], !a);
    GeometrySetVisibility(m_bac_light[1], true);
    GeometrySetVisibility(m_bac_light[2], a);
    GeometrySetVisibility(m_statue_in_bac_light[0], !a && c0);
    GeometrySetVisibility(m_statue_in_bac_light[1], (a && c0) || (!a && c1));
    GeometrySetVisibility(m_statue_in_bac_light[2], a && c1);
}

void w3_vt_figurines::SetInteractive(bool on)
{
    // Switching on recomputes the lights from the current state instead of restoring an earlier
    // picture, so changes made while they were hidden are taken in.
    if (on && !m_rockBroken)
        ApplyContainerLights();
    else
        HideContainerLights();
}

void w3_vt_figurines::LookAtFigurine(uint8_t figurine)
{
    // A figurine already on its way is refused until OnBasArrivalLastFrame makes it callable
    // again, which keeps a second call from restarting its videos halfway.
    if (figurine >= kFigurines || !m_callable[figurine])
        return;
    // Kept beyond this call: OnLookAtEnd uses it to pick the video to play, and OnFlashTimer to
    // pick the side of the flash.
    m_calledFigurine = figurine;
    // The view is fixed and the hand faded for the length of the look-at; OnLookAtEnd undoes both.
    vantrel::SetMode(AiUserControls::GAME_MODE_SCREEN_FIXED);
    FadeHand(false);
    CursorMoveToCenter(vantrel::kCentreSpeed);
    m_lookAts.Start(kLookAtFigurine, m_figurines_haut_panel[figurine], vantrel::kLookAtSpeed);
    // While the rock is whole, the called figurine is locked until it arrives below. With the rock
    // broken no statue is placed any more, so both figurines stay callable.
    if (!m_rockBroken)
        m_callable[figurine] = false;
    else
        m_callable[0] = m_callable[1] = true;
}

void w3_vt_figurines::OnLookAtEnd(const oxa::BasicString& name)
{
    // The name is tested before TakeEnd, so the end of a foreign look-at is not taken from
    // m_lookAts.
    if (name != kLookAtFigurine || !m_lookAts.TakeEnd(name))
        return;
    const uint32_t f = m_calledFigurine;
    PanelSetState(m_figurines_haut_panel[f], m_figurines_haut_panel_state[f]);
    VideoPlay(m_figurines_haut_panel_state[f]);
    FadeHand(true);
    vantrel::SetMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

void w3_vt_figurines::OnHautVideoLastFrame(tavik::Resource*, uint32_t figurine)
{
    if (figurine >= kFigurines)
        return;
    // The upper panel goes back to its resting state and the figurine's journey continues on the
    // lower panel. Lower state 0 is the arrival video and state 1 the return video.
    PanelSetState(m_figurines_haut_panel[figurine], m_figurines_haut_panel_state[figurine + kFigurines]);
    PanelSetState(m_figurines_bas_panel[figurine], m_figurines_bas_panel_state[figurine][0]);
    VideoPlay(m_figurines_bas_panel_state[figurine][0]);
}

void w3_vt_figurines::StartFlashTimer()
{
    m_flashTimer.SetTick(m_delay_before_flash);
    m_flashTimer.Start();
}

void w3_vt_figurines::PlaceStatueOrReturn(uint32_t figurine)
{
    m_callable[figurine] = true;
    // On the first visit the statue stays in the container and the lower panel is hidden at once.
    // On a later visit the place is taken, so the return video plays and OnBasReturnLastFrame
    // hides the panel when it ends.
    if (!m_statueInContainer[figurine]) {
        m_statueInContainer[figurine] = true;
        GeometrySetVisibility(m_figurines_bas_panel[figurine], false);
    } else {
        PanelSetState(m_figurines_bas_panel[figurine], m_figurines_bas_panel_state[figurine][1]);
        VideoPlay(m_figurines_bas_panel_state[figurine][1]);
    }
}

void w3_vt_figurines::OnBasArrivalLastFrame(tavik::Resource*, uint32_t figurine)
{
    if (figurine >= kFigurines)
        return;
    // With the rock broken an arrival by either figurine leads to a flash, and the container no
    // longer matters.
    if (m_rockBroken) {
        GeometrySetVisibility(m_figurines_bas_panel[figurine], false);
        StartFlashTimer();
    } else {
        // With the container at the velth figurine 1 fills its container and
        // figurine 0 flashes; away from it the other way round.
        const uint32_t placing = m_atVelth ? 1 : 0;
        if (figurine == placing) {
            PlaceStatueOrReturn(figurine);
        } else {
            GeometrySetVisibility(m_figurines_bas_panel[figurine], false);
            m_callable[figurine] = true;
            StartFlashTimer();
        }
    }
    // The lights are refreshed here because PlaceStatueOrReturn may just have filled a place.
    ApplyContainerLights();
}

void w3_vt_figurines::OnBasReturnLastFrame(tavik::Resource*, uint32_t figurine)
{
    if (figurine < kFigurines)
        GeometrySetVisibility(m_figurines_bas_panel[figurine], false);
}

void w3_vt_figurines::ShowFlash(Flash flash)
{
    GeometrySetVisibility(m_flashPanel[flash], true);
    VideoPlay(m_flashPanelState[flash]);
}

void w3_vt_figurines::OnFlashTimer(Timer&)
{
    // Resetting and stopping makes the timer give one flash for each StartFlashTimer.
    m_flashTimer.Reset();
    m_flashTimer.Stop();
    // With the rock whole, the flash is on the right away from the velth and on the left at it.
    // With the rock broken, the left flash plays at the velth, and away from it figurine 0 flashes
    // left and figurine 1 right.
    const bool rightFlash = !m_atVelth && !(m_calledFigurine == 0 && m_rockBroken);
    if (rightFlash) {
        if (m_rockBroken) {
            ShowFlash(FLASH_RIGHT_NO_ROCK);
        } else {
            // The flash breaks the rock, and the containers lose their
            // statues.
            m_rockBroken = true;
            GeometrySetVisibility(m_flashPanel[FLASH_RIGHT_EXPLOSION], true);
            GeometrySetVisibility(m_velth_panel, false);
            VideoPlay(m_flashPanelState[FLASH_RIGHT_EXPLOSION]);
            m_statueInContainer[0] = m_statueInContainer[1] = false;
        }
    } else {
        ShowFlash(m_rockBroken ? FLASH_LEFT_NO_ROCK : FLASH_LEFT_ROCK);
    }
    // If this flash broke the rock, m_rockBroken is already true and the call puts the container
    // lights out.
    ApplyContainerLights();
}

void w3_vt_figurines::OnFlashLastFrame(tavik::Resource*, uint32_t flash)
{
    // The panel is hidden again when its video ends, so a later ShowFlash starts from a hidden
    // panel.
    if (flash < kFlashes)
        GeometrySetVisibility(m_flashPanel[flash], false);
}

} // namespace ai
