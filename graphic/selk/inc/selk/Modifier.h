#pragma once

#include <base/AllocationOperators.h>

namespace selk {

class ParticleSystem;

// Something bound to a particle system; nothing in the engine derives from it.
class Modifier {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    virtual bool Initialize(ParticleSystem* system)
    {
        m_System = system;
        return true;
    }
    virtual void Shutdown() { m_System = nullptr; }

protected:
    ~Modifier() = default;

    ParticleSystem* m_System = nullptr;
};

} // namespace selk
