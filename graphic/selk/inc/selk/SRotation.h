/*
 * Sets up a particle's sprite angle and speed when GenerateNewParticles is called for it, then
 * works on it once per frame in Solve. Initialize has to run first, as it binds the solver to the
 * system whose particles it drives.
 */
#pragma once

#include <selk/Randomizer.h>
#include <selk/Solver.h>

namespace selk {

class ISpriteRotation;
class ISpriteRotationSpeed;

// Spins each sprite at a constant speed drawn at its birth, from a starting
// angle drawn with it.
class SRotation final : public Solver {
public:
    static constexpr uint32_t ClassID = 0x49C001A8;

    // Both flags, because the draw at birth and the turning in each frame are separate calls from
    // the system.
    static SolverType GetClassSolverType() { return SolverTypeEmitterAndSolver; }

    void SetInitialRotation(const VariableData<float>& range) { m_InitialRotation = range; }
    void SetInitialRotationSpeed(const VariableData<float>& range) { m_InitialRotationSpeed = range; }

    bool Initialize(ParticleSystem* system) override;
    void Shutdown() override;
    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;
    void Solve(float& dt) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

private:
    // A template, so that a run of new indices and a list of reborn ones can share one body.
    template <class Indices>
    void Generate(const Indices& indices);

    ISpriteRotation* m_ISpriteRotation = nullptr;
    ISpriteRotationSpeed* m_ISpriteRotationSpeed = nullptr;
    VariableData<float> m_InitialRotation{0.0f, 0.0f};
    VariableData<float> m_InitialRotationSpeed{0.0f, 0.0f};
};

} // namespace selk
