#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/SlotHolder.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>

namespace tavik {
class Resource;
}

namespace ai {

class ParticleClonePool;

// Hotspots that answer a click with a puff of particles in front of the
// viewer, each from a small pool of clones of one particle system.
class AiInteractiveParticles : public Ai {
public:
    static constexpr float kDistance = 5.0f;

    struct hotspotParticle {
        hotspotParticle();
        hotspotParticle(hotspotParticle&&) noexcept;
        hotspotParticle& operator=(hotspotParticle&&) noexcept;
        ~hotspotParticle();

        // Reads the element's keys and makes its clone pool.
        void Serialize(InitStruct& init);
        // Takes the click and bursts from the next idle clone, if any.
        void OnClick(tavik::Resource* clicked, bool& handled, bool& stop);

        oxa::SlotHolder m_registry;
        ResPtr m_particleSystem;
        ResPtr m_hotspot;
        uint32_t m_nbrOfClones = 5;
        std::unique_ptr<ParticleClonePool> m_clones;
        uint32_t m_burstSize = 0;
    };

    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static Ai* Create();

    AiInteractiveParticles() = default;
    AiInteractiveParticles(const AiInteractiveParticles&) = delete;
    AiInteractiveParticles& operator=(const AiInteractiveParticles&) = delete;
    ~AiInteractiveParticles() override = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Where a burst goes for a look-at direction: kDistance along it, the
    // emitter's Y axis turned back towards the viewer.
    static oxa::Matrix44 PlacementMatrix(const oxa::Vector3& lookAt);

    oxa::Vector<hotspotParticle> m_particle;
};

} // namespace ai
