#pragma once

#include <selk/Solver.h>

namespace selk {

class IAccelerationV3;
class IAccumulatorV3;
class IPositionV3;
class IVelocityV3;

// Moves every particle under the force accumulated for it this frame, with
// a mass of 1, by the trapezoid rule on velocity and position. The force is
// kept as the acceleration the next frame averages with.
class SNewtonNumInt final : public Solver {
public:
    static constexpr uint32_t ClassID = 0x45700670;

    static SolverType GetClassSolverType() { return SolverTypeSolver; }

    bool Initialize(ParticleSystem* system) override;
    void Shutdown() override;
    void Solve(float& dt) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

private:
    IPositionV3* m_IPosition = nullptr;
    IVelocityV3* m_IVelocity = nullptr;
    IAccelerationV3* m_IAcceleration = nullptr;
    IAccumulatorV3* m_IAccumulator = nullptr;
};

} // namespace selk
