#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
struct KeyEvent;
} // namespace tavik

namespace ai {

// The rock ship seen from a node: the ship's panel follows the level
// variable, one state per level ("NULL" where the ship is out of sight),
// hovering at the middle levels; the node's bridge, if it has one, shows at
// level 2.
class w3_rockship : public Ai {
public:
    static constexpr uint32_t kLevels = 9;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnRockshipLevelChanged(tavik::Resource* variable);

    int8_t GetLevel() const { return m_level; }

private:
    ResPtr m_rockship_panel;
    ResPtr m_RockShipState[kLevels];
    ResPtr m_rockship_level;
    ResPtr m_bridgePanel;
    ResPtr m_bridgePanelState;
    int8_t m_level = 1;
};

// A developer node: while it is active, digit keys set the ship's level and
// letter keys step the three consoles' power levels.
class w3_debug : public Ai {
public:
    static constexpr int8_t kTopMax = 4;
    static constexpr int8_t kBottomMax = 7;
    static constexpr int8_t kIslandMax = 34;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnKey(const tavik::KeyEvent& event);

private:
    ResPtr m_top_powerlevel_var;
    ResPtr m_bottom_powerlevel_var;
    ResPtr m_nearestIsland_powerlevel_var;
    ResPtr m_rockship_level_var;
};

} // namespace ai
