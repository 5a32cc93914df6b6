#pragma once

#include <selk/Randomizer.h>
#include <selk/Solver.h>

#include <base/ContainerAllocator.h>
#include <base/Vector3.h>

namespace selk {

class IOrbitalData;
class IOrientationQuat;
class IVelocityV3;

// Keeps the orbit of each particle that the orbital forces read: its radius,
// speed and axis, which wander every interval, and which orbital force it
// follows, which changes among the enabled forces. It can also turn each
// particle's Y axis along its horizontal motion. It moves no particle.
class SOrbital final : public Solver {
public:
    static constexpr uint32_t ClassID = 0x49C001C2;

    static SolverType GetClassSolverType() { return SolverTypeEmitterAndSolver; }

    void SetSpeed(const VariableData<float>& range) { m_SpeedRange = range; }
    void SetRadius(const VariableData<float>& range) { m_RadiusRange = range; }
    void SetChangeOfOrbitTime(const VariableData<float>& range) { m_ChangeOfOrbitTime = range; }
    void SetNewGoalInterval(float seconds) { m_NewGoalInterval = seconds; }
    void SetNewGoalAxisAdjust(float radians) { m_NewGoalAxisAdjust = radians; }
    void ChangeOrbitalForces(bool change) { m_ChangeOrbitalForces = change; }
    // Read by Initialize: set it before the system initialises.
    void Orient(bool orient) { m_Orient = orient; }
    void IsRotationAxisFixed(bool fixed) { m_IsRotationAxisFixed = fixed; }
    // Kept as given, not normalised.
    void SetRotationAxis(const oxa::Vector3& axis) { m_RotationAxis = axis; }

    // Enables forces 0 … n − 1.
    void SetNbrOfOrbitalForces(uint32_t n);
    // The last enabled force is never disabled.
    void EnableOrbitalForce(uint32_t index, bool enable);
    bool IsOrbitalForceEnable(uint32_t index) const;
    const oxa::List<uint32_t>& GetEnabledOrbitalForces() const { return m_EnabledOrbitalForces; }

    bool Initialize(ParticleSystem* system) override;
    void Shutdown() override;
    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;
    void Solve(float& dt) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

private:
    template <class Indices>
    void Generate(const Indices& indices);
    // The next enabled force for a particle that follows `current`.
    uint8_t NextForce(uint8_t current) const;

    IOrbitalData* m_IOrbitalData = nullptr;
    IOrientationQuat* m_IOrientation = nullptr;
    IVelocityV3* m_IVelocity = nullptr;
    VariableData<float> m_SpeedRange{1.0f, 1.0f};
    VariableData<float> m_RadiusRange{1.0f, 1.0f};
    bool m_Orient = false;
    float m_NewGoalInterval = 0.1f;
    float m_NewGoalTimer = 0.1f;
    float m_NewGoalAxisAdjust = 0.15707964f;
    bool m_ChangeOrbitalForces = false;
    VariableData<float> m_ChangeOfOrbitTime{1.0f, 5.0f};
    uint32_t m_NbrOfOrbitalForces = 0;
    uint32_t m_NbrOfEnabledForces = 0;
    bool m_IsRotationAxisFixed = false;
    oxa::Vector3 m_RotationAxis = oxa::Vector3(0.0f, 0.0f, 1.0f);
    oxa::List<uint32_t> m_EnabledOrbitalForces;
};

} // namespace selk
