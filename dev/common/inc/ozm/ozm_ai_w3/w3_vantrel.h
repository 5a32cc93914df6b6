#pragma once

// The base of the vantrel puzzle's node classes (zones 5 and 6). It is not
// registered: contexts create only the classes derived from it, which call
// its members from their own activation, deactivation and init reading.

#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

class w3_vantrel : public Ai {
public:
    // The lever's release position above which it finishes its travel.
    static constexpr float kRailThreshold = 0.5f;

    // Reads the seven flag variables' names; the lever, layer and panel
    // members are read by their own loaders, which derived classes call.
    void OnLoadInitStruct(InitStruct& init) override;
    // Reads the seven flags. It connects nothing, and a transition still
    // held stays held.
    void OnActivate() override;
    // Writes the first six flags back; the instrument-tuned flag is only
    // ever read here.
    void OnDesactivate() override;

    // The lever: its hotspot, its rail's signals and its video's end.
    virtual void ConnectRail();
    // The node's layer state by the velth and the zone-6 elevator, and the
    // hotspot towards node 070.
    virtual void ApplyLayerState();
    // The selector and connector panels by the flags.
    virtual void ApplyPanelStates();
    virtual void LoadRailMembers(InitStruct& init);
    virtual void LoadLayerMembers(InitStruct& init);
    virtual void LoadPanelMembers(InitStruct& init);
    // The lever's video follows its rail.
    virtual void OnRailMoved(tavik::Resource* rail, float position);
    // A lever let go between its ends finishes its travel on its own:
    // forward above the threshold, back to its start otherwise.
    virtual void OnRailReleased(tavik::Resource* rail, float position);

    void OnRailHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnRailVideoEnd(tavik::Resource* video);

    // Destroys the held transition, if any.
    void DeleteTransition();
    static uint8_t GetTotalPower();
    // Free look again, with the hand shown.
    static void ReleaseControls();

    // Probes.
    Transition* GetTransition() const { return m_transition.Get(); }
    uint32_t GetRailEndFrame() const { return m_rail_end_frame; }
    uint32_t GetRailVertex() const { return m_rail_vertex; }
    bool IsRailReturning() const { return m_rail_returning; }
    bool IsInstrumentTuned() const { return m_instrument_well_tuned; }

protected:
    uint8_t m_total_power = 0;
    ResPtr m_velth_state_variable;
    ResPtr m_selecteur_position_variable;
    ResPtr m_bac_statuette_position_variable;
    ResPtr m_statue_in_velth_container_variable;
    ResPtr m_statue_in_roc_container_variable;
    ResPtr m_elevator_z06_n070_position_variable;
    ResPtr m_instrument_well_tuned_variable;
    bool m_velth_state = false;
    bool m_selecteur_position = false;
    bool m_bac_statuette_position = false;
    bool m_statue_in_velth_container = false;
    bool m_statue_in_roc_container = false;
    bool m_elevator_z06_n070_position = false;
    bool m_instrument_well_tuned = false;
    ResPtr m_rail_panel;
    ResPtr m_rail_panel_state;
    // Element 1 holds the frame of the lever's end of travel.
    ResPtr m_rail_panel_state_kf[2];
    ResPtr m_rail;
    ResPtr m_hotspotRail;
    uint32_t m_rail_end_frame = 0;
    uint32_t m_rail_vertex = 0;
    bool m_rail_returning = false;
    float m_rail_threshold = kRailThreshold;
    ResPtr m_layer_default;
    ResPtr m_hotspot_node_070;
    ResPtr m_sel_panel;
    ResPtr m_sel_panel_state[2];
    ResPtr m_con_panel;
    ResPtr m_con_panel_state[2];
    oxa::BasicString m_layerVelthOk;
    oxa::BasicString m_layerVelthBroken;
    oxa::BasicString m_layerVelthBrokenNoElev;
    // The transition a derived class runs; held until deleted, replaced or
    // the node goes.
    OwnedTransition m_transition;
};

} // namespace ai
