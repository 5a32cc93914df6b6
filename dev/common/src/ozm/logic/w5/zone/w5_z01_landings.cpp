// The elevator landings of world 5, zone 1: the door lever of node 040, the
// lever of the landing out of service (node 190) and the centred lever of
// node 200.
#include <ozm_ai_w5/w5_z01.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/NodeArrival.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

#include <iterator>

namespace ai {

namespace {

// These two index the second dimension of m_elevator_panel_state, the first being the leaf; the
// init data must give the opening video before the closing one.
constexpr uint32_t kOpening = 0;
constexpr uint32_t kClosing = 1;

} // namespace

// --- Node 040: the door lever -------------------------------------------------

Ai* w5_z01_n040::Create() { return CreateLogic<w5_z01_n040>(); }

w5_z01_n040::~w5_z01_n040() = default;

void w5_z01_n040::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_elevator_panel", m_elevator_panel, "");
    InitReadArray(init, "m_elevator_panel_state", m_elevator_panel_state, "");
    // Three sources fill this node's members: its own keys, the door's shared keys and, last,
    // those of the lever base class.
    ReadDoorMembers(init);
    init.ReadMember("m_power_puzzle_row5Variable", m_power_puzzle_row5Variable, ResPtr(""));
    init.ReadMember("m_power_glow", m_power_glow, ResPtr(""));
    w5_elevator_lever::OnLoadInitStruct(init);
}

void w5_z01_n040::OnActivate()
{
    // The base sets up the lever before the power is looked at, so that the blocked range below is
    // laid over its setup and not the other way round.
    w5_elevator_lever::OnActivate();
    ReadSavedValue(m_power_puzzle_row5Variable, m_powerOn, false);
    // Without power the lever can still be gripped but travels no further than kBlockedReach, and
    // the glow is hidden. The same flag goes on to ActivateDoor.
    if (!m_powerOn) {
        CursorRailSetRange(m_rail, 0.0f, w5::kBlockedReach);
        GeometrySetVisibility(m_power_glow, false);
    }
    ActivateDoor(m_powerOn);
}

std::span<const char* const> w5_z01_n040::KeptFromNodes() const
{
    // The array is static because the returned span only points at it; a local array would be gone
    // once the method returned.
    static constexpr const char* kKept[] = {"w5_z01_n041"};
    return kKept;
}

float w5_z01_n040::LookAtSpeed() const { return 0.7f; }

// Both leaves take the same video index, which keeps the two halves of the door in step.
void w5_z01_n040::ShowLeaves(uint32_t video)
{
    for (uint32_t i = 0; i < 2; ++i)
        PanelSetState(m_elevator_panel[i], m_elevator_panel_state[i][video]);
}

void w5_z01_n040::PlayLeaves(uint32_t video)
{
    // The videos are set on their panels before they are played, so the leaves never run a video
    // that isn't on show.
    ShowLeaves(video);
    for (uint32_t i = 0; i < 2; ++i)
        VideoPlay(m_elevator_panel_state[i][video]);
}

// The closing video's first frame shows the door open.
void w5_z01_n040::ShowDoorOpen() { ShowLeaves(kClosing); }
// The counterpart of ShowDoorOpen: it relies on the opening video beginning with the door shut, so
// no still picture of either position is needed.
void w5_z01_n040::ShowDoorClosed() { ShowLeaves(kOpening); }
void w5_z01_n040::PlayDoorOpening() { PlayLeaves(kOpening); }
void w5_z01_n040::PlayDoorClosing() { PlayLeaves(kClosing); }

// --- Node 190: the landing out of service ---------------------------------------

Ai* w5_z01_n190::Create() { return CreateLogic<w5_z01_n190>(); }

w5_z01_n190::~w5_z01_n190() = default;

// This lever never reaches the end of its rail. Letting go plays it back through PlayLeverBack,
// and the last frame of the lever video makes it ready to be gripped again.
void w5_z01_n190::OnActivate()
{
    w5_elevator_lever::OnActivate();
    Connect(CursorGetSignalRailReleased(m_rail), this, &w5_z01_n190::OnRailRelease);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w5_z01_n190::OnLeverLastFrame);
    CursorRailSetRange(m_rail, 0.0f, w5::kBlockedReach);
}

void w5_z01_n190::OnRailRelease(tavik::Resource*, float)
{
    ChangeCursorState(w5::kCursorReleased);
    PlayLeverBack();
}

void w5_z01_n190::OnLeverLastFrame(tavik::Resource*)
{
    // The hotspot is enabled once the lever video has finished, and the control point goes back to
    // the first vertex so that the next pull begins from rest.
    GeometryEnable(m_railHotspot, true);
    CursorRailSetControlPointPositionOnVertex(m_rail, 0);
}

// --- Node 200: the centred lever --------------------------------------------------

Ai* w5_z01_n200::Create() { return CreateLogic<w5_z01_n200>(); }

w5_z01_n200::~w5_z01_n200() = default;

void w5_z01_n200::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_LeverGrabGeometry", m_LeverGrabGeometry, ResPtr("?"));
    init.ReadMember("m_LeverGrabHotspot", m_LeverGrabHotspot, ResPtr("?"));
    init.ReadMember("m_LeverPanel", m_LeverPanel, ResPtr("?"));
    init.ReadMember("m_LeverVideo", m_LeverVideo, ResPtr("?"));
    init.ReadMember("m_LeverBlockedDelta", m_LeverBlockedDelta, 0.15f);
}

void w5_z01_n200::OnActivate()
{
    // Activation does no more than wait for the context signal; the lever itself is set up when
    // that signal names this node.
    Connect(ContextGetSignalActivate(), this, &w5_z01_n200::OnContextActivate, NodeArrival::kContextLevel);
}

void w5_z01_n200::OnContextActivate(uint32_t world, uint32_t zone, uint32_t node)
{
    // The signal carries the world, zone and node that became active, and any other node is
    // ignored.
    if (world == 5 && zone == 1 && node == 200)
        SetUpLever();
}

void w5_z01_n200::SetUpLever()
{
    constexpr float kMiddle = 0.5f;
    ConnectHotspot(*this, m_LeverGrabHotspot, &w5_z01_n200::OnRailCursorClick, w5::kContextualHandle);
    PanelSetState(m_LeverPanel, m_LeverVideo);
    Connect(CursorGetSignalRailControlPointChanged(m_LeverGrabGeometry), this, &w5_z01_n200::OnRailMove);
    Connect(CursorGetSignalRailReleased(m_LeverGrabGeometry), this, &w5_z01_n200::OnRailRelease);
    PanelSetState(m_LeverPanel, m_LeverVideo);
    CursorRailSetControlPointPosition(m_LeverGrabGeometry, kMiddle);
    // The range lies evenly about the middle: with the default delta of 0.15 the lever moves
    // between 0.35 and 0.65. A delta above 0.5 would ask for positions beyond the 0 to 1 of the
    // rail.
    CursorRailSetRange(m_LeverGrabGeometry, kMiddle - m_LeverBlockedDelta, kMiddle + m_LeverBlockedDelta);
}

void w5_z01_n200::OnRailCursorClick(tavik::Resource*, bool& handled, bool& stop)
{
    ChangeCursorState(w5::kCursorHoldsCentredLever);
    // The hotspot takes the click, but the grab is made on the rail geometry, whose signals drive
    // OnRailMove and OnRailRelease.
    CursorRailGrab(m_LeverGrabGeometry, true);
    TakeClick(handled, stop);
}

// The rail position is handed on as the place in the video, so the picture follows the cursor and
// the video is never played by itself.
void w5_z01_n200::OnRailMove(tavik::Resource*, float position) { VideoGotoFloat(m_LeverVideo, position); }

void w5_z01_n200::OnRailRelease(tavik::Resource*, float)
{
    ChangeCursorState(w5::kCursorReleased);
    // Sends the lever back to the middle. The 0.5 is the same as kMiddle in SetUpLever, and the
    // two must be changed together.
    CursorRailMoveTo(m_LeverGrabGeometry, 0.5f, 1.0f);
}

} // namespace ai
