#pragma once

#include <selk/Randomizer.h>
#include <selk/Solver.h>

namespace selk {

class ISpritePendulumRotation;
class ISpriteRotation;
struct SpritePendulumRotationData;

// Swings each sprite along a sine, with an amplitude, a period and a
// starting phase of its own.
class SSpritePendulumRotation final : public Solver {
public:
    static constexpr uint32_t ClassID = 0x59700087;

    static SolverType GetClassSolverType() { return SolverTypeEmitterAndSolver; }

    void SetRange(const VariableData<float>& range) { m_InitialRange = range; }
    void SetCycleTime(const VariableData<float>& range) { m_InitialCycleTime = range; }

    bool Initialize(ParticleSystem* system) override;
    void Shutdown() override;
    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;
    void Solve(float& dt) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

private:
    // The angle at the pendulum's time into its period; 0 for a period that
    // is not positive.
    static float Angle(const SpritePendulumRotationData& pendulum);
    template <class Indices>
    void Generate(const Indices& indices);

    ISpriteRotation* m_ISpriteRotation = nullptr;
    ISpritePendulumRotation* m_ISpritePendulumRotation = nullptr;
    VariableData<float> m_InitialRange{0.0f, 0.0f};
    VariableData<float> m_InitialCycleTime{0.0f, 0.0f};
};

} // namespace selk
