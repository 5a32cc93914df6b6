#include <ozm_ai_w4/w4_z06_n110.h>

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
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr uint32_t kGripCursorState = 4;
constexpr uint32_t kZ06N110GrabState = 6;
// Turned this far the wheel lets go by itself and completes the turn.
constexpr float kOpenedFrom = 0.8f;
constexpr float kShutFrom = 0.2f;
constexpr float kZ06N110GlideTime = 1.0f;
// At and above this level the door is under water: the way out leads to
// node 060 instead of node 120.
constexpr uint8_t kDoorUnderWater = 5;
// The open drain holds the water at this level.
constexpr uint8_t kZ06N110DrainLevel = 3;

// The slots of a view's videos.
enum Slot : uint32_t {
    kOpenLow = 0,      // the drain opens at level 0 or 1
    kIdleFullShut = 1, // idle at the drain's level, drain shut (loop)
    kIdleFullOpen = 2, // idle at the drain's level, drain open (loop)
    kOpenFull = 3,     // the drain opens at its level
    kShutFull = 4,     // the drain shuts at its level
    kShutDrained = 5,  // the drain shuts while irrigation empties the chamber
    kOpenHigh = 6,     // the drain opens above its level; the still view shut
    kShutHigh = 7,     // the drain shuts above its level; the still view open
    kIdleLow = 8,      // idle at level 0 or 1 (loop)
    kIdleMiddle = 9,   // idle at level 2 (loop)
    kOpenMiddle = 10,  // the drain opens at level 2
};

constexpr uint32_t kLoops[] = {kIdleFullShut, kIdleFullOpen, kIdleLow, kIdleMiddle};
constexpr uint32_t kWatched[] = {kOpenLow, kOpenMiddle, kOpenFull, kShutFull, kShutDrained, kOpenHigh, kShutHigh};

} // namespace

Ai* w4_z06_n110::Create() { return CreateLogic<w4_z06_n110>(); }

void w4_z06_n110::OnLoadInitStruct(InitStruct& init)
{
    m_bathysphere.ReadNames(init);
    InitReadArray(init, "m_bathy", m_bathy, "");
    InitReadArray(init, "m_bathy_states", m_bathy_states, "");
    init.ReadMember("m_engrenage", m_engrenage, ResPtr(""));
    InitReadArray(init, "m_engrenage_state", m_engrenage_state, "");
    init.ReadMember("m_porte", m_porte, ResPtr(""));
    init.ReadMember("m_porte_state", m_porte_state, ResPtr(""));
    init.ReadMember("m_roue_panel", m_roue_panel, ResPtr(""));
    init.ReadMember("m_roue_panel_state", m_roue_panel_state, ResPtr(""));
    InitReadArray(init, "m_roue_rail", m_roue_rail, "");
    InitReadArray(init, "m_roue_h", m_roue_h, "");
    init.ReadMember("m_h_to_120", m_h_to_120, ResPtr(""));
    init.ReadMember("m_h_to_060", m_h_to_060, ResPtr(""));
    init.ReadMember("m_h_to_290", m_h_to_290, ResPtr(""));
    init.ReadMember("m_h_to_300", m_h_to_300, ResPtr(""));
    init.ReadMember("m_evacuation_sound", m_evacuation_sound, ResPtr(""));
}

void w4_z06_n110::OnActivate()
{
    m_bathysphere.Load();
    const BathysphereState& state = m_bathysphere;
    m_noIrrigation = !state.irrigationZ05 && !state.irrigationZ02;

    PanelSetState(m_porte, m_porte_state);
    PanelSetState(m_engrenage, m_engrenage_state[state.waterLevel > 0 ? 1 : 0]);
    PanelSetState(m_roue_panel, m_roue_panel_state);
    const bool doorDry = state.waterLevel < kDoorUnderWater;
    HotspotEnable(m_h_to_120, doorDry);
    HotspotEnable(m_h_to_060, !doorDry);
    GeometrySetVisibility(m_porte, doorDry);
    // The bathysphere lies in the water (view 0) unless the chamber is empty
    // or it stands up.
    const bool inWater = state.waterLevel != 0 && !state.bathyState;
    HotspotEnable(m_h_to_290, !inWater);
    HotspotEnable(m_h_to_300, inWater);
    m_bathyIndex = inWater ? 0 : 1;

    for (uint32_t k = 0; k < kViews; ++k) {
        for (const uint32_t slot : kLoops)
            VideoSetLooping(m_bathy_states[k][slot], true);
        for (const uint32_t slot : kWatched)
            Connect(VideoGetSignalLastFrame(m_bathy_states[k][slot]), this, &w4_z06_n110::OnBathyVideoEnd);
    }
    for (uint8_t i = 0; i < kGrips; ++i) {
        ConnectHotspot(*this, m_roue_h[i], &w4_z06_n110::OnGripHover, kGripCursorState);
        ConnectWithUserData(GeometryGetSignalCursorClick(m_roue_h[i]), this, &w4_z06_n110::OnRailCursorClick, i,
                            kHotspotClickLevel);
        ConnectWithUserData(CursorGetSignalRailControlPointChanged(m_roue_rail[i]), this, &w4_z06_n110::OnRailMove,
                            i);
        ConnectWithUserData(CursorGetSignalRailReleased(m_roue_rail[i]), this, &w4_z06_n110::OnRailRelease, i);
        ConnectWithUserData(CursorGetSignalMoveToFinished(m_roue_rail[i]), this,
                            &w4_z06_n110::OnRailMoveToFinished, i);
        if (state.drainOpen)
            CursorRailSetControlPointPosition(m_roue_rail[i], 1.0f);
    }
    ShowBathy();
    if (!m_noIrrigation && state.drainOpen)
        SoundPlay(m_evacuation_sound);
}

void w4_z06_n110::OnDesactivate()
{
    VariableSetValue(m_bathysphere.m_water_level, m_bathysphere.waterLevel);
    VariableSetValue(m_bathysphere.m_drain_state, m_bathysphere.drainOpen);
}

void w4_z06_n110::OnGripHover(tavik::Resource*, bool&, bool&) {}

void w4_z06_n110::OnRailCursorClick(tavik::Resource*, bool& handled, bool& stop, uint8_t grip)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_roue_rail[grip], kZ06N110GrabState);
}

void w4_z06_n110::OnRailMove(tavik::Resource*, float position, uint8_t grip)
{
    ResPtr& rail = m_roue_rail[grip];
    if (CursorRailIsGrabbed(rail)) {
        const bool far = m_bathysphere.drainOpen ? position < kShutFrom : position > kOpenedFrom;
        if (far)
            CursorRailRelease(rail);
    }
    RailLeverFollow(m_roue_panel_state, position);
}

void w4_z06_n110::OnRailRelease(tavik::Resource*, float position, uint8_t grip)
{
    EnableGrips(false);
    CursorRailMoveTo(m_roue_rail[grip], position > 0.5f ? 1.0f : 0.0f, kZ06N110GlideTime);
}

void w4_z06_n110::OnRailMoveToFinished(tavik::Resource*, uint8_t grip)
{
    const float p = CursorRailGetControlPointPosition(m_roue_rail[grip]);
    for (ResPtr& rail : m_roue_rail)
        CursorRailSetControlPointPosition(rail, p);

    BathysphereState& state = m_bathysphere;
    const uint8_t level = state.waterLevel;
    if (p == 1.0f && !state.drainOpen) {
        state.drainOpen = true;
        if (level < 2)
            ShowSlot(kOpenLow);
        else if (level == 2)
            ShowSlot(kOpenMiddle);
        else if (level == kZ06N110DrainLevel)
            ShowSlot(kOpenFull);
        else
            ShowSlot(kOpenHigh);
        if (level < kZ06N110DrainLevel)
            state.waterLevel = kZ06N110DrainLevel;
    } else if (p == 0.0f && state.drainOpen) {
        state.drainOpen = false;
        if (level < kZ06N110DrainLevel) {
            // Other logic lowered the water under the open drain: no view
            // shows that closing, so the wheel is free at once rather than
            // dead until the next visit.
            EnableGrips(true);
        } else if (level == kZ06N110DrainLevel && m_noIrrigation) {
            ShowSlot(kShutFull);
        } else if (level == kZ06N110DrainLevel) {
            SoundStop(m_evacuation_sound);
            ShowSlot(kShutDrained);
            state.waterLevel = 0;
        } else {
            ShowSlot(kShutHigh);
        }
    } else {
        // The wheel came back to where it was.
        EnableGrips(true);
    }
    VariableSetValue(state.m_water_level, state.waterLevel);
    VariableSetValue(state.m_drain_state, state.drainOpen);
    TakeSavePoint();
}

void w4_z06_n110::OnBathyVideoEnd(tavik::Resource*)
{
    EnableGrips(true);
    ShowBathy();
}

void w4_z06_n110::ShowBathy()
{
    const BathysphereState& state = m_bathysphere;
    if (state.waterLevel < 2) {
        ShowSlot(kIdleLow);
    } else if (state.waterLevel == 2) {
        ShowSlot(kIdleMiddle);
    } else if (state.waterLevel == kZ06N110DrainLevel) {
        if (state.drainOpen) {
            ShowSlot(kIdleFullOpen);
            if (!m_noIrrigation)
                SoundPlay(m_evacuation_sound);
        } else {
            ShowSlot(kIdleFullShut);
        }
    } else {
        PanelSetState(m_bathy[m_bathyIndex], m_bathy_states[m_bathyIndex][state.drainOpen ? kShutHigh : kOpenHigh]);
    }
}

void w4_z06_n110::ShowSlot(uint32_t slot)
{
    PanelSetState(m_bathy[m_bathyIndex], m_bathy_states[m_bathyIndex][slot]);
    VideoPlay(m_bathy_states[m_bathyIndex][slot]);
}

void w4_z06_n110::EnableGrips(bool enable)
{
    for (ResPtr& grip : m_roue_h)
        GeometryEnable(grip, enable);
}

} // namespace ai
