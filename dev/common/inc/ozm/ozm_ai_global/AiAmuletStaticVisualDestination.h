#pragma once

#include <ozm_ai_global/AiAmuletVoiceOver.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The node a vision takes the player to: the effect starts as the node
// does, with a voice-over, the player may not leave meanwhile, and its end
// takes him back to the node he came from. The after-effect stays on until
// that node is active; the amulet manager then switches it off.
class AiAmuletStaticVisualDestination : public AiAmuletVoiceOver {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    void OnActivate() override;
    // Neither leaves the node with the manager nor keeps the use count: the
    // vision belongs to the node the player came from.
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;
    void OnExecuteFlashback() override {}
    void OnInterpolatorFinished(tavik::Resource* interpolator) override;

    void SetSourceNode(uint32_t world, uint32_t zone, uint32_t node);
    void GetSourceNode(uint32_t& world, uint32_t& zone, uint32_t& node) const;

private:
    void OnExitSubnode(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& refusals);
    void OnDoFrameForCursor(uint32_t elapsedMs, uint32_t frame);

    uint32_t m_world = 1;
    uint32_t m_zone = 1;
    uint32_t m_node = 1;
};

} // namespace ai
