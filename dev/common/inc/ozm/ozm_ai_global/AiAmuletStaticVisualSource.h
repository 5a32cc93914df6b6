#pragma once

#include <ozm_ai_global/AiAmulet.h>

#include <cstdint>

namespace ai {

// The node where the amulet is used for a vision seen at another node: the
// flashback takes the player there, and the effect runs at that node's
// AiAmuletStaticVisualDestination.
class AiAmuletStaticVisualSource : public AiAmulet {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnExecuteFlashback() override;
    void InterruptLoopingEffect() override {}

    void GetDestinationNode(uint32_t& world, uint32_t& zone, uint32_t& node) const;

private:
    uint32_t m_world = 1;
    uint32_t m_zone = 1;
    uint32_t m_node = 1;
};

} // namespace ai
