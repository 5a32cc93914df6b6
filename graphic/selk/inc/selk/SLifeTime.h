#pragma once

#include <selk/Solver.h>

namespace selk {

class IDeathList;
class ILifeTime;

// Ages every particle and lists it for death once it reaches the maximum
// age; it is listed again each frame until the system removes it.
class SLifeTime final : public Solver {
public:
    static constexpr uint32_t ClassID = 0x45700671;

    static SolverType GetClassSolverType() { return SolverTypeEmitterAndSolver; }

    void SetMaxAge(float age) { m_MaxAge = age; }
    float GetMaxAge() const { return m_MaxAge; }

    bool Initialize(ParticleSystem* system) override;
    void Shutdown() override;
    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;
    void Solve(float& dt) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

private:
    ILifeTime* m_ILifeTime = nullptr;
    IDeathList* m_IDeathList = nullptr;
    float m_MaxAge = 1.0f;
};

} // namespace selk
