#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/Vector3.h>

#include <cstdint>
#include <vector>

namespace nevra {
class Node;
}
namespace tavik {
class Resource;
}

namespace ai {

class InitStruct;

// The element particle the player carries in the hand during the guides
// puzzle. A picked particle's node rides on a dummy that follows the view
// each frame, at the place relative to the view where it was picked. It
// dies, bursting where it was, when its life runs out, the camera turns too
// fast, the cursor leaves the wide viewport, the player clicks elsewhere,
// after a number of node changes, on entering a sub-node, or when the logic
// is paused. A fire is carried as a small fire with its smoke. There is one.
class AiCarryParticle : public Ai, public LogicSingleton<AiCarryParticle> {
public:
    static constexpr char kInstanceName[] = "AiCarryParticle";
    static Ai* Create();

    enum PickType : uint32_t { PICK_TYPE_NONE = 0, PICK_TYPE_READY = 1, PICK_TYPE_CARRIED = 2 };
    enum GuidePuzzleEmitterType : uint32_t { EMITTER_WATER = 0, EMITTER_WIND = 1, EMITTER_FIRE = 2 };

    // The node a life time applies to: where the particle is picked.
    struct GuidePath {
        oxa::BasicString m_pickNode{"NULL"};
        oxa::BasicString m_guideNode{"NULL"};
        uint32_t m_lifeElapsedTime = kDefaultLifeTime;
        void Serialize(InitStruct& init);
    };

    // The life of a particle picked where no guide path starts.
    static constexpr uint32_t kDefaultLifeTime = 1000;

    using KillSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    AiCarryParticle();
    AiCarryParticle(const AiCarryParticle&) = delete;
    AiCarryParticle& operator=(const AiCarryParticle&) = delete;
    ~AiCarryParticle() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;
    void ResResume() override;

    PickType GetPickType() const { return m_pickType; }
    void SetPickType(const PickType& type) { m_pickType = type; }
    GuidePuzzleEmitterType GetGuidePuzzleEmitterType() const { return m_emitterType; }
    void EnableGiveOffrandMode(bool enable) { m_giveOffrandMode = enable; }
    bool GetForceNotToLookAtGuide() const { return m_forceNotToLookAtGuide; }
    void SetForceNotToLookAtGuide(bool force) { m_forceNotToLookAtGuide = force; }
    ResPtr GetOffrand() const { return m_dummyInHand; }
    KillSignal& GetSignalPickedParticleKill() { return m_signalPickedParticleKill; }

    // Takes a particle into the hand. `offset` is the particle's position
    // minus its projection on the view ray, `distance` the projection's
    // length.
    void PickParticle(GuidePuzzleEmitterType type, nevra::Node* node, float radius, float distance,
                      float max_velocity, oxa::Vector3 offset, ResPtr die_particles, ResPtr die_emitter,
                      uint32_t source_blend, uint32_t destination_blend);
    // A silent kill plays no bubble and tells no one.
    void KillPickedParticle(bool silent);
    void ReleaseOffrand();
    void DisableCarryHandling();
    void PickFire();
    void KillFire();
    void HandleParticlePicked();
    void HandleFirePicked(oxa::Vector3& unused);
    void FindCurrentGuidePath();
    void UpdateCursor();
    static bool IsGuideHotspot(ResPtr& handle);

    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    void OnGeometryResourceClick(tavik::Resource* resource, bool first, bool second);
    void OnHotspotClick(ResPtr sound);
    void OnRequestContextChange(uint32_t world, uint32_t zone, uint32_t node, bool& accepted, bool updateLastNode);
    void OnTimer(Timer& timer);
    void OnNodeActivate(uint32_t world, uint32_t zone, uint32_t node);
    void OnNodeDeactivate(uint32_t world, uint32_t zone, uint32_t node);

    // What the pick left, for the world logic and the tests.
    float GetDistance() const { return m_distance; }
    float GetSideDistance() const { return m_sideDistance; }
    float GetAngle() const { return m_angle; }
    int32_t GetNodeCount() const { return m_nodeCount; }
    const GuidePath& GetCurrentPath() const { return m_currentPath; }
    const std::vector<GuidePath>& GetGuidePaths() const { return m_guidePaths; }
    const Timer& GetLifeTimer() const { return m_lifeTimer; }
    bool IsTimerArmed() const { return m_timerArmed; }
    nevra::Node* GetCarriedNode() const { return m_carriedNode; }

private:
    KillSignal m_signalPickedParticleKill;
    PickType m_pickType = PICK_TYPE_NONE;
    float m_maxVelocityWhenCarried = 0.0f;
    float m_particleRadius = 0.0f;
    float m_distance = 0.0f;
    float m_sideDistance = 0.0f;
    float m_angle = 0.0f;
    oxa::Vector3 m_offset{0.0f, 0.0f, 0.0f};
    nevra::Node* m_carriedNode = nullptr;
    ResPtr m_dieInHandParticles;
    ResPtr m_dieInHandEmitter;
    uint32_t m_dieInHandSourceBlend = 0;
    uint32_t m_dieInHandDestinationBlend = 0;
    bool m_forceNotToLookAtGuide = false;
    bool m_giveOffrandMode = false;
    ResPtr m_dummyInHand;
    uint32_t m_maxCarryNode = 5;
    int32_t m_nodeCount = 0;
    uint32_t m_lastWorld = 0;
    uint32_t m_lastZone = 0;
    uint32_t m_lastNode = 0;
    std::vector<GuidePath> m_guidePaths;
    GuidePath m_currentPath;
    Timer m_lifeTimer{kDefaultLifeTime, false, Timer::TIMER_TYPE_CONTEXT};
    bool m_timerArmed = false;
    ResPtr m_psSmokeInHand;
    ResPtr m_psSmokeEmitterInHand;
    ResPtr m_smokeEmitterDummy;
    ResPtr m_psFireInHand;
    ResPtr m_psFireEmitterInHand;
    ResPtr m_fireEmitterDummy;
    ResPtr m_psFireInHandRenderer;
    ResPtr m_psFireMultiGeo;
    oxa::BasicString m_psFireMaterial;
    GuidePuzzleEmitterType m_emitterType = EMITTER_WATER;
};

} // namespace ai
