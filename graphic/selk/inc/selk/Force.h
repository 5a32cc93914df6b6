#pragma once

#include <selk/Resource.h>

#include <base/ContainerAllocator.h>

namespace selk {

class ForceApplier;
class Node;
class ParticleSystem;

// A field that pushes particles. It acts on each particle system through an
// applier of its own, which it creates when it is applied to the system and
// owns until it is removed from it or shuts down. Forces are not copied:
// clones go through the class's Create and OnClone.
class Force : public ResourceParameterized {
public:
    ~Force() override;

    static const char* ClassName() { return "selk::Force"; }
    const char* GetClassName() const override { return ClassName(); }

    // The running flag and the instance name of `source`.
    virtual void OnClone(const Force* source);
    // Stops the force.
    virtual void Initialize() { m_Started = false; }
    // Shuts down and destroys every applier, then stops the force.
    virtual bool Shutdown();
    // Whether the force is running; the appliers apply it either way.
    virtual bool Update(float& timeStep)
    {
        (void)timeStep;
        return m_Started;
    }
    // Binds the force to the system through a new applier; false when it is
    // bound to it already or no working applier could be made.
    virtual bool ApplyToParticleSystem(ParticleSystem* system) = 0;
    // The base keeps no node: a node nobody else holds is destroyed.
    virtual void SetNode(Node* node);
    virtual Node* GetNode() { return nullptr; }

    void Start() { m_Started = true; }
    void Stop() { m_Started = false; }
    bool IsStarted() const { return m_Started; }
    // Shuts down and destroys the force's applier of that system, if any.
    void RemoveFromParticleSystem(ParticleSystem* system);
    const oxa::List<ForceApplier*>& GetAppliers() const { return m_Appliers; }

protected:
    bool HasForceApplier(ParticleSystem* system) const;
    // What every ApplyToParticleSystem does with the applier it made: links
    // it to both sides, initialises it at once on an initialised system (a
    // failed one is destroyed) and lists it with the force and the system.
    bool AttachApplier(ForceApplier* applier, ParticleSystem* system);

    bool m_Started = false;
    oxa::List<ForceApplier*> m_Appliers;
};

} // namespace selk
