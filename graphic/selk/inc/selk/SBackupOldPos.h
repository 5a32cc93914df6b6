#pragma once

#include <selk/Solver.h>

#include <base/MathUtil.h>
#include <base/Vector3.h>

namespace selk {

class IOldPositionV3;
class IPositionV3;

// The old position of a particle that has none yet: (+infinity, 0, 0).
// Collision solvers never test a particle that carries it.
inline oxa::Vector3 NoPreviousPosition()
{
    return oxa::Vector3(oxa::MATH_F32_POSITIVE_INFINITE.f, 0.0f, 0.0f);
}
inline bool HasPreviousPosition(const oxa::Vector3& oldPosition)
{
    return oldPosition != NoPreviousPosition();
}

// Keeps each particle's position of the previous frame. It is filed after
// every solver that reads the old positions, so they see the end of the last
// frame; new and reborn particles start with no previous position.
class SBackupOldPos final : public Solver {
public:
    static constexpr uint32_t ClassID = 0x59700012;

    static SolverType GetClassSolverType() { return SolverTypeEmitterAndSolver; }

    bool Initialize(ParticleSystem* system) override;
    void Shutdown() override;
    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;
    void Solve(float& dt) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

private:
    IPositionV3* m_IPosition = nullptr;
    IOldPositionV3* m_IOldPosition = nullptr;
};

} // namespace selk
