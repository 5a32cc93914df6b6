#pragma once

// A fixed-recipe sprite system set by parameter identifier: particles leave
// a line segment inside an emission cone, fall under a gravity along −Z and
// fade in and out over their maximum age.

#include <selk/ParticleSystem.h>
#include <selk/Renderer.h>
#include <selk/ResourceClass.h>

#include <base/Vector3.h>

#include <cstdint>

namespace selk {
class Node;
class SFadeInFadeOut;
class SLifeTime;
class SLineEmitter;
} // namespace selk

namespace selk_partsyslib {

class PSSpriteFountain final : public selk::ResourceClass<PSSpriteFountain, selk::ParticleSystem, 0x45700635,
                                                          selk::ResourceTypeParticleSystem> {
public:
    static const char* GetEditionClassName() { return "Sprite Fountain"; }
    static void AddParameters(selk::ParameterList& list);

    selk::RendererTypeID GetNeededRendererType() override { return selk::RendererTypeSprite; }
    void Shutdown() override;
    bool Update(float dt) override;
    // Fountains are not cloned: null.
    virtual selk::ParticleSystem* Clone() { return nullptr; }

    void SetMaxNumberOfParticles(uint32_t count) { m_MaximumParticleCount = count; }
    // A gravity of g pulls along −Z, at once.
    void SetGravity(float gravity);
    // Reaches the lifetime and fade solvers at once when they exist.
    void SetMaxAge(float age);
    void SetRotationSpeed(float degrees);
    void SetGrowthRate(float first, float second);
    void SetPulseParams(uint32_t count, float frequency);
    void SetDefaultSpriteSize(float width, float height);
    // These reach a running emitter at once; the values are applied anew at
    // each initialisation.
    void SetEmitterPosition(const oxa::Vector3& first, const oxa::Vector3& second);
    void SetEmitterEmissionCone(const oxa::Vector3& mean, const oxa::Vector3& variance);
    void SetEmitterVelocityLength(float mean, float variance);
    // Only a running emitter takes the node; it is not kept for the next one.
    void SetEmitterNode(selk::Node* node);
    // Clears every renderer-visible channel.
    bool SetParticleInitialState();

    uint32_t GetMaximumParticleCount() const { return m_MaximumParticleCount; }
    float GetGravity() const { return m_Gravity; }
    float GetMaxAge() const { return m_MaxAge; }
    float GetRotationSpeed() const { return m_RotationSpeed; }
    uint32_t GetPulseNbPart() const { return m_PulseNbPart; }
    float GetPulseFreq() const { return m_PulseFreq; }
    float GetPulseTimer() const { return m_PulseTimer; }
    float GetDefaultWidth() const { return m_defaultWidth; }
    float GetDefaultHeight() const { return m_defaultHeight; }
    const oxa::Vector3& GetEmitterPosition1() const { return m_EmitterPosition1; }
    selk::SLineEmitter* GetEmitter() const { return m_Emitter; }
    selk::SLifeTime* GetLifeTimeSolver() const { return m_LifeTimeSolver; }
    selk::SFadeInFadeOut* GetFadeSolver() const { return m_FadeSolver; }

protected:
    void OnCreate() override;
    void OnInitialize() override;

private:
    void RendererSpriteSize(float width, float height);
    template <class Channel>
    void AddChannel()
    {
        if (Channel* channel = new Channel())
            PreInitInterface(channel);
    }
    // Null when memory is exhausted.
    template <class S>
    S* AddNewSolver()
    {
        S* solver = new S();
        if (solver)
            AddSolver(solver);
        return solver;
    }

    uint32_t m_MaximumParticleCount = 0;
    float m_Gravity = 0.0f;
    selk::SLineEmitter* m_Emitter = nullptr;
    float m_MaxAge = 0.0f;
    float m_RotationSpeed = 0.0f;
    float m_GrowthRates[2] = {0.0f, 0.0f};
    float m_defaultWidth = 1.0f;
    float m_defaultHeight = 1.0f;
    // Stored and copied, but emission runs at the fixed rate set at
    // initialisation.
    uint32_t m_PulseNbPart = 0;
    float m_PulseFreq = 0.0f;
    float m_PulseTimer = 0.0f;
    selk::SLifeTime* m_LifeTimeSolver = nullptr;
    selk::SFadeInFadeOut* m_FadeSolver = nullptr;
    oxa::Vector3 m_EmitterPosition1 = oxa::Vector3(0.0f, 0.0f, 0.0f);
    oxa::Vector3 m_EmitterPosition2 = oxa::Vector3(0.0f, 0.0f, 0.0f);
    oxa::Vector3 m_EmissionConeMean = oxa::Vector3(0.0f, 0.0f, 0.0f);
    oxa::Vector3 m_EmissionConeVar = oxa::Vector3(0.0f, 0.0f, 0.0f);
    float m_InitialVelocityMean = 0.0f;
    float m_InitialVelocityVar = 0.0f;
};

} // namespace selk_partsyslib
