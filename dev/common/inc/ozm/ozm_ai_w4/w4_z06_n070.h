#pragma once

#include <ozm_ai_w4/BathysphereState.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace ai {

// The bathysphere at its dock, as the chamber's state is on arrival: the
// water surface and layer state of the level, the way in or the shut door
// by the bathysphere's state, the evacuation while irrigation empties the
// chamber.
class w4_z06_n070 : public Ai {
public:
    static constexpr uint32_t kLevels = BathysphereState::kHighestWaterLevel + 1;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    const BathysphereState& GetBathysphere() const { return m_bathysphere; }

private:
    BathysphereState m_bathysphere;
    ResPtr m_hotspot_prec;
    ResPtr m_hotspot_next;
    ResPtr m_layer_default;
    oxa::BasicString m_state[kLevels];
    ResPtr m_waterGeometry[kLevels];
    ResPtr m_door_panel;
    ResPtr m_door_panel_state;
    ResPtr m_evacuation_panel;
    ResPtr m_evacuation_panel_state;
};

// A door of the chamber, set to its state when the chamber is empty.
class w4_z06_n030 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    ResPtr m_water_level;
    ResPtr m_door_panel;
    ResPtr m_door_panel_state;
    uint8_t m_waterLevel = 0;
};

} // namespace ai
