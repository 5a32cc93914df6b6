#pragma once

#include <ozm_ai_worldkit/CameraLimits.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// The vantrel puzzle room's small helper: while active it narrows the
// camera to the room's view and gives the previous limits back when left;
// it holds the room's exit hotspots for the manager; and its class answers
// the total power the player sent to the puzzles.
class w3_vt_utils : public Ai {
public:
    // The hotspot groups of EnableHotspots.
    static constexpr uint8_t kHotspotToNode100 = 0;
    static constexpr uint8_t kHotspotsToSubnodes = 1;
    static constexpr uint32_t kSubnodes = 4;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Switches one group of hotspots; any other group does nothing.
    void EnableHotspots(uint8_t which, bool enable);

    // The wrapped 8-bit sum of the three power consoles' levels, read from
    // their state variables at each call: no object is needed.
    static uint8_t GetTotalPower();

private:
    float m_MinPitch = -40.0f;
    float m_MaxPitch = 80.0f;
    float m_MinYaw = 111.0f;
    float m_MaxYaw = 310.0f;
    ResPtr m_h_to_subnodes[kSubnodes];
    ResPtr m_h_to_w3_z05_n100;
    CameraLimits m_savedCamera;
};

} // namespace ai
