#pragma once

#include <ozm_aisdk/Ai.h>

#include <cstdint>

namespace ai {

// The way back out of a sub-node when it is not the node the player came
// from: leaving the sub-node goes to the configured node instead.
class AiSubnode : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Replaces the destination of an exit; the refusal count is left to the
    // listeners that refuse.
    void OnExitSubnode(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& refusals);

private:
    // Node numbers go past 255, so all three are read as 32-bit numbers.
    uint32_t m_worldFrom = 0;
    uint32_t m_zoneFrom = 0;
    uint32_t m_nodeFrom = 0;
};

} // namespace ai
