#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// Runs a particle system drawn as copies of a reference model and moves
// each particle's geometry between two layers of the current node: the
// birth layer while it is born, the life layer for the rest of its life, so
// that particles appear behind one part of the scene and then pass in front
// of it. World node classes derive from it; it answers the logic base's
// class record.
class AiPsDynamicLayer : public Ai {
public:
    static Ai* Create();

    AiPsDynamicLayer() = default;
    AiPsDynamicLayer(const AiPsDynamicLayer&) = delete;
    AiPsDynamicLayer& operator=(const AiPsDynamicLayer&) = delete;
    ~AiPsDynamicLayer() override;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnStartBirthTimeOfParticle(uint32_t particleIndex);
    void OnStartLifeTimeOfParticle(uint32_t particleIndex);

    uint32_t GetLayerBirth() const { return m_layerBirth; }
    uint32_t GetLayerLife() const { return m_layerLife; }

protected:
    ResPtr m_particleSystem;
    ResPtr m_renderer;
    ResPtr m_referenceModel;
    uint32_t m_layerBirth = 4;
    uint32_t m_layerLife = 4;
};

} // namespace ai
