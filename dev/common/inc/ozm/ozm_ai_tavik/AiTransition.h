#pragma once

#include <ozm_ai_tavik/Transition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>
#include <memory>

namespace tavik {
class Resource;
}

namespace ai {

// A node's way to another node: a click on its hotspot (or world logic)
// starts a transition through its panel and video. World node classes
// derive from it.
class AiTransition : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    ~AiTransition() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Starts the running transition when travelling is allowed.
    void PlayTransition();
    bool CanTransit();
    void SetDestination(unsigned long world, unsigned long zone, unsigned long node);
    void SetLayerToHide(unsigned long first, unsigned long last);
    void SetTransitionLayer(unsigned long layer);

    ResPtr& GetVideo() { return m_video; }
    ResPtr& GetInterpolator() { return m_interpolator; }
    ResPtr& GetHotspot() { return m_hotspot; }
    // Null before the first activation.
    Transition* GetTransition() { return m_transition.get(); }

protected:
    void OnHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);

    uint32_t m_destWorld = 1;
    uint32_t m_destZone = 1;
    uint32_t m_destNode = 10;
    ResPtr m_hotspot;
    ResPtr m_video;
    ResPtr m_panel;
    ResPtr m_interpolator;
    float m_speedFactor = 0.5f;
    std::unique_ptr<Transition> m_transition;
    ResPtr m_canTransitVariable;
};

} // namespace ai
