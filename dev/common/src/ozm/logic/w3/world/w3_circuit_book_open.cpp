/*
 * Lets the player drag a book open along a rail and then enters the book's sub-node, and plays the
 * book closing when the player comes back from there. SetUp either starts the closing video or
 * makes the rail ready, and the end of the closing video calls it again for the second part.
 * Reaching the rail's last vertex plays the rest of the opening video, whose end changes the
 * context. m_state tells the release handler and the shared video-end handler which stage is
 * running.
 */
#include <ozm_ai_w3/w3_circuit_book_open.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

namespace ai {

Ai* w3_circuit_book_open::Create() { return CreateLogic<w3_circuit_book_open>(); }

void w3_circuit_book_open::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_bookRail", m_bookRail, ResPtr("w3_z02_n200.r_livre"));
    init.ReadMember("m_bookRailHotspot", m_bookRailHotspot, ResPtr("w3_z02_n200.h_livre"));
    init.ReadMember("m_bookPanel", m_bookPanel, ResPtr("w3_z02_n200.p_livre"));
    init.ReadMember("m_bookPanelStateOpen", m_bookPanelStateOpen, ResPtr("w3_z02_n200.p_livre.states.p_livre_ouvre_i"));
    init.ReadMember("m_bookPanelStateClose", m_bookPanelStateClose,
                    ResPtr("w3_z02_n200.p_livre.states.p_livre_ferme_f"));
    init.ReadMember("m_bookSubNodeW", m_bookSubNodeW, 3u);
    init.ReadMember("m_bookSubNodeZ", m_bookSubNodeZ, 2u);
    init.ReadMember("m_bookSubNodeN", m_bookSubNodeN, 202u);
    init.ReadMember("m_bookLookAtYaw", m_bookLookAtYaw, 130.0f);
    init.ReadMember("m_bookLookAtPitch", m_bookLookAtPitch, -15.0f);
    init.ReadMember("m_bookLookAtSpeed", m_bookLookAtSpeed, 0.3f);
}

void w3_circuit_book_open::SetUp()
{
    uint32_t world = 0, zone = 0, node = 0;
    ContextGetLastNode(world, zone, node);
    // Only a new node entered from the sub-node plays the closing. When SetUp runs again at that
    // video's end, m_state is kClosing, so this test fails even though the last node may still be
    // the sub-node; without the state the book would close over and over.
    if (m_state == kNew && world == m_bookSubNodeW && zone == m_bookSubNodeZ && node == m_bookSubNodeN) {
        Connect(VideoGetSignalLastFrame(m_bookPanelStateClose), this, &w3_circuit_book_open::OnBookVideoEnd);
        PanelSetState(m_bookPanel, m_bookPanelStateOpen);
        PanelSetState(m_bookPanel, m_bookPanelStateClose);
        VideoPlay(m_bookPanelStateClose);
        m_state = kClosing;
        return;
    }
    PanelSetState(m_bookPanel, m_bookPanelStateOpen);
    m_railBindVideo.SetRail(m_bookRail);
    // Set up again after the closing: the video is bound once, not twice.
    m_railBindVideo.RemoveVideo(m_bookPanelStateOpen);
    m_railBindVideo.AddVideo(m_bookPanelStateOpen, kFirstFrame, kLastBoundFrame);
    ConnectHotspot(*this, m_bookRailHotspot, &w3_circuit_book_open::OnBookHotspotClick, w3::kCursorLever);
    Connect(CursorGetSignalRailReleased(m_bookRail), this, &w3_circuit_book_open::OnBookRailReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_bookRail), this, &w3_circuit_book_open::OnBookRailAtVertex);
    Connect(VideoGetSignalLastFrame(m_bookPanelStateOpen), this, &w3_circuit_book_open::OnBookVideoEnd);
    m_state = kReady;
}

void w3_circuit_book_open::OnBookHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w3::kCursorHoldsRail);
    CursorRailGrab(m_bookRail, true);
}

void w3_circuit_book_open::OnBookRailReleased(tavik::Resource*, float)
{
    // A drag given up early slides the book shut. Once the state is kOpening, the same signal must
    // leave the rail where it is.
    if (m_state == kReady)
        CursorRailMoveTo(m_bookRail, 0.0f, kReturnTime);
}

void w3_circuit_book_open::OnBookRailAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    if (!RailLeverAtLastVertex(m_bookRail, vertex))
        return;
    // Set before CursorRailRelease: its released signal leads to OnBookRailReleased, which would
    // send the rail back to 0 if the state were still kReady.
    m_state = kOpening;
    HotspotEnable(m_bookRailHotspot, false);
    CursorRailRelease(m_bookRail);
    w3::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    OrientationLookAt("", m_bookLookAtYaw, m_bookLookAtPitch, m_bookLookAtSpeed, nullptr);
    // The drag has already carried the video part of the way, so it plays on from the frame shown
    // instead of jumping back to the start.
    VideoPlay(m_bookPanelStateOpen, VideoGetCurrentFrame(m_bookPanelStateOpen), VideoGetLastFrame(m_bookPanelStateOpen));
}

void w3_circuit_book_open::OnBookVideoEnd(tavik::Resource*)
{
    // The ends of both videos arrive here. After the opening the player enters the sub-node; after
    // the closing SetUp makes the rail ready.
    if (m_state == kOpening)
        ContextChange(m_bookSubNodeW, m_bookSubNodeZ, m_bookSubNodeN);
    else
        SetUp();
}

} // namespace ai
