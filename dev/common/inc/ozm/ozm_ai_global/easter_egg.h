#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace tavik {
class Resource;
}

#include <cstdint>

namespace ai {

// A hidden shortcut: eight geometries clicked in order, without a wrong
// click between, play the unlock sound and send the player to a fixed node.
class easter_egg : public Ai {
public:
    static constexpr uint32_t kSequenceLength = 8;

    static Ai* Create();

    ~easter_egg() override = default;
    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    // The clicks are watched, never taken: both flags stay as they are.
    void OnClick(tavik::Resource* clicked, bool& handled, bool& stop);

    uint32_t GetProgress() const { return m_progress; }

private:
    ResPtr m_geometries[kSequenceLength];
    ResPtr m_sound_unlocked;
    uint8_t m_progress = 0;
    uint32_t m_world_to_go = 5;
    uint32_t m_zone_to_go = 4;
    uint32_t m_node_to_go = 115;
};

} // namespace ai
