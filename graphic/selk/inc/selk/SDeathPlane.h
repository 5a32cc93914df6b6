#pragma once

#include <selk/DeathList.h>
#include <selk/Solver.h>

#include <base/ContainerAllocator.h>
#include <base/Plane.h>

namespace selk {

class IOldPositionV3;
class IPositionV3;

// Reports, and unless told otherwise kills, the particles that crossed any
// of its planes since the last frame: once per particle, for the first plane
// of the list it crossed. It keeps the old positions current itself.
class SDeathPlane final : public Solver {
public:
    static constexpr uint32_t ClassID = 0x59700010;

    // The particle's index and its previous position.
    using CrossingSignal = IDeathList::DeathSignal;

    static SolverType GetClassSolverType() { return SolverTypeSolver; }

    void SetPlanes(const oxa::Vector<oxa::Plane>& planes) { m_Planes = planes; }
    void KillParticles(bool kill) { m_KillParticles = kill; }
    CrossingSignal& GetSignalCrossing() { return m_SignalCrossing; }

    bool Initialize(ParticleSystem* system) override;
    void Shutdown() override;
    void Solve(float& dt) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

private:
    CrossingSignal m_SignalCrossing;
    IDeathList* m_IDeathList = nullptr;
    IPositionV3* m_IPosition = nullptr;
    IOldPositionV3* m_IOldPosition = nullptr;
    bool m_KillParticles = true;
    oxa::Vector<oxa::Plane> m_Planes;
};

} // namespace selk
