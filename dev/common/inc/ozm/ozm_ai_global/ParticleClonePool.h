#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace tavik {
class Resource;
}

namespace ai {

class Ai;

// A fixed number of clones of one particle system, each with its child
// "emitter". A burst takes the first idle clone (no live particle),
// searching once around the pool from the clone used last. The clones belong
// to the pool until it hands them to its logic object's resource.
class ParticleClonePool {
public:
    struct Clone {
        ResPtr system;
        ResPtr emitter;
    };
    // What the pool does with the clones' automatic management.
    enum class Management {
        // Switched off as each clone is made.
        Off,
        // Left as cloned: the user switches it at each burst.
        AsCloned,
    };

    ParticleClonePool() = default;
    ParticleClonePool(const ParticleClonePool&) = delete;
    ParticleClonePool& operator=(const ParticleClonePool&) = delete;
    ParticleClonePool(ParticleClonePool&&) noexcept = default;
    ParticleClonePool& operator=(ParticleClonePool&&) noexcept = default;
    ~ParticleClonePool() = default;

    // `count` clones of the system, clone j named by `name(j)`. A system
    // that cannot be cloned leaves a shorter pool.
    void Make(ResPtr& system, uint32_t count, const std::function<oxa::BasicString(uint32_t)>& name,
              Management management = Management::Off);
    // The clones go to the owning logic resource, which destroys them with
    // itself; without one (an object not made by a context) the pool keeps
    // them.
    void HandOver(Ai& owner, const std::function<void(ResPtr&)>& addResource);

    // The first idle clone from the one used last, which it becomes; null
    // when every clone is busy or the pool is empty.
    Clone* TakeIdle();
    void Restart() { m_next = 0; }

    oxa::Vector<Clone>& Clones() { return m_clones; }
    const oxa::Vector<Clone>& Clones() const { return m_clones; }
    uint32_t Size() const { return static_cast<uint32_t>(m_clones.size()); }
    // The clone the next search starts from.
    uint32_t Next() const { return m_next; }

private:
    struct Deleter {
        void operator()(tavik::Resource* resource) const;
    };

    oxa::Vector<Clone> m_clones;
    oxa::Vector<std::unique_ptr<tavik::Resource, Deleter>> m_owned;
    uint32_t m_next = 0;
};

} // namespace ai
