#pragma once

#include <ozm_ai_w4/BathysphereState.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace ai {

// The node that looks onto the bathysphere chamber's water: the layer state
// and the water geometry of the level, the drain panel while the water is
// high and the drain shut.
class w4_z06_n290 : public Ai {
public:
    static constexpr uint32_t kLevels = 6;
    static constexpr uint32_t kWaterGeometries = kLevels - 1;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    const BathysphereState& GetBathysphere() const { return m_bathysphere; }

private:
    BathysphereState m_bathysphere;
    ResPtr m_drain_panel;
    ResPtr m_drain_panel_state;
    ResPtr m_hotspot_prec;
    ResPtr m_layer_default;
    oxa::BasicString m_state[kLevels];
    ResPtr m_waterGeometry[kWaterGeometries];
    ResPtr m_evacuation;
    ResPtr m_evacuation_state;
};

} // namespace ai
