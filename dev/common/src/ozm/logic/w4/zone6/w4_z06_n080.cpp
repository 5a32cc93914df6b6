/*
 * Runs the bathysphere's cabin as a cycle of door, lever and porthole video. Each entry starts
 * with the door open and the lever disabled; shutting the door enables the lever, and pulling it
 * fully plays the prepared porthole video, flips the up or down state and prepares the next video.
 * The lever stays disabled until that video's last frame, and the door can be used again only once
 * the state is up. Door and lever share one pattern: a click grabs the rail, moves drive the
 * panels, a release glides to an end and the finished glide decides.
 */
#include <ozm_ai_w4/w4_z06_n080.h>

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <algorithm>

namespace ai {

namespace {

constexpr uint32_t kZ06N080HandleCursorState = 4;
constexpr uint32_t kZ06N080GrabState = 6;
constexpr float kZ06N080GlideTime = 1.0f;
constexpr uint32_t kZ06N080World = 4;
// A run from the up position at the open drain's level, no irrigation
// drawing, lets the water rise one level.
constexpr uint8_t kZ06N080DrainLevel = 3;
// Slot 0 lies outside the odd and even pairs, whose lowest slot is 1, so SetPortholeVideo never
// selects it.
constexpr uint32_t kStillLoop = 0;
constexpr uint32_t kSmoothVideo = 1;

// The door and lever glide to whichever end is nearer; the middle shuts.
float GlideTarget(float position) { return position > 0.5f ? 1.0f : 0.0f; }

} // namespace

Ai* w4_z06_n080::Create() { return CreateLogic<w4_z06_n080>(); }

void w4_z06_n080::OnLoadInitStruct(InitStruct& init)
{
    m_bathysphere.ReadNames(init);
    InitReadArray(init, "m_barre_panel", m_barre_panel, "");
    InitReadArray(init, "m_barre_panel_state", m_barre_panel_state, "");
    init.ReadMember("m_cache_panel", m_cache_panel, ResPtr(""));
    init.ReadMember("m_cache_panel_state", m_cache_panel_state, ResPtr(""));
    InitReadArray(init, "m_chute_panel", m_chute_panel, "");
    InitReadArray(init, "m_chute_panel_state", m_chute_panel_state, "");
    InitReadArray(init, "m_hublot_panel", m_hublot_panel, "");
    InitReadArray(init, "m_hublot_panel_state", m_hublot_panel_state, "");
    init.ReadMember("m_pompe_panel", m_pompe_panel, ResPtr(""));
    init.ReadMember("m_pompe_panel_state", m_pompe_panel_state, ResPtr(""));
    InitReadArray(init, "m_porte_panel", m_porte_panel, "");
    InitReadArray(init, "m_porte_panel_state", m_porte_panel_state, "");
    init.ReadMember("m_porte_h", m_porte_h, ResPtr(""));
    init.ReadMember("m_porte_r", m_porte_r, ResPtr(""));
    init.ReadMember("m_barre_h", m_barre_h, ResPtr(""));
    init.ReadMember("m_barre_r", m_barre_r, ResPtr(""));
    init.ReadMember("m_outside_h", m_outside_h, ResPtr(""));
}

void w4_z06_n080::OnActivate()
{
    m_bathysphere.Load();
    // Worked out once per visit; the lever runs that follow rely on this value.
    m_noIrrigation = !m_bathysphere.irrigationZ05 && !m_bathysphere.irrigationZ02;

    // The door stands open at every visit.
    for (uint32_t k = 0; k < 2; ++k) {
        PanelSetState(m_porte_panel[k], m_porte_panel_state[k]);
        RailLeverFollow(m_porte_panel_state[k], 1.0f);
    }
    // The rail has to agree with the panels just set to their open end, or the first drag would
    // start from a different position.
    CursorRailSetControlPointPosition(m_porte_r, 1.0f);
    ConnectHotspot(*this, m_porte_h, &w4_z06_n080::OnDoorClick, kZ06N080HandleCursorState);
    Connect(CursorGetSignalRailControlPointChanged(m_porte_r), this, &w4_z06_n080::OnDoorMove);
    Connect(CursorGetSignalRailReleased(m_porte_r), this, &w4_z06_n080::OnDoorRelease);
    Connect(CursorGetSignalMoveToFinished(m_porte_r), this, &w4_z06_n080::OnDoorMoveToFinished);

    PanelSetState(m_barre_panel[0], m_barre_panel_state[0][0]);
    PanelSetState(m_barre_panel[1], m_barre_panel_state[1][0]);
    ConnectHotspot(*this, m_barre_h, &w4_z06_n080::OnLeverClick, kZ06N080HandleCursorState);
    Connect(CursorGetSignalRailControlPointChanged(m_barre_r), this, &w4_z06_n080::OnLeverMove);
    Connect(CursorGetSignalRailReleased(m_barre_r), this, &w4_z06_n080::OnLeverRelease);
    Connect(CursorGetSignalMoveToFinished(m_barre_r), this, &w4_z06_n080::OnLeverMoveToFinished);
    // The lever is usable only with the door shut.
    HotspotEnable(m_barre_h, false);

    PanelSetState(m_pompe_panel, m_pompe_panel_state);
    VideoSetLooping(m_pompe_panel_state, true);
    VideoSetOptimizationType(m_pompe_panel_state, kSmoothVideo);
    VideoPlay(m_pompe_panel_state);
    // Both falls are prepared in every case, but they are put on their panels and played only with
    // irrigationZ02 set.
    for (ResPtr& fall : m_chute_panel_state) {
        VideoSetLooping(fall, true);
        VideoSetOptimizationType(fall, kSmoothVideo);
    }
    if (m_bathysphere.irrigationZ02) {
        for (uint32_t k = 0; k < 2; ++k)
            PanelSetState(m_chute_panel[k], m_chute_panel_state[k]);
        for (ResPtr& fall : m_chute_panel_state)
            VideoPlay(fall);
    }

    // Slots are paired from 1: an odd slot and the even one after it get different end handlers,
    // because only the odd run passes into the still loop.
    for (uint32_t v = 1; v < kPortholeVideos; v += 2) {
        Connect(VideoGetSignalLastFrame(m_hublot_panel_state[v]), this, &w4_z06_n080::OnPortholeOddVideoEnd);
        Connect(VideoGetSignalLastFrame(m_hublot_panel_state[v + 1]), this, &w4_z06_n080::OnPortholeEvenVideoEnd);
    }
    // The odd run is prepared whatever the bathysphere's state.
    SetPortholeVideo(true);
    // The prepared video is put on the panel without being played; the lever starts it later.
    PanelSetState(m_hublot_panel[Porthole()], m_hublot_panel_state[m_portholeVideo]);
}

// A run raises the level only in the loaded copy, so the variable is updated on leaving.
void w4_z06_n080::OnDesactivate() { VariableSetValue(m_bathysphere.m_water_level, m_bathysphere.waterLevel); }

// Levels past the last porthole share the last one, which keeps the panel index in range.
uint32_t w4_z06_n080::Porthole() const { return std::min<uint32_t>(m_bathysphere.waterLevel, kPortholes - 1); }

// Porthole 0 uses slots 1 and 2, porthole 1 uses slots 3 and 4, and so on. The choice is stored,
// so it must be made again after the level changes.
void w4_z06_n080::SetPortholeVideo(bool odd) { m_portholeVideo = 2 * Porthole() + (odd ? 1 : 2); }

void w4_z06_n080::OnDoorClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_porte_r, kZ06N080GrabState);
}

void w4_z06_n080::OnDoorMove(tavik::Resource*, float position)
{
    // The door moving shows what lies beyond it again.
    GeometrySetVisibility(m_pompe_panel, true);
    if (m_bathysphere.irrigationZ02) {
        for (ResPtr& fall : m_chute_panel)
            GeometrySetVisibility(fall, true);
    }
    for (ResPtr& door : m_porte_panel_state)
        RailLeverFollow(door, position);
}

void w4_z06_n080::OnDoorRelease(tavik::Resource*, float position)
{
    CursorRailMoveTo(m_porte_r, GlideTarget(position), kZ06N080GlideTime);
}

void w4_z06_n080::OnDoorMoveToFinished(tavik::Resource*)
{
    // The exact comparison works because GlideTarget yields only 0 or 1: a release at 0.6 ends at
    // 1 and leaves the door open, one at 0.4 ends at 0.
    const bool shut = CursorRailGetControlPointPosition(m_porte_r) == 0.0f;
    ZipEnableAllNodes(kZ06N080World, !shut);
    HotspotEnable(m_barre_h, shut);
    HotspotEnable(m_outside_h, !shut);
    if (shut) {
        // With the door shut the pump and both falls are hidden; OnDoorMove brings them back as
        // soon as the door moves.
        GeometrySetVisibility(m_pompe_panel, false);
        for (ResPtr& fall : m_chute_panel)
            GeometrySetVisibility(fall, false);
    }
}

void w4_z06_n080::OnLeverClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(kZ06N080GrabState);
    // A full pull leaves the second pair of states on the panels. The first pair must return
    // before the drag, since OnLeverMove drives only that pair.
    for (uint32_t k = 0; k < 2; ++k)
        PanelSetState(m_barre_panel[k], m_barre_panel_state[k][0]);
    CursorRailGrab(m_barre_r, true);
}

void w4_z06_n080::OnLeverMove(tavik::Resource*, float position)
{
    for (uint32_t k = 0; k < 2; ++k)
        RailLeverFollow(m_barre_panel_state[k][0], position);
}

void w4_z06_n080::OnLeverRelease(tavik::Resource*, float position)
{
    CursorRailMoveTo(m_barre_r, GlideTarget(position), kZ06N080GlideTime);
}

void w4_z06_n080::OnLeverMoveToFinished(tavik::Resource*)
{
    // A lever that glided back to 0 changes nothing and stays enabled for another try.
    if (CursorRailGetControlPointPosition(m_barre_r) != 1.0f)
        return;
    for (uint32_t k = 0; k < 2; ++k)
        PanelSetState(m_barre_panel[k], m_barre_panel_state[k][1]);
    for (uint32_t k = 0; k < 2; ++k)
        VideoPlay(m_barre_panel_state[k][1]);
    // The pull is complete, so the rail goes back to its start and the next grab begins a new pull
    // from 0.
    CursorRailSetControlPointPosition(m_barre_r, 0.0f);

    // Blocks a second pull during the run; either porthole end handler enables the lever again.
    HotspotEnable(m_barre_h, false);
    // Must come before the state changes below, which can alter both the level and the stored
    // video.
    PanelSetState(m_hublot_panel[Porthole()], m_hublot_panel_state[m_portholeVideo]);
    VideoPlay(m_hublot_panel_state[m_portholeVideo]);

    BathysphereState& state = m_bathysphere;
    if (state.bathyState) {
        // The level rises before the next video is chosen, so that choice already uses the new
        // level. At level 3 with the drain open and no irrigation it becomes 4; being up is also
        // required, so the way back up never adds another.
        if (m_noIrrigation && state.drainOpen && state.waterLevel == kZ06N080DrainLevel)
            state.waterLevel = kZ06N080DrainLevel + 1;
        SetPortholeVideo(false);
        // While the bathysphere is down the door cannot be opened; the run back up enables it
        // again.
        HotspotEnable(m_porte_h, false);
        state.bathyState = false;
    } else {
        SetPortholeVideo(true);
        HotspotEnable(m_porte_h, true);
        state.bathyState = true;
    }
}

void w4_z06_n080::OnPortholeOddVideoEnd(tavik::Resource*)
{
    // Every odd run ends in the same loop on panel 0, whichever porthole it played on.
    PanelSetState(m_hublot_panel[0], m_hublot_panel_state[kStillLoop]);
    VideoSetLooping(m_hublot_panel_state[kStillLoop], true);
    VideoPlay(m_hublot_panel_state[kStillLoop]);
    HotspotEnable(m_barre_h, true);
}

// No panel is switched here, so the even video stays in place after its last frame and only the
// lever is freed.
void w4_z06_n080::OnPortholeEvenVideoEnd(tavik::Resource*) { HotspotEnable(m_barre_h, true); }

} // namespace ai
