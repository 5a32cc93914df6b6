#pragma once

#include <ozm_ai_global/ParticleClonePool.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/Matrix44.h>
#include <base/RandomUniform.h>
#include <base/String.h>
#include <base/Vector3.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace tavik {
class Resource;
}

namespace ai {

class InitStruct;

// Comets crossing a node's sky. Each source is a particle system whose
// particles are drawn as comet meshes (the clones of a multi-geometry) with
// scrolling fire and glow materials. At random intervals a source emits one
// comet; every frame each comet is turned along its path, its X axis back
// along its tail and its Y axis towards its system's origin; a comet that
// strikes a plane of its system bursts an impact, from a pool of clones of a
// further particle system, where it struck.
class w3_comets : public Ai {
public:
    // One comet source. Plain data besides the timer; its handlers are
    // connected through the owning node's registry.
    class CometControl {
    public:
        void Serialize(InitStruct& init);

        // Wires the source up: its system running without a management of
        // its own, its meshes given to the renderer, a fresh emission timer.
        void Activate(w3_comets& owner);
        void Deactivate() { m_timer.reset(); }

        void OnTimer(Timer& timer);
        void OnDoFrame(uint32_t elapsed, uint32_t frame);
        void OnParticleOnPlane(uint32_t index, const oxa::Vector3& point);

        // The turn of a comet at `position` moving at `velocity`: its X axis
        // back along the tail, its Y axis towards the system's origin as far
        // as it can while across the path. False, `out` untouched, when the
        // comet is at rest, at the origin or moving through it.
        static bool Orientation(const oxa::Vector3& position, const oxa::Vector3& velocity, oxa::Matrix44& out);

        // Probes.
        const Timer* GetTimer() const { return m_timer.get(); }
        const oxa::BasicString& GetNodeToTargetName() const { return m_nodeToTargetName; }
        const oxa::BasicString& GetFireMaterial() const { return m_fireMaterial; }
        const oxa::BasicString& GetGlowMaterial() const { return m_glowMaterial; }
        float GetScrollFireU() const { return m_scrollFireU; }
        float GetScrollFireV() const { return m_scrollFireV; }
        float GetScrollGlowU() const { return m_scrollGlowU; }
        float GetScrollGlowV() const { return m_scrollGlowV; }
        float GetIntervalMin() const { return m_intervalMin; }
        float GetIntervalMax() const { return m_intervalMax; }

    private:
        // A period drawn in [min, max) seconds, in whole milliseconds.
        uint32_t DrawPeriod();

        ResPtr m_particleSystem{"NULL"};
        ResPtr m_multiGeometry{"NULL"};
        oxa::BasicString m_nodeToTargetName{"dummy"};
        oxa::BasicString m_fireMaterial{"comet_fire"};
        oxa::BasicString m_glowMaterial{"comet_glow"};
        float m_scrollFireU = -4.0f;
        float m_scrollFireV = 0.0f;
        float m_scrollGlowU = -2.0f;
        float m_scrollGlowV = 2.0f;
        float m_intervalMin = 4.0f;
        float m_intervalMax = 5.0f;
        ResPtr m_renderer;
        w3_comets* m_owner = nullptr;
        std::unique_ptr<Timer> m_timer;
        oxa::RandomUniform m_random{0};
    };

    w3_comets() = default;
    w3_comets(const w3_comets&) = delete;
    w3_comets& operator=(const w3_comets&) = delete;
    ~w3_comets() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Bursts one impact at `position`, its emitter turned so that its Y axis
    // points back along `velocity`; dropped when every clone is busy.
    void SpawnAtImpact(const oxa::Vector3& position, const oxa::Vector3& velocity);

    // The emitter's placement for an impact: the turn of the Y axis onto the
    // reversed velocity, then the move to the position.
    static oxa::Matrix44 ImpactMatrix(const oxa::Vector3& position, const oxa::Vector3& velocity);

    // Probes.
    const std::vector<CometControl>& GetCometControls() const { return m_cometControls; }
    const oxa::Vector<ParticleClonePool::Clone>& GetClones() const { return m_impacts.Clones(); }
    uint32_t GetNbrOfClones() const { return m_nbrOfClones; }
    uint32_t GetNextClone() const { return m_impacts.Next(); }

private:
    void MakeClones();

    std::vector<CometControl> m_cometControls;
    ResPtr m_psSpawn{"NULL"};
    // The impacts: clones of the spawn system, started and switched to
    // manual management at each burst.
    ParticleClonePool m_impacts;
    uint32_t m_nbrOfClones = 1;
};

} // namespace ai
