#pragma once

#include <ozm_aisdk/Ai.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace ai {

// Keeps visible, among up to two geometries for each world 1 to 9, only
// those of the world the player has just entered.
class AiGeometryShowByWorld : public Ai {
public:
    static constexpr uint32_t kWorldCount = 10;
    static constexpr uint32_t kSlotCount = 2;
    static constexpr uint32_t kNoWorld = 9999;

    static Ai* Create();

    ~AiGeometryShowByWorld() override = default;
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnActivateContext(uint32_t world, uint32_t zone, uint32_t node);

private:
    // Names, not handles: they are resolved at every change of world, so a
    // geometry that comes and goes with its context is found when present.
    oxa::BasicString m_resourceName[kWorldCount][kSlotCount];
    uint32_t m_currentWorld = kNoWorld;
};

} // namespace ai
