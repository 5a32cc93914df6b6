// Zone 1's views of device 3 and its linking book.
#include <ozm_ai_w4/w4_z01_displays.h>

#include "../core/Irrigation.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Looping is switched on before the start, so the gear keeps turning instead of halting at its
// last frame.
void TurnGear(ResPtr& video)
{
    VideoSetLooping(video, true);
    VideoPlay(video);
}

// Looks the resource up by name first, so a machine sound that is absent is skipped silently and
// the remaining sounds of the caller still get their turn.
void PlayIfThere(ResPtr& sound)
{
    if (ResPtr::ResourceExist(sound.GetName()))
        SoundPlay(sound);
}

} // namespace

// --- The left gear -------------------------------------------------------------

Ai* w4_z01_n050::Create() { return CreateLogic<w4_z01_n050>(); }

void w4_z01_n050::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_leftWheel_panel", m_leftWheel_panel, ResPtr("w4_z01_n050.p_eng_interm_gauch"));
    init.ReadMember("m_leftWheel_panel_state", m_leftWheel_panel_state,
                    ResPtr("w4_z01_n050.p_eng_interm_gauch.states.p_eng_interm_gauch_tourne_c"));
    init.ReadMember("m_wheelState_variable", m_wheelState_variable, ResPtr(w4::kDevice3StateVariable));
}

// The left gear belongs to the side that runs at the left stop and in the middle. State 0 or 1
// therefore starts its video, while state 2 still puts the panel on the turning picture but leaves
// it unplayed.
void w4_z01_n050::OnActivate()
{
    // The state is read once per activation. No signal is connected here, so a later change of the
    // variable shows at the next activation.
    const uint8_t state = w4::ReadDeviceState(m_wheelState_variable);
    PanelSetState(m_leftWheel_panel, m_leftWheel_panel_state);
    if (state == 0 || state == 1)
        TurnGear(m_leftWheel_panel_state);
}

// --- The steering wheel and the right gear -------------------------------------

Ai* w4_z01_n060::Create() { return CreateLogic<w4_z01_n060>(); }

void w4_z01_n060::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_wheel_panel", m_wheel_panel, ResPtr("w4_z01_n060.p_gouvernail"));
    // The wheel has an array of panel states where the gear has a single one, so both go to the
    // shared helper in different shapes.
    InitReadArray(init, "m_wheel_panel_state", m_wheel_panel_state,
                  "w4_z01_n060.p_gouvernail.states.p_gouvernail_gauche_s");
    init.ReadMember("m_rightWheel_panel", m_rightWheel_panel, ResPtr("w4_z01_n060.p_eng_interm_droit"));
    init.ReadMember("m_rightWheel_panel_state", m_rightWheel_panel_state,
                    ResPtr("w4_z01_n060.p_eng_interm_droit.states.p_eng_interm_droit_tourne_c"));
    init.ReadMember("m_wheelState_variable", m_wheelState_variable, ResPtr(w4::kDevice3StateVariable));
}

// The choice of wheel picture and gear motion is left to the shared device 3 helper; this view
// keeps no state of its own beyond the resources it passes.
void w4_z01_n060::OnActivate()
{
    w4::ShowDevice3Wheel(m_wheel_panel, m_wheel_panel_state, m_rightWheel_panel, m_rightWheel_panel_state,
                         w4::ReadDeviceState(m_wheelState_variable));
}

// --- The machine sounds --------------------------------------------------------

Ai* w4_z01_irri3snd::Create() { return CreateLogic<w4_z01_irri3snd>(); }

void w4_z01_irri3snd::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_roue_aube_sound", m_roue_aube_sound, ResPtr("shared.sound.w4_z01_n070_roue_aube_tourne"));
    init.ReadMember("m_leftMech_sound", m_leftMech_sound, ResPtr("shared.sound.w4_z01_n070_eng_interm_gauch_tourne"));
    init.ReadMember("m_rightMech_sound", m_rightMech_sound, ResPtr("shared.sound.w4_z01_n070_eng_interm_droit_tourne"));
    init.ReadMember("m_wheelState_variable", m_wheelState_variable, ResPtr(w4::kDevice3StateVariable));
}

// Mirrors by ear what the gear views show: state 0 plays the left mechanism, state 2 the right
// one, and state 1 meets both conditions and plays both.
void w4_z01_irri3snd::OnActivate()
{
    const uint8_t state = w4::ReadDeviceState(m_wheelState_variable);
    // The paddle wheel does not depend on the chariot, so its sound comes before the state tests
    // and is played even for a state above 2.
    PlayIfThere(m_roue_aube_sound);
    if (state == 1 || state == 2)
        PlayIfThere(m_rightMech_sound);
    if (state == 0 || state == 1)
        PlayIfThere(m_leftMech_sound);
}

// --- The linking book ----------------------------------------------------------

Ai* w4_z01_n010::Create() { return CreateLogic<w4_z01_n010>(); }

void w4_z01_n010::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_smallFlyBy_panel", m_smallFlyBy_panel, ResPtr("w4_z01_n010.p_flyby"));
    init.ReadMember("m_smallFlyBy_panel_state", m_smallFlyBy_panel_state, ResPtr("w4_z01_n010.p_flyby.states.p_flyby_cycle"));
    init.ReadMember("m_bigFlyBy_panel", m_bigFlyBy_panel, ResPtr("shared.p_tr_w1_z00_n000_flyby"));
    init.ReadMember("m_bigFlyBy_panel_state", m_bigFlyBy_panel_state,
                    ResPtr("shared.p_tr_w1_z00_n000_flyby.states.p_tr_w1_z00_n000_flyby_transit"));
    init.ReadMember("m_h_linkingBook", m_h_linkingBook, ResPtr("w4_z01_n010.h_linkingBook"));
    // The click handler passes entries 0, 1 and 2 to the transition in this order, so the array
    // must keep at least three entries and their order matters.
    InitReadArray(init, "m_nodeToGo", m_nodeToGo, 1u);
}

// Brings the book back to its resting picture: the small fly-by loops, the large one is loaded but
// hidden, and a transition kept from an earlier visit is dropped before the hotspot can start a
// new one.
void w4_z01_n010::OnActivate()
{
    // The book's idle fly-by.
    PanelSetState(m_smallFlyBy_panel, m_smallFlyBy_panel_state);
    VideoSetLooping(m_smallFlyBy_panel_state, true);
    VideoPlay(m_smallFlyBy_panel_state);
    m_bookTransition.Clear();
    PanelSetState(m_bigFlyBy_panel, m_bigFlyBy_panel_state);
    // The large panel already holds its transit state at this point, so it has to be hidden or it
    // would cover the view before the book is touched.
    GeometrySetVisibility(m_bigFlyBy_panel, false);
    ConnectHotspot(*this, m_h_linkingBook, &w4_z01_n010::OnClickLinkingBook, kLinkCursorState);
}

// The transition belongs to this node's activation, so it is released here as well as at the next
// activation.
void w4_z01_n010::OnDesactivate() { m_bookTransition.Clear(); }

// The steps before the start prepare the flight: the carried particle is dropped, the transition
// is built, its panel is turned to the camera and the book is marked as used.
void w4_z01_n010::OnClickLinkingBook(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // HasInstance stands first so that short-circuiting keeps GetInstance from being called when
    // there is no particle object. A particle in another pick state than carried is left alone.
    if (AiCarryParticle::HasInstance() &&
        AiCarryParticle::GetInstance().GetPickType() == AiCarryParticle::PICK_TYPE_CARRIED)
        AiCarryParticle::GetInstance().KillPickedParticle(false);
    // A second click replaces the first one's transition.
    Transition& flight = m_bookTransition.Make(m_bigFlyBy_panel, m_bigFlyBy_panel_state,
                                               ResPtr("global.instant_transition_interpolator"), ResPtr(),
                                               m_nodeToGo[0], m_nodeToGo[1], m_nodeToGo[2], 0.5f, true);
    // The panel takes the camera's pitch and yaw at the moment of the click, so the film opens
    // straight ahead whichever way the player is looking.
    PanelSetOrientation(m_bigFlyBy_panel, CameraGetPitch(), CameraGetYaw());
    // The variable is set before the flight starts, so whatever the transition triggers already
    // finds the book marked as used.
    VariableSetValue(ResPtr(kBookUsedVariable), true);
    flight.Start();
}

} // namespace ai
