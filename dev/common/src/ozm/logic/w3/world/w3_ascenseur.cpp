/*
 * Runs a cabin lever that picks a ride up or down, keeps the elevator's level in a state variable,
 * shows the elevator at a landing and updates that variable after a quick travel. Dragging the
 * lever to an end vertex records a choice and releases the rail; the release plays the panel video
 * back to its neutral frame, and the end of that video starts the ride. The level changes in
 * memory when the ride starts and is written to the variable when the cabin is deactivated. The
 * landing class reads its variable once, on activation, to decide whether to show its panel.
 */
#include <ozm_ai_w3/w3_ascenseur.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <optional>

namespace ai {

namespace {

constexpr const char* kElevatorVariable = "global.state.corvath_general.elevator_state";
constexpr float kRideLookSpeed = 0.5f;
enum Direction : uint32_t { kUp = 0, kDown = 1 };

// Where the cabin stands once the player is in the zone: the cabin's own
// record of zones 1, 2 and 5.
std::optional<uint8_t> CabinLevelOfZone(uint32_t zone)
{
    switch (zone) {
    case 1:
        return 2;
    case 2:
        return 1;
    case 5:
        return 0;
    default:
        // No level for any other zone: the cabin then keeps the one it holds.
        return std::nullopt;
    }
}

// Where a quick travel into the zone puts the elevator; zone 5 is given the
// zone-2 level here, unlike the cabin's record.
std::optional<uint8_t> ZipLevelOfZone(uint32_t zone)
{
    switch (zone) {
    case 1:
        return 2;
    case 2:
    case 3:
    case 5:
        return 1;
    // An empty result makes check_w3_zip leave the elevator variable alone.
    default:
        return std::nullopt;
    }
}

} // namespace

// --- The cabin.

Ai* w3_ascenseur::Create() { return CreateLogic<w3_ascenseur>(); }

void w3_ascenseur::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_asccontrole_panel", m_asccontrole_panel, ResPtr(""));
    init.ReadMember("m_asccontrole_panel_state", m_asccontrole_panel_state, ResPtr(""));
    init.ReadMember("m_asccontrole_panel_state_kf_neutral", m_asccontrole_panel_state_kf_neutral, ResPtr(""));
    init.ReadMember("m_global_elevator_stateVariable", m_global_elevator_stateVariable, ResPtr(""));
    init.ReadMember("m_asccontrole_rail", m_asccontrole_rail, ResPtr(""));
    init.ReadMember("m_asccontrole_rail_hotspot", m_asccontrole_rail_hotspot, ResPtr(""));
    InitReadArray(init, "m_joyride_panel", m_joyride_panel, "");
    InitReadArray(init, "m_joyride_panel_state", m_joyride_panel_state, "");
    InitReadArray(init, "m_world_to_go", m_world_to_go, 3u);
    InitReadArray(init, "m_zone_to_go", m_zone_to_go, 1u);
    InitReadArray(init, "m_node_to_go", m_node_to_go, 1u);
    init.ReadMember("m_vertexIndexUp", m_vertexIndexUp, 0u);
    init.ReadMember("m_vertexIndexDown", m_vertexIndexDown, 2u);
}

void w3_ascenseur::OnActivate() { Connect(ContextGetSignalActivate(), this, &w3_ascenseur::OnContextActivated, 1); }

void w3_ascenseur::OnDesactivate()
{
    m_transition.Clear();
    // StartRide changes the level in memory only, so this write is what stores the level the ride
    // leads to.
    WriteSavedValue(m_global_elevator_stateVariable, m_elevatorState);
}

void w3_ascenseur::OnContextActivated(uint32_t, uint32_t zone, uint32_t)
{
    // A known zone overrides the level held so far, so a count that drifted is put right on
    // arrival in zone 1, 2 or 5.
    if (const std::optional<uint8_t> level = CabinLevelOfZone(zone))
        m_elevatorState = *level;
    WriteSavedValue(m_global_elevator_stateVariable, m_elevatorState);
    // Taken after the write above, so that the save holds the level of this zone.
    TakeSavePoint();

    ConnectHotspot(*this, m_asccontrole_rail_hotspot, &w3_ascenseur::OnControlHotspotClick, w3::kCursorLever);
    Connect(CursorGetSignalRailControlPointChanged(m_asccontrole_rail), this, &w3_ascenseur::OnControlRailMoved);
    Connect(CursorGetSignalRailReleased(m_asccontrole_rail), this, &w3_ascenseur::OnControlRailReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_asccontrole_rail), this, &w3_ascenseur::OnControlRailAtVertex);
    Connect(VideoGetSignalLastFrame(m_asccontrole_panel_state), this, &w3_ascenseur::OnControlVideoEnd);

    PanelSetStateWithKeyFrame(m_asccontrole_panel, m_asccontrole_panel_state, m_asccontrole_panel_state_kf_neutral);
    uint32_t neutralFrame = 0;
    VariableGetValue(m_asccontrole_panel_state_kf_neutral, neutralFrame);
    // The lever's rest position is the neutral key frame as a share of the whole video: frame 30
    // of 120 puts the control point at 0.25.
    const uint32_t lastFrame = VideoGetLastFrame(m_asccontrole_panel_state);
    // A missing video has no frames: the lever then rests at the rail's start.
    m_neutralPosition =
        lastFrame == 0 ? 0.0f : static_cast<float>(neutralFrame) / static_cast<float>(lastFrame);
    CursorRailSetControlPointPosition(m_asccontrole_rail, m_neutralPosition);

    // A choice left over from an earlier visit would make the first return of the lever start a
    // ride, since OnControlVideoEnd goes by m_rideChosen.
    m_chosenVertex = kNeutralVertex;
    m_rideChosen = false;
    m_transition.Clear();
}

void w3_ascenseur::OnControlHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w3::kCursorHoldsRail);
    CursorRailGrab(m_asccontrole_rail, true);
}

void w3_ascenseur::OnControlRailMoved(tavik::Resource*, float position)
{
    RailLeverFollow(m_asccontrole_panel_state, position);
}

void w3_ascenseur::OnControlRailAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    // The lever crosses its rest position on the way from one end to the other; only another
    // vertex counts as a choice.
    if (vertex == kNeutralVertex)
        return;
    // The choice is stored before the rail is released, because OnControlRailReleased reads
    // m_rideChosen to pick the game mode.
    m_chosenVertex = vertex;
    m_rideChosen = true;
    CursorRailRelease(m_asccontrole_rail);
}

void w3_ascenseur::OnControlRailReleased(tavik::Resource*, float)
{
    ChangeCursorState(w3::kCursorLever);
    uint32_t neutralFrame = 0;
    VariableGetValue(m_asccontrole_panel_state_kf_neutral, neutralFrame);
    const uint32_t current = VideoGetCurrentFrame(m_asccontrole_panel_state);
    // A lever already at rest has no video to play, and so no last-frame signal that would enable
    // the hotspot again; leaving here keeps it enabled.
    if (current == neutralFrame)
        return;
    // The lever can be let go on either side of neutral. With neutral at 30, frame 80 plays
    // backwards to 30 and frame 10 plays forwards to 30.
    if (current > neutralFrame)
        VideoPlayReverse(m_asccontrole_panel_state, current, neutralFrame);
    else
        VideoPlay(m_asccontrole_panel_state, current, neutralFrame);
    // A lever let go before either end just returns to rest and leaves the game mode as it is.
    if (m_rideChosen)
        w3::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    // The lever can't be grabbed again while the video brings it back; OnControlVideoEnd enables
    // the hotspot.
    GeometryEnable(m_asccontrole_rail_hotspot, false);
}

void w3_ascenseur::OnControlVideoEnd(tavik::Resource*)
{
    // The video also ends here after a drag that was given up half way, so the ride depends on the
    // recorded choice.
    if (m_rideChosen)
        StartRide();
    GeometryEnable(m_asccontrole_rail_hotspot, true);
    // The video returned to neutral without moving the rail, so the control point is put there too
    // and the next grab starts from the picture shown.
    CursorRailSetControlPointPosition(m_asccontrole_rail, m_neutralPosition);
}

void w3_ascenseur::StartRide()
{
    // The direction indexes the joyride and destination arrays, entry 0 for up and 1 for down. A
    // vertex that is neither of the two configured ones starts no ride and leaves the level alone.
    uint32_t direction = 0;
    if (m_chosenVertex == m_vertexIndexUp)
        direction = kUp;
    else if (m_chosenVertex == m_vertexIndexDown)
        direction = kDown;
    else
        return;
    // The ride's cross-fade takes the transition interpolator; the transition
    // always fades its panel in through it, so it must not be left empty.
    Transition& ride = m_transition.Make(m_joyride_panel[direction], m_joyride_panel_state[direction],
                                         ResPtr("global.transition_interpolator"), ResPtr(), m_world_to_go[direction],
                                         m_zone_to_go[direction], m_node_to_go[direction], kRideLookSpeed, true);
    // The level wraps in 8 bits like the stored variable.
    m_elevatorState = static_cast<uint8_t>(direction == kUp ? m_elevatorState + 1 : m_elevatorState - 1);
    // m_elevatorState already holds the destination: from 1 it is 2 going up and 0 going down, and
    // from 0 going down it wraps to 255. Changing it first means that a deactivation brought about
    // by the ride stores the new level.
    ride.Start();
}

// --- The cabin seen from a landing.

Ai* w3_ascenseur_static::Create() { return CreateLogic<w3_ascenseur_static>(); }

void w3_ascenseur_static::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_global_elevator_stateVariable", m_global_elevator_stateVariable, ResPtr(kElevatorVariable));
    init.ReadMember("m_elevator_present_level", m_elevator_present_level, 1u);
    init.ReadMember("m_elevator_panel", m_elevator_panel, ResPtr("w3_z02_n250.p_ascenseur"));
    init.ReadMember("m_elevator_panel_state", m_elevator_panel_state,
                    ResPtr("w3_z02_n250.p_ascenseur.states.p_ascenseur_asc_s"));
}

void w3_ascenseur_static::OnActivate()
{
    VariableGetValue(m_global_elevator_stateVariable, m_elevatorState);
    // Checked once per activation, with no connection to later changes of the variable. When the
    // levels differ, the panel is left in the state it has.
    if (m_elevatorState == m_elevator_present_level)
        PanelSetState(m_elevator_panel, m_elevator_panel_state);
}

// --- The quick travel's check.

Ai* check_w3_zip::Create() { return CreateLogic<check_w3_zip>(); }

void check_w3_zip::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_elevator_position_variable", m_elevator_position_variable, ResPtr(kElevatorVariable));
}

void check_w3_zip::OnActivate() { Connect(ContextGetSignalActivate(), this, &check_w3_zip::OnContextActivated, 1); }

void check_w3_zip::OnContextActivated(uint32_t, uint32_t zone, uint32_t)
{
    const AiUserControls* const controls = FindUserControls();
    // Only an arrival by quick travel moves the elevator. For any other arrival, or when no user
    // controls are found, the variable keeps its value.
    if (controls != nullptr && controls->GetZipping()) {
        if (const std::optional<uint8_t> level = ZipLevelOfZone(zone))
            VariableSetValue(m_elevator_position_variable, *level);
    }
    // Taken for every activation, and after the write, so that a quick travel's level is part of
    // the save.
    TakeSavePoint();
}

} // namespace ai
