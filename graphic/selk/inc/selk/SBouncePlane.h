#pragma once

#include <selk/Solver.h>

#include <base/Plane.h>

namespace selk {

class IOldPositionV3;
class IPositionV3;
class IVelocityV3;

// Reflects the particles that crossed a plane since the last frame (touching
// it counts): they go back to where they were and leave mirrored, their
// speed scaled by the loss factor.
class SBouncePlane final : public Solver {
public:
    static constexpr uint32_t ClassID = 0x59700006;

    static SolverType GetClassSolverType() { return SolverTypeSolver; }

    // A unit normal is expected.
    void SetPlane(const oxa::Plane& plane) { m_Plane = plane; }
    void SetSpeedLossFactor(float factor) { m_SpeedLossFactor = factor; }

    bool Initialize(ParticleSystem* system) override;
    void Shutdown() override;
    void Solve(float& dt) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

private:
    IPositionV3* m_IPosition = nullptr;
    IOldPositionV3* m_IOldPosition = nullptr;
    IVelocityV3* m_IVelocity = nullptr;
    oxa::Plane m_Plane = oxa::Plane(0.0f, 0.0f, 1.0f, 0.0f);
    float m_SpeedLossFactor = 1.0f;
};

} // namespace selk
