#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// Moves two characters of world 4 on when the player travels by the zip
// map: Brennock leaves node 130, and the shaman goes from node 020 to node
// 090 or leaves node 090, once the player has met them there and the zip
// leads out of their zone. It listens to every context activation for as
// long as it lives.
class w4_zip_check : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnContextActivate(uint32_t world, uint32_t zone, uint32_t node);

private:
    ResPtr m_brennock_in_n130_variable;
    bool m_brennock_in_n130 = false;
    ResPtr m_brennock_in_n130_first_time_variable;
    bool m_brennock_in_n130_first_time = false;
    ResPtr m_shaman_n020_variable;
    bool m_shaman_n020 = false;
    ResPtr m_shaman_n020_first_time_variable;
    bool m_shaman_n020_first_time = false;
    ResPtr m_shaman_n090_variable;
    bool m_shaman_n090 = false;
    ResPtr m_shaman_n090_first_time_variable;
    bool m_shaman_n090_first_time = false;
};

} // namespace ai
