/*
 * Lets the player pull a bar off a trap along a rail and then leaves through it. Grabbing the
 * handle lets the rail drive part of the unbarring video; at kPulledVertex the lock variable is
 * cleared, the rail is let go and the rest runs as a chain: the unbarring video plays on, its last
 * frame starts the opening video, and that one's last frame changes context. The pull also
 * switches on OnExitSubnode, which counts a refusal against an exit from the subnode.
 */
#include <ozm_ai_w3/w3_z02_n201.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/AiZip.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// The hand's pose while it pulls the bar.
constexpr uint32_t kHandlePulledCursor = 5;
constexpr uint32_t kZ02N201World = 3;

} // namespace

Ai* w3_z02_n201::Create() { return CreateLogic<w3_z02_n201>(); }

void w3_z02_n201::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_destW", m_destW, 3u);
    init.ReadMember("m_destZ", m_destZ, 2u);
    init.ReadMember("m_destN", m_destN, 60u);
    init.ReadMember("m_handleRail", m_handleRail, ResPtr("w3_z02_n201.r_trappe00"));
    init.ReadMember("m_handleRailHotspot", m_handleRailHotspot, ResPtr("w3_z02_n201.h_trappe00"));
    init.ReadMember("m_unlockPanel", m_unlockPanel, ResPtr("w3_z02_n201.p_trappe00"));
    init.ReadMember("m_unlockPanelState", m_unlockPanelState,
                    ResPtr("w3_z02_n201.p_trappe00.states.p_trappe00_debarre_r"));
    init.ReadMember("m_unlockPanelLastKF", m_unlockPanelLastKF,
                    ResPtr("w3_z02_n201.p_trappe00.states.p_trappe00_debarre_r.keyframe.frame50"));
    init.ReadMember("m_openPanelState", m_openPanelState, ResPtr("w3_z02_n201.p_trappe00.states.p_trappe00_ouvre_f"));
    init.ReadMember("m_z02_n060_traplock", m_z02_n060_traplock,
                    ResPtr("global.state.corvath_general.z02_n060_traplock"));
}

void w3_z02_n201::OnActivate()
{
    // Every visit finds the bar in place: the lock variable is only written.
    m_barred = true;
    PanelSetState(m_unlockPanel, m_unlockPanelState);
    // Connected and switched off at once: dragging the rail also moves this video, and only the
    // run that OnHandleAtVertex starts may lead on to the opening.
    Connect(VideoGetSignalLastFrame(m_unlockPanelState), this, &w3_z02_n201::OnUnbarVideoEnd);
    DisableConnection(VideoGetSignalLastFrame(m_unlockPanelState), this, &w3_z02_n201::OnUnbarVideoEnd);
    Connect(VideoGetSignalLastFrame(m_openPanelState), this, &w3_z02_n201::OnOpenVideoEnd);
    DisableConnection(VideoGetSignalLastFrame(m_openPanelState), this, &w3_z02_n201::OnOpenVideoEnd);
    // A null result is allowed for here and in OnHandleAtVertex; the bar then still works, but
    // exits are not held back.
    if (AiUserControls* const controls = FindUserControls()) {
        Connect(controls->m_signalExitSubnode, this, &w3_z02_n201::OnExitSubnode);
        DisableConnection(controls->m_signalExitSubnode, this, &w3_z02_n201::OnExitSubnode);
    }
    m_railBindVideo.SetRail(m_handleRail);
    // Removed before it is added, so a further visit does not bind the video twice. The rail
    // covers only the frames from kFirstBoundFrame to kLastBoundFrame.
    m_railBindVideo.RemoveVideo(m_unlockPanelState);
    m_railBindVideo.AddVideo(m_unlockPanelState, kFirstBoundFrame, kLastBoundFrame);
    ConnectHotspot(*this, m_handleRailHotspot, &w3_z02_n201::OnHandleClick, w3::kCursorLever);
    Connect(CursorGetSignalRailControlPointAtVertex(m_handleRail), this, &w3_z02_n201::OnHandleAtVertex);
}

void w3_z02_n201::OnHandleClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(kHandlePulledCursor);
    CursorRailGrab(m_handleRail, true);
}

void w3_z02_n201::OnHandleAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    if (vertex != kPulledVertex)
        return;
    m_barred = false;
    VariableSetValue(m_z02_n060_traplock, false);
    // Rail and hotspot are given up before the video plays on, since a handle still held could go
    // on steering the same video.
    CursorRailRelease(m_handleRail);
    HotspotEnable(m_handleRailHotspot, false);
    // Switched on before VideoPlay, so that the end cannot be missed even if little of the video
    // is left.
    EnableConnection(VideoGetSignalLastFrame(m_unlockPanelState), this, &w3_z02_n201::OnUnbarVideoEnd);
    VideoPlay(m_unlockPanelState, m_unlockPanelLastKF);
    ZipEnableAllNodes(kZ02N201World, true);
    if (AiUserControls* const controls = FindUserControls())
        EnableConnection(controls->m_signalExitSubnode, this, &w3_z02_n201::OnExitSubnode);
}

void w3_z02_n201::OnUnbarVideoEnd(tavik::Resource*)
{
    PanelSetState(m_unlockPanel, m_openPanelState);
    EnableConnection(VideoGetSignalLastFrame(m_openPanelState), this, &w3_z02_n201::OnOpenVideoEnd);
    VideoPlay(m_openPanelState);
}

void w3_z02_n201::OnOpenVideoEnd(tavik::Resource*) { ContextChange(m_destW, m_destZ, m_destN); }

// Adds to the count instead of setting it, so refusals by other listeners are kept. The three
// numbers before it stay unchanged.
void w3_z02_n201::OnExitSubnode(uint32_t&, uint32_t&, uint32_t&, uint32_t& refusals) { ++refusals; }

} // namespace ai
