#pragma once

// The bell chamber's dust as the walk's tests read it: the clones of the
// chamber's dust system that the alcove's logic bursts at a click, and the
// dust system itself, which never runs.

#include <ozm_tavik/ParticleSystemBase.h>
#include <ozm_tavik/Resource.h>

#include <selk/ParticleSystem.h>

#include <cstdint>

namespace demo_test {

constexpr const char* kDustSystem = "w1_z03_n010.dust";
constexpr const char* kDustClones[] = {"w1_z03_n010.alcove_dust.clone_alcove0", "w1_z03_n010.alcove_dust.clone_alcove1",
                                       "w1_z03_n010.alcove_dust.clone_alcove2"};

// The particles alive in the particle system at `path`, 0 when it is not
// loaded.
inline uint32_t LiveParticles(const char* path)
{
    auto* system = dynamic_cast<tavik::ParticleSystemBase*>(tavik::Resource::GetResource(path));
    return system && system->GetSelkBaseParticleSystem() ? system->GetSelkBaseParticleSystem()->GetCurPartCount() : 0;
}

// The particles alive in all of the alcove's puffs.
inline uint32_t AlcoveDust()
{
    uint32_t dust = 0;
    for (const char* clone : kDustClones)
        dust += LiveParticles(clone);
    return dust;
}

} // namespace demo_test
