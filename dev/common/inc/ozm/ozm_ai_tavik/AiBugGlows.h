#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <nevra/Node.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace ai {

// Gives every clone of a multi-geometry (a swarm of animated bugs) a glow
// sprite: the glow node found in each clone moves into the volumetric-light
// layer and, every frame, faces the camera at the clone's target node,
// pulled slightly towards the world origin. A glow shows only while its
// clone is in the scene and, with a particle system driving the swarm, only
// for as many clones as the system has live particles.
class AiBugGlows : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    // A clone's glow and the node it follows; both empty for a clone that
    // lacks either, which gets no glow.
    struct GlowEntry {
        oxa::RefPtr<nevra::Node> m_glow;
        oxa::RefPtr<nevra::Node> m_target;
    };

    AiBugGlows() = default;
    AiBugGlows(const AiBugGlows&) = delete;
    AiBugGlows& operator=(const AiBugGlows&) = delete;
    ~AiBugGlows() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Moves every glow into the volumetric-light layer of that index.
    void SetLayerIndex(uint32_t layer);
    void UpdateMatrices();
    void OnDoFrame(uint32_t elapsed, uint32_t frame);

    const oxa::Vector<GlowEntry>& GetGlows() const { return m_glows; }
    bool IsEnabled() const { return m_enabled; }
    uint32_t GetLayerIndex() const { return m_layerIndex; }

private:
    nevra::Node* CloneNode(uint32_t index) const;

    ResPtr m_multiActor;
    oxa::BasicString m_targetNodeName;
    oxa::BasicString m_glowNodeName;
    oxa::Vector<GlowEntry> m_glows;
    float m_glowSize = 1.0f;
    float m_glowDistanceFromTarget = 0.01f;
    ResPtr m_condition;
    bool m_enabled = true;
    ResPtr m_particleSystem;
    uint32_t m_layerIndex = 0;
    uint32_t m_bugCount = 0;
};

} // namespace ai
