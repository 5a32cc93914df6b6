/*
 * Runs a puzzle in which a hotspot is dragged along a rail to its end and released there, several
 * times in a row, before a face is clicked. OnRailVertex marks a drag as warmed, OnRailRelease
 * counts it, and enough of them start a chain of videos, each step triggered by the last frame of
 * the one before. The face accepts clicks only while the wait video runs; if it is missed, the
 * reset video ends in Reset and the player starts again. A click on the face stores the win and
 * changes context.
 */
#include <ozm_ai_global/Age_Key.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <cstdio>

namespace ai {

void Age_Key::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_AgeKeyWinState", m_AgeKeyWinState, ResPtr(""));
    init.ReadMember("m_nbrWarming", m_nbrWarming, 4u);
    init.ReadMember("m_WarmingHotspot", m_WarmingHotspot, ResPtr(""));
    init.ReadMember("m_WarmingRail", m_WarmingRail, ResPtr(""));
    init.ReadMember("m_FaceHotspot", m_FaceHotspot, ResPtr(""));
    init.ReadMember("m_maxToleranceAngle", m_maxToleranceAngle, 30u);
    init.ReadMember("m_luminouReset_panel", m_luminouReset_panel, ResPtr(""));
    init.ReadMember("m_luminouReset_panel_video", m_luminouReset_panel_video, ResPtr(""));
    init.ReadMember("m_luminouWin1_panel", m_luminouWin1_panel, ResPtr(""));
    init.ReadMember("m_luminouWin1_panel_video", m_luminouWin1_panel_video, ResPtr(""));
    init.ReadMember("m_luminouWait_panel", m_luminouWait_panel, ResPtr(""));
    init.ReadMember("m_luminouWait_panel_video", m_luminouWait_panel_video, ResPtr(""));
    for (uint32_t i = 0; i < 3; ++i) {
        char key[24];
        std::snprintf(key, sizeof key, "m_prevNode[%u]", i);
        init.ReadMember(key, m_prevNode[i], 0u);
    }
    init.ReadMember("m_railSensibility", m_railSensibility, 0.7f);
    init.ReadMember("m_FakeRailHotspot", m_FakeRailHotspot, ResPtr("NULL"));
}

void Age_Key::OnActivate()
{
    ResPtr controls("global.user_controls");
    // May stay null; the cast further down then yields null too, and the exit signal is simply not
    // connected.
    m_userControls = controls.Exist() ? GetAiInstance(controls) : nullptr;
    // Once the puzzle is solved nothing is connected, so rail, face and exit get no special
    // treatment from here.
    if (IsPuzzleFinished())
        return;

    // Unset names (the empty defaults) connect nothing and are not reported.
    if (m_WarmingRail.Exist()) {
        Connect(CursorGetSignalRailReleased(m_WarmingRail), this, &Age_Key::OnRailRelease);
        Connect(CursorGetSignalRailControlPointAtVertex(m_WarmingRail), this, &Age_Key::OnRailVertex);
        Connect(CursorGetSignalRailBustedMaxAngle(m_WarmingRail), this, &Age_Key::OnRailBustedMaxAngle);
    }
    if (m_WarmingHotspot.Exist())
        Connect(GeometryGetSignalCursorClick(m_WarmingHotspot), this, &Age_Key::OnRailClick, 5);
    if (m_FaceHotspot.Exist())
        Connect(GeometryGetSignalCursorClick(m_FaceHotspot), this, &Age_Key::OnFaceClick, 5);
    if (m_FakeRailHotspot.Exist()) {
        GeometrySetCollisionPrecision(m_FakeRailHotspot, tavik::GeometryResource::COLLISION_PRECISION_TRIANGLE);
        Connect(GeometryGetSignalCursorClick(m_FakeRailHotspot), this, &Age_Key::OnFakeClick, 5);
    }
    if (m_luminouWin1_panel_video.Exist())
        Connect(VideoGetSignalLastFrame(m_luminouWin1_panel_video), this, &Age_Key::OnWin1VideoLastFrame);
    if (m_luminouWait_panel_video.Exist())
        Connect(VideoGetSignalLastFrame(m_luminouWait_panel_video), this, &Age_Key::OnWaitVideoLastFrame);
    if (m_luminouReset_panel_video.Exist())
        Connect(VideoGetSignalLastFrame(m_luminouReset_panel_video), this, &Age_Key::OnResetVideoLastFrame);
    if (auto* userControls = dynamic_cast<AiUserControls*>(m_userControls))
        Connect(userControls->m_signalExitSubnode, this, &Age_Key::OnExitSubnode);

    if (m_luminouWin1_panel.Exist() && m_luminouWin1_panel_video.Exist())
        PanelSetState(m_luminouWin1_panel, m_luminouWin1_panel_video);
    if (m_WarmingRail.Exist()) {
        CursorRailSetDirection(m_WarmingRail, -1, 0);
        CursorRailSetMaxAngle(m_WarmingRail, -1, static_cast<float>(m_maxToleranceAngle));
        CursorRailSetSensitivity(m_WarmingRail, -1, m_railSensibility);
    }
    // Has to follow the connections above, because it switches them: warming on, and the face
    // click off until the first win video has ended.
    Reset();
    // Reset leaves this flag alone, so it is cleared separately.
    m_endReached = false;
}

// A win variable that is unset or does not exist counts as not finished.
bool Age_Key::IsPuzzleFinished()
{
    bool finished = false;
    if (m_AgeKeyWinState.Exist())
        VariableGetValue(m_AgeKeyWinState, finished);
    return finished;
}

// Switches the click and the two rail signals that judge a drag, and puts the hotspot back at its
// start either way. The release signal is not switched; with the click off, OnRailClick can no
// longer begin a grab.
void Age_Key::EnableWarming(bool enable)
{
    if (m_WarmingHotspot.Exist()) {
        auto& click = GeometryGetSignalCursorClick(m_WarmingHotspot);
        enable ? EnableConnection(click, this, &Age_Key::OnRailClick)
               : DisableConnection(click, this, &Age_Key::OnRailClick);
    }
    if (m_WarmingRail.Exist()) {
        auto& vertex = CursorGetSignalRailControlPointAtVertex(m_WarmingRail);
        auto& busted = CursorGetSignalRailBustedMaxAngle(m_WarmingRail);
        if (enable) {
            EnableConnection(vertex, this, &Age_Key::OnRailVertex);
            EnableConnection(busted, this, &Age_Key::OnRailBustedMaxAngle);
        } else {
            DisableConnection(vertex, this, &Age_Key::OnRailVertex);
            DisableConnection(busted, this, &Age_Key::OnRailBustedMaxAngle);
        }
        CursorRailResetHotspotInitialPosition(m_WarmingRail);
    }
}

void Age_Key::EnableFaceClick(bool enable)
{
    if (!m_FaceHotspot.Exist())
        return;
    auto& click = GeometryGetSignalCursorClick(m_FaceHotspot);
    enable ? EnableConnection(click, this, &Age_Key::OnFaceClick) : DisableConnection(click, this, &Age_Key::OnFaceClick);
}

// A missing panel only skips the display, but a missing video plays nothing and so sends no last
// frame. As the next step waits for that signal, the chain goes no further than the first missing
// video.
void Age_Key::ShowAndPlay(ResPtr& panel, ResPtr& video)
{
    if (!video.Exist())
        return;
    if (panel.Exist())
        PanelSetState(panel, video);
    VideoPlay(video);
}

// Drops all warmings counted so far, not just the current one. It does not clear m_endReached,
// which matters when it is called in the middle of a drag.
void Age_Key::Reset()
{
    EnableWarming(true);
    EnableFaceClick(false);
    m_warmingsDone = 0;
    m_warmed = false;
}

void Age_Key::OnRailClick(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    if (m_WarmingRail.Exist())
        CursorRailGrab(m_WarmingRail, false);
}

// Swallows the click, so that it has no effect and goes no further.
void Age_Key::OnFakeClick(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
}

// Follows one drag. Passing 0, 1 and so on up to kEndVertex sets m_warmed, and a release there
// counts as one warming. Stepping back to kEndVertex - 1 first calls Reset, and since m_endReached
// stays set, reaching the end again in the same drag does not warm; only the release makes that
// possible again.
void Age_Key::OnRailVertex(tavik::Resource*, uint32_t vertex, float)
{
    if (vertex == kEndVertex) {
        m_currentVertex = static_cast<int32_t>(kEndVertex);
        // The end may be signalled more than once in a drag; only the first arrival marks it.
        if (!m_endReached) {
            m_endReached = true;
            m_warmed = true;
        }
    } else if (vertex == kEndVertex - 1 && m_endReached) {
        // Going back from the end spoils the warming.
        Reset();
    } else {
        m_currentVertex = static_cast<int32_t>(vertex);
    }
}

void Age_Key::OnRailBustedMaxAngle(tavik::Resource*)
{
    // Leaving the rail at either end keeps the count; between them it does not.
    if (m_currentVertex != 0 && m_currentVertex != static_cast<int32_t>(kEndVertex))
        Reset();
}

void Age_Key::OnRailRelease(tavik::Resource*, float)
{
    if (m_WarmingRail.Exist())
        CursorRailResetHotspotInitialPosition(m_WarmingRail);
    if (m_warmed) {
        // Counted before the comparison: with the default of 4, the fourth good release in a row
        // wins. A release without warming goes to Reset and sets the count back to 0.
        if (++m_warmingsDone >= m_nbrWarming)
            WinFirst();
    } else {
        Reset();
    }
    // Back to vertex 0, so that a drag breaking the angle limit before it reaches another vertex
    // keeps the count.
    m_currentVertex = 0;
    m_warmed = false;
    m_endReached = false;
}

void Age_Key::WinFirst()
{
    m_warmed = true;
    m_warmingsDone = 0;
    // No more warming while the videos play; Reset turns it on again if the face is not clicked in
    // time.
    EnableWarming(false);
    ShowAndPlay(m_luminouWin1_panel, m_luminouWin1_panel_video);
}

void Age_Key::OnWin1VideoLastFrame(tavik::Resource*)
{
    // Opened before the wait video starts, so the whole of that video is the time allowed for the
    // click.
    EnableFaceClick(true);
    ShowAndPlay(m_luminouWait_panel, m_luminouWait_panel_video);
}

void Age_Key::OnWaitVideoLastFrame(tavik::Resource*)
{
    EnableFaceClick(false);
    ShowAndPlay(m_luminouReset_panel, m_luminouReset_panel_video);
}

void Age_Key::OnResetVideoLastFrame(tavik::Resource*) { Reset(); }

void Age_Key::OnFaceClick(tavik::Resource*, bool& handled, bool& stop)
{
    handled = true;
    stop = true;
    // Switched off first, so that a second click cannot win again while the context changes.
    EnableFaceClick(false);
    // Must be set before ContextChange, because OnExitSubnode reads it to tell this change from an
    // ordinary exit.
    m_won = true;
    if (m_AgeKeyWinState.Exist())
        VariableSetValue(m_AgeKeyWinState, true);
    ContextChange(m_prevNode[0], m_prevNode[1], m_prevNode[2]);
}

// The count is shared with the other listeners through the reference. If they left 2 refusals, an
// unsolved puzzle makes that 0, while a solved one makes it 3.
void Age_Key::OnExitSubnode(uint32_t&, uint32_t&, uint32_t&, uint32_t& refusals)
{
    // Solved, the change to the configured node goes ahead instead of the
    // ordinary exit; otherwise the exit happens whatever other listeners said.
    if (m_won)
        ++refusals;
    else
        refusals = 0;
}

} // namespace ai
