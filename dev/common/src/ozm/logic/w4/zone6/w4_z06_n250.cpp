/*
 * Lets two rail levers work a bathysphere and its door, and changes the chamber's water level as
 * they move. A lever let go glides to an end; its arrival handler compares that end with the
 * stored flag and, on a real throw, flips the flag, plays the view and gear videos and adjusts the
 * water. HoldLevers then keeps both levers nearly still until OnBathyVideoEnd frees them. The
 * flags and the level are kept in m_bathysphere, written to their variables as they change and
 * again on deactivation.
 */
#include <ozm_ai_w4/w4_z06_n250.h>

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/WorldNode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr uint32_t kZ06N250LeverCursorState = 4;
constexpr uint32_t kZ06N250GrabState = 5;
// A lever resting at 0 glides on when let go beyond 0.1, one resting at 1
// when let go below 0.9.
constexpr float kThreshold = 0.1f;
constexpr float kZ06N250GlideTime = 1.0f;
// While the view video plays a lever moves only this far from its end.
constexpr float kHeldReach = 0.05f;
// The water level at which the open drain keeps the chamber from emptying
// further.
constexpr uint8_t kDrainedLevel = 3;
constexpr int kNoGear3 = -1;

float EndPosition(uint8_t end) { return end == 0 ? 0.0f : 1.0f; }

// The held reach of 0.05 is smaller than the release threshold of 0.1, so a lever let go while
// held does not count as thrown: from end 1 it gets no lower than 0.95, and only below 0.9 would
// it change ends.
void HoldAt(const ResPtr& rail, uint8_t end)
{
    if (end == 0)
        CursorRailSetRange(rail, 0.0f, kHeldReach);
    else
        CursorRailSetRange(rail, 1.0f - kHeldReach, 1.0f);
}

} // namespace

Ai* w4_z06_n250::Create() { return CreateLogic<w4_z06_n250>(); }

void w4_z06_n250::OnLoadInitStruct(InitStruct& init)
{
    m_bathysphere.ReadNames(init);
    init.ReadMember("m_bathy_panel", m_bathy_panel, ResPtr(""));
    InitReadArray(init, "m_bathy_panel_state", m_bathy_panel_state, "");
    init.ReadMember("m_engr2", m_engr2, ResPtr(""));
    init.ReadMember("m_engr2_state", m_engr2_state, ResPtr(""));
    init.ReadMember("m_engr3", m_engr3, ResPtr(""));
    InitReadArray(init, "m_engr3_state", m_engr3_state, "");
    init.ReadMember("m_engr4", m_engr4, ResPtr(""));
    InitReadArray(init, "m_engr4_state", m_engr4_state, "");
    init.ReadMember("m_porte", m_porte, ResPtr(""));
    InitReadArray(init, "m_porte_state", m_porte_state, "");
    init.ReadMember("m_manette_bathy", m_manette_bathy, ResPtr(""));
    init.ReadMember("m_manette_bathy_state", m_manette_bathy_state, ResPtr(""));
    init.ReadMember("m_manette_bathy_r", m_manette_bathy_r, ResPtr(""));
    init.ReadMember("m_manette_bathy_h", m_manette_bathy_h, ResPtr(""));
    init.ReadMember("m_manette_porte", m_manette_porte, ResPtr(""));
    init.ReadMember("m_manette_porte_state", m_manette_porte_state, ResPtr(""));
    init.ReadMember("m_manette_porte_r", m_manette_porte_r, ResPtr(""));
    init.ReadMember("m_manette_porte_h", m_manette_porte_h, ResPtr(""));
    InitReadArray(init, "m_next_node_h", m_next_node_h, "");
    init.ReadMember("m_evacuation", m_evacuation, ResPtr(""));
    init.ReadMember("m_evacuation_state", m_evacuation_state, ResPtr(""));
    init.ReadMember("m_ecoulement", m_ecoulement, ResPtr(""));
    init.ReadMember("m_ecoulement_state", m_ecoulement_state, ResPtr(""));
    // The order matters to OnBathyLeverArrived: the first way opens after every arrival, the
    // second only with bathyState set, the third only with it clear.
    m_h_to[0] = ResPtr("w4_z06_n250.h_to_w4_z06_n050");
    m_h_to[1] = ResPtr("w4_z06_n250.h_to_w4_z06_n070");
    m_h_to[2] = ResPtr("w4_z06_n250.h_to_w4_z06_n700");
}

void w4_z06_n250::OnActivate()
{
    PanelSetState(m_manette_bathy, m_manette_bathy_state);
    GeometryEnable(m_manette_bathy_h, true);
    PanelSetState(m_manette_porte, m_manette_porte_state);
    GeometryEnable(m_manette_porte_h, true);

    m_bathysphere.Load();
    BathysphereState& state = m_bathysphere;
    // Worked out once per activation; while it is false, LowerWater and RaiseWater leave the level
    // alone.
    m_noIrrigation = !state.irrigationZ05 && !state.irrigationZ02;

    ConnectHotspot(*this, m_manette_bathy_h, &w4_z06_n250::OnBathyLeverClick, kZ06N250LeverCursorState);
    Connect(CursorGetSignalRailControlPointChanged(m_manette_bathy_r), this, &w4_z06_n250::OnBathyLeverMove);
    Connect(CursorGetSignalRailReleased(m_manette_bathy_r), this, &w4_z06_n250::OnBathyLeverRelease);
    Connect(CursorGetSignalMoveToFinished(m_manette_bathy_r), this, &w4_z06_n250::OnBathyLeverArrived);
    m_bathyLeverHot = true;
    ConnectHotspot(*this, m_manette_porte_h, &w4_z06_n250::OnDoorLeverClick, kZ06N250LeverCursorState);
    Connect(CursorGetSignalRailControlPointChanged(m_manette_porte_r), this, &w4_z06_n250::OnDoorLeverMove);
    Connect(CursorGetSignalRailReleased(m_manette_porte_r), this, &w4_z06_n250::OnDoorLeverRelease);
    Connect(CursorGetSignalMoveToFinished(m_manette_porte_r), this, &w4_z06_n250::OnDoorLeverArrived);
    m_doorLeverHot = true;
    // Each transition plays one of these views, so whichever it is, its last frame ends the hold
    // on the levers.
    for (ResPtr& view : m_bathy_panel_state)
        Connect(VideoGetSignalLastFrame(view), this, &w4_z06_n250::OnBathyVideoEnd);

    // State 0 stands for the empty chamber and state 1 for one with water. LowerWater plays state
    // 1 on reaching level 0, and OnBathyVideoEnd plays state 0 after a rise from 0.
    PanelSetState(m_porte, m_porte_state[state.waterLevel == 0 ? 0 : 1]);
    m_doorPanelPending = false;
    PanelSetState(m_evacuation, m_evacuation_state);
    GeometryEnable(m_evacuation, false);

    // The rail, the lever's picture and m_bathyLeverPos have to start at the same end, because the
    // release handler measures the handle against that member.
    m_bathyLeverPos = BathyLeverEnd();
    CursorRailSetControlPointPosition(m_manette_bathy_r, EndPosition(m_bathyLeverPos));
    RailLeverFollow(m_manette_bathy_state, EndPosition(m_bathyLeverPos));
    // The view and gears set here are the ones this lever's next throw plays if the door stays as
    // it is. With bathyState set and bathyDoorState clear, view 3 and the fourth gear's state 4
    // stand still here, and OnBathyLeverArrived plays those same two.
    if (state.bathyState) {
        PanelSetState(m_bathy_panel, m_bathy_panel_state[state.bathyDoorState ? 4 : 3]);
        PanelSetState(m_engr3, m_engr3_state[0]);
        PanelSetState(m_engr4, m_engr4_state[4]);
    } else {
        PanelSetState(m_bathy_panel, m_bathy_panel_state[state.bathyDoorState ? 6 : 5]);
        PanelSetState(m_engr3, m_engr3_state[1]);
        PanelSetState(m_engr4, m_engr4_state[5]);
    }
    HotspotEnable(m_next_node_h[0], state.bathyState);
    HotspotEnable(m_next_node_h[1], !state.bathyState);
    PanelSetState(m_engr2, m_engr2_state);

    m_doorLeverPos = DoorLeverEnd();
    CursorRailSetControlPointPosition(m_manette_porte_r, EndPosition(m_doorLeverPos));
    RailLeverFollow(m_manette_porte_state, EndPosition(m_doorLeverPos));

    // Water drawn off by irrigation empties the chamber down to the open
    // drain's level, or wholly through the flow while the drain is shut.
    if (!m_noIrrigation) {
        if (state.drainOpen) {
            state.waterLevel = kDrainedLevel;
        } else {
            state.waterLevel = 0;
            PanelSetState(m_ecoulement, m_ecoulement_state);
            VideoSetLooping(m_ecoulement_state, true);
            VideoPlay(m_ecoulement_state);
        }
    }
    VariableSetValue(state.m_water_level, state.waterLevel);
    TakeSavePoint();
}

void w4_z06_n250::OnDesactivate()
{
    const BathysphereState& state = m_bathysphere;
    VariableSetValue(state.m_bathy_state, state.bathyState);
    VariableSetValue(state.m_bathydoor_state, state.bathyDoorState);
    VariableSetValue(state.m_water_level, state.waterLevel);
    VariableSetValue(state.m_bathy_water, state.bathyWater);
}

// The two levers run opposite ways: a set bathyState rests at 0, while a set bathyDoorState rests
// at 1.
uint8_t w4_z06_n250::BathyLeverEnd() const { return m_bathysphere.bathyState ? 0 : 1; }

uint8_t w4_z06_n250::DoorLeverEnd() const { return m_bathysphere.bathyDoorState ? 1 : 0; }

void w4_z06_n250::OnBathyLeverClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_manette_bathy_r, kZ06N250GrabState);
}

void w4_z06_n250::OnDoorLeverClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_manette_porte_r, kZ06N250GrabState);
}

void w4_z06_n250::OnBathyLeverMove(tavik::Resource*, float position)
{
    RailLeverFollow(m_manette_bathy_state, position);
}

void w4_z06_n250::OnDoorLeverMove(tavik::Resource*, float position)
{
    RailLeverFollow(m_manette_porte_state, position);
}

// Decides where a lever let go glides to. Short of the threshold it returns to the end it came
// from; past it, end is flipped through the reference, so the caller's member already names the
// new end while the lever is still gliding. Let go at 0.25 from end 0, it goes on to 1; let go at
// 0.08, it falls back to 0.
void w4_z06_n250::Release(ResPtr& rail, ResPtr& hotspot, bool hot, uint8_t& end, float position)
{
    const bool past = end == 0 ? position > kThreshold : position < 1.0f - kThreshold;
    if (!past) {
        CursorRailMoveTo(rail, EndPosition(end), kZ06N250GlideTime);
        return;
    }
    end = end == 0 ? 1 : 0;
    CursorRailMoveTo(rail, EndPosition(end), kZ06N250GlideTime);
    // Keeps a thrown lever from being grabbed in mid-glide; its arrival handler enables the
    // hotspot again.
    if (hot)
        HotspotEnable(hotspot, false);
}

void w4_z06_n250::OnBathyLeverRelease(tavik::Resource*, float position)
{
    // A handle still exactly at its end starts no glide, so no arrival would follow to open the
    // ways again; they must not be shut in that case.
    if (position == EndPosition(m_bathyLeverPos))
        return;
    // The ways out stay shut while the bathysphere may be on its way.
    for (ResPtr& way : m_h_to)
        GeometryEnable(way, false);
    Release(m_manette_bathy_r, m_manette_bathy_h, m_bathyLeverHot, m_bathyLeverPos, position);
}

void w4_z06_n250::OnDoorLeverRelease(tavik::Resource*, float position)
{
    if (position == EndPosition(m_doorLeverPos))
        return;
    Release(m_manette_porte_r, m_manette_porte_h, m_doorLeverHot, m_doorLeverPos, position);
}

// Must be called after the flag has been flipped, because BathyLeverEnd and DoorLeverEnd derive
// the held ends from the flags. The arrival handlers stay off until OnBathyVideoEnd, so a short
// glide within the held reach sets off no second move.
void w4_z06_n250::HoldLevers()
{
    DisableConnection(CursorGetSignalMoveToFinished(m_manette_bathy_r), this, &w4_z06_n250::OnBathyLeverArrived);
    DisableConnection(CursorGetSignalMoveToFinished(m_manette_porte_r), this, &w4_z06_n250::OnDoorLeverArrived);
    m_bathyLeverHot = false;
    m_doorLeverHot = false;
    HoldAt(m_manette_bathy_r, BathyLeverEnd());
    HoldAt(m_manette_porte_r, DoorLeverEnd());
}

void w4_z06_n250::Show(ResPtr& panel, ResPtr& video)
{
    PanelSetState(panel, video);
    VideoPlay(video);
}

void w4_z06_n250::ShowTransition(uint32_t view, uint32_t gear4, int gear3)
{
    Show(m_bathy_panel, m_bathy_panel_state[view]);
    Show(m_engr4, m_engr4_state[gear4]);
    if (gear3 != kNoGear3)
        Show(m_engr3, m_engr3_state[gear3]);
}

void w4_z06_n250::SetWaterLevel(uint8_t level)
{
    m_bathysphere.waterLevel = level;
    VariableSetValue(m_bathysphere.m_water_level, level);
}

void w4_z06_n250::LowerWater()
{
    if (!m_noIrrigation)
        return;
    const BathysphereState& state = m_bathysphere;
    // An empty chamber cannot go lower; the evacuation video plays instead, and OnBathyVideoEnd
    // disables its panel again.
    if (state.waterLevel == 0) {
        GeometryEnable(m_evacuation, true);
        VideoPlay(m_evacuation_state);
        return;
    }
    // The open drain holds the chamber at its own level.
    if (state.drainOpen && state.waterLevel == kDrainedLevel)
        return;
    // The level is above 0 here, so the subtraction cannot wrap. With the drain open the level
    // steps down to 3 and stops there, yet one already at 2 goes on to 1.
    SetWaterLevel(static_cast<uint8_t>(state.waterLevel - 1));
    if (state.waterLevel == 0)
        Show(m_porte, m_porte_state[1]);
}

void w4_z06_n250::RaiseWater()
{
    if (!m_noIrrigation)
        return;
    const uint8_t level = m_bathysphere.waterLevel;
    // The door panel waits for the view video to end here, whereas LowerWater changes it at once.
    if (level == 0)
        m_doorPanelPending = true;
    // The chamber holds no more than its highest level; the nodes that show
    // the water have no view beyond it.
    if (level < BathysphereState::kHighestWaterLevel)
        SetWaterLevel(static_cast<uint8_t>(level + 1));
    else
        SetWaterLevel(BathysphereState::kHighestWaterLevel);
}

// Serves both outcomes of a glide. With bathyState set the lever rests at 0, so arriving at 1 is a
// throw and flips the state, while arriving back at 0 only enables the hotspot and the ways out.
// The comparison is exact and relies on the rail stopping at precisely 0 or 1.
void w4_z06_n250::OnBathyLeverArrived(tavik::Resource*)
{
    HotspotEnable(m_manette_bathy_h, true);
    BathysphereState& state = m_bathysphere;
    const float p = CursorRailGetControlPointPosition(m_manette_bathy_r);
    if (p == EndPosition(state.bathyState ? 1 : 0)) {
        const bool wasUp = state.bathyState;
        state.bathyState = !wasUp;
        HoldLevers();
        if (wasUp) {
            ShowTransition(state.bathyDoorState ? 4 : 3, 4, 0);
            // The move changes the level only while bathyDoorState is clear: down a step as
            // bathyState goes from set to clear, up a step on the way back.
            if (!state.bathyDoorState)
                LowerWater();
        } else {
            ShowTransition(state.bathyDoorState ? 6 : 5, 5, 1);
            if (!state.bathyDoorState)
                RaiseWater();
        }
        VariableSetValue(state.m_bathy_state, state.bathyState);
        if (state.bathyState) {
            TakeSavePoint();
            HotspotEnable(m_next_node_h[0], true);
            HotspotEnable(m_next_node_h[1], false);
        } else {
            HotspotEnable(m_next_node_h[0], false);
            HotspotEnable(m_next_node_h[1], true);
        }
    }
    GeometryEnable(m_h_to[0], true);
    GeometryEnable(m_h_to[1], state.bathyState);
    GeometryEnable(m_h_to[2], !state.bathyState);
}

// An example without irrigation, from level 2 with both flags set and bathyWater clear: the door
// lever clears bathyDoorState and the level stays; the bathysphere lever clears bathyState and
// LowerWater gives 1; the door lever sets bathyDoorState again and, as bathyWater is clear,
// RaiseWater gives 2.
void w4_z06_n250::OnDoorLeverArrived(tavik::Resource*)
{
    HotspotEnable(m_manette_porte_h, true);
    BathysphereState& state = m_bathysphere;
    const float p = CursorRailGetControlPointPosition(m_manette_porte_r);
    if (p != EndPosition(state.bathyDoorState ? 0 : 1))
        return;
    const bool wasOpen = state.bathyDoorState;
    const bool wasWater = state.bathyWater;
    state.bathyDoorState = !wasOpen;
    HoldLevers();
    if (wasOpen) {
        if (state.bathyState) {
            ShowTransition(2, 2, kNoGear3);
        } else {
            ShowTransition(1, 1, kNoGear3);
            // Clearing the door flag while bathyState is clear is the one move that sets
            // bathyWater; the next setting of the door flag uses it up.
            state.bathyWater = true;
        }
    } else {
        if (!state.bathyState) {
            ShowTransition(1, 1, kNoGear3);
            if (!wasWater)
                RaiseWater();
        } else if (wasWater) {
            ShowTransition(7, 3, kNoGear3);
            LowerWater();
        } else {
            ShowTransition(0, 0, kNoGear3);
        }
        // Cleared only after the branches above have chosen by the old value, so the same water is
        // not counted again at a later throw.
        state.bathyWater = false;
    }
    VariableSetValue(state.m_bathydoor_state, state.bathyDoorState);
    VariableSetValue(state.m_bathy_water, state.bathyWater);
    if (state.bathyDoorState)
        TakeSavePoint();
}

// Undoes the hold for both levers, whichever of them was thrown; anything added to HoldLevers has
// to be released here too.
void w4_z06_n250::OnBathyVideoEnd(tavik::Resource*)
{
    CursorRailSetRange(m_manette_bathy_r, 0.0f, 1.0f);
    CursorRailSetRange(m_manette_porte_r, 0.0f, 1.0f);
    if (m_doorPanelPending) {
        Show(m_porte, m_porte_state[0]);
        m_doorPanelPending = false;
    }
    GeometryEnable(m_evacuation, false);
    EnableConnection(CursorGetSignalMoveToFinished(m_manette_bathy_r), this, &w4_z06_n250::OnBathyLeverArrived);
    EnableConnection(CursorGetSignalMoveToFinished(m_manette_porte_r), this, &w4_z06_n250::OnDoorLeverArrived);
    m_bathyLeverHot = true;
    m_doorLeverHot = true;
    HotspotEnable(m_manette_bathy_h, true);
    HotspotEnable(m_manette_porte_h, true);
}

} // namespace ai
