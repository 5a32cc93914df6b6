/*
 * Works the bolt and the door inside the chest, where the bolt's position bounds how far the
 * door's rail can go. Letting go of the bolt recomputes that bound through Limit; letting go of
 * the door marks it open or, unless it is already shut, plays it shut. Asking to leave with the
 * door open first plays it backwards, and the end of that video changes to the chest node. The
 * bolt position is read on activation and written back on leaving.
 */
#include <ozm_ai_w3/w3_z03_chest.h>

#include "../core/Controls.h"
#include "../vantrel/Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr w3_z03_n053::video_index kBolt = 0;
constexpr w3_z03_n053::video_index kDoor = 1;

} // namespace

Ai* w3_z03_n053::Create() { return CreateLogic<w3_z03_n053>(); }

void w3_z03_n053::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_boulon_position_variable", m_boulon_position_variable, ResPtr(""));
    InitReadArray(init, "m_rail", m_rail, "");
    InitReadArray(init, "m_rail_hotspot", m_rail_hotspot, "");
    InitReadArray(init, "m_panel", m_panel, "");
    InitReadArray(init, "m_panel_state", m_panel_state, "");
    init.ReadMember("m_indice_panel", m_indice_panel, ResPtr(""));
    init.ReadMember("m_indice_panel_state", m_indice_panel_state, ResPtr(""));
    init.ReadMember("m_default_layer_index", m_default_layer_index, 2u);
    InitReadArray(init, "m_equation_terms", m_equation_terms, 1.0f);
}

// Past kBoltClear the door has its whole rail. Up to it the bound is a cubic whose terms run from
// the cube to the constant: with 0, 0, 0.5 and 0.1, a bolt at 0.4 that is not yet clear gives 0.3.
float w3_z03_n053::Limit(float bolt) const
{
    if (bolt > kBoltClear)
        return 1.0f;
    const float* const t = m_equation_terms;
    return t[0] * bolt * bolt * bolt + t[1] * bolt * bolt + t[2] * bolt + t[3];
}

void w3_z03_n053::OnActivate()
{
    for (video_index i = 0; i < kElements; ++i) {
        vantrel::BindHotspotHand(*this, m_rail_hotspot[i], w3::kCursorLever);
        ConnectWithUserData(GeometryGetSignalCursorClick(m_rail_hotspot[i]), this,
                            &w3_z03_n053::OnInsideHotspotClick, i, kHotspotClickLevel);
        ConnectWithUserData(CursorGetSignalRailControlPointChanged(m_rail[i]), this, &w3_z03_n053::OnInsideRailMoved,
                            i);
        ConnectWithUserData(CursorGetSignalRailReleased(m_rail[i]), this, &w3_z03_n053::OnInsideRailReleased, i);
    }
    Connect(VideoGetSignalLastFrame(m_panel_state[kDoor]), this, &w3_z03_n053::OnInsideVideoEnd);
    if (AiUserControls* const controls = FindUserControls())
        Connect(controls->m_signalExitSubnode, this, &w3_z03_n053::OnExitSubnode);
    // The saved position places a control point and bounds a rail: a value
    // outside [0, 1] is held to it.
    m_boulonPosition = ReadHeldPosition(m_boulon_position_variable, "w3_z03_n053");
    PanelSetState(m_panel[kBolt], m_panel_state[kBolt]);
    CursorRailSetControlPointPosition(m_rail[kBolt], m_boulonPosition);
    CursorRailSetRange(m_rail[kDoor], 0.0f, Limit(m_boulonPosition));
    PanelSetState(m_panel[kDoor], m_panel_state[kDoor]);
    PanelSetState(m_indice_panel, m_indice_panel_state);
    NevraNodeSetLayerIndex(m_indice_panel, m_default_layer_index + 2);
    m_insideOpen = false;
}

// w3_z03_n050 reads its own bolt variable on activation to place the picture inside the chest.
void w3_z03_n053::OnDesactivate() { VariableSetValue(m_boulon_position_variable, m_boulonPosition); }

void w3_z03_n053::OnInsideHotspotClick(tavik::Resource*, bool& handled, bool& stop, video_index index)
{
    TakeClick(handled, stop);
    ChangeCursorState(w3::kCursorHoldsRail);
    CursorRailGrab(m_rail[index], true);
    // The bolt cannot be grabbed while the door is in use, since the door's bound depends on it.
    // OnInsideVideoEnd enables it again.
    if (index == kDoor)
        GeometryEnable(m_rail_hotspot[kBolt], false);
}

void w3_z03_n053::OnInsideRailMoved(tavik::Resource*, float position, video_index index)
{
    vantrel::FollowLever(m_panel_state[index], position);
    if (index != kBolt)
        return;
    // Kept up to date during the drag, while the door's range waits for the release.
    m_boulonPosition = position;
    // Drawn past the bolt once it is clear, in front of it otherwise.
    const bool clear = position > kBoltClear;
    GeometrySetTransparencyPriority(m_panel[kDoor], clear ? kBackPriority : kFrontPriority);
    GeometrySetTransparencyPriority(m_panel[kBolt], clear ? kFrontPriority : kBackPriority);
}

void w3_z03_n053::OnInsideRailReleased(tavik::Resource*, float, video_index index)
{
    if (index == kBolt) {
        CursorRailSetRange(m_rail[kDoor], 0.0f, Limit(m_boulonPosition));
        return;
    }
    const uint32_t frame = VideoGetCurrentFrame(m_panel_state[kDoor]);
    const uint32_t last = VideoGetLastFrame(m_panel_state[kDoor]);
    m_insideOpen = false;
    if (frame == 1)
        return;
    // A release short of last - 1 plays the door shut: with last at 40, frame 38 goes back and 39
    // counts as open. A last of 0 is tested first, because subtracting 1 would wrap.
    if (last == 0 || frame < last - 1) {
        VideoPlayReverse(m_panel_state[kDoor], frame, 1);
        // Off until OnInsideVideoEnd, so the door cannot be grabbed while it closes.
        GeometryEnable(m_rail_hotspot[kDoor], false);
        return;
    }
    m_insideOpen = true;
}

void w3_z03_n053::OnInsideVideoEnd(tavik::Resource*)
{
    GeometryEnable(m_rail_hotspot[kDoor], true);
    VideoStop(m_panel_state[kDoor]);
    // The video ran back without the rail, so the control point is put at the closed end to match.
    CursorRailSetControlPointPositionOnVertex(m_rail[kDoor], 0);
    GeometryEnable(m_rail_hotspot[kBolt], true);
    // A door that fell short has m_insideOpen false and stays in this node; one closed by
    // OnExitSubnode has it true and leaves.
    if (m_insideOpen) {
        FadeHand(true);
        ContextChange(kChestWorld, kChestZone, kChestNode);
    }
}

void w3_z03_n053::OnExitSubnode(uint32_t&, uint32_t&, uint32_t&, uint32_t& counter)
{
    if (!m_insideOpen)
        return;
    // Raised on each request while the door is open, also when the closing video already runs.
    ++counter;
    // A second request must not restart the closing.
    if (VideoIsPlaying(m_panel_state[kDoor]))
        return;
    FadeHand(false);
    w3::SetGameMode(AiUserControls::GAME_MODE_STATIC);
    VideoPlayReverse(m_panel_state[kDoor], VideoGetCurrentFrame(m_panel_state[kDoor]), 1);
}

} // namespace ai
