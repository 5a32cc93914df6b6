#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The chest of zone 3. Two controls are dragged along cursor rails, each
// with its video following: element 0 springs back whenever it is let go
// away from its start; element 1, the lid, opens the chest when dragged to
// the end of its travel and opens the way to the close-up. Inside, the bolt
// stands where the close-up left it. The chest shows open only when the
// player comes back from the close-up.
class w3_z03_n050 : public Ai {
public:
    using video_index = uint8_t;
    static constexpr uint32_t kElements = 2;
    static constexpr uint32_t kHotspots = 3;
    static constexpr uint32_t kInsidePanels = 3;
    static constexpr const char* kCloseUpNode = "w3_z03_n053";

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsChestOpen() const { return m_chestOpen; }
    float GetBoltPosition() const { return m_boulonPosition; }

    void OnChestHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop, video_index index);
    void OnChestRailMoved(tavik::Resource* rail, float position, video_index index);
    void OnChestRailReleased(tavik::Resource* rail, float position, video_index index);
    void OnChestVideoEnd(tavik::Resource* video, video_index index);

private:
    ResPtr m_rail[kElements];
    ResPtr m_rail_hotspot[kHotspots];
    ResPtr m_panel[kElements];
    ResPtr m_panel_state[kElements];
    ResPtr m_panel_state_kf;
    ResPtr m_panel_inside_chest[kInsidePanels];
    ResPtr m_panel_states_inside_chest[kInsidePanels];
    ResPtr m_boulon_position_variable;
    float m_boulonPosition = 0.0f;
    ResPtr m_h_to_w3_z03_n053;
    bool m_chestOpen = false;
    ResPtr m_last_node_variable;
    oxa::BasicString m_lastNode;
    uint32_t m_default_layer = 3;
    uint32_t m_chest_fps = 90;
};

// The close-up inside the chest. Element 0 slides the bolt, whose position
// (0 to 1) the chest shares; element 1 opens only as far as the bolt lets
// it, fully once the bolt is past 0.98. Leaving while element 1 stands open
// first plays it closed, then goes back to the chest.
class w3_z03_n053 : public Ai {
public:
    using video_index = uint8_t;
    static constexpr uint32_t kElements = 2;
    static constexpr uint32_t kTerms = 4;
    // Past this bolt position element 1 opens all the way, and its panel is
    // drawn behind the bolt's.
    static constexpr float kBoltClear = 0.98f;
    static constexpr int32_t kFrontPriority = 250;
    static constexpr int32_t kBackPriority = 200;
    static constexpr uint32_t kChestWorld = 3;
    static constexpr uint32_t kChestZone = 3;
    static constexpr uint32_t kChestNode = 50;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // The upper end of element 1's travel for a bolt position.
    float Limit(float bolt) const;

    bool IsInsideOpen() const { return m_insideOpen; }
    float GetBoltPosition() const { return m_boulonPosition; }

    void OnInsideHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop, video_index index);
    void OnInsideRailMoved(tavik::Resource* rail, float position, video_index index);
    void OnInsideRailReleased(tavik::Resource* rail, float position, video_index index);
    void OnInsideVideoEnd(tavik::Resource* video);
    void OnExitSubnode(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& counter);

private:
    ResPtr m_rail[kElements];
    ResPtr m_rail_hotspot[kElements];
    ResPtr m_panel[kElements];
    ResPtr m_panel_state[kElements];
    ResPtr m_boulon_position_variable;
    float m_boulonPosition = 0.0f;
    ResPtr m_indice_panel;
    ResPtr m_indice_panel_state;
    bool m_insideOpen = false;
    uint32_t m_default_layer_index = 2;
    float m_equation_terms[kTerms] = {1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace ai
