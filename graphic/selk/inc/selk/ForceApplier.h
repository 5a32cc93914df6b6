#pragma once

#include <base/AllocationOperators.h>

namespace selk {

class Force;
class ParticleSystem;

// The binding of one force to one particle system. Its force creates and
// owns it; the system calls Initialize, Apply every update and, when the
// system shuts down first, Shutdown.
class ForceApplier {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    ForceApplier() = default;
    ForceApplier(const ForceApplier&) = default;
    ForceApplier& operator=(const ForceApplier&) = default;
    virtual ~ForceApplier() = default;

    // Concrete appliers call this first, then look up their channels.
    virtual bool Initialize() { return true; }
    // Leaves the system's list and forgets both sides; the object stays alive
    // until its force destroys it.
    virtual void Shutdown();
    virtual void Destroy() = 0;
    // Adds the force's contribution into the system's accumulator.
    virtual void Apply() = 0;

    void SetRelatedForce(Force* force) { m_RelatedForce = force; }
    Force* GetRelatedForce() const { return m_RelatedForce; }
    void SetRelatedPartSys(ParticleSystem* system) { m_RelatedPartSys = system; }
    ParticleSystem* GetRelatedPartSys() const { return m_RelatedPartSys; }

protected:
    Force* m_RelatedForce = nullptr;
    ParticleSystem* m_RelatedPartSys = nullptr;
};

} // namespace selk
