// The node logic of world 1, zone 3.
#include <ozm_ai_w1/w1_z03.h>

#include "../core/LinkingBook.h"
#include "../core/UserControlsAccess.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/RailLever.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Lightset.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <cmath>

namespace ai {

namespace {

// The context-activate signal is heard after the framework's own level.
constexpr uint32_t kZone03ContextLevel = 1;
// Shared by two uses: the arming of the arrival call in w1_z03_n060 and the frame signal that
// w1_z03_n090 connects for its flame.
constexpr uint32_t kZone03FrameLevel = 5;
// Below this the lamp in other nodes is too dim to show.
constexpr float kGlimmer = 0.1f;
// From this the flame burns on its own loop.
constexpr float kFullFlame = 0.95f;
// Applied to the lever's rail alone; the book's rail keeps whatever sensitivity it already has.
constexpr float kLeverSensitivity = 0.4f;
constexpr uint32_t kBookHotspotPriority = 300;

constexpr uint32_t kZone03ClickLevel = 5;
// The hand over the lamp keeps its default look; a click plays action 2.
constexpr uint32_t kLampCursor = 1;
constexpr auto kLampAction = static_cast<AiUserControls::CursorActionAnim>(2);
constexpr float kLampAlphaTest = 0.95f;

// The hover look of both rail hotspots. OnRelease goes back to it, and kHoldingCursor takes its
// place while a rail is grabbed.
constexpr auto kGrabCursor = static_cast<AiUserControls::CursorState>(4);
constexpr auto kHoldingCursor = static_cast<AiUserControls::CursorState>(6);
constexpr auto kZone03LinkingBookCursor = static_cast<AiUserControls::CursorState>(10);

// A frame truncated from a share of a frame count; 0 shows as frame 1.
uint32_t ShareOfFrames(uint32_t frames, float share)
{
    // The product is formed in double, so a share just under a round value truncates downwards:
    // 100 frames at 0.7f give 69, since 0.7f is slightly less than 0.7. The share must not be
    // negative, because the cast to unsigned would then be undefined; callers pass an intensity
    // that HeldIntensity has limited to 0 to 1.
    const auto frame = static_cast<uint32_t>(static_cast<double>(frames) * static_cast<double>(share));
    return frame == 0 ? 1 : frame;
}

uint32_t ReadFrameNumber(const ResPtr& variable)
{
    // Starting from 0 keeps the result defined even if the read were to leave the variable
    // untouched.
    uint32_t frame = 0;
    VariableGetValue(variable, frame);
    return frame;
}

// The quick-travel points that the open door to world 3 makes reachable.
void EnableDoorZipNodes()
{
    // The arguments are world, zone and node, in the same order as in OnContextActivated. Both
    // OnLockOpen and the arrival in w1_z03_n060 go through this list, so a change here affects
    // both.
    ZipEnableNode(1, 3, 90, true);
    ZipEnableNode(1, 1, 40, true);
    ZipEnableNode(1, 4, 140, true);
}

} // namespace

// --- The locked door ---------------------------------------------------------

Ai* w1_z03_n010::Create() { return CreateLogic<w1_z03_n010>(); }

void w1_z03_n010::OnLoadInitStruct(InitStruct& init)
{
    // Panels and states are paired by index: leaf 0 shows state 0 and leaf 1 shows state 1. The
    // lock differs, having one panel with two states: index 0 for the rattle and index 1 for the
    // opening.
    InitReadArray(init, "m_door_panel", m_door_panel, "");
    InitReadArray(init, "m_door_panel_state", m_door_panel_state, "");
    init.ReadMember("m_lock_panel", m_lock_panel, ResPtr(""));
    InitReadArray(init, "m_lock_panel_state", m_lock_panel_state, "");
    init.ReadMember("m_h_to_w3_z04_n010", m_h_to_w3_z04_n010, ResPtr(""));
    init.ReadMember("m_h_lock", m_h_lock, ResPtr(""));
    init.ReadMember("m_door_unlockedVariable", m_door_unlockedVariable, ResPtr(""));
}

// The last branch of OnActivate depends on m_unlocked and its body does not fetch the value, so
// this read has to have happened by then.
void w1_z03_n010::ReadState() { VariableGetValue(m_door_unlockedVariable, m_unlocked); }

// OnLockOpen changes only the member, so the unlocked door reaches the variable through this
// method.
void w1_z03_n010::WriteState() { VariableSetValue(m_door_unlockedVariable, m_unlocked); }

void w1_z03_n010::OnActivate()
{
    WorldNode::OnActivate();
    for (ResPtr& leaf : m_door_panel)
        Connect(GeometryGetSignalCursorClick(leaf), this, &w1_z03_n010::OnDoorClick, kZone03ClickLevel);
    w1::ConnectHotspot(*this, m_lock_panel, &w1_z03_n010::OnLockClick, AiUserControls::CURSOR_STATE_BUTTON);
    // Leaves and lock rattle together, but only the film of leaf 0 reports the end. It therefore
    // decides when clicks come back for all three panels.
    Connect(VideoGetSignalLastFrame(m_door_panel_state[0]), this, &w1_z03_n010::OnRattleEnd);
    Connect(VideoGetSignalLastFrame(m_lock_panel_state[1]), this, &w1_z03_n010::OnLockOpen);
    PanelSetState(m_door_panel[0], m_door_panel_state[0]);
    PanelSetState(m_door_panel[1], m_door_panel_state[1]);
    PanelSetState(m_lock_panel, m_lock_panel_state[0]);
    // An unlocked door takes no more clicks on leaves or lock and leaves the passage hotspot as it
    // is. A locked one keeps its clicks and blocks the passage until OnLockOpen enables it.
    if (m_unlocked)
        EnableClicks(false);
    else
        HotspotEnable(m_h_to_w3_z04_n010, false);
}

// Leaves and lock are switched together, so that neither the rattle nor the opening can be started
// by a click while the other is playing.
void w1_z03_n010::EnableClicks(bool enable)
{
    GeometryEnable(m_door_panel[0], enable);
    GeometryEnable(m_door_panel[1], enable);
    GeometryEnable(m_lock_panel, enable);
}

void w1_z03_n010::OnDoorClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    if (m_unlocked)
        return;
    VideoPlay(m_door_panel_state[0]);
    VideoPlay(m_door_panel_state[1]);
    VideoPlay(m_lock_panel_state[0]);
    // Clicks stay off until OnRattleEnd, which keeps a second click from restarting the films
    // midway.
    EnableClicks(false);
}

void w1_z03_n010::OnRattleEnd(tavik::Resource*) { EnableClicks(true); }

void w1_z03_n010::OnLockClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::PlayButtonAction();
    if (m_unlocked)
        return;
    // The panel must change to the opening state before that film plays, because OnActivate left
    // it on the rattle state. m_unlocked stays false until the last frame, so leaving the node
    // during the film leaves the door locked.
    PanelSetState(m_lock_panel, m_lock_panel_state[1]);
    VideoPlay(m_lock_panel_state[1]);
    EnableClicks(false);
}

// The door stays open for good: neither leaves nor lock take clicks again.
void w1_z03_n010::OnLockOpen(tavik::Resource*)
{
    // Clicks are still off from OnLockClick and nothing here turns them on again, so from now on
    // the passage hotspot is the one in use.
    HotspotEnable(m_h_to_w3_z04_n010, true);
    m_unlocked = true;
    EnableDoorZipNodes();
}

// --- The two-way hotspot -----------------------------------------------------

Ai* w1_z03_n050::Create() { return CreateLogic<w1_z03_n050>(); }

void w1_z03_n050::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_doorOpen_variable", m_doorOpen_variable,
                    ResPtr("global.state.welkmoor_general.z04_n120_door_open"));
    init.ReadMember("m_hotspot", m_hotspot, ResPtr("w1_z03_n050.h_to_w1_z03_n010"));
    // Index 0 of the three arrays is the target with the door closed, index 1 the target with it
    // open. The single default fills both entries, so without init data either way leads to world
    // 1, zone 3, node 10.
    InitReadArray(init, "m_gotoWorld", m_gotoWorld, 1u);
    InitReadArray(init, "m_gotoZone", m_gotoZone, 3u);
    InitReadArray(init, "m_gotoNode", m_gotoNode, 10u);
}

void w1_z03_n050::OnActivate()
{
    Connect(GeometryGetSignalCursorClick(m_hotspot), this, &w1_z03_n050::OnHotspotClick, kZone03ClickLevel);
}

void w1_z03_n050::OnHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    // The door state is read at the click and not on activation, so a change made while the node
    // is active still counts.
    VariableGetValue(m_doorOpen_variable, m_doorOpen);
    const int way = m_doorOpen ? 1 : 0;
    ContextChange(m_gotoWorld[way], m_gotoZone[way], m_gotoNode[way]);
}

// --- The arrival from world 4 ------------------------------------------------

Ai* w1_z03_n060::Create() { return CreateLogic<w1_z03_n060>(); }

void w1_z03_n060::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_doorOpen_variable", m_doorOpen_variable,
                    ResPtr("global.state.welkmoor_general.z04_n120_door_open"));
}

void w1_z03_n060::OnActivate()
{
    // OnArrival works from m_doorOpen and m_lastNode without reading them itself, so both must be
    // filled by the time the armed call comes.
    VariableGetValue(m_doorOpen_variable, m_doorOpen);
    m_arrival.Arm<&w1_z03_n060::OnArrival>(*this, kZone03FrameLevel);
    ContextGetLastNode(m_lastNode);
}

void w1_z03_n060::OnArrival()
{
    // Coming from any other node leaves the quick-travel points untouched.
    if (m_lastNode != "w4_z01_n010")
        return;
    if (m_doorOpen) {
        EnableDoorZipNodes();
    } else {
        // The order matters: everything in world 1 is switched off first and node 90 is then
        // switched back on. The other way round, node 90 would be lost as well.
        ZipEnableAllNodes(1, false);
        ZipEnableNode(1, 3, 90, true);
    }
}

// --- The clickable lamp ------------------------------------------------------

Ai* w1_z03_lampe_livre::Create() { return CreateLogic<w1_z03_lampe_livre>(); }

void w1_z03_lampe_livre::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lamp_panel", m_lamp_panel, ResPtr(""));
    init.ReadMember("m_click_interpolator", m_click_interpolator, ResPtr(""));
    init.ReadMember("m_sndLamp", m_sndLamp, ResPtr("shared.sound.SH_Porcelaine_Cup_Small"));
}

void w1_z03_lampe_livre::OnActivate()
{
    w1::ConnectHotspot(*this, m_lamp_panel, &w1_z03_lampe_livre::OnLampClick, kLampCursor);
    // Texel precision and the alpha threshold set next belong together: hits are judged by the
    // lamp's picture and not by the whole rectangle of the panel, so nearly transparent areas do
    // not count as the lamp.
    GeometrySetCollisionPrecision(m_lamp_panel, tavik::GeometryResource::COLLISION_PRECISION_TEXEL);
    GeometrySetCollisionAlphaTestValue(m_lamp_panel, kLampAlphaTest);
}

// Stops an effect that a click may have left running when the node is left.
void w1_z03_lampe_livre::OnDesactivate() { InterpolatorStop(m_click_interpolator); }

void w1_z03_lampe_livre::OnLampClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    if (m_sndLamp.Exist())
        SoundPlayOver(m_sndLamp);
    if (AiUserControls* const controls = w1::UserControls())
        controls->PlayActionAnim(kLampAction);
    // The reset comes before the play so that a click during a running effect starts it from the
    // beginning.
    InterpolatorReset(m_click_interpolator);
    InterpolatorPlay(m_click_interpolator);
}

// --- Oil lamp ----------------------------------------------------------------

Ai* w1_z03_oil_lamp_effect::Create() { return CreateLogic<w1_z03_oil_lamp_effect>(); }

// Limits a value to the range 0 to 1: -0.2 becomes 0, 0.4 stays and 1.3 becomes 1. The first test
// is written as a negated comparison so that NaN, which fails every comparison, also ends up as 0
// and never reaches the frame calculations.
float w1_z03_oil_lamp_effect::HeldIntensity(float intensity)
{
    if (!(intensity > 0.0f))
        return 0.0f;
    return intensity < 1.0f ? intensity : 1.0f;
}

void w1_z03_oil_lamp_effect::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_LampCurrentRailPositionVariable", m_LampCurrentRailPositionVariable, ResPtr(""));
    InitReadArray(init, "m_lampLightSet", m_lampLightSet, "");
    init.ReadMember("m_lamp_panel", m_lamp_panel, ResPtr(""));
    init.ReadMember("m_lamp_panel_state", m_lamp_panel_state, ResPtr(""));
}

// The same value goes to all three components, so the light changes in strength and not in tint.
void w1_z03_oil_lamp_effect::ApplyIntensity()
{
    for (ResPtr& lights : m_lampLightSet)
        LightsetSetIntensity(lights, m_intensity, m_intensity, m_intensity);
}

void w1_z03_oil_lamp_effect::StartLightSets()
{
    for (ResPtr& lights : m_lampLightSet)
        LightsetPlay(lights);
    ApplyIntensity();
}

void w1_z03_oil_lamp_effect::OnActivate()
{
    // The intensity becomes frames, light intensities and a rail position.
    float saved = 0.0f;
    VariableGetValue(m_LampCurrentRailPositionVariable, saved);
    // The saved position is limited before anything uses it, since the light sets, and in
    // w1_z03_n090 also the frames and the rail, are derived from it.
    m_intensity = HeldIntensity(saved);
    StartLightSets();
    Connect(ContextGetSignalActivate(), this, &w1_z03_oil_lamp_effect::OnContextActivated, kZone03ContextLevel);
}

// w1_z03_n090 inherits this connection through the base OnActivate. Node 90 is left out because
// that class sets up its own flame panel from the same intensity.
void w1_z03_oil_lamp_effect::OnContextActivated(uint32_t world, uint32_t zone, uint32_t node)
{
    if (world == 1 && zone == 3 && node == 90)
        return;
    // The comparison is strict, so an intensity equal to kGlimmer shows no lamp. The panel is
    // optional; without one, only the light sets reflect the lamp.
    if (m_intensity > kGlimmer && m_lamp_panel.Exist()) {
        PanelSetState(m_lamp_panel, m_lamp_panel_state);
        VideoPlay(m_lamp_panel_state);
    }
}

void w1_z03_oil_lamp_effect::OnDesactivate()
{
    for (ResPtr& lights : m_lampLightSet)
        LightsetStop(lights);
}

// --- Lamp and book -----------------------------------------------------------

Ai* w1_z03_n090::Create() { return CreateLogic<w1_z03_n090>(); }

void w1_z03_n090::OnLoadInitStruct(InitStruct& init)
{
    // The base reads the rail position variable, the light sets and the lamp panel, which this
    // class goes on to use, so the call must stay.
    w1_z03_oil_lamp_effect::OnLoadInitStruct(init);
    init.ReadMember("m_hand", m_hand, ResPtr(""));
    init.ReadMember("m_animHandGrabRail", m_animHandGrabRail, ResPtr(""));
    init.ReadMember("m_animHandGrabRailEnd", m_animHandGrabRailEnd, ResPtr(""));
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_rail_book", m_rail_book, ResPtr(""));
    init.ReadMember("m_hotspotRail", m_hotspotRail, ResPtr(""));
    init.ReadMember("m_hotspotRailBook", m_hotspotRailBook, ResPtr(""));
    init.ReadMember("m_flame_panel", m_flame_panel, ResPtr(""));
    init.ReadMember("m_linking_book_panel", m_linking_book_panel, ResPtr(""));
    init.ReadMember("m_manette_panel", m_manette_panel, ResPtr(""));
    init.ReadMember("m_flyby_panel", m_flyby_panel, ResPtr(""));
    init.ReadMember("m_flame_panel_state", m_flame_panel_state, ResPtr(""));
    init.ReadMember("m_linking_bool_panel_state", m_linking_bool_panel_state, ResPtr(""));
    init.ReadMember("m_manette_panel_state", m_manette_panel_state, ResPtr(""));
    init.ReadMember("m_flyby_panel_state", m_flyby_panel_state, ResPtr(""));
    init.ReadMember("m_flame_panel_state_kf", m_flame_panel_state_kf, ResPtr(""));
    init.ReadMember("m_linking_bool_panel_state_kf", m_linking_bool_panel_state_kf, ResPtr(""));
    init.ReadMember("m_h_to_w4_z01_n010", m_h_to_w4_z01_n010, ResPtr(""));
    init.ReadMember("m_last_nodeVariable", m_last_nodeVariable, ResPtr(""));
    init.ReadMember("m_book_openVariable", m_book_openVariable, ResPtr(""));
    init.ReadMember("m_flybyFS_panel", m_flybyFS_panel, ResPtr("w1_z03_n090.p_tr_w4_z01_n010_fly_by"));
    init.ReadMember("m_flybyFS_panel_state", m_flybyFS_panel_state,
                    ResPtr("w1_z03_n090.p_tr_w4_z01_n010_fly_by.states.p_tr_w4_z01_n010_fly_by_transit"));
}

void w1_z03_n090::OnActivate()
{
    // The base call comes first because it loads m_intensity, from which the rail position, the
    // flame and the lever picture are set further down.
    w1_z03_oil_lamp_effect::OnActivate();
    VariableGetValue(m_last_nodeVariable, m_lastNode);
    m_bookKeyFrame = ReadFrameNumber(m_linking_bool_panel_state_kf);
    // The saved book state counts only when coming from w1_z03_n093 or w1_z03_n091. From anywhere
    // else the book starts closed, and WriteState then stores that closed state over the old one.
    m_bookOpen = false;
    if (m_lastNode == "w1_z03_n093" || m_lastNode == "w1_z03_n091")
        VariableGetValue(m_book_openVariable, m_bookOpen);

    ResPtr controls("global.user_controls");
    // The pointer can be null, so every use is guarded. In that case the hotspots are connected
    // directly to the same handlers, without the contextual cursors.
    m_userControls = FindLogic<AiUserControls>(controls, "AiUserControls");
    if (m_userControls) {
        m_userControls->ConnectContextualClick(GeometryGetSignalCursorClick(m_hotspotRail), this,
                                               &w1_z03_n090::OnGrabLever, m_hotspotRail, kGrabCursor);
        m_userControls->ConnectContextualClick(GeometryGetSignalCursorClick(m_hotspotRailBook), this,
                                               &w1_z03_n090::OnGrabBook, m_hotspotRailBook, kGrabCursor);
    } else {
        Connect(GeometryGetSignalCursorClick(m_hotspotRail), this, &w1_z03_n090::OnGrabLever, 5);
        Connect(GeometryGetSignalCursorClick(m_hotspotRailBook), this, &w1_z03_n090::OnGrabBook, 5);
    }
    // Both rails share OnRelease, which tells them apart by the resource it receives.
    Connect(CursorGetSignalRailReleased(m_rail), this, &w1_z03_n090::OnRelease);
    Connect(CursorGetSignalRailReleased(m_rail_book), this, &w1_z03_n090::OnRelease);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &w1_z03_n090::OnLever);
    Connect(CursorGetSignalRailControlPointChanged(m_rail_book), this, &w1_z03_n090::OnBook);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w1_z03_n090::OnLeverEnd);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail_book), this, &w1_z03_n090::OnBookEnd);
    Connect(VideoGetSignalLastFrame(m_linking_bool_panel_state), this, &w1_z03_n090::OnBookVideoEnd);
    // Connected unconditionally and switched off again below if the flame is not at full strength.
    // OnFirstFrame also switches it off, so it acts at most once per activation.
    Connect(EngineGetSignalDoFrame(), this, &w1_z03_n090::OnFirstFrame, kZone03FrameLevel);

    CursorRailSetSensitivity(m_rail, -1, kLeverSensitivity);
    VideoSetLooping(m_flame_panel_state, true);

    m_flameKeyFrame = ReadFrameNumber(m_flame_panel_state_kf);
    // Rail position and intensity share the scale 0 to 1, so the lever returns to where it was
    // left without any conversion.
    CursorRailSetControlPointPosition(m_rail, m_intensity);
    PanelSetState(m_flame_panel, m_flame_panel_state);
    PanelSetState(m_manette_panel, m_manette_panel_state);
    // Below kFullFlame the flame stays as a still frame chosen by the intensity, so the call that
    // would start the film is not wanted.
    if (m_intensity < kFullFlame)
        DisableConnection(EngineGetSignalDoFrame(), this, &w1_z03_n090::OnFirstFrame);
    StartLightSets();
    // The lever covers the frames up to the key frame: with a key frame of 50, an intensity of 0.5
    // shows frame 25 and an intensity of 0 shows frame 1.
    VideoGoto(m_flame_panel_state, ShareOfFrames(m_flameKeyFrame, m_intensity));
    const uint32_t leverLast = VideoGetLastFrame(m_manette_panel_state);
    // The lever's range ends one frame before the last. A last frame of 61 and an intensity of 0.5
    // give frame 30. The test for 0 prevents the unsigned subtraction from wrapping to a huge
    // number.
    VideoGoto(m_manette_panel_state, ShareOfFrames(leverLast > 0 ? leverLast - 1 : 0, m_intensity));

    PanelSetState(m_linking_book_panel, m_linking_bool_panel_state);
    m_flyby.Clear();
    if (m_userControls)
        m_userControls->ConnectContextualClick(GeometryGetSignalCursorClick(m_h_to_w4_z01_n010), this,
                                               &w1_z03_n090::OnFlyBy, m_h_to_w4_z01_n010, kZone03LinkingBookCursor);
    else
        Connect(GeometryGetSignalCursorClick(m_h_to_w4_z01_n010), this, &w1_z03_n090::OnFlyBy, 5);
    PanelSetState(m_flybyFS_panel, m_flybyFS_panel_state);
    // The full-screen film is attached to its panel in advance but kept hidden; OnFlyBy makes it
    // visible.
    GeometrySetVisibility(m_flybyFS_panel, false);

    if (m_bookOpen) {
        // A book that is already open cannot be grabbed again, and its film is placed near the end
        // instead of being played: a last frame of 120 gives 119, while 0 or 1 gives 1.
        GeometryEnable(m_hotspotRailBook, false);
        const uint32_t bookLast = VideoGetLastFrame(m_linking_bool_panel_state);
        VideoGoto(m_linking_bool_panel_state, bookLast > 1 ? bookLast - 1 : 1);
        PanelSetState(m_flyby_panel, m_flyby_panel_state);
        VideoPlay(m_flyby_panel_state);
    } else {
        // With the book closed, the link to world 4 must not take clicks. The hotspot is handed to
        // BookVideoEnded once the book's film has run out.
        GeometryEnable(m_h_to_w4_z01_n010, false);
    }
    GeometrySetCollisionPriority(m_hotspotRailBook, kBookHotspotPriority);
}

void w1_z03_n090::WriteState()
{
    // Both the book and the lamp are stored from members, so changes made by the rail handlers
    // reach the variables only here, when the node is left or the game is paused.
    VariableSetValue(m_book_openVariable, m_bookOpen);
    VariableSetValue(m_LampCurrentRailPositionVariable, m_intensity);
}

void w1_z03_n090::OnDesactivate()
{
    w1_z03_oil_lamp_effect::OnDesactivate();
    m_flyby.Clear();
    WriteState();
}

void w1_z03_n090::ResPause()
{
    Ai::ResPause();
    // The variables are written before the save point is updated; in the opposite order the save
    // point would miss the current lamp and book.
    WriteState();
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

void w1_z03_n090::OnFirstFrame(uint32_t, uint32_t)
{
    // Disabling the connection first makes this a one-time start; otherwise the film would be
    // started anew on each frame.
    DisableConnection(EngineGetSignalDoFrame(), this, &w1_z03_n090::OnFirstFrame);
    VideoPlay(m_flame_panel_state, m_flame_panel_state_kf);
}

void w1_z03_n090::OnGrabLever(tavik::Resource*, bool& handled, bool& stop)
{
    if (m_userControls)
        m_userControls->CursorChangeState(kHoldingCursor);
    // The click only takes hold of the rail. The movement then arrives through OnLever and
    // OnLeverEnd, and the end of the hold through OnRelease.
    CursorRailGrab(m_rail, true);
    handled = true;
    stop = true;
}

void w1_z03_n090::OnGrabBook(tavik::Resource*, bool& handled, bool& stop)
{
    if (m_userControls)
        m_userControls->CursorChangeState(kHoldingCursor);
    CursorRailGrab(m_rail_book, true);
    handled = true;
    stop = true;
}

void w1_z03_n090::OnLever(tavik::Resource*, float position)
{
    // Dragging scrubs the flame film between frame 1 and the key frame, and the lever picture
    // follows the same position over its own range.
    VideoGoto(m_flame_panel_state, RailPositionToFrame(1, m_flameKeyFrame, position));
    const uint32_t leverLast = VideoGetLastFrame(m_manette_panel_state);
    VideoGoto(m_manette_panel_state, RailPositionToFrame(1, leverLast > 0 ? leverLast - 1 : 0, position));
    m_intensity = HeldIntensity(position);
    // The exact comparison spares the end of the rail, where OnLeverEnd starts the burning film.
    // At any other position the film is stopped, so that the flame holds the frame picked by the
    // lever.
    if (position != 1.0f)
        VideoStop(m_flame_panel_state);
    ApplyIntensity();
}

void w1_z03_n090::OnLeverEnd(tavik::Resource*, uint32_t vertex, float)
{
    // The signal can name other vertices too; only the last one, with the lever fully moved, sets
    // the flame burning.
    if (RailLeverAtLastVertex(m_rail, vertex))
        VideoPlay(m_flame_panel_state, m_flame_panel_state_kf);
}

void w1_z03_n090::OnBook(tavik::Resource*, float position)
{
    // The drag covers the film only as far as the book's key frame; the rest is left to the
    // opening that OnBookEnd triggers.
    VideoGoto(m_linking_bool_panel_state, RailPositionToFrame(1, m_bookKeyFrame, position));
}

void w1_z03_n090::OnBookEnd(tavik::Resource*, uint32_t vertex, float)
{
    if (!RailLeverAtLastVertex(m_rail_book, vertex))
        return;
    // Set before OpenBook receives the rail, so that a release that follows finds the book open
    // and does not close it.
    m_bookOpen = true;
    w1::OpenBook(m_rail_book, m_hotspotRailBook, m_linking_bool_panel_state, m_linking_bool_panel_state_kf);
}

void w1_z03_n090::OnRelease(tavik::Resource* rail, float)
{
    if (m_userControls)
        m_userControls->CursorChangeState(kGrabCursor);
    // The lever's rail also ends up here and needs nothing beyond the cursor. The book's rail
    // closes the book only if it was let go before the last vertex was reached.
    if (rail == m_rail_book.GetPtr() && !m_bookOpen)
        w1::CloseBook(m_linking_bool_panel_state);
}

void w1_z03_n090::OnBookVideoEnd(tavik::Resource*)
{
    w1::BookVideoEnded(m_linking_bool_panel_state, m_rail_book, m_flyby_panel, m_flyby_panel_state,
                       m_h_to_w4_z01_n010);
}

void w1_z03_n090::OnFlyBy(tavik::Resource*, bool&, bool&)
{
    // Drops any transition left from before, so that the new one is made in an empty holder.
    m_flyby.Clear();
    GeometrySetVisibility(m_flybyFS_panel, true);
    Transition& flyby = m_flyby.Make(m_flybyFS_panel, m_flybyFS_panel_state, ResPtr("global.transition_interpolator"),
                                     ResPtr(), 4ul, 1ul, 10ul, 0.5f, true);
    // The panel is turned to the camera's current pitch and yaw so that the film appears straight
    // ahead, wherever the player is looking. This happens before StartFlyBy, so the film begins
    // already aligned.
    PanelSetOrientation(m_flybyFS_panel, CameraGetPitch(), CameraGetYaw());
    VariableSetValue(ResPtr("global.state.personality_test.player_personalityLB_w1_z03_n090_Quellis"), true);
    flyby.StartFlyBy();
}

} // namespace ai
