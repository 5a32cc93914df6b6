#pragma once

#include <ozm_ai_tavik/AiCarryParticle.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/Vector3.h>

#include <cstdint>

namespace nevra {
class Node;
}

namespace ai {

class InitStruct;

// Lets the player take element particles out of a particle system with the
// hand. Each frame the live particle nearest along the view ray, close to
// it, makes the hand ready while the camera is steady; when the ray then
// touches it from below it goes into the hand (the carried particle takes
// a node that shows it). Touched any other way it is blown away. A fire
// never blows: its pick puts a fixed fire geometry into the hand.
class AiPickParticle : public Ai {
public:
    static Ai* Create();

    using PickedSignal = oxa::Signal<oxa::DescArg2<void, uint32_t, nevra::Node*>, 1>;

    // Where a fire pick puts its geometry.
    static constexpr float kFirePickDistance = 15.0f;

    AiPickParticle();
    AiPickParticle(const AiPickParticle&) = delete;
    AiPickParticle& operator=(const AiPickParticle&) = delete;
    ~AiPickParticle() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Emitted with (particle index, carried node) after each pick.
    PickedSignal& GetSignalParticlePicked() { return m_signalParticlePicked; }
    void PickParticle(uint32_t index);
    void HandleParticleGrabbingBlowing();

    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    void OnTimer(Timer& timer);

    AiCarryParticle::GuidePuzzleEmitterType GetEmitterType() const { return m_emitterType; }
    float GetPickAngle() const { return m_pickAngle; }
    bool IsReady() const { return m_ready; }
    const Timer& GetReadyTimer() const { return m_readyTimer; }

private:
    PickedSignal m_signalParticlePicked;
    AiCarryParticle::GuidePuzzleEmitterType m_emitterType = AiCarryParticle::EMITTER_WATER;
    ResPtr m_particleSystem;
    ResPtr m_renderer;
    ResPtr m_dieInHandParticles;
    ResPtr m_dieInHandEmitter;
    uint32_t m_dieInHandSourceBlend = 1;
    uint32_t m_dieInHandDestinationBlend = 1;
    float m_particleRadius = 1.0f;
    float m_maxDistanceToBlow = 1.0f;
    float m_pickAngleDegrees = 45.0f;
    float m_pickAngle = 0.0f;
    float m_maxVelocityToPick = 1.0f;
    float m_maxVelocityWhenCarried = 1.0f;
    float m_pickDistance = 0.0f;
    uint32_t m_timerTick = 1000;
    Timer m_readyTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    oxa::Vector3 m_pickOffset{0.0f, 0.0f, 0.0f};
    ResPtr m_fireGeometry;
    bool m_ready = false;
};

} // namespace ai
