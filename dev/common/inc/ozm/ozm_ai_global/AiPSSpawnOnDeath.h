#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>
#include <base/SlotHolder.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>

namespace tavik {
class Resource;
}

namespace ai {

class ParticleClonePool;

// Wherever a particle of a source system dies, a burst of a second (spawn)
// system from a small pool of its clones, and optionally a command block.
class AiPSSpawnOnDeath : public Ai {
public:
    struct SourcePS {
        SourcePS();
        SourcePS(SourcePS&&) noexcept;
        SourcePS& operator=(SourcePS&&) noexcept;
        ~SourcePS();

        // Reads the element's keys, asks the source for its deaths, follows
        // the spawn system's layer and makes the clone pool.
        void Serialize(InitStruct& init);
        // Starts the source and listens to its deaths from the first clone on.
        void Start();
        void OnDeath(uint32_t particle, const oxa::Vector3& position);
        void OnLayerChanged(tavik::Resource* spawn, uint32_t layer);

        oxa::SlotHolder m_registry;
        ResPtr m_commandBlock;
        ResPtr m_psSource;
        ResPtr m_psSpawn;
        uint32_t m_nbrOfClones = 1;
        std::unique_ptr<ParticleClonePool> m_clones;
        uint32_t m_cloneSrcBlendMode = 5;
        uint32_t m_cloneDestBlendMode = 6;
    };

    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static Ai* Create();

    AiPSSpawnOnDeath() = default;
    AiPSSpawnOnDeath(const AiPSSpawnOnDeath&) = delete;
    AiPSSpawnOnDeath& operator=(const AiPSSpawnOnDeath&) = delete;
    ~AiPSSpawnOnDeath() override = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    oxa::Vector<SourcePS> m_particle;
};

// The same, with a source (re)started on demand.
class AiPSSpawnOnDeathPlane : public AiPSSpawnOnDeath {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static Ai* Create();

    const ozm_base::Class* GetType() const override { return &ms_class; }

    void Activate(SourcePS* source);
};

} // namespace ai
