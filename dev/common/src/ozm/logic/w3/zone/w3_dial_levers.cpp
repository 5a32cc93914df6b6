// The levers of zones 1 and 6 that drive dials, and zone 1's lever that
// falls back.
#include <ozm_ai_w3/w3_dial_levers.h>

#include "../core/Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/RailLever.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// A release on this frame starts no video, and a reverse run of the lever video ends on it.
constexpr uint32_t kRestFrame = 1;
constexpr int32_t kDialLeversEverySegment = -1;
// After a completed pull, or always for the lever that falls back, the
// lever moves only this far along its rail.
constexpr float kShortTravel = 0.1f;

} // namespace

namespace w3 {

void DialLever::ReadLeverKeys(InitStruct& init)
{
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr(""));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state, ResPtr(""));
    init.ReadMember("m_cadran_panel", m_cadran_panel, ResPtr(""));
    init.ReadMember("m_cadran_panel_state", m_cadran_panel_state, ResPtr(""));
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_railHotspot", m_railHotspot, ResPtr(""));
    init.ReadMember("m_railSensitivity", m_railSensitivity, 0.5f);
    // Splits the lever video in two: the drag steps through the frames up to this one, and the
    // rest plays by itself after a full pull. With the default of 42, a release on 42 plays from
    // 42 to the last frame, while a release on 20 plays back from 20 to 1.
    init.ReadMember("m_last_frame_before_auto", m_last_frame_before_auto, 42u);
}

void DialLever::ActivateLever()
{
    ConnectHotspot(*this, m_railHotspot, &DialLever::OnLeverHotspotClick, kCursorLever);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &DialLever::OnLeverMoved);
    Connect(CursorGetSignalRailControlPointAtVertex(m_rail), this, &DialLever::OnLeverAtVertex);
    Connect(CursorGetSignalRailReleased(m_rail), this, &DialLever::OnLeverReleased);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &DialLever::OnLeverVideoEnd);
    PanelSetState(m_lever_panel, m_lever_panel_state);
    PanelSetState(m_cadran_panel, m_cadran_panel_state);
    CursorRailSetSensitivity(m_rail, kDialLeversEverySegment, m_railSensitivity);
    // The control point starts on the first vertex, so the drag begins from the lever's rest
    // position.
    CursorRailSetControlPointPositionOnVertex(m_rail, 0);
}

void DialLever::OnLeverHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    // Each grab is judged afresh: only a pull that reaches the last vertex sets this again, and
    // OnLeverVideoEnd reads it to decide on the short travel.
    m_lever_at_end = false;
    ChangeCursorState(kCursorHoldsRail);
    CursorRailGrab(m_rail, true);
}

// The lever is never animated during a drag; each change of the control point jumps the video to
// the matching frame.
void DialLever::OnLeverMoved(tavik::Resource*, float position)
{
    VideoGoto(m_lever_panel_state, RailPositionToFrame(kRestFrame, m_last_frame_before_auto, position));
}

void DialLever::OnLeverAtVertex(tavik::Resource*, uint32_t vertex, float)
{
    // The signal comes with a vertex number, and vertices before the last one do not count as a
    // completed pull.
    if (!RailLeverAtLastVertex(m_rail, vertex))
        return;
    m_lever_at_end = true;
    CursorRailRelease(m_rail);
}

// Decides by the frame the video stands on, not by the rail position: rest frame, full pull, or
// anything between, which falls back.
void DialLever::OnLeverReleased(tavik::Resource*, float)
{
    const uint32_t frame = VideoGetCurrentFrame(m_lever_panel_state);
    // Must return before the hotspot is switched off below: no video starts here, so no end signal
    // would follow to switch it on again.
    if (frame == kRestFrame)
        return;
    if (frame == m_last_frame_before_auto) {
        // Pulled home: the lever finishes on its own and the dial turns.
        VideoPlay(m_lever_panel_state, frame, VideoGetLastFrame(m_lever_panel_state));
        VideoPlay(m_cadran_panel_state);
    } else {
        VideoPlayReverse(m_lever_panel_state, frame, kRestFrame);
    }
    // The lever cannot be grabbed while its video runs by itself; OnLeverVideoEnd gives the
    // hotspot back after either direction.
    GeometryEnable(m_railHotspot, false);
}

void DialLever::OnLeverVideoEnd(tavik::Resource*)
{
    GeometryEnable(m_railHotspot, true);
    CursorRailSetControlPointPositionOnVertex(m_rail, 0);
    // The flag still holds the result of the last grab. After a full pull the lever keeps only a
    // tenth of its travel; after one that fell back the range is left as it was.
    if (m_lever_at_end)
        CursorRailSetRange(m_rail, 0.0f, kShortTravel);
}

} // namespace w3

// --- zone 6 ---------------------------------------------------------------------

Ai* w3_z06_n071::Create() { return CreateLogic<w3_z06_n071>(); }

void w3_z06_n071::OnLoadInitStruct(InitStruct& init)
{
    ReadLeverKeys(init);
    init.ReadMember("m_cadran_decrinque_snd", m_cadran_decrinque_snd, ResPtr(""));
}

void w3_z06_n071::OnActivate()
{
    ActivateLever();
    m_lever_at_end = false;
}

// The sound plays on leaving the node, and only if the last grab reached the end of the rail. A
// later grab that falls short has cleared the flag again.
void w3_z06_n071::OnDesactivate()
{
    if (m_lever_at_end)
        SoundPlay(m_cadran_decrinque_snd);
}

// --- zone 1 ---------------------------------------------------------------------

Ai* w3_z01_n251::Create() { return CreateLogic<w3_z01_n251>(); }

void w3_z01_n251::OnLoadInitStruct(InitStruct& init) { ReadLeverKeys(init); }

void w3_z01_n251::OnActivate() { ActivateLever(); }

Ai* w3_z01_n252::Create() { return CreateLogic<w3_z01_n252>(); }

// Needs no dial panel and no last frame before the automatic part, because this lever has no
// completed pull.
void w3_z01_n252::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_lever_panel", m_lever_panel, ResPtr(""));
    init.ReadMember("m_lever_panel_state", m_lever_panel_state, ResPtr(""));
    init.ReadMember("m_rail", m_rail, ResPtr(""));
    init.ReadMember("m_railHotspot", m_railHotspot, ResPtr(""));
}

// No handler is connected for reaching a vertex, unlike DialLever: each pull ends in a release and
// a fall back.
void w3_z01_n252::OnActivate()
{
    ConnectHotspot(*this, m_railHotspot, &w3_z01_n252::OnLeverHotspotClick, w3::kCursorLever);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &w3_z01_n252::OnLeverMoved);
    Connect(CursorGetSignalRailReleased(m_rail), this, &w3_z01_n252::OnLeverReleased);
    Connect(VideoGetSignalLastFrame(m_lever_panel_state), this, &w3_z01_n252::OnLeverVideoEnd);
    PanelSetState(m_lever_panel, m_lever_panel_state);
    CursorRailSetRange(m_rail, 0.0f, kShortTravel);
}

void w3_z01_n252::OnLeverHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    ChangeCursorState(w3::kCursorHoldsRail);
    CursorRailGrab(m_rail, true);
}

void w3_z01_n252::OnLeverMoved(tavik::Resource*, float position)
{
    // Positions are scaled over the whole video, but the range set on activation stops at 0.1, so
    // a drag shows only its opening part.
    VideoGoto(m_lever_panel_state, RailPositionToFrame(kRestFrame, VideoGetLastFrame(m_lever_panel_state), position));
}

void w3_z01_n252::OnLeverReleased(tavik::Resource*, float)
{
    const uint32_t frame = VideoGetCurrentFrame(m_lever_panel_state);
    if (frame == kRestFrame)
        return;
    VideoPlayReverse(m_lever_panel_state, frame, kRestFrame);
    GeometryEnable(m_railHotspot, false);
}

void w3_z01_n252::OnLeverVideoEnd(tavik::Resource*)
{
    GeometryEnable(m_railHotspot, true);
    CursorRailSetControlPointPosition(m_rail, 0.0f);
}

} // namespace ai
