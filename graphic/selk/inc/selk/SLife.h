#pragma once

#include <selk/Randomizer.h>
#include <selk/Solver.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace selk {

class IDeathList;
class ILifeStages;
class ILifeTime;

// The stage of a particle's life, as its stage channel holds it. Birth and
// Kill last until the next frame only.
enum LifeStage : uint8_t {
    Birth = 0,
    Growth = 1,
    Life = 2,
    Kill = 3,
    Dying = 4,
    Death = 5,
};

// Counts each particle's remaining time down and lists it for death when it
// runs out, either in one span or through growth, life and dying, each stage
// with a time drawn afresh when it begins.
class SLife final : public Solver {
public:
    static constexpr uint32_t ClassID = 0x49C001AB;

    using IndexSignal = oxa::Signal<oxa::DescArg1<void, uint32_t>, 1>;

    static SolverType GetClassSolverType() { return SolverTypeEmitterAndSolver; }

    // The growth time is the whole life when there are no stages.
    void SetLifeStagesTime(const VariableData<float>& growthTime, const VariableData<float>& lifeTime,
                           const VariableData<float>& dyingTime);
    // Read by Initialize: set it before the system initialises.
    void HasStages(bool stages) { m_HasStages = stages; }
    bool HasStages() const { return m_HasStages; }

    // Death for an index past the live particles, or without stages.
    LifeStage GetLifeStage(uint32_t index);

    IndexSignal& GetSignalBirth() { return m_SignalBirth; }
    IndexSignal& GetSignalEndOfGrowth() { return m_SignalEndOfGrowth; }

    bool Initialize(ParticleSystem* system) override;
    void Shutdown() override;
    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;
    void Solve(float& dt) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

protected:
    bool SolveLife(float dt);
    bool SolveStages(float dt);

private:
    template <class Indices>
    void Generate(const Indices& indices);

    IndexSignal m_SignalBirth;
    IndexSignal m_SignalEndOfGrowth;
    ILifeStages* m_ILifeStages = nullptr;
    ILifeTime* m_ILifeTime = nullptr;
    IDeathList* m_IDeathList = nullptr;
    bool m_HasStages = false;
    VariableData<float> m_GrowthTime{0.0f, 0.0f};
    VariableData<float> m_LifeTime{0.0f, 0.0f};
    VariableData<float> m_DyingTime{0.0f, 0.0f};
};

} // namespace selk
