#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace selk {

class Force;
class ParticleSystem;

// The identifier of the error category "Selk", registered by the first
// Initialize.
extern uint32_t gs_selkErrorCategory;

// The effects engine's entry point. Its counted Initialize and Shutdown bring
// the whole library up and down; it creates forces and particle systems by
// class identifier, owns every one it created until it destroys it, and
// updates, starts and stops them as a whole.
class ParticleSystemManager {
public:
    // Only the first call does work: the error category, the parameter-list
    // manager, the class registry, the manager and the renderer factory.
    static void Initialize();
    // Only the call that brings the count back to 0 does work: the renderer
    // factory, the forces then the systems, the plug-in modules, the class
    // registry, the parameter-list manager and the manager. Calls past 0
    // change nothing.
    static void Shutdown();
    // Null outside the initialised period.
    static ParticleSystemManager* GetInstance() { return ms_instance; }
    static int32_t GetInitCount() { return ms_initCount; }

    // Null unless the class is registered as a force; the force is
    // initialised and owned by the manager.
    Force* CreateForce(uint32_t classID);
    // Null unless the class is registered as a particle system; the system
    // gets a renderer of the type it asks for (none when that type is not
    // registered) and is left for the caller to configure and initialise.
    ParticleSystem* CreateParticleSystem(uint32_t classID);
    // Shut down and destroyed; an object the manager does not hold is left alone.
    void DestroyForce(Force* force);
    void DestroyParticleSystem(ParticleSystem* system);

    bool ApplyForce(Force* force, ParticleSystem* system);
    void RemoveForce(Force* force, ParticleSystem* system);

    void UpdateAllForces(float dt);
    void UpdateAllParticleSystems(float dt);
    // The forces first, then the systems.
    void UpdateAll(float dt);
    void StartAllForces();
    void StopAllForces();
    void StartAllParticleSystems();
    void StopAllParticleSystems();
    void InitializeAllParticleSystems();

    const oxa::List<Force*>& GetForces() const { return m_Forces; }
    const oxa::List<ParticleSystem*>& GetParticleSystems() const { return m_ParticleSystems; }

protected:
    OXA_GENERAL_ALLOCATION_OPERATORS

    ParticleSystemManager() = default;
    ~ParticleSystemManager() = default;
    ParticleSystemManager(const ParticleSystemManager&) = delete;
    ParticleSystemManager& operator=(const ParticleSystemManager&) = delete;

    void Initialize_() {}
    // Shuts down and destroys every force, then every system.
    void Shutdown_();

private:
    oxa::List<Force*> m_Forces;
    oxa::List<ParticleSystem*> m_ParticleSystems;

    static ParticleSystemManager* ms_instance;
    static int32_t ms_initCount;
};

} // namespace selk
