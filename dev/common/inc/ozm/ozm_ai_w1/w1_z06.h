#pragma once

#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
struct MouseEvent;
}

namespace ai {

// The linking-book room of zone 6, node 10. Its lever pivots a sphere (a
// transition that ends back in the room) to uncover two linking books,
// each flying the player to its world. While the sphere is pivoted, world
// 1's quick travel is greyed: the node holds a pushed copy of the zip state
// and gives it back when the sphere rests, the node goes or the game pauses.
class w1_z06_n010 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;
    void ResResume() override;

    void ApplySphereState(bool pivoted);

    bool IsSpherePivoted() const { return m_spherePivoted; }
    bool HoldsZip() const { return m_zipPushed; }
    bool IsFirstTime() const { return m_firstTime; }
    Transition* CurrentTransition() const { return m_transition.Get(); }

private:
    void PushZip();
    void PopZip();
    void WriteState();

    void OnSphereSetup(uint32_t, uint32_t);
    void OnLiveActionStart(uint32_t, uint32_t);
    void OnLeverGrab(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLeverFollow(tavik::Resource* rail, float position);
    void OnLeverVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnLeverReleased(tavik::Resource* rail, float position);
    void OnLeverEnd(tavik::Resource* video);
    void OnSphereMoved(tavik::Resource* video);
    void OnBook(tavik::Resource* book, bool& handled, bool& stop);
    void OnLookAtEnd(const oxa::BasicString& name);
    void OnLiveActionEnd(tavik::Resource* video);

    ResPtr m_firstTimeInNode_variable;
    ResPtr m_beenToBellwarth_variable;
    ResPtr m_beenToOstrel_variable;
    ResPtr m_vantrel_resolved_variable;
    ResPtr m_totem_resolved_variable;
    ResPtr m_last_node_variable;
    ResPtr m_bridge_at_200_variable;
    ResPtr m_spherePivoted_variable;
    ResPtr m_drem_panel;
    ResPtr m_drem_panel_state;
    ResPtr m_bridge_panel;
    ResPtr m_bridge_panel_state[2];
    ResPtr m_hotspotToOutside;
    ResPtr m_book_hotspots[2];
    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_lever_rail;
    ResPtr m_lever_hotspot;
    ResPtr m_sphere_panel;
    ResPtr m_sphere_panel_state[2];
    ResPtr m_flyBy_panel[2];
    ResPtr m_flyBy_panel_state[2];
    ResPtr m_flyBy_transition_panel[2];
    ResPtr m_flyBy_transition_panel_state[2];
    ResPtr m_sphereMove_sound[2];
    ResPtr m_layer_default;
    ResPtr m_mask_layer;
    oxa::BasicString m_layer_state[2];
    uint32_t m_corvathAgeWorld = 3;
    uint32_t m_corvathAgeZone = 1;
    uint32_t m_corvathAgeNode = 10;
    uint32_t m_dremmonAgeWorld = 2;
    uint32_t m_dremmonAgeZone = 2;
    uint32_t m_dremmonAgeNode = 10;

    bool m_firstTime = false;
    bool m_beenToBellwarth = false;
    bool m_beenToOstrel = false;
    bool m_vantrelResolved = false;
    bool m_totemResolved = false;
    bool m_bridgeAt200 = false;
    oxa::BasicString m_lastNode;
    bool m_spherePivoted = false;
    bool m_leverPulled = false;
    // Whether the node holds a pushed copy of world 1's zip state: one push
    // at most, and a pop only of what it pushed.
    bool m_zipPushed = false;
    ResPtr m_stopSound;
    OwnedTransition m_transition;
};

// The lever of the linking chamber, zone 6, node 20. A click plays the
// lever's grab movement, after which the rail holds the cursor and the lever
// video follows it; pushed to the bottom, the chamber's opening or closing
// video plays, then the lever comes back up. A release anywhere else sends
// the lever back by itself. While the chamber is open, a hotspot leads back
// to node 10; arriving from node 10 always finds the chamber open.
class w1_z06_n020 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    bool IsChamberOpen() const { return m_chamberOpen; }
    uint32_t LeverStage() const { return m_leverStage; }
    bool IsLeverHeld() const { return m_leverHeld; }
    bool IsLeverReturning() const { return m_leverReturning; }

private:
    void ShowChamber();
    // The rail's control point goes back to vertex 0 without the lever
    // video following it there.
    void ResetRail();
    void EnableLeverClick();

    void OnLeverClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnMouse(const tavik::MouseEvent& event);
    void OnLeverVideoEnd(tavik::Resource* video);
    void OnFollow(tavik::Resource* rail, float position);
    void OnVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnReleased(tavik::Resource* rail, float position);
    void OnChamberEnd(tavik::Resource* video);

    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state[2];
    ResPtr m_lever_panel_state_kf[2][2];
    ResPtr m_linking_chamber_panel;
    ResPtr m_linking_chamber_panel_state[2];
    ResPtr m_lever_rail;
    ResPtr m_lever_hotspot;
    ResPtr m_linking_chamber_openedVariable;
    ResPtr m_last_node_variable;
    ResPtr m_h_to_w1_z06_n010;

    uint32_t m_kf[2][2] = {};
    uint32_t m_railStartFrame = 0;
    uint32_t m_railEndFrame = 0;
    uint32_t m_leverStage = 0;
    bool m_leverHeld = false;
    bool m_leverReturning = false;
    bool m_chamberOpen = false;
    oxa::BasicString m_lastNode;
};

// The elevator stop of zone 6, node 40. The cabin waits at the stop for a
// while after it arrives and then leaves; the call button brings it back or,
// while it waits, restarts the wait, and closes the linking chamber when it
// is open. While the cabin is there, a hotspot leads up to node 50.
class w1_z06_n040 : public Ai {
public:
    enum ELEVATOR : uint32_t { ELEVATOR_ARRIVES = 0, ELEVATOR_LEAVES = 1 };

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsElevatorAway() const { return m_elevatorAway; }
    bool IsChamberOpen() const { return m_chamberOpen; }
    const Timer& LeaveTimer() const { return m_leaveTimer; }

private:
    void PlaceElevator();

    void OnButton(tavik::Resource* button, bool& handled, bool& stop);
    void OnCabin(tavik::Resource* video, uint32_t which);
    void OnLeave(Timer& timer);

    ResPtr m_button_panel;
    ResPtr m_button_panel_state;
    ResPtr m_elevator_panel;
    ResPtr m_elevator_panel_state[2];
    ResPtr m_h_to_w1_z06_n050;
    ResPtr m_last_node_variable;
    ResPtr m_linking_chamber_opened_variable;
    ResPtr m_linking_chamber_sound;
    uint32_t m_timer_length = 5000;

    Timer m_leaveTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    oxa::BasicString m_lastNode;
    bool m_chamberOpen = false;
    bool m_elevatorAway = false;
};

// The room upstairs, zone 6, node 50: its wall button starts the
// transition to zone 9, node 30.
class w1_z06_n050 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    Transition* CurrentTransition() const { return m_transition.Get(); }

private:
    void OnPress(tavik::Resource* button, bool& handled, bool& stop);
    void OnPressed(tavik::Resource* video);

    ResPtr m_wall_button_panel;
    ResPtr m_wall_button_panel_state;
    ResPtr m_transition_panel;
    ResPtr m_transition_panel_state;
    OwnedTransition m_transition;
};

} // namespace ai
