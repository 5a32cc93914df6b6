#pragma once

// What the six force classes share: the class pattern and the binding to a
// particle system through an applier of the force's own class.

#include <selk/Force.h>
#include <selk/ForceApplier.h>
#include <selk/ParticleSystem.h>
#include <selk/ResourceClass.h>

#include <cstdint>

namespace selk_forcelib {

template <class Derived, class Base, class Applier, uint32_t Id>
class ForceClass : public selk::ResourceClass<Derived, Base, Id, selk::ResourceTypeForce> {
public:
    // False when the force is bound to the system already or no working
    // applier could be made; then nothing changed.
    bool ApplyToParticleSystem(selk::ParticleSystem* system) override
    {
        if (this->HasForceApplier(system))
            return false;
        return this->AttachApplier(Applier::Create(), system);
    }
};

// An applier made only through its static Create, from the applier's class
// allocator, and deleted by Destroy.
template <class Derived, class ForceType>
class ApplierOf : public selk::ForceApplier {
public:
    // Null when memory is exhausted.
    static Derived* Create() { return new Derived(); }
    void Destroy() override { delete this; }

protected:
    ApplierOf() = default;
    const ForceType& RelatedForce() const { return *static_cast<const ForceType*>(m_RelatedForce); }
    // A channel of the related system, looked up by Initialize.
    template <class Channel>
    Channel* Find() const
    {
        return m_RelatedPartSys ? m_RelatedPartSys->template GetInterface<Channel>() : nullptr;
    }
};

} // namespace selk_forcelib
