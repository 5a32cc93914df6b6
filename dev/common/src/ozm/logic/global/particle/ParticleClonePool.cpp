/*
 * Keeps clones of a particle system so that several bursts can run at once. Make creates and owns
 * them, HandOver passes ownership to a logic, and TakeIdle lends out one with no live particles.
 */
#include <ozm_ai_global/ParticleClonePool.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/Resource.h>

namespace ai {

void ParticleClonePool::Deleter::operator()(tavik::Resource* resource) const { delete resource; }

void ParticleClonePool::Make(ResPtr& system, uint32_t count, const std::function<oxa::BasicString(uint32_t)>& name,
                             Management management)
{
    for (uint32_t j = 0; j < count; ++j) {
        tavik::Resource* const made = ParticleSystemClone(system, name(j).c_str());
        // A failed clone ends the loop, and the pool works on with those already made.
        if (!made)
            break;
        m_owned.emplace_back(made);
        Clone clone{ResPtr(made), ResPtr()};
        clone.system.Child(clone.emitter, "emitter");
        if (management == Management::Off)
            ParticleSystemEnableManagement(clone.system, false);
        m_clones.push_back(std::move(clone));
    }
    m_next = 0;
}

void ParticleClonePool::HandOver(Ai& owner, const std::function<void(ResPtr&)>& addResource)
{
    // Without an owner the pool keeps the clones and deletes them itself.
    if (!owner.GetOwner())
        return;
    for (Clone& clone : m_clones)
        addResource(clone.system);
    // Released only once all are added; keeping them here too would delete them twice.
    for (auto& owned : m_owned)
        (void)owned.release();
    m_owned.clear();
}

ParticleClonePool::Clone* ParticleClonePool::TakeIdle()
{
    const uint32_t size = Size();
    for (uint32_t step = 0; step < size; ++step) {
        // Wraps round: with size 3 and m_next 2 the order is 2, 0, 1.
        const uint32_t index = (m_next + step) % size;
        if (ParticleSystemGetCurPartCount(m_clones[index].system) == 0) {
            m_next = index;
            return &m_clones[index];
        }
    }
    return nullptr;
}

} // namespace ai
