#pragma once

#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The world's elevator runs between zones 5, 2 and 1; one state variable
// holds where it stands: 0 at zone 5, 1 at zone 2, 2 at zone 1.

// The cabin: its lever pushed up or down along a cursor rail springs back to
// neutral and the cabin rides to the next zone through a transition. Every
// context activation in zones 1, 2 and 5 records where the cabin stands.
class w3_ascenseur : public Ai {
public:
    static constexpr uint32_t kNeutralVertex = 1;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    uint8_t GetElevatorState() const { return m_elevatorState; }
    bool IsRideChosen() const { return m_rideChosen; }
    uint32_t GetChosenVertex() const { return m_chosenVertex; }
    float GetNeutralPosition() const { return m_neutralPosition; }
    Transition* CurrentTransition() const { return m_transition.Get(); }

    void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);
    void OnControlHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnControlRailMoved(tavik::Resource* rail, float position);
    void OnControlRailReleased(tavik::Resource* rail, float position);
    void OnControlRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnControlVideoEnd(tavik::Resource* video);

protected:
    void StartRide();

    ResPtr m_global_elevator_stateVariable;
    uint8_t m_elevatorState = 0;
    ResPtr m_asccontrole_panel;
    ResPtr m_asccontrole_panel_state;
    ResPtr m_asccontrole_panel_state_kf_neutral;
    ResPtr m_asccontrole_rail;
    ResPtr m_asccontrole_rail_hotspot;
    ResPtr m_joyride_panel[2];
    ResPtr m_joyride_panel_state[2];
    uint32_t m_chosenVertex = kNeutralVertex;
    uint32_t m_vertexIndexUp = 0;
    uint32_t m_vertexIndexDown = 2;
    uint32_t m_world_to_go[2] = {3, 3};
    uint32_t m_zone_to_go[2] = {1, 1};
    uint32_t m_node_to_go[2] = {1, 1};
    bool m_rideChosen = false;
    float m_neutralPosition = 0.0f;
    OwnedTransition m_transition;
};

// The elevator seen from a landing: the cabin shows when it stands at this
// landing's level.
class w3_ascenseur_static : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_global_elevator_stateVariable;
    uint32_t m_elevator_present_level = 1;
    ResPtr m_elevator_panel;
    ResPtr m_elevator_panel_state;
    uint8_t m_elevatorState = 0;
};

// A quick travel (zip) into a zone of the world puts the elevator where that
// zone reaches it.
class check_w3_zip : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    void OnContextActivated(uint32_t world, uint32_t zone, uint32_t node);

private:
    ResPtr m_elevator_position_variable;
};

} // namespace ai
