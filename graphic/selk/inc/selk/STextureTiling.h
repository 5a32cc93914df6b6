#pragma once

#include <selk/Solver.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace selk {

class ISpriteTextureTiling1;

// Gives each new sprite one tile of a tiled texture, drawn uniformly from
// the list of tiles it may take (a tile listed twice is twice as likely).
class STextureTiling final : public Solver {
public:
    static constexpr uint32_t ClassID = 0x49C001A7;

    static SolverType GetClassSolverType() { return SolverTypeEmitter; }

    void SetUsedTextureTiles(const oxa::Vector<uint8_t>& tiles) { m_UsedTextureTiles = tiles; }
    const oxa::Vector<uint8_t>& GetUsedTextureTiles() const { return m_UsedTextureTiles; }

    bool Initialize(ParticleSystem* system) override;
    // Also forgets the tiles: a solver initialised again needs them again.
    void Shutdown() override;
    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

private:
    template <class Indices>
    void Generate(const Indices& indices);

    ISpriteTextureTiling1* m_ITextureTiling1 = nullptr;
    oxa::Vector<uint8_t> m_UsedTextureTiles;
};

} // namespace selk
