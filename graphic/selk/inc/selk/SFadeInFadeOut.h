#pragma once

#include <selk/Solver.h>

namespace selk {

class IColorRGBA;
class ILifeTime;

// Derives each particle's colour from its age: from transparent black up to
// opaque white over the fade-in, then back down over the fade-out that ends
// the life.
class SFadeInFadeOut final : public Solver {
public:
    static constexpr uint32_t ClassID = 0x45700672;

    static SolverType GetClassSolverType() { return SolverTypeEmitterAndSolver; }

    // False, changing nothing, when the two fades do not fit in the life.
    bool SetFadingTime(float life, float fadeIn, float fadeOut);

    bool Initialize(ParticleSystem* system) override;
    void Shutdown() override;
    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;
    void Solve(float& dt) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }

private:
    IColorRGBA* m_IColor = nullptr;
    ILifeTime* m_ILifeTime = nullptr;
    float m_FadeInTime = 0.0f;
    float m_FadeOutStart = 0.0f;
    float m_FadeInRate = 0.0f;     // opacity per second
    float m_FadeOutRate = 255.0f;  // opacity per second
    float m_Life = 0.0f;
};

} // namespace selk
