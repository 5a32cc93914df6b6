#include <selk/STextureTiling.h>

#include "SolverLoops.h"

#include <selk/ParticleInterfaces.h>
#include <selk/Randomizer.h>

namespace selk {

bool STextureTiling::Initialize(ParticleSystem* system)
{
    Solver::Initialize(system);
    m_ITextureTiling1 = system->GetInterface<ISpriteTextureTiling1>();
    return true;
}

void STextureTiling::Shutdown()
{
    Solver::Shutdown();
    m_ITextureTiling1 = nullptr;
    oxa::Vector<uint8_t>().swap(m_UsedTextureTiles);
}

template <class Indices>
void STextureTiling::Generate(const Indices& indices)
{
    if (!m_ITextureTiling1)
        return;
    const ParticleData<uint8_t>& tiles = m_ITextureTiling1->GetData();
    if (!detail::HasStorage(tiles))
        return;
    const auto count = static_cast<uint32_t>(m_UsedTextureTiles.size());
    for (const uint32_t i : indices) {
        // Without tiles to pick from the sprite takes tile 0.
        const uint32_t k = Randomizer::Pick(count);
        tiles[i] = count ? m_UsedTextureTiles[k] : 0;
    }
}

void STextureTiling::GenerateNewParticles(uint32_t count)
{
    Generate(detail::NewIndices(*m_System, count));
}

void STextureTiling::GenerateNewParticles(const oxa::List<uint32_t>& indices)
{
    Generate(indices);
}

} // namespace selk
