// The node logic of world 1, zone 7.
#include <ozm_ai_w1/w1_z07.h>

#include "../core/UserControlsAccess.h"

#include <ozm_ai_worldkit/InitArrays.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr uint32_t kZone07Number = 7;
// The context-activate signal is heard after the framework's own level.
constexpr uint32_t kZone07ContextLevel = 1;

const char* const kZone07LastNode = "global.state.game.last_node";
const char* const kLiveActionPending = "global.state.live_action_welkmoor.firstTime_w1_z06_n010";

} // namespace

// --- Family-tree books ---------------------------------------------------------

namespace {

const char* const kFamilyTreeSolved = "global.state.family_tree.puzzle_solved";
constexpr uint32_t kBookcaseNode = 30;
// The frame of the opening at which the view moves on to the second panel.
constexpr uint32_t kSecondLookFrame = 54;
constexpr float kZone07LookSpeed = 2.0f;

} // namespace

// The click signal hands over the resource but not which book it is, so each book has its own
// forwarder carrying the index. The click counts as taken even when no owner is set.
void w1_z07_n030::BooksForwarder::OnClick(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::PlayButtonAction();
    if (owner)
        owner->OnBookClick(index);
}

// Clicked books are kept in order in m_selected. The last one waits for its key frame, then
// CheckSolution either pushes all of them back or starts the opening: a look at the bookcase, the
// video, a second look at frame 54, and finally the hotspot to node 250. Books and hotspots are
// set up in OnContextActivated, the opening in OnActivate.
Ai* w1_z07_n030::Create() { return CreateLogic<w1_z07_n030>(); }

void w1_z07_n030::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_BooksPanels", m_BooksPanels, "?");
    InitReadArray(init, "m_BooksVideos", m_BooksVideos, "?");
    InitReadArray(init, "m_BooksKeyframe", m_BooksKeyframe, "?");
    init.ReadMember("m_WinCommandBlock", m_WinCommandBlock, ResPtr("?"));
    InitReadArray(init, "m_BooksGoodCombination", m_BooksGoodCombination, 0u);
    init.ReadMember("m_HotspotToSwitchToNode250", m_HotspotToSwitchToNode250, ResPtr("w1_z07_n030.h_to_w1_z01_n250"));
    init.ReadMember("m_HotspotToSwitchToNode031", m_HotspotToSwitchToNode031, ResPtr("w1_z07_n030.h_to_w1_z01_n031"));
    init.ReadMember("m_HotspotToSwitchToNode032", m_HotspotToSwitchToNode032, ResPtr("w1_z07_n030.h_to_w1_z01_n032"));
    init.ReadMember("m_HotspotToSwitchToNode033", m_HotspotToSwitchToNode033, ResPtr("w1_z07_n030.h_to_w1_z01_n033"));
    init.ReadMember("m_AlphaShadowBookValue", m_AlphaShadowBookValue, 0.95f);
    init.ReadMember("m_bibliPanel", m_bibliPanel, ResPtr("NULL"));
    init.ReadMember("m_bibli2Panel", m_bibli2Panel, ResPtr("NULL"));
    InitReadArray(init, "m_bibliVideo", m_bibliVideo, "NULL");
}

void w1_z07_n030::OnActivate()
{
    oxa::BasicString lastNode;
    VariableGetValue(ResPtr(kZone07LastNode), lastNode);
    VariableGetValue(ResPtr(kLiveActionPending), m_liveActionPending);
    // "none" is what the node wrote when it was paused: a save taken here
    // is being loaded, and the bookcase may already be open.
    if (lastNode == "none")
        VariableGetValue(ResPtr(kFamilyTreeSolved), m_solved);
    Connect(ContextGetSignalActivate(), this, &w1_z07_n030::OnContextActivated, kZone07ContextLevel);
    if (m_solved) {
        PanelSetState(m_bibliPanel, m_bibliVideo[0]);
        const uint32_t last = VideoGetLastFrame(m_bibliVideo[0]);
        // Shows the opening one frame before its end, so 90 gives 89, while 0 or 1 gives 1. The
        // return skips the opening's connections, which a solved bookcase does not need.
        VideoGotoStartKeyFrame(m_bibliVideo[0], last > 1 ? last - 1 : 1u);
        return;
    }
    VariableSetValue(ResPtr(kFamilyTreeSolved), false);
    // Picks the opening video, and every later step of the opening goes through this index, so it
    // has to be set before the connections below.
    m_bibliIndex = m_liveActionPending ? 0 : 1;
    ResPtr mess(m_liveActionPending ? "w1_z07_n030.no_mess" : "w1_z07_n030.dremmon_mess");
    CommandBlockStart(mess);
    ResPtr& opening = m_bibliVideo[m_bibliIndex];
    Connect(VideoGetSignalLastFrame(opening), this, &w1_z07_n030::OnOpeningEnd);
    Connect(VideoGetSignalFrameChange(opening), this, &w1_z07_n030::OnOpeningFrame);
    // Frame changes are of no use before the opening plays; OnLookAtEnd switches them on. The
    // look-at handler is held back in the same way until CheckSolution needs it, so other look-ats
    // do not set it off.
    DisableConnection(VideoGetSignalFrameChange(opening), this, &w1_z07_n030::OnOpeningFrame);
    Connect(OrientationGetSignalEndOfLookAt(), this, &w1_z07_n030::OnLookAtEnd);
    DisableConnection(OrientationGetSignalEndOfLookAt(), this, &w1_z07_n030::OnLookAtEnd);
}

// The signal names the node that was activated, and anything but world 1, zone 7, node 30 is
// ignored.
void w1_z07_n030::OnContextActivated(uint32_t world, uint32_t zone, uint32_t node)
{
    if (world != 1 || zone != kZone07Number || node != kBookcaseNode)
        return;
    if (m_solved) {
        HotspotEnable(m_HotspotToSwitchToNode250, true);
        HotspotEnable(m_HotspotToSwitchToNode031, false);
        HotspotEnable(m_HotspotToSwitchToNode032, false);
        HotspotEnable(m_HotspotToSwitchToNode033, false);
        return;
    }
    ClearSelection();
    for (int i = 0; i < kBooks; ++i)
        PanelSetState(m_BooksPanels[i], m_BooksVideos[i]);
    // Owner and index are filled in before the clicks are connected, since a forwarder without an
    // owner drops its click.
    for (int i = 0; i < kBooks; ++i) {
        m_forwarders[i].owner = this;
        m_forwarders[i].index = static_cast<uint32_t>(i);
    }
    for (int i = 0; i < kBooks; ++i) {
        // With texel precision and the alpha test, a click counts by the picture's own pixels, so
        // the faint shadow round a book does not catch clicks meant for its neighbour.
        GeometrySetCollisionPrecision(m_BooksPanels[i], CollisionPrecision::COLLISION_PRECISION_TEXEL);
        GeometrySetCollisionAlphaTestValue(m_BooksPanels[i], m_AlphaShadowBookValue);
        if (AiUserControls::HasInstance())
            AiUserControls::GetInstance().ConnectContextualClick(
                GeometryGetSignalCursorClick(m_BooksPanels[i]), &m_forwarders[i], &BooksForwarder::OnClick,
                m_BooksPanels[i], AiUserControls::CURSOR_STATE_BUTTON);
    }
    for (ResPtr& video : m_BooksVideos) {
        Connect(VideoGetSignalKeyFrame(video), this, &w1_z07_n030::OnKeyFrame);
        DisableConnection(VideoGetSignalKeyFrame(video), this, &w1_z07_n030::OnKeyFrame);
    }
    HotspotEnable(m_HotspotToSwitchToNode250, false);
    // Which neighbouring nodes can be reached depends on the live action: 031 while it is pending,
    // 032 and 033 afterwards.
    HotspotEnable(m_HotspotToSwitchToNode031, m_liveActionPending);
    HotspotEnable(m_HotspotToSwitchToNode032, !m_liveActionPending);
    HotspotEnable(m_HotspotToSwitchToNode033, !m_liveActionPending);
}

// An empty slot is -1, because 0 is a valid book.
void w1_z07_n030::ClearSelection()
{
    for (int32_t& book : m_selected)
        book = -1;
    m_selectedCount = 0;
}

void w1_z07_n030::OnBookClick(uint32_t book)
{
    // Drops clicks that come after the last slot is filled, so the write into m_selected stays
    // within the array.
    if (m_selectedCount >= kPulled || book >= static_cast<uint32_t>(kBooks))
        return;
    m_selected[m_selectedCount] = static_cast<int32_t>(book);
    if (m_selectedCount == kPulled - 1) {
        // The fifth book: the check waits for its key frame, and the view
        // may not be toggled meanwhile.
        EnableConnection(VideoGetSignalKeyFrame(m_BooksVideos[book]), this, &w1_z07_n030::OnKeyFrame);
        if (AiUserControls::HasInstance())
            AiUserControls::GetInstance().AllowToggle(false);
    }
    VideoPlay(m_BooksVideos[book], 1u, m_BooksKeyframe[book]);
    // A pulled book cannot be clicked again, so the selection holds no book twice.
    GeometryEnable(m_BooksPanels[book], false);
    ++m_selectedCount;
}

void w1_z07_n030::OnKeyFrame(tavik::Resource* video, uint32_t, tavik::Resource* keyframe)
{
    // The check runs only for a signal that carries a key frame resource.
    if (!keyframe)
        return;
    CheckSolution();
    DisableConnection(VideoGetSignalKeyFrame(ResPtr(video)), this, &w1_z07_n030::OnKeyFrame);
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().AllowToggle(true);
}

// Order counts, not just the set of books. If the combination were 3, 1, 4, 0, 2, pulling 3, 1, 0,
// 4, 2 would fail at the third place, and all five books would slide back.
void w1_z07_n030::CheckSolution()
{
    for (int k = 0; k < kPulled; ++k) {
        // Widened to 64 bits so that the -1 of an empty slot is not turned into a large unsigned
        // number by the comparison.
        if (m_selected[k] == static_cast<int64_t>(m_BooksGoodCombination[k]))
            continue;
        for (const int32_t book : m_selected) {
            if (book < 0)
                continue;
            ResPtr& video = m_BooksVideos[book];
            // Plays the rest of the book's video, from the pulled position to its end, and makes
            // the book clickable again.
            VideoPlay(video, m_BooksKeyframe[book], VideoGetLastFrame(video));
            GeometryEnable(m_BooksPanels[book], true);
        }
        ClearSelection();
        return;
    }
    PanelSetState(m_bibliPanel, m_bibliVideo[m_bibliIndex]);
    if (AiUserControls::HasInstance()) {
        AiUserControls& controls = AiUserControls::GetInstance();
        // Kept for OnOpeningEnd, because OnLookAtEnd puts the controls into static mode for the
        // length of the opening.
        m_savedMode = controls.GetMode();
        controls.ShowHand(false, false);
    }
    // The panel's name also serves as the name of the look-at, and OnLookAtEnd knows it again by
    // that.
    OrientationLookAt(m_bibliPanel.GetName(), m_bibliPanel, kZone07LookSpeed, nullptr);
    EnableConnection(OrientationGetSignalEndOfLookAt(), this, &w1_z07_n030::OnLookAtEnd);
    m_solved = true;
    VariableSetValue(ResPtr(kFamilyTreeSolved), true);
    HotspotEnable(m_HotspotToSwitchToNode031, false);
    HotspotEnable(m_HotspotToSwitchToNode032, false);
}

void w1_z07_n030::OnLookAtEnd(const oxa::BasicString& name)
{
    if (AiUserControls::HasInstance())
        AiUserControls::GetInstance().SetMode(static_cast<AiUserControls::GameMode>(AiUserControls::GAME_MODE_STATIC));
    // The second look, at m_bibli2Panel, ends here too. It must not start the opening again, so
    // only the first name goes on.
    if (!(name == m_bibliPanel.GetName()))
        return;
    CommandBlockStart(m_WinCommandBlock);
    ResPtr& opening = m_bibliVideo[m_bibliIndex];
    EnableConnection(VideoGetSignalFrameChange(opening), this, &w1_z07_n030::OnOpeningFrame);
    VideoPlay(opening);
}

void w1_z07_n030::OnOpeningFrame(tavik::Resource*, uint32_t frame)
{
    // Tests for at least 54 rather than exactly 54, so a skipped frame does no harm: 53 waits, 54
    // or 56 acts. Disconnecting afterwards keeps the look from starting again on each later frame.
    if (frame < kSecondLookFrame)
        return;
    OrientationLookAt(m_bibli2Panel.GetName(), m_bibli2Panel, kZone07LookSpeed, nullptr);
    DisableConnection(VideoGetSignalFrameChange(m_bibliVideo[m_bibliIndex]), this, &w1_z07_n030::OnOpeningFrame);
}

void w1_z07_n030::OnOpeningEnd(tavik::Resource*)
{
    // From now on the end of some other look-at must not put the controls back into static mode.
    DisableConnection(OrientationGetSignalEndOfLookAt(), this, &w1_z07_n030::OnLookAtEnd);
    HotspotEnable(m_HotspotToSwitchToNode250, true);
    if (AiUserControls::HasInstance()) {
        AiUserControls& controls = AiUserControls::GetInstance();
        controls.SetMode(static_cast<AiUserControls::GameMode>(m_savedMode));
        controls.ShowHand(true, false);
    }
}

void w1_z07_n030::OnDesactivate() { VariableSetValue(ResPtr(kFamilyTreeSolved), m_solved); }

// The "none" written here is what OnActivate looks for, and it has to be in place before the save
// point is updated.
void w1_z07_n030::ResPause()
{
    Ai::ResPause();
    VariableSetValue(ResPtr(kZone07LastNode), oxa::BasicString("none"));
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

} // namespace ai

namespace ai {

// --- Pillow and drag object ------------------------------------------------------

namespace {

constexpr uint32_t kZone07OverControlCursor = 4;
constexpr uint32_t kDraggingCursor = 6;
// Let go beyond this share of its rail, the pillow slides on to the end.
constexpr float kPillowTurningPoint = 0.5f;
// And the drag object plays on to its end.
constexpr float kObjectTurningPoint = 0.8f;
constexpr float kSlideTime = 1.0f;
constexpr uint32_t kObjectFirstFrame = 1;
constexpr uint32_t kObjectLastFrame = 30;

// Gives the binder its rail and takes the video's earlier entry off, so
// that each activation adds the video once.
void ResetBinding(AiRailBindVideo& binder, const ResPtr& rail, const ResPtr& video)
{
    binder.SetRail(rail);
    binder.RemoveVideo(video);
}

} // namespace

// The pillow slides along a rail whose position drives the video. Letting go decides which end it
// belongs to, and the hotspot to the sub-node is on only when it has been moved aside.
Ai* w1_z07_n020::Create() { return CreateLogic<w1_z07_n020>(); }

void w1_z07_n020::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_pillowName", m_pillowName,
                    ResPtr("global.state.welkmoor_general.z07_n020_pillow_moved"));
    init.ReadMember("m_rail", m_rail, ResPtr("NULL"));
    init.ReadMember("m_panel", m_panel, ResPtr("NULL"));
    init.ReadMember("m_hotspot", m_hotspot, ResPtr("NULL"));
    init.ReadMember("m_video", m_video, ResPtr("NULL"));
    init.ReadMember("m_hotspotSubNode", m_hotspotSubNode, ResPtr("NULL"));
}

void w1_z07_n020::OnActivate()
{
    PanelSetState(m_panel, m_video);
    ResetBinding(railBinder, m_rail, m_video);
    railBinder.AddVideo(m_video);
    GeometrySetCollisionPrecision(m_panel, CollisionPrecision::COLLISION_PRECISION_TEXEL);
    w1::ConnectHotspot(*this, m_panel, &w1_z07_n020::OnGrab, kZone07OverControlCursor);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w1_z07_n020::OnRelease);
    Connect(CursorGetSignalMoveToFinished(m_rail), this, &w1_z07_n020::OnSettle);
    VariableGetValue(m_pillowName, pillowMoved);
    GeometryEnable(m_hotspotSubNode, pillowMoved);
    // Puts the rail where the stored state says, so a pillow moved earlier is found at the far
    // end.
    CursorRailSetControlPointPosition(m_rail, pillowMoved ? 1.0f : 0.0f);
}

void w1_z07_n020::OnGrab(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::CursorState(kDraggingCursor);
    // Not usable while the pillow is held.
    GeometryEnable(m_hotspotSubNode, false);
    CursorRailGrab(m_rail, true);
}

void w1_z07_n020::OnRelease(tavik::Resource*, float position)
{
    // Exactly 0.5 still goes back: 0.6 slides on to 1.0, while 0.5 and 0.3 return to 0.0.
    if (position > kPillowTurningPoint) {
        pillowMoved = true;
        // Already at the end, so the way is open at once; otherwise OnSettle opens it when the
        // slide is over.
        if (position >= 1.0f)
            GeometryEnable(m_hotspotSubNode, true);
        CursorRailMoveTo(m_rail, 1.0f, kSlideTime);
    } else {
        pillowMoved = false;
        GeometryEnable(m_hotspotSubNode, false);
        CursorRailMoveTo(m_rail, 0.0f, kSlideTime);
    }
    // Stored when the player lets go, not when the slide ends, so leaving in the middle keeps the
    // chosen side.
    VariableSetValue(m_pillowName, pillowMoved);
    if (AiSaveGame::HasInstance())
        AiSaveGame::GetInstance().UpdateSavePoint();
}

// Called at the end of a slide in either direction, hence the test.
void w1_z07_n020::OnSettle(tavik::Resource*)
{
    if (pillowMoved)
        GeometryEnable(m_hotspotSubNode, true);
}

// The object follows the rail over frames 1 to 30. Once let go, it plays on to the video's end or
// back to frame 1, and either way OnEnd makes it ready to be taken again.
Ai* w1_z07_n040::Create() { return CreateLogic<w1_z07_n040>(); }

void w1_z07_n040::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_stateName", m_stateName, ResPtr(kLiveActionPending));
    init.ReadMember("m_rail", m_rail, ResPtr("NULL"));
    init.ReadMember("m_panel", m_panel, ResPtr("NULL"));
    init.ReadMember("m_hotspot", m_hotspot, ResPtr("NULL"));
    init.ReadMember("m_video", m_video, ResPtr("NULL"));
}

void w1_z07_n040::OnActivate()
{
    VariableGetValue(m_stateName, liveActionSeen);
    // With the flag set nothing is connected, so the object does not react at all.
    if (liveActionSeen)
        return;
    PanelSetState(m_panel, m_video);
    ResetBinding(railBinder, m_rail, m_video);
    railBinder.AddVideo(m_video, kObjectFirstFrame, kObjectLastFrame);
    Connect(VideoGetSignalFrameChange(m_video), this, &w1_z07_n040::OnFrame);
    w1::ConnectHotspot(*this, m_hotspot, &w1_z07_n040::OnGrab, kZone07OverControlCursor);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w1_z07_n040::OnRelease);
    Connect(VideoGetSignalLastFrame(m_video), this, &w1_z07_n040::OnEnd);
    // Drops a regrab still armed from an earlier visit before the rail is put back to its start.
    regrab.Cancel();
    CursorRailSetControlPointPosition(m_rail, 0.0f);
}

void w1_z07_n040::OnGrab(tavik::Resource*, bool& handled, bool& stop)
{
    w1::TakeClick(handled, stop);
    w1::CursorState(kDraggingCursor);
    CursorRailGrab(m_rail, true);
}

void w1_z07_n040::OnFrame(tavik::Resource*, uint32_t frame)
{
    // Frame 30 is the end of the dragged part, so the rail is let go for the player and OnRelease
    // takes over with the remaining frames.
    if (frame >= kObjectLastFrame)
        CursorRailRelease(m_rail);
}

void w1_z07_n040::OnRelease(tavik::Resource*, float position)
{
    // Off while the video runs by itself; OnEnd turns it on again.
    GeometryEnable(m_hotspot, false);
    const uint32_t current = VideoGetCurrentFrame(m_video);
    // Exactly 0.8 still goes back: 0.9 plays on from the present frame to the last, 0.8 or less
    // returns to frame 1.
    if (position > kObjectTurningPoint)
        VideoPlay(m_video, current, VideoGetLastFrame(m_video));
    else
        VideoPlayReverse(m_video, current, 1u);
}

void w1_z07_n040::OnEnd(tavik::Resource*)
{
    CursorRailSetControlPointPosition(m_rail, 0.0f);
    GeometryEnable(m_hotspot, true);
    // The button may still be down over the object: the rail takes it again.
    regrab.Arm<&w1_z07_n040::OnGrab>(*this, m_hotspot);
}

} // namespace ai
