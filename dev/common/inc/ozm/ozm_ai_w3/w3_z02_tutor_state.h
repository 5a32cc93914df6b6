#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// The node beside zone 2's tutorial device: the crystal's charge runs down
// here while a St Elmo's fire glows with it, and the device's lever shows
// the position the device left it in. Arriving from anywhere but the device
// empties the crystal.
class w3_z02_tutor_state : public Ai {
public:
    static constexpr uint32_t kLeverPositions = 2;

    static Ai* Create();

    void OnLoadInitStruct(InitStruct& init) override;
    void OnActivate() override;
    void OnDesactivate() override;

    void OnDoFrame(uint32_t elapsed, uint32_t frame);

    // Probe.
    float GetCharge() const { return m_charge; }

private:
    float m_crystalDecayRate = 0.07f;
    ResPtr m_stElmoGeometry;
    ResPtr m_leverPanel;
    ResPtr m_leverPanelStates[kLeverPositions];
    ResPtr m_leverPosVariable;
    ResPtr m_crystalPowerVariable;
    float m_charge = 0.0f;
};

} // namespace ai
