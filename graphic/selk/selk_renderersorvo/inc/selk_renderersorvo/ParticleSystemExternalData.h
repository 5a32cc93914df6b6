#pragma once

#include <orvo/ExternalData.h>

#include <base/AllocationOperators.h>

#include <cstdint>

namespace selk {
class ParticleSystem;
}

namespace selk_renderer {

// Marks, in a scene node's external data, the particle system that belongs
// to the node. The system is owned elsewhere (by the particle-system
// manager) and must outlive the item's use; clones of the node get items
// without system, which the owner sets again.
class ParticleSystemExternalData final : public orvo::ExternalData {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    static constexpr uint32_t ClassID = 0x52600004u;

    static ParticleSystemExternalData* Create() { return new ParticleSystemExternalData; }
    static const char* ClassName() { return "selk_renderer::ParticleSystemExternalData"; }
    const char* GetClassName() const override { return ClassName(); }
    // Kinds CLONE_SHARED and CLONE_DEEP alike: a new item without system.
    orvo::Resource* Clone(orvo::EnumCloneType kind) override;
    uint32_t GetClassID() const override { return ClassID; }

    void SetParticleSystem(selk::ParticleSystem* system) { m_ParticleSystem = system; }
    selk::ParticleSystem* GetParticleSystem() { return m_ParticleSystem; }
    const selk::ParticleSystem* GetParticleSystem() const { return m_ParticleSystem; }

private:
    ParticleSystemExternalData() = default;
    ~ParticleSystemExternalData() override = default;

    selk::ParticleSystem* m_ParticleSystem = nullptr;
};

} // namespace selk_renderer
