#pragma once

#include <ozm_aisdk/Ai.h>

#include <cstdint>

namespace ai {

// The dream world's entry: the controls are in dream-world mode for as long
// as the node is active.
class w4_z06_n330 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;

    void OnFirstFrame(uint32_t step, uint32_t frame);
};

} // namespace ai
