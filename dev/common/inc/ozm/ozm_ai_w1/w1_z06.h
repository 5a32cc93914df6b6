#pragma once

#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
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

} // namespace ai
