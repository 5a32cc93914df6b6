// Zone 2's node 230: the plan pulled out on the hand's rail.
#include <ozm_ai_w2/w2_z02_n230.h>

#include "../core/Conventions.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/RailFrame.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Video.h>

namespace ai {

// Lets the player pull out a plan along a rail and put it back with a click. Two panels take
// turns: panel 0 loops an idle video, and panel 1 shows the plan video, whose frame follows the
// rail. On release the current frame decides what comes next: reset at the start, stay out at the
// end, or slide back from anywhere between. The end of the slide back brings the idle loop and the
// hotspot back. No progress is stored here, so each activation starts with the plan put away.
Ai* w2_z02_n230::Create() { return CreateLogic<w2_z02_n230>(); }

void w2_z02_n230::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_plan_panel", m_plan_panel, "");
    InitReadArray(init, "m_plan_panel_state", m_plan_panel_state, "");
    init.ReadMember("m_plan_rail", m_plan_rail, ResPtr(""));
    init.ReadMember("m_plan_hotspot", m_plan_hotspot, ResPtr(""));
    init.ReadMember("m_plan_fps", m_plan_fps, 90u);
}

void w2_z02_n230::OnActivate()
{
    Connect(VideoGetSignalLastFrame(m_plan_panel_state[0]), this, &w2_z02_n230::OnPlanVideoLastFrame);
    Connect(VideoGetSignalLastFrame(m_plan_panel_state[1]), this, &w2_z02_n230::OnPlanVideoLastFrame);
    ConnectCursorClick(*this, m_plan_hotspot, &w2_z02_n230::OnPlanHotspotClick, w2::kContextualHandle);
    ConnectCursorClick(*this, m_plan_panel[1], &w2_z02_n230::OnPlanPanelClick, w2::kContextualMotion);
    Connect(CursorGetSignalRailControlPointChanged(m_plan_rail), this, &w2_z02_n230::OnPlanRailChanged);
    Connect(CursorGetSignalRailReleased(m_plan_rail), this, &w2_z02_n230::OnPlanRailReleased);
    // Comes last, as it starts the idle video, whose end must already be connected for the loop to
    // go on.
    ResetPlan();
}

void w2_z02_n230::ResetPlan()
{
    GeometrySetCollisionPrecision(m_plan_panel[1], CollisionPrecision::COLLISION_PRECISION_TEXEL);
    PanelSetState(m_plan_panel[0], m_plan_panel_state[0]);
    VideoPlay(m_plan_panel_state[0]);
    PanelSetState(m_plan_panel[1], m_plan_panel_state[1]);
    // Panel 1 has its click handler from activation on, but stays off until the plan is fully out.
    GeometryEnable(m_plan_panel[1], false);
    ShowIdlePanel();
}

void w2_z02_n230::ShowIdlePanel()
{
    GeometrySetVisibility(m_plan_panel[0], true);
    GeometrySetVisibility(m_plan_panel[1], false);
}

// The rail covers the plan video's frames 1 to the one before its last.
uint32_t w2_z02_n230::RailEndFrame()
{
    const uint32_t last = VideoGetLastFrame(m_plan_panel_state[1]);
    // With a last frame of 60 the rail ends at 59; a last frame of 0 gives 0 instead of wrapping
    // round. OnPlanRailChanged and OnPlanRailReleased must both use this value, or the end of the
    // rail would not be recognised.
    return last > 0 ? last - 1 : 0;
}

void w2_z02_n230::OnPlanHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PanelSetState(m_plan_panel[1], m_plan_panel_state[1]);
    // Rewound before the panel becomes visible, so that it doesn't appear on a frame left from an
    // earlier pull.
    VideoGoto(m_plan_panel_state[1], 1);
    ChangeCursorState(w2::kCursorHoldsRail);
    CursorRailGrab(m_plan_rail, true);
    GeometrySetVisibility(m_plan_panel[1], true);
    GeometrySetVisibility(m_plan_panel[0], false);
    // If the idle video ran on, its last frame would call ShowIdlePanel and hide the plan while
    // the player holds it.
    VideoStop(m_plan_panel_state[0]);
    VideoSetFPS(m_plan_panel_state[1], m_plan_fps);
}

void w2_z02_n230::OnPlanRailChanged(tavik::Resource*, float position)
{
    VideoGoto(m_plan_panel_state[1], RailPositionToFrame(1, RailEndFrame(), position));
}

void w2_z02_n230::OnPlanRailReleased(tavik::Resource*, float)
{
    const uint32_t current = VideoGetCurrentFrame(m_plan_panel_state[1]);
    // Tested before the rail's end, so a plan let go at frame 1 counts as not pulled, even for a
    // video so short that its rail also ends at 1.
    if (current == 1) {
        ResetPlan();
    } else if (current == RailEndFrame()) {
        // At the rail's end the plan stays out, for a click to put back.
        GeometryEnable(m_plan_panel[1], true);
        GeometryEnable(m_plan_hotspot, false);
    } else {
        VideoPlayReverse(m_plan_panel_state[1], current, 1);
        // Stays off until OnPlanVideoLastFrame, so the plan can't be grabbed while it slides back.
        GeometryEnable(m_plan_hotspot, false);
    }
}

void w2_z02_n230::OnPlanPanelClick(tavik::Resource*, bool& handled, bool& stop)
{
    TakeClick(handled, stop);
    PlayHandAction(w2::kActionPanel);
    VideoPlayReverse(m_plan_panel_state[1], VideoGetCurrentFrame(m_plan_panel_state[1]), 1);
    // One click is enough: the panel is off during the slide, and the hotspot, off since the plan
    // came out, returns when the slide ends.
    GeometryEnable(m_plan_panel[1], false);
}

void w2_z02_n230::OnPlanVideoLastFrame(tavik::Resource* video)
{
    ShowIdlePanel();
    // The idle video and the plan video share this handler. The end of the idle one just starts it
    // again, which makes the loop.
    if (m_plan_panel_state[0] == video) {
        VideoPlay(m_plan_panel_state[0]);
        return;
    }
    // The plan is back in place.
    GeometryEnable(m_plan_hotspot, true);
    // The rail must stand at its start again, to match the plan video at frame 1 at the next grab.
    CursorRailSetControlPointPositionOnVertex(m_plan_rail, 0);
    PanelSetState(m_plan_panel[0], m_plan_panel_state[0]);
    VideoPlay(m_plan_panel_state[0]);
}

} // namespace ai
