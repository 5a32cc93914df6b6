/*
 * Three pieces of logic around one shared w4_ring_bell, which each looks up by handle on
 * activation. The bell answers the shared ring signal with its video, the rope advances the ring
 * count when pulled to its end, and the shaman takes the ringing over from the bell's timer while
 * his node is active. A lookup can give null, and each of them then goes on without the bell.
 */
#include <ozm_ai_w4/w4_z03_bell.h>

#include <ozm_ai_w4/w4_ring_bell.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/LogicLookup.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>

#include <cstdio>

namespace ai {

namespace {

constexpr const char* kRingBell = "shared.w4_ring_bell";
constexpr uint32_t kRopeCursorState = 4;
constexpr uint32_t kRopeGrabbedCursorState = 6;
constexpr float kRopeSpringBack = 1.0f;

w4_ring_bell* FindRingBell(ResPtr& handle) { return FindLogic<w4_ring_bell>(handle, "w4_ring_bell"); }

} // namespace

// --- The bell ----------------------------------------------------------------

Ai* w4_z03_bell::Create() { return CreateLogic<w4_z03_bell>(); }

void w4_z03_bell::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_bell_panel", m_bell_panel, ResPtr(""));
    init.ReadMember("m_bell_video", m_bell_video, ResPtr(""));
    init.ReadMember("m_ringBellAi", m_ringBellAi, ResPtr(kRingBell));
}

void w4_z03_bell::OnActivate()
{
    // Set before the lookup, so that the panel has its picture even when no bell logic is found.
    PanelSetState(m_bell_panel, m_bell_video);
    w4_ring_bell* const bell = FindRingBell(m_ringBellAi);
    if (!bell)
        return;
    // The bell is heard through its own video here.
    bell->SetMuteAtNextContext(true);
    Connect(bell->GetSignalRing(), this, &w4_z03_bell::OnRing);
}

void w4_z03_bell::OnRing() { VideoPlay(m_bell_video); }

// --- The rope ----------------------------------------------------------------

Ai* w4_z03_n021::Create() { return CreateLogic<w4_z03_n021>(); }

void w4_z03_n021::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_panel", m_panel, "");
    InitReadArray(init, "m_video", m_video, "");
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_ringBellAi", m_ringBellAi, ResPtr(kRingBell));
}

void w4_z03_n021::OnActivate()
{
    m_grabbed = false;
    // Panel i goes with video i. The two panels show one rope: a click on either grabs the same
    // rail.
    for (uint32_t i = 0; i < 2; ++i)
        PanelSetState(m_panel[i], m_video[i]);
    for (ResPtr& panel : m_panel)
        ConnectCursorClick(*this, panel, &w4_z03_n021::OnRopeClick, kRopeCursorState);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w4_z03_n021::OnRopeReleased);
    // Both videos are started together in OnRopeAtVertex, so the end of the first stands for both
    // and OnRopeBack runs once for each pull.
    Connect(VideoGetSignalLastFrame(m_video[0]), this, &w4_z03_n021::OnRopeBack);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &w4_z03_n021::OnRopeAtVertex);
    m_ringBell = FindRingBell(m_ringBellAi);
    // The rail drives both videos over the frames from kFirstPullFrame to kLastPullFrame. What
    // follows kLastPullFrame is the way back up, which OnRopeAtVertex plays.
    m_binding.SetRail(m_rail);
    for (ResPtr& video : m_video)
        m_binding.AddVideo(video, kFirstPullFrame, kLastPullFrame);
}

void w4_z03_n021::OnRopeClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    m_grabbed = true;
    ChangeCursorState(kRopeGrabbedCursorState);
    CursorRailGrab(m_rail, true);
}

// A rope let go before its end slides back to 0. Once it has rung, m_grabbed is false and the rail
// is left alone, since OnRopeBack resets it when the videos are done.
void w4_z03_n021::OnRopeReleased(tavik::Resource*, float)
{
    if (m_grabbed)
        CursorRailMoveTo(m_rail, 0.0f, kRopeSpringBack);
}

// Pulled to its last vertex, the rope rings the bell and plays back up on
// its own, out of reach until it is back.
void w4_z03_n021::OnRopeAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    // Vertices count from 0: on a rail of 5 only vertex 4 gets past this. Adding 1 to the vertex,
    // rather than taking 1 from the count, keeps an empty rail from wrapping round.
    if (vertex + 1 != CursorRailGetNumberOfVertices(m_rail))
        return;
    // Cleared before the rail is released below, so that a release signalled by that call finds
    // nothing grabbed and does not move the rail back.
    m_grabbed = false;
    if (m_ringBell)
        m_ringBell->AdvanceRingCount();
    CursorRailRelease(m_rail);
    // Starts at the frame where the pull ended, so the picture does not jump.
    for (ResPtr& video : m_video)
        VideoPlay(video, kLastPullFrame, VideoGetLastFrame(video));
    for (ResPtr& panel : m_panel)
        GeometryEnable(panel, false);
}

void w4_z03_n021::OnRopeBack(tavik::Resource*)
{
    // The rail goes back to its start before the panels can be clicked again, so the next pull
    // begins at the top.
    CursorRailSetControlPointPosition(m_rail, 0.0f);
    for (ResPtr& panel : m_panel)
        GeometryEnable(panel, true);
}

// --- The ringing shaman ------------------------------------------------------

Ai* w4_z03_n020::Create() { return CreateLogic<w4_z03_n020>(); }

void w4_z03_n020::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_shaman_panel", m_shaman_panel, "");
    InitReadArray(init, "m_shaman_panel_state", m_shaman_panel_state, "");
    init.ReadMember("m_isShaman_n20", m_isShaman_n20, ResPtr("global.state.mainage_general.is_shaman_n20"));
    InitReadArray(init, "m_bellPanel", m_bellPanel, kRingBell);
    InitReadArray(init, "m_bellVideo", m_bellVideo, kRingBell);
    // Row i holds the key frames for a ring count of i + 1. In each row, entry 0 is for both
    // shaman videos and entries 1 and 2 are for the two bell videos.
    const char* const keys[4] = {"m_cloche2_kf", "m_cloche3_kf", "m_cloche4_kf", "m_cloche5_kf"};
    for (uint32_t i = 0; i < 4; ++i)
        InitReadArray(init, keys[i], m_clocheKeyFrames[i], "NULL");
    init.ReadMember("m_corde", m_corde, ResPtr("NULL"));
    init.ReadMember("m_corde_static", m_corde_static, ResPtr("NULL"));
    init.ReadMember("m_ringBellAi", m_ringBellAi, ResPtr(kRingBell));
}

void w4_z03_n020::OnActivate()
{
    m_markers.Clear();
    // A non-null m_ringBell also means that this node has taken the ringing over; OnShamanRings
    // and OnDesactivate do nothing without it.
    m_ringBell = nullptr;
    for (uint32_t i = 0; i < 2; ++i)
        PanelSetState(m_bellPanel[i], m_bellVideo[i]);
    bool shamanHere = false;
    ReadSavedValue(m_isShaman_n20, shamanHere, false);
    if (!shamanHere) {
        if (m_corde.Exist())
            PanelSetState(m_corde, m_corde_static);
        return;
    }
    for (uint32_t i = 0; i < 2; ++i) {
        PanelSetState(m_shaman_panel[i], m_shaman_panel_state[i]);
        VideoSetLooping(m_shaman_panel_state[i], true);
        VideoSetLooping(m_bellVideo[i], true);
    }
    w4_ring_bell* const bell = FindRingBell(m_ringBellAi);
    if (!bell)
        return;
    m_ringBell = bell;
    // The loops start where the world's rings stand: the key frames of
    // count c are those of the (c + 1)th ring. A stopped video plays from
    // its start, so each is played first and then sent to its key frame.
    const uint32_t count = bell->GetRingCount();
    // A count of 1 takes row 0 (m_cloche2_kf) and a count of 4 takes row 3 (m_cloche5_kf). For 0,
    // for more than 4, or where a key frame does not exist, the entry stays null and the video
    // plays from its start.
    ResPtr* keys[3] = {};
    if (count >= 1 && count <= 4)
        for (uint32_t k = 0; k < 3; ++k)
            if (m_clocheKeyFrames[count - 1][k].Exist())
                keys[k] = &m_clocheKeyFrames[count - 1][k];
    auto play = [](ResPtr& video, ResPtr* key) {
        if (key)
            VideoGotoPlay(video, *key);
        else
            VideoPlay(video);
    };
    // Both shaman videos get the same key frame, which keeps them in the step that OnShamanRings
    // relies on.
    for (ResPtr& state : m_shaman_panel_state)
        play(state, keys[0]);
    // Only at quality level 0 does the first bell video run; at other levels it is at most moved
    // to its key frame.
    if (EngineGetQualityLevel() == 0)
        play(m_bellVideo[0], keys[1]);
    else if (keys[1])
        VideoGoto(m_bellVideo[0], *keys[1]);
    play(m_bellVideo[1], keys[2]);
    for (ResPtr& state : m_shaman_panel_state) {
        // Names run sonne1, sonne2 and so on; the buffer has room for two digits. The last
        // argument, this, is the mark by which OnShamanRings knows its own markers.
        for (uint32_t ring = 0; ring < kRings; ++ring) {
            char name[8];
            std::snprintf(name, sizeof(name), "sonne%u", ring + 1);
            m_markers.Add(state, kRingFrames[ring], name, true, this);
        }
        Connect(VideoGetSignalMarker(state), this, &w4_z03_n020::OnShamanRings);
    }
    // The shaman rings now, not the timer.
    bell->StopRinging();
}

// Both shaman videos play the same rings in step: a ring counts once, from
// the first video's markers, or the count would run two rings ahead of the
// bell at each stroke.
void w4_z03_n020::OnShamanRings(tavik::Resource* video, tavik::VideoMarker* marker)
{
    if (!marker || marker->m_UserData != this || !m_ringBell)
        return;
    ResPtr ringing(video);
    if (ringing == m_shaman_panel_state[0])
        m_ringBell->AdvanceRingCount();
}

void w4_z03_n020::OnDesactivate()
{
    // Without a takeover the bell's timer was not stopped here, so it must not be restarted
    // either.
    if (!m_ringBell)
        return;
    m_markers.Clear();
    m_ringBell->RestartRinging();
    // Back to null, so that a late marker or a second call changes nothing.
    m_ringBell = nullptr;
}

} // namespace ai
