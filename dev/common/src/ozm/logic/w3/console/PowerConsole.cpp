/*
 * Runs a lever console on which a set number of lever moves builds up an instant power that then
 * becomes the console's stored power. The button opens the cover, the switch turns the console on,
 * and squeezing and dragging the lever counts a move; handlers enable the connection whose signal
 * starts the next stage. After the last move the chain runs through bottom lights, transfer timer,
 * top lights, elmo timer and elmos, and ends with the lever back at rest. Cached members drive the
 * four faders, while variables keep the values between activations.
 */
#include <ozm_ai_w3/PowerConsole.h>

#include <ozm_ai_w3/SqueezeLever.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/Connections.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/SequenceFader.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InputEvents.h>

#include <algorithm>
#include <string>

namespace ai::w3 {

namespace {

// The state the lever returns to once the elmos have settled, and the fallback for a stored state
// out of range. It also indexes the lever's video arrays, so m_traits.leverStates has to be at
// least 2.
constexpr uint8_t kRestState = 1;
constexpr const char* kGlowDown = "shared.sound.w3_z02_n230_p_switch_glow_down";

// The vector is sized first because ReadMember fills elements that must already exist. A repeated
// load replaces the old handles, and a count of 0 leaves the vector empty.
void ReadHandles(InitStruct& init, const char* name, std::vector<ResPtr>& handles, uint32_t count)
{
    handles.assign(count, ResPtr(""));
    for (uint32_t i = 0; i < count; ++i)
        init.ReadMember(detail::IndexedKey(name, i).c_str(), handles[i], ResPtr(""));
}

void AddGeometries(SequenceFader& fader, std::vector<ResPtr>& geometries)
{
    for (ResPtr& geometry : geometries)
        fader.AddGeometry(geometry);
}

// A fader's count for a signed level: nothing below 0.
uint32_t Count(int32_t level) { return level > 0 ? static_cast<uint32_t>(level) : 0u; }

// Callers build a ResPtr from the result's c_str() within one expression. The temporary string
// dies at the end of that expression, so the pointer must not be kept longer.
std::string Named(const char* node, const char* rest) { return std::string(node) + rest; }

} // namespace

template <class Base>
void PowerConsole<Base>::ReadLeverKeys(InitStruct& init, const char* node, const char* subnode)
{
    init.ReadMember("m_cover_subnode_hotspot", m_cover_subnode_hotspot, ResPtr(Named(node, subnode).c_str()));
    init.ReadMember("m_cover_panel_video_close", m_cover_panel_video_close,
                    ResPtr(Named(node, ".p_couvercle.states.p_couvercle_ferme_f").c_str()));
    // The two tables run in parallel: entry a of one is the key for entry a of the other. Another
    // array needs an entry in both and a higher loop bound, and each array needs room for
    // m_traits.leverStates handles.
    const char* names[] = {"m_lever_panel_video_StartStop", "m_lever_panel_video_StartStop_kf_squished",
                           "m_lever_panel_video_kf"};
    ResPtr* arrays[] = {m_lever_panel_video_StartStop, m_lever_panel_video_StartStop_kf_squished,
                        m_lever_panel_video_kf};
    for (uint32_t a = 0; a < 3; ++a)
        for (uint32_t i = 0; i < m_traits.leverStates; ++i)
            init.ReadMember(detail::IndexedKey(names[a], i).c_str(), arrays[a][i], ResPtr(""));
    init.ReadMember("m_delayBtwElmos", m_delayBtwElmos, 800u);
    init.ReadMember("m_powerTransferDelay", m_powerTransferDelay, 1000u);
}

template <class Base>
void PowerConsole<Base>::ReadButtonKeys(InitStruct& init, const char* node)
{
    init.ReadMember("m_button_panel", m_button_panel, ResPtr(Named(node, ".p_interrupteur").c_str()));
    init.ReadMember("m_button_panel_state_push", m_button_panel_state_push,
                    ResPtr(Named(node, ".p_interrupteur.states.p_interrupteur_push_f").c_str()));
}

// Sizes the rows that MakeLightRows hands to the faders: one geometry per unit of power for the
// elmos and the top and bottom lights, one per move for the connection lights. It therefore has to
// run before ActivateConsole.
template <class Base>
void PowerConsole<Base>::ReadLightRows(InitStruct& init, const char* gageSound)
{
    // m_traits.maxPower is signed and must not be negative: -1 would turn into 4294967295 rows
    // here.
    const auto rows = static_cast<uint32_t>(m_traits.maxPower);
    ReadHandles(init, "m_elmos_geometries", m_elmos_geometries, rows);
    ReadHandles(init, "m_top_lights_geometries", m_top_lights_geometries, rows);
    ReadHandles(init, "m_bottom_lights_geometries", m_bottom_lights_geometries, rows);
    ReadHandles(init, "m_connection_lights_geometries", m_connection_lights_geometries, m_traits.moves);
    init.ReadMember("m_elmo_fade_speed", m_elmo_fade_speed, 800u);
    init.ReadMember("m_top_lights_fade_speed", m_top_lights_fade_speed, 300u);
    init.ReadMember("m_bottom_lights_fade_speed", m_bottom_lights_fade_speed, 300u);
    init.ReadMember("m_connection_lights_fade_speed", m_connection_lights_fade_speed, 300u);
    init.ReadMember("m_elmo_fade_method", m_elmo_fade_method, 1u);
    init.ReadMember("m_top_lights_fade_method", m_top_lights_fade_method, 1u);
    init.ReadMember("m_bottom_lights_fade_method", m_bottom_lights_fade_method, 1u);
    init.ReadMember("m_connection_lights_fade_method", m_connection_lights_fade_method, 0u);
    init.ReadMember("m_soundGlow", m_soundGlow, ResPtr("shared.sound.SFX_CV_Control_Panel_Light_Small"));
    init.ReadMember("m_soundSwitchGlow", m_soundSwitchGlow, ResPtr("shared.sound.w3_z02_n230_p_switch_glow_up"));
    init.ReadMember("m_soundSwitchGlowDown", m_soundSwitchGlowDown, ResPtr(kGlowDown));
    init.ReadMember("m_soundElmos1", m_soundElmos1, ResPtr(kGlowDown));
    init.ReadMember("m_soundElmos2", m_soundElmos2, ResPtr(kGlowDown));
    if (m_traits.elmoSounds > 2)
        init.ReadMember("m_soundElmos3", m_soundElmos3, ResPtr(kGlowDown));
    init.ReadMember("m_soundGageElectricity", m_soundGageElectricity, ResPtr(gageSound));
}

// Connects the signals, then reads the stored state, then shows it. ReadState has to come before
// the switch video, the rail position and the faders, because they all use values that it first
// brings into range. Connections made with ConnectDisabled stay silent until a handler enables
// them for its stage.
template <class Base>
void PowerConsole<Base>::ActivateConsole()
{
    PanelSetState(this->m_cover_panel, this->m_cover_panel_video);
    if (m_traits.secondCover)
        PanelSetState(m_cover2_panel, m_cover2_panel_video_open);
    ConnectDisabled(*this, VideoGetSignalLastFrame(this->m_cover_panel_video), this, &PowerConsole::OnCoverVideoEnd);
    ConnectDisabled(*this, VideoGetSignalLastFrame(m_cover_panel_video_close), this, &PowerConsole::OnCoverVideoEnd);
    HotspotEnable(m_cover_subnode_hotspot, true);
    m_coverOpen = false;

    this->Connect(m_elmosTimer, this, &PowerConsole::OnElmoTimer);
    this->Connect(m_powerTransferTimer, this, &PowerConsole::OnTransferTimer);
    for (uint32_t s = 0; s < m_traits.leverStates; ++s)
        ConnectDisabled(*this, VideoGetSignalLastFrame(m_lever_panel_video_StartStop[s]), this,
                        &PowerConsole::OnStartStopVideoEnd);
    ConnectDisabled(*this, VideoGetSignalLastFrame(this->m_lever_panel_video), this, &PowerConsole::OnLeverVideoEnd);
    PanelSetState(m_button_panel, m_button_panel_state_push);

    ConnectCursorClick(*this, m_button_panel, &PowerConsole::OnButtonClick, kCursorButton);
    ConnectCursorClick(*this, this->m_leverHotspot, &PowerConsole::OnLeverHotspotClick, kCursorLever);
    ConnectCursorClick(*this, this->m_switch_panel, &PowerConsole::OnSwitchClick, kCursorButton);
    // Nothing on the console answers while the cover is closed.
    GeometryEnable(this->m_leverHotspot, false);
    GeometryEnable(this->m_switch_panel, false);

    this->Connect(CursorGetSignalGrabRail(), this, &PowerConsole::OnGrabRail);
    this->Connect(CursorGetSignalRailControlPointChanged(this->m_leverRail), this, &PowerConsole::OnLeverRailMoved);
    this->Connect(CursorGetSignalRailReleased(this->m_leverRail), this, &PowerConsole::OnLeverRailReleased);
    this->Connect(CursorGetSignalRailControlPointAtVertex(this->m_leverRail), this,
                  &PowerConsole::OnLeverRailAtVertex);
    // Enabled only for the time of a squeeze; otherwise mouse releases that have nothing to do
    // with the lever would reach OnMouseRelease.
    ConnectDisabled(*this, InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &PowerConsole::OnMouseRelease);

    ReadState();
    PanelSetState(this->m_switch_panel, this->m_switch_panel_video[this->m_consoleIsOn ? 1 : 0]);
    PanelSetState(this->m_lever_panel, this->m_lever_panel_video);
    PanelSetState(this->m_lever_panel, StartStop());
    CursorRailSetControlPointPositionOnVertex(this->m_leverRail, VertexOf(this->m_leverState));
    MakeLightRows();
}

// Loads the variables into the cached members and makes the "last" and shown levels agree with
// them, so that nothing is left to animate. A round in progress survives: with fewer than
// m_traits.moves counted, the count, instant power and lever state go on from their stored values.
template <class Base>
void PowerConsole<Base>::ReadState()
{
    const int8_t top = m_traits.maxPower;
    VariableGetValue(this->m_consoleIsOn_variable, this->m_consoleIsOn);
    VariableGetValue(this->m_shiftCounter_variable, this->m_shiftCounter);
    // A null name means that the console has no such variable, and m_firstTime keeps its value.
    if (m_traits.firstTimeVariable)
        VariableGetValue(ResPtr(m_traits.firstTimeVariable), m_firstTime);
    VariableGetValue(this->m_powerLevel_variable, this->m_powerLevel);
    VariableGetValue(this->m_instantPowerLevel_variable, this->m_instantPowerLevel);
    VariableGetValue(this->m_leverState_variable, this->m_leverState);

    // Values no round can leave behind (a damaged save) are taken back into
    // the console's range: a power outside its rows would keep the elmos
    // from ever settling, a lever state outside the lever's positions has
    // no videos, and a round counted past its last move could never end.
    this->m_powerLevel = std::clamp<int8_t>(this->m_powerLevel, 0, top);
    this->m_instantPowerLevel = std::clamp<int8_t>(this->m_instantPowerLevel, 0, top);
    if (this->m_leverState >= m_traits.leverStates)
        this->m_leverState = kRestState;
    // A console left after its last move but before the bottom lights had finished also lands
    // here, since its count equals m_traits.moves. That round is dropped and the earlier power
    // level stays.
    if (this->m_shiftCounter >= m_traits.moves) {
        this->m_shiftCounter = 0;
        this->m_instantPowerLevel = 0;
    }
    this->m_powerLevelLast = this->m_powerLevel;
    m_elmoLevel = this->m_powerLevel;
    this->m_instantPowerLevelLast = this->m_instantPowerLevel;
    m_transferPending = false;
}

// Rebuilds the faders that OnDesactivate clears and places each with SetTo instead of fading
// there. The elmo row is inverted, counting the power that is missing: with a maxPower of 6 and a
// power of 2 the elmo fader stands at 4 and the top lights at 2.
template <class Base>
void PowerConsole<Base>::MakeLightRows()
{
    const auto top = static_cast<uint32_t>(m_traits.maxPower);
    SequenceFader& elmos = m_elmosFader.Make(m_elmo_fade_method);
    AddGeometries(elmos, m_elmos_geometries);
    UpdateElmoSounds(top - Count(m_elmoLevel));
    elmos.SetTo(top - Count(m_elmoLevel));
    elmos.SetGeometryFadingSpeed(m_elmo_fade_speed);
    this->Connect(elmos.GetSignalFadingFinished(), this, &PowerConsole::OnFaderFinished);

    SequenceFader& topLights = m_topLightsFader.Make(m_top_lights_fade_method);
    // Left disabled because the end of a top or bottom fade should carry the round on only when a
    // handler asked for it. SwitchOff fades the same rows and wants no follow-up.
    ConnectDisabled(*this, topLights.GetSignalFadingFinished(), this, &PowerConsole::OnTopLightsFaded);
    AddGeometries(topLights, m_top_lights_geometries);
    topLights.SetSound(m_soundGlow, m_soundGlow);
    topLights.SetGeometryFadingSpeed(m_top_lights_fade_speed);
    topLights.SetTo(Count(this->m_powerLevel));

    SequenceFader& bottomLights = m_bottomLightsFader.Make(m_bottom_lights_fade_method);
    ConnectDisabled(*this, bottomLights.GetSignalFadingFinished(), this, &PowerConsole::OnBottomLightsFaded);
    AddGeometries(bottomLights, m_bottom_lights_geometries);
    bottomLights.SetSound(m_soundGlow, m_soundGlow);
    bottomLights.SetGeometryFadingSpeed(m_bottom_lights_fade_speed);
    bottomLights.SetTo(Count(this->m_instantPowerLevel));

    SequenceFader& connection = m_connectionLightsFader.Make(m_connection_lights_fade_method);
    // OnFaderFinished acts for the elmo fader alone, so the end of a connection fade arrives there
    // and is dropped.
    this->Connect(connection.GetSignalFadingFinished(), this, &PowerConsole::OnFaderFinished);
    AddGeometries(connection, m_connection_lights_geometries);
    // The sound of this row going out is played separately with SoundPlayOver, in SwitchOff and
    // OnElmoTimer.
    ResPtr silent("NULL");
    connection.SetSound(m_soundSwitchGlow, silent);
    connection.SetGeometryFadingSpeed(m_connection_lights_fade_speed);
    connection.SetTo(this->m_shiftCounter);
}

// Stores what the next ReadState will find. If a round that reached power 3 with the lever in
// state 2 is still being transferred, the variables get power 3, count 0, instant power 0 and
// lever state 1, so the next activation begins a fresh round.
template <class Base>
void PowerConsole<Base>::WriteState()
{
    // A round whose transfer has been committed is written as committed:
    // the cached count, instant power and lever state still show the round
    // until the lever is back.
    const uint8_t shifts = m_transferPending ? 0 : this->m_shiftCounter;
    const int8_t instant = m_transferPending ? 0 : this->m_instantPowerLevel;
    const uint8_t lever = m_transferPending ? kRestState : this->m_leverState;
    VariableSetValue(this->m_consoleIsOn_variable, this->m_consoleIsOn);
    VariableSetValue(this->m_shiftCounter_variable, shifts);
    WriteExtraState();
    VariableSetValue(this->m_powerLevel_variable, this->m_powerLevel);
    VariableSetValue(this->m_instantPowerLevel_variable, instant);
    VariableSetValue(this->m_leverState_variable, lever);
}

// A transfer cut off here is not resumed. WriteState has stored it as finished, and the next
// activation places the lights directly at the new levels.
template <class Base>
void PowerConsole<Base>::OnDesactivate()
{
    WriteState();
    // Nothing of the round runs on while the node is away.
    m_elmosTimer.Stop();
    m_powerTransferTimer.Stop();
    m_elmosFader.Clear();
    m_topLightsFader.Clear();
    m_bottomLightsFader.Clear();
    m_connectionLightsFader.Clear();
    if (m_coverOpen) {
        ResPtr block(m_traits.closeCoverBlock);
        CommandBlockStart(block);
    }
}

template <class Base>
void PowerConsole<Base>::ResPause()
{
    Base::ResPause();
    m_elmosFader.Pause();
    m_topLightsFader.Pause();
    m_bottomLightsFader.Pause();
    m_connectionLightsFader.Pause();
    // The variables have to be current before the save point is taken, or it would hold the values
    // of an earlier write.
    WriteState();
    TakeSavePoint();
}

template <class Base>
void PowerConsole<Base>::ResResume()
{
    Base::ResResume();
    m_elmosFader.Resume();
    m_topLightsFader.Resume();
    m_bottomLightsFader.Resume();
    m_connectionLightsFader.Resume();
}

// Off from a counted move until the bottom lights have faded. After the round's last move they
// stay off until the elmos have settled.
template <class Base>
void PowerConsole<Base>::EnableHotspots(bool enable)
{
    for (uint32_t i = 0; i < m_traits.hotspots; ++i)
        HotspotEnable(m_hotspots[i], enable);
}

// m_coverOpen picks the direction but changes only when the cover video has ended. A second click
// during the movement would therefore start the same direction again, which is why it is dropped.
template <class Base>
void PowerConsole<Base>::OnButtonClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    if (m_traits.actionOnButton)
        PlayHandAction(kActionButton);
    // A click while the cover moves is swallowed.
    if (VideoIsPlaying(this->m_cover_panel_video) || VideoIsPlaying(m_cover_panel_video_close))
        return;
    VideoPlay(m_button_panel_state_push);
    if (!m_coverOpen) {
        PanelSetState(this->m_cover_panel, this->m_cover_panel_video);
        this->EnableConnection(VideoGetSignalLastFrame(this->m_cover_panel_video), this,
                               &PowerConsole::OnCoverVideoEnd);
        VideoPlay(this->m_cover_panel_video);
        if (m_traits.secondCover) {
            PanelSetState(m_cover2_panel, m_cover2_panel_video_open);
            VideoPlay(m_cover2_panel_video_open);
        }
        HotspotEnable(m_cover_subnode_hotspot, false);
        SoundPlay(m_soundGageElectricity);
    } else {
        PanelSetState(this->m_cover_panel, m_cover_panel_video_close);
        this->EnableConnection(VideoGetSignalLastFrame(m_cover_panel_video_close), this,
                               &PowerConsole::OnCoverVideoEnd);
        VideoPlay(m_cover_panel_video_close);
        if (m_traits.secondCover) {
            PanelSetState(m_cover2_panel, m_cover2_panel_video_close);
            VideoPlay(m_cover2_panel_video_close);
        }
        SoundStop(m_soundGageElectricity);
    }
}

// Serves both directions. m_coverOpen still holds its value from before the click, so false here
// means that the cover has just finished opening.
template <class Base>
void PowerConsole<Base>::OnCoverVideoEnd(tavik::Resource*)
{
    if (!m_coverOpen) {
        // The second cover stands ready to close again.
        if (m_traits.secondCover) {
            PanelSetState(this->m_cover_panel, m_cover_panel_video_close);
            PanelSetState(m_cover2_panel, m_cover2_panel_video_close);
        }
        GeometryEnable(this->m_leverHotspot, true);
        GeometryEnable(this->m_switch_panel, true);
        m_coverOpen = true;
        return;
    }
    if (m_traits.secondCover) {
        PanelSetState(this->m_cover_panel, this->m_cover_panel_video);
        PanelSetState(m_cover2_panel, m_cover2_panel_video_open);
    }
    GeometryEnable(this->m_leverHotspot, false);
    GeometryEnable(this->m_switch_panel, false);
    HotspotEnable(m_cover_subnode_hotspot, true);
    m_coverOpen = false;
}

// Ignored unless the lever is at rest, which rules out switching during a drag, a transfer or the
// settling after a switch-off. The direction comes from the variable, read afresh, and not from
// the cached flag.
template <class Base>
void PowerConsole<Base>::OnSwitchClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(kActionButton);
    if (!m_leverAtRest)
        return;
    VariableGetValue(this->m_consoleIsOn_variable, this->m_consoleIsOn);
    if (this->m_consoleIsOn) {
        SwitchOff();
    } else {
        // Switch video 0 leads from off to on and video 1 from on to off, in line with the state
        // ActivateConsole shows: 0 while off, 1 while on.
        PanelSetState(this->m_switch_panel, this->m_switch_panel_video[0]);
        VideoPlay(this->m_switch_panel_video[0]);
        this->m_consoleIsOn = true;
    }
    VariableSetValue(this->m_consoleIsOn_variable, this->m_consoleIsOn);
}

// Drops the current round and the stored power together. The lights start to fade at once and the
// elmos follow after m_delayBtwElmos. Their settling in OnElmoTimer brings the lever back, and
// only then does m_leverAtRest let the switch answer again.
template <class Base>
void PowerConsole<Base>::SwitchOff()
{
    PanelSetState(this->m_switch_panel, this->m_switch_panel_video[1]);
    VideoPlay(this->m_switch_panel_video[1]);
    this->m_consoleIsOn = false;
    m_leverAtRest = false;
    m_topLightsFader.FadeTo(0);
    m_bottomLightsFader.FadeTo(0);
    m_connectionLightsFader.FadeTo(0);
    // Tested before the count is reset below: with no move counted no connection light is lit, so
    // there is none to be heard going out.
    if (this->m_shiftCounter != 0)
        SoundPlayOver(m_soundSwitchGlowDown);
    StartElmoTimer();
    this->m_shiftCounter = 0;
    this->m_instantPowerLevelLast = this->m_instantPowerLevel = 0;
    this->m_powerLevelLast = this->m_powerLevel = 0;
    // The cached lever state keeps its value until the elmos have settled
    // and the lever is back.
    VariableSetValue(this->m_instantPowerLevel_variable, int8_t(0));
    VariableSetValue(this->m_shiftCounter_variable, uint8_t(0));
    VariableSetValue(this->m_powerLevel_variable, int8_t(0));
    VariableSetValue(this->m_leverState_variable, kRestState);
}

// OnElmoTimer stops the timer on both of its paths, so this works as a single delay and has to be
// started anew for each step.
template <class Base>
void PowerConsole<Base>::StartElmoTimer()
{
    m_elmosTimer.SetTick(m_delayBtwElmos);
    m_elmosTimer.Start();
}

// Starts a press. While the squeeze video runs, the mouse connection watches for an early release.
// Whichever comes first, the release or the end of the squeeze, decides whether the lever springs
// back or is grabbed. Further clicks stay disabled until the lever has come to rest.
template <class Base>
void PowerConsole<Base>::OnLeverHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    if (m_traits.holdCursorOnClick)
        ChangeCursorState(kCursorHoldsRail);
    if (!this->m_consoleIsOn) {
        // The lever of a console that is off only wiggles.
        CursorRailSetRange(this->m_leverRail, m_traits.jiggleMin, m_traits.jiggleMax);
        CursorRailGrab(this->m_leverRail, true);
        return;
    }
    // Restores the full travel, which a click on the switched-off console may have narrowed to the
    // wiggle range.
    CursorRailSetRange(this->m_leverRail, 0.0f, 1.0f);
    this->EnableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &PowerConsole::OnMouseRelease);
    SetGameMode(AiUserControls::GAME_MODE_STATIC);
    if (m_leverAtRest) {
        SqueezeLever::Press(this->m_lever_panel, StartStop(), Squished());
        this->EnableConnection(VideoGetSignalLastFrame(StartStop()), this, &PowerConsole::OnStartStopVideoEnd);
    }
    this->DisableConnection(GeometryGetSignalCursorClick(this->m_leverHotspot), this,
                            &PowerConsole::OnLeverHotspotClick);
}

// Acts only when the left button is let go before the squeeze has finished. Clearing m_leverAtRest
// makes the coming OnStartStopVideoEnd take its rest branch instead of grabbing the rail.
template <class Base>
void PowerConsole<Base>::OnMouseRelease(const tavik::MouseEvent& event)
{
    if (!SqueezeLever::EndsPress(event))
        return;
    this->DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &PowerConsole::OnMouseRelease);
    SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
    m_leverAtRest = false;
    SqueezeLever::LetGo(StartStop());
}

// Handles two endings, told apart by m_leverAtRest. Still true, the squeeze has reached its key
// frame with the button held and the drag begins. False, the lever has come out after an early
// release, a counted move or an abandoned drag, and is made ready for the next click.
template <class Base>
void PowerConsole<Base>::OnStartStopVideoEnd(tavik::Resource* video)
{
    // The ended video is matched by its resource and not through m_leverState, so the connection
    // switched off is the one that fired.
    for (uint32_t s = 0; s < m_traits.leverStates; ++s)
        if (m_lever_panel_video_StartStop[s].GetPtr() == video)
            this->DisableConnection(VideoGetSignalLastFrame(m_lever_panel_video_StartStop[s]), this,
                                    &PowerConsole::OnStartStopVideoEnd);
    if (m_leverAtRest) {
        // Squeezed with the button still held: the lever follows the rail.
        this->DisableConnection(InputGetSignalMouse(INPUT_CATEGORY_ALWAYS), this, &PowerConsole::OnMouseRelease);
        m_leverAtRest = false;
        this->m_leverGrabbed = true;
        PanelSetState(this->m_lever_panel, this->m_lever_panel_video);
        CursorRailGrab(this->m_leverRail, true);
        // Should this raise the vertex signal, OnLeverRailAtVertex ignores it as the vertex of the
        // current state, so grabbing the lever counts no move.
        CursorRailSetControlPointPositionOnVertex(this->m_leverRail, VertexOf(this->m_leverState));
        return;
    }
    m_leverAtRest = true;
    this->m_leverGrabbed = false;
    SqueezeLever::Rest(this->m_lever_panel, StartStop());
    CursorRailSetControlPointPositionOnVertex(this->m_leverRail, VertexOf(this->m_leverState));
    if (this->m_consoleIsOn) {
        this->EnableConnection(GeometryGetSignalCursorClick(this->m_leverHotspot), this,
                               &PowerConsole::OnLeverHotspotClick);
        GeometryEnable(this->m_leverHotspot, true);
    }
}

template <class Base>
void PowerConsole<Base>::OnGrabRail(tavik::Resource*)
{
    // With holdCursorOnClick set, the click has already changed the cursor.
    if (!m_traits.holdCursorOnClick)
        ChangeCursorState(kCursorHoldsRail);
}

template <class Base>
void PowerConsole<Base>::OnLeverRailMoved(tavik::Resource*, float position)
{
    if (!this->m_consoleIsOn || !this->m_leverGrabbed)
        return;
    // The range ends one frame before the last: a last frame of 40 gives 1 to 39. A last frame of
    // 0 or 1 gives 1 to 1, so the unsigned subtraction cannot wrap.
    const uint32_t last = VideoGetLastFrame(this->m_lever_panel_video);
    VideoGoto(this->m_lever_panel_video, VideoPositionToFrameNumber(1, last > 1 ? last - 1 : 1, position));
}

// Counts a move when the dragged lever reaches a vertex other than its own, then releases the rail
// itself, so the next move needs a new grab. The round goes on in OnBottomLightsFaded.
template <class Base>
void PowerConsole<Base>::OnLeverRailAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    // A vertex beyond the lever's positions (a rail drawn with more) has no
    // state to go to.
    if (!this->m_consoleIsOn || !this->m_leverGrabbed || vertex >= m_traits.leverStates ||
        vertex == VertexOf(this->m_leverState))
        return;
    // Vertices run against the states: with 3 states, vertex 0 is state 2 and vertex 2 is state 0.
    // VertexOf has to agree with this, or an unmoved lever would count as a move.
    this->m_leverState = static_cast<uint8_t>(m_traits.leverStates - 1u - vertex);
    // Set before the rail is released below, so that OnLeverRailReleased recognises that release
    // and does not send the lever back.
    m_leverShifted = true;
    VariableSetValue(this->m_leverState_variable, this->m_leverState);

    m_connectionLightsFader.FadeTo(this->m_shiftCounter + 1u);
    ++this->m_shiftCounter;
    // Written at once because OnLeverRailReleased reads the count back from the variable.
    VariableSetValue(this->m_shiftCounter_variable, this->m_shiftCounter);

    VariableGetValue(this->m_instantPowerLevel_variable, this->m_instantPowerLevel);
    // The sum is cut to 8 bits, read as signed and then clamped. An instant power of 1 with a
    // state worth -3 gives -2 and is held at 0; with a maxPower of 6, 5 plus 3 gives 8 and is held
    // at 6.
    const auto sum = static_cast<int8_t>(static_cast<uint8_t>(this->m_instantPowerLevel +
                                                              m_powerAtState[this->m_leverState]));
    this->m_instantPowerLevel = std::clamp<int8_t>(sum, 0, m_traits.maxPower);
    VariableSetValue(this->m_instantPowerLevel_variable, this->m_instantPowerLevel);

    EnableHotspots(false);
    this->m_instantPowerLevelLast = this->m_instantPowerLevel;
    if (m_bottomLightsFader) {
        this->EnableConnection(m_bottomLightsFader->GetSignalFadingFinished(), this,
                               &PowerConsole::OnBottomLightsFaded);
        m_bottomLightsFader->FadeTo(Count(this->m_instantPowerLevel));
    }

    if (m_traits.releaseRailFirst) {
        CursorRailRelease(this->m_leverRail);
        GeometryEnable(this->m_leverHotspot, false);
    } else {
        GeometryEnable(this->m_leverHotspot, false);
        CursorRailRelease(this->m_leverRail);
    }
    if (this->m_shiftCounter == m_traits.moves) {
        ChangeCursorState(kCursorIdle);
        SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
    }
}

// Sorts releases by their cause. One made by a counted move is swallowed, one without a drag only
// frees the view, and one in the middle of a drag runs the lever back to its state's key frame
// without counting a move.
template <class Base>
void PowerConsole<Base>::OnLeverRailReleased(tavik::Resource*, float)
{
    if (!this->m_consoleIsOn)
        return;
    VariableGetValue(this->m_shiftCounter_variable, this->m_shiftCounter);
    if (m_leverShifted) {
        // The release that the counted move caused.
        m_leverShifted = false;
        return;
    }
    if (!this->m_leverGrabbed) {
        m_leverAtRest = false;
        SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
        return;
    }
    // Let go between two positions: back to the state's key frame first.
    ResPtr& video = this->m_lever_panel_video;
    ResPtr& keyFrame = m_lever_panel_video_kf[this->m_leverState];
    const uint32_t current = VideoGetCurrentFrame(video);
    uint32_t target = 0;
    // The key frame is read like a variable that holds its frame number. With a key frame at 20, a
    // lever left at 12 plays forward and one left at 27 plays in reverse. At exactly 20 there is
    // no video whose end could continue, so the lever comes out directly.
    VariableGetValue(keyFrame, target);
    if (current < target) {
        VideoPlay(video, current, keyFrame);
        this->EnableConnection(VideoGetSignalLastFrame(video), this, &PowerConsole::OnLeverVideoEnd);
    } else if (current > target) {
        this->EnableConnection(VideoGetSignalLastFrame(video), this, &PowerConsole::OnLeverVideoEnd);
        VideoPlayReverse(video, current, keyFrame);
    } else {
        LetLeverComeOut();
    }
    this->m_leverGrabbed = false;
}

// m_leverAtRest has to be false when this video ends, or OnStartStopVideoEnd would take it for a
// finished squeeze and grab the rail.
template <class Base>
void PowerConsole<Base>::LetLeverComeOut()
{
    SqueezeLever::ComeOut(this->m_lever_panel, StartStop(), Squished());
    this->EnableConnection(VideoGetSignalLastFrame(StartStop()), this, &PowerConsole::OnStartStopVideoEnd);
}

template <class Base>
void PowerConsole<Base>::OnLeverVideoEnd(tavik::Resource*)
{
    this->DisableConnection(VideoGetSignalLastFrame(this->m_lever_panel_video), this, &PowerConsole::OnLeverVideoEnd);
    LetLeverComeOut();
}

// The turning point of a round: before the last move the lever comes out for another one, after it
// the power is committed. The variables are then written as finished, while the cached instant
// power and lever state keep the round's values because OnTransferTimer and BringLeverBack still
// animate from them.
template <class Base>
void PowerConsole<Base>::OnBottomLightsFaded(SequenceFader* fader)
{
    if (fader)
        this->DisableConnection(fader->GetSignalFadingFinished(), this, &PowerConsole::OnBottomLightsFaded);
    if (this->m_shiftCounter < m_traits.moves) {
        EnableHotspots(true);
        LetLeverComeOut();
        return;
    }
    // The round's last move: its instant power becomes the console's level.
    this->m_powerLevel = this->m_instantPowerLevel;
    VariableSetValue(this->m_powerLevel_variable, this->m_powerLevel);
    // Called once the new power is in its variable; RockshipConsole answers by storing the ship's
    // level.
    OnPowerCommitted();
    m_connectionLightsFader.FadeTo(this->m_shiftCounter);
    // The top row is emptied so that OnTransferTimer can fill it from 0 to the new power.
    m_topLightsFader.SetTo(0);
    m_powerTransferTimer.SetTick(m_powerTransferDelay);
    m_powerTransferTimer.Start();
    VariableSetValue(this->m_instantPowerLevel_variable, int8_t(0));
    VariableSetValue(this->m_shiftCounter_variable, uint8_t(0));
    VariableSetValue(this->m_powerLevel_variable, this->m_powerLevel);
    VariableSetValue(this->m_leverState_variable, kRestState);
    m_transferPending = true;
}

// A power of 0 lights nothing in the top row, so there is no fade whose end could carry on, and
// the elmo timer is started directly.
template <class Base>
void PowerConsole<Base>::OnTransferTimer(Timer&)
{
    m_powerTransferTimer.Stop();
    if (this->m_powerLevel != 0 && m_topLightsFader) {
        m_topLightsFader->FadeTo(Count(this->m_powerLevel));
        this->EnableConnection(m_topLightsFader->GetSignalFadingFinished(), this, &PowerConsole::OnTopLightsFaded);
        this->m_powerLevelLast = this->m_powerLevel;
    } else {
        StartElmoTimer();
    }
    if (this->m_instantPowerLevel >= 0) {
        m_bottomLightsFader.SetTo(Count(this->m_instantPowerLevel));
        m_bottomLightsFader.FadeTo(0);
        this->m_instantPowerLevelLast = this->m_instantPowerLevel = 0;
    }
}

template <class Base>
void PowerConsole<Base>::OnTopLightsFaded(SequenceFader* fader)
{
    if (fader)
        this->DisableConnection(fader->GetSignalFadingFinished(), this, &PowerConsole::OnTopLightsFaded);
    StartElmoTimer();
}

// Runs twice when the power has changed: the timer's tick starts the elmo fade, and
// OnFaderFinished calls it again when the fade is done. With an unchanged power the first tick
// already settles the round.
template <class Base>
void PowerConsole<Base>::OnElmoTimer(Timer&)
{
    const int8_t shown = std::min(this->m_powerLevel, m_traits.maxPower);
    const auto top = static_cast<uint32_t>(m_traits.maxPower);
    if (m_elmoLevel != shown) {
        const uint32_t lit = top - Count(shown);
        // A fade already heading for this target is not started again.
        if (m_elmosFader && m_elmosFader.GetTargetValue() != lit) {
            UpdateElmoSounds(lit);
            m_elmosFader.FadeTo(lit);
        }
        if (m_traits.elmosReleaseRail && CursorRailIsGrabbed(this->m_leverRail))
            CursorRailRelease(this->m_leverRail);
        m_elmosTimer.Stop();
        return;
    }

    OnElmosSettled();
    m_elmosTimer.Stop();
    // When the console has been switched off, SwitchOff has already faded these lights and played
    // the sound.
    if (this->m_consoleIsOn) {
        m_connectionLightsFader.FadeTo(0);
        SoundPlayOver(m_soundSwitchGlowDown);
    }
    this->m_shiftCounter = 0;
    // BringLeverBack picks its key frames from the old state, so the state may be reset only
    // afterwards.
    BringLeverBack();
    this->m_leverState = kRestState;
    m_transferPending = false;
    EnableHotspots(true);
    if (m_traits.freeLookAfterReturn)
        SetGameMode(AiUserControls::GAME_MODE_FREE_LOOK);
}

// The lever video runs from the highest state down to state 0, as the rail's vertices do. From
// state 2 it therefore plays forward to the key frame of state 1, and from state 0 in reverse.
// OnLeverVideoEnd then lets the lever come out.
template <class Base>
void PowerConsole<Base>::BringLeverBack()
{
    const uint8_t state = this->m_leverState;
    ResPtr& video = this->m_lever_panel_video;
    if (state == kRestState) {
        if (this->m_consoleIsOn) {
            PanelSetState(this->m_lever_panel, m_lever_panel_video_StartStop[kRestState]);
            LetLeverComeOut();
        } else {
            // Nothing is played here, so no video end would set this flag and the switch would
            // stop answering.
            m_leverAtRest = true;
        }
        return;
    }
    PanelSetState(this->m_lever_panel, video);
    this->EnableConnection(VideoGetSignalLastFrame(video), this, &PowerConsole::OnLeverVideoEnd);
    if (state > kRestState)
        VideoPlay(video, m_lever_panel_video_kf[state], m_lever_panel_video_kf[kRestState]);
    else
        VideoPlayReverse(video, m_lever_panel_video_kf[state], m_lever_panel_video_kf[kRestState]);
}

// m_elmoLevel has to catch up with the power before OnElmoTimer is called. If they still differed,
// it would take the fade branch again and the round would not settle.
template <class Base>
void PowerConsole<Base>::OnFaderFinished(SequenceFader* fader)
{
    if (!m_elmosFader || fader != m_elmosFader.Get())
        return;
    m_elmoLevel = this->m_powerLevel;
    OnElmoTimer(m_elmosTimer);
}

// The members are defined in this source file, so each base in use has to be instantiated here;
// another base without its own line would fail to link.
template class PowerConsole<w3_LC_base>;
template class PowerConsole<w3_LC_RC_base>;

} // namespace ai::w3
