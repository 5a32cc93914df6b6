#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/RandomUniform.h>

#include <cstdint>

namespace nevra {
class Node;
}

namespace ai {

class InitStruct;

// Dresses a particle system as floating pollen: each particle is drawn with
// a clone of a multi-geometry whose material turns slowly, every grain
// faces the camera, and a grain picked by the hand is put into the carried
// node as the multi-geometry's last clone, turned as the picked grain was
// and no longer turning.
class AiPollen : public Ai {
public:
    static Ai* Create();

    AiPollen();
    AiPollen(const AiPollen&) = delete;
    AiPollen& operator=(const AiPollen&) = delete;
    ~AiPollen() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void Billboarding();
    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    void OnParticlePicked(uint32_t index, nevra::Node* node);

private:
    // The material of a clone of the multi-geometry, or an empty handle.
    ResPtr CloneMaterial(ResPtr& clone) const;

    ResPtr m_particleSystem;
    ResPtr m_renderer;
    ResPtr m_multiGeometry;
    oxa::BasicString m_pollenMaterial;
    float m_minRotateSpeed = 1.0f;
    float m_maxRotateSpeed = 1.0f;
    ResPtr m_aiPickParticle;
    oxa::RandomUniform m_random{0};
};

} // namespace ai
