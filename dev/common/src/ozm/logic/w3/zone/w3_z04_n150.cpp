/*
 * Lets the player open a book by dragging a rail, then moves on to the close-up node. The rail
 * position scrubs the first part of the opening video; reaching the rail's end releases the rail,
 * and the video plays on by itself until its last frame changes the context. Letting go earlier
 * sends the control point back to the start. When the player returns from the close-up, the
 * closing video runs first and the hotspot stays off until it has ended.
 */
#include <ozm_ai_w3/w3_z04_n150.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/RailLever.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <base/String.h>

namespace ai {

namespace {

constexpr uint32_t kZ04N150FrameLevel = 5;
constexpr const char* kCloseUp = "w3_z04_n151";
constexpr uint32_t kZ04N150World = 3;
constexpr uint32_t kZ04N150Zone = 4;
constexpr uint32_t kCloseUpNode = 151;
constexpr float kRailSensitivity = 0.1f;
// The rail's sensitivity for every segment at once.
constexpr int32_t kAllSegments = -1;
constexpr float kZ04N150GlideSpeed = 1.0f;

} // namespace

Ai* w3_z04_n150::Create() { return CreateLogic<w3_z04_n150>(); }

void w3_z04_n150::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_book_panel", m_book_panel, ResPtr("w3_z04_n150.p_livre"));
    init.ReadMember("m_book_panel_state_open", m_book_panel_state_open,
                    ResPtr("w3_z04_n150.p_livre.states.p_livre_ouvre_i"));
    init.ReadMember("m_book_panel_state_open_kf_half", m_book_panel_state_open_kf_half,
                    ResPtr("w3_z04_n150.p_livre.states.p_livre_ouvre_i.keyframe.frame188"));
    init.ReadMember("m_book_panel_state_close", m_book_panel_state_close,
                    ResPtr("w3_z04_n150.p_livre.states.p_livre_ferme_f"));
    init.ReadMember("m_book_rail", m_book_rail, ResPtr("w3_z04_n150.r_livre"));
    init.ReadMember("m_book_rail_hotspot", m_book_rail_hotspot, ResPtr("w3_z04_n150.h_livre"));
}

void w3_z04_n150::OnActivate()
{
    oxa::BasicString lastNode;
    VariableGetValue(ResPtr("global.state.game.last_node"), lastNode);
    // The half-open key frame is read as a number once per activation; it is the upper end of the
    // range that the rail can scrub.
    VariableGetValue(m_book_panel_state_open_kf_half, m_halfOpenFrame);
    // Tells OnRailReleased whether the rail was let go at its end or on the way there.
    m_opened = false;
    ConnectHotspot(*this, m_book_rail_hotspot, &w3_z04_n150::OnBookHotspotClick, w3::kCursorLever);
    Connect(CursorGetSignalRailControlPointChanged(m_book_rail), this, &w3_z04_n150::OnRailControlPointChanged);
    Connect(CursorGetSignalRailReleased(m_book_rail), this, &w3_z04_n150::OnRailReleased);
    Connect(CursorGetSignalRailControlPointAtVertex(m_book_rail), this, &w3_z04_n150::OnRailAtVertex);
    Connect(VideoGetSignalLastFrame(m_book_panel_state_open), this, &w3_z04_n150::OnVideoLastFrame);
    // Connected and switched off at once: the handler is ready but stays silent until
    // OnRailReleased enables it for a single frame.
    Connect(EngineGetSignalDoFrame(), this, &w3_z04_n150::OnOpenedFrame, kZ04N150FrameLevel);
    DisableConnection(EngineGetSignalDoFrame(), this, &w3_z04_n150::OnOpenedFrame);
    CursorRailSetSensitivity(m_book_rail, kAllSegments, kRailSensitivity);
    // Only the close-up itself, by its exact name, brings the book back closing.
    if (lastNode == kCloseUp) {
        PanelSetState(m_book_panel, m_book_panel_state_open);
        PanelSetState(m_book_panel, m_book_panel_state_close);
        // The closing video is started from the first frame instead of here. The hotspot is
        // switched off meanwhile, so the book cannot be grabbed while it closes.
        Connect(EngineGetSignalDoFrame(), this, &w3_z04_n150::OnCloseFrame, kZ04N150FrameLevel);
        GeometryEnable(m_book_rail_hotspot, false);
        // This end is listened to in this branch alone, since the closing video does not run when
        // the player arrives from another node.
        Connect(VideoGetSignalLastFrame(m_book_panel_state_close), this, &w3_z04_n150::OnVideoLastFrame);
    } else {
        PanelSetState(m_book_panel, m_book_panel_state_open);
    }
}

void w3_z04_n150::OnCloseFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w3_z04_n150::OnCloseFrame);
    VideoPlay(m_book_panel_state_close);
}

void w3_z04_n150::OnBookHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    RailLeverGrab(m_book_rail, w3::kCursorHoldsRail);
}

void w3_z04_n150::OnRailControlPointChanged(tavik::Resource*, float position)
{
    // The position is turned into a frame between 1 and the half-open frame, so dragging back also
    // turns the pages back. The frames beyond are left to OnRailReleased.
    VideoGoto(m_book_panel_state_open, VideoPositionToFrameNumber(1, m_halfOpenFrame, position));
}

void w3_z04_n150::OnRailAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    if (!RailLeverAtLastVertex(m_book_rail, vertex))
        return;
    // Set before the rail is released, because OnRailReleased reads it: with the flag still false
    // the book would glide shut instead of opening. The hotspot goes off first so that the book
    // cannot be grabbed again while the video finishes.
    m_opened = true;
    GeometryEnable(m_book_rail_hotspot, false);
    CursorRailRelease(m_book_rail);
}

void w3_z04_n150::OnRailReleased(tavik::Resource*, float)
{
    if (!m_opened) {
        // The book rewinds as the control point glides back.
        CursorRailMoveTo(m_book_rail, 0.0f, kZ04N150GlideSpeed);
        return;
    }
    const uint32_t last = VideoGetLastFrame(m_book_panel_state_open);
    // Playback goes on from the frame the drag had reached, so the picture does not jump back to
    // the start of the video.
    VideoPlay(m_book_panel_state_open, VideoGetCurrentFrame(m_book_panel_state_open), last);
    EnableConnection(EngineGetSignalDoFrame(), this, &w3_z04_n150::OnOpenedFrame);
}

// Runs for one frame after the release, then switches itself off again; it fades the hand out and
// holds the view still while the book opens.
void w3_z04_n150::OnOpenedFrame(uint32_t, uint32_t)
{
    DisableConnection(EngineGetSignalDoFrame(), this, &w3_z04_n150::OnOpenedFrame);
    FadeHand(false);
    w3::SetGameMode(AiUserControls::GAME_MODE_STATIC);
}

// Serves both videos. The end of the opening one brings the hand back and leaves for node 151; the
// end of the closing one makes the book ready for a new drag by restoring the hotspot and the
// opening state.
void w3_z04_n150::OnVideoLastFrame(tavik::Resource* video)
{
    ResPtr ended(video);
    if (ended == m_book_panel_state_open) {
        FadeHand(true);
        ContextChange(kZ04N150World, kZ04N150Zone, kCloseUpNode);
    } else if (ended == m_book_panel_state_close) {
        GeometryEnable(m_book_rail_hotspot, true);
        PanelSetState(m_book_panel, m_book_panel_state_open);
    }
}

} // namespace ai
