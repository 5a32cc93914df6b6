/*
 * Works a chest with two rail-driven elements, the lid and one more, and shows inside it the saved
 * bolt position. Rail movement drives an element's video, and on release the video's frame, not
 * the rail, decides whether the element stays or slides back. The handlers are shared, with the
 * element's index sent along as user data. A lid pulled to its end enables the hotspot that leads
 * to the close-up.
 */
#include <ozm_ai_w3/w3_z03_chest.h>

#include "../core/Controls.h"
#include "../vantrel/Controls.h"

#include <ozm_ai_worldkit/HotspotConnect.h>
#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>
#include <ozm_ai_worldkit/SavedValue.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

constexpr w3_z03_n050::video_index kLid = 1;
// A control let go short of its end slides back at one position a second.
constexpr float kReturnSpeed = 1.0f;

} // namespace

Ai* w3_z03_n050::Create() { return CreateLogic<w3_z03_n050>(); }

void w3_z03_n050::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_last_node_variable", m_last_node_variable, ResPtr(""));
    init.ReadMember("m_boulon_position_variable", m_boulon_position_variable, ResPtr(""));
    InitReadArray(init, "m_rail", m_rail, "");
    InitReadArray(init, "m_rail_hotspot", m_rail_hotspot, "");
    InitReadArray(init, "m_panel", m_panel, "");
    InitReadArray(init, "m_panel_state", m_panel_state, "");
    init.ReadMember("m_panel_state_kf", m_panel_state_kf, ResPtr(""));
    InitReadArray(init, "m_panel_inside_chest", m_panel_inside_chest, "");
    InitReadArray(init, "m_panel_states_inside_chest", m_panel_states_inside_chest, "");
    init.ReadMember("m_h_to_w3_z03_n053", m_h_to_w3_z03_n053, ResPtr(""));
    init.ReadMember("m_chest_fps", m_chest_fps, 90u);
    init.ReadMember("m_default_layer", m_default_layer, 3u);
}

void w3_z03_n050::OnActivate()
{
    // Cleared so that a name kept from an earlier activation cannot match if the read writes
    // nothing.
    m_lastNode.clear();
    VariableGetValue(m_last_node_variable, m_lastNode);
    for (video_index i = 0; i < kElements; ++i) {
        vantrel::BindHotspotHand(*this, m_rail_hotspot[i], w3::kCursorLever);
        ConnectWithUserData(GeometryGetSignalCursorClick(m_rail_hotspot[i]), this, &w3_z03_n050::OnChestHotspotClick,
                            i, kHotspotClickLevel);
        ConnectWithUserData(CursorGetSignalRailControlPointChanged(m_rail[i]), this, &w3_z03_n050::OnChestRailMoved,
                            i);
        ConnectWithUserData(CursorGetSignalRailReleased(m_rail[i]), this, &w3_z03_n050::OnChestRailReleased, i);
        ConnectWithUserData(VideoGetSignalLastFrame(m_panel_state[i]), this, &w3_z03_n050::OnChestVideoEnd, i);
    }
    // The third hotspot grabs element 0 as well.
    vantrel::BindHotspotHand(*this, m_rail_hotspot[2], w3::kCursorLever);
    // The index names the rail to grab, not the hotspot, hence 0 for the third one.
    ConnectWithUserData(GeometryGetSignalCursorClick(m_rail_hotspot[2]), this, &w3_z03_n050::OnChestHotspotClick,
                        video_index{0}, kHotspotClickLevel);

    // Coming back from the close-up finds the lid open, so the picture and the rail's control
    // point are both put at the open end. Setting just one would make them disagree at the next
    // grab.
    if (m_lastNode == kCloseUpNode) {
        m_chestOpen = true;
        PanelSetStateWithKeyFrame(m_panel[kLid], m_panel_state[kLid], m_panel_state_kf);
        const uint32_t vertices = CursorRailGetNumberOfVertices(m_rail[kLid]);
        // The test keeps a rail without vertices from asking for vertex 4294967295.
        CursorRailSetControlPointPositionOnVertex(m_rail[kLid], vertices > 0 ? vertices - 1 : 0);
    } else {
        m_chestOpen = false;
        HotspotEnable(m_h_to_w3_z03_n053, false);
        PanelSetState(m_panel[kLid], m_panel_state[kLid]);
    }
    VideoSetFPS(m_panel_state[kLid], m_chest_fps);
    PanelSetState(m_panel[0], m_panel_state[0]);
    m_boulonPosition = ReadHeldPosition(m_boulon_position_variable, "w3_z03_n050");
    NevraNodeSetLayerIndex(m_panel[kLid], m_default_layer);
    for (uint32_t j = 0; j < kInsidePanels; ++j)
        PanelSetState(m_panel_inside_chest[j], m_panel_states_inside_chest[j]);
    // The first inside panel stands where the bolt was left, so its state is set before the video
    // is moved.
    VideoGotoFloat(m_panel_states_inside_chest[0], m_boulonPosition);
}

void w3_z03_n050::OnChestHotspotClick(tavik::Resource*, bool& handled, bool& stop, video_index index)
{
    TakeClick(handled, stop);
    ChangeCursorState(w3::kCursorHoldsRail);
    CursorRailGrab(m_rail[index], true);
}

void w3_z03_n050::OnChestRailMoved(tavik::Resource*, float position, video_index index)
{
    vantrel::FollowLever(m_panel_state[index], position);
}

// Frame 1 is the closed end and needs no return. The lid stays put at frame last - 1: with last at
// 30, frame 29 is open and 28 slides back. The other element returns from wherever it is let go
// past frame 1.
void w3_z03_n050::OnChestRailReleased(tavik::Resource* rail, float, video_index index)
{
    const uint32_t frame = VideoGetCurrentFrame(m_panel_state[index]);
    const uint32_t last = VideoGetLastFrame(m_panel_state[index]);
    if (frame == 1) {
        if (index == kLid)
            HotspotEnable(m_h_to_w3_z03_n053, false);
        return;
    }
    if (index == kLid) {
        // Testing last first matters because last - 1 would wrap at 0.
        m_chestOpen = last > 0 && frame == last - 1;
        if (m_chestOpen) {
            GeometryEnable(m_rail_hotspot[kLid], true);
            HotspotEnable(m_h_to_w3_z03_n053, true);
            return;
        }
        HotspotEnable(m_h_to_w3_z03_n053, false);
    }
    CursorRailMoveTo(ResPtr(rail), 0.0f, kReturnSpeed);
}

void w3_z03_n050::OnChestVideoEnd(tavik::Resource*, video_index index)
{
    GeometryEnable(m_rail_hotspot[index], true);
    if (index == kLid)
        HotspotEnable(m_h_to_w3_z03_n053, m_chestOpen);
}

} // namespace ai
