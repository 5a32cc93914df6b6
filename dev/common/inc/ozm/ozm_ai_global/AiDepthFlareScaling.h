#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace ai {

// Scales a lens flare each frame by how far a target geometry is from the
// scene's origin: 1 - m_minScaleFactor at the near distance and closer,
// 1 - m_maxScaleFactor at the far distance and beyond, linear in between.
// World logic holds one and drives it with Start and Stop.
class AiDepthFlareScaling : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void Start() { OnActivate(); }
    void Stop() { OnDesactivate(); }
    ResPtr& GetFlare() { return m_flare; }

    virtual void OnDoFrame(uint32_t deltaMs, uint32_t frameNumber);

private:
    // The per-frame signal reaches the virtual slot, so that a derived class
    // scales its own way.
    void DoFrame(uint32_t deltaMs, uint32_t frameNumber) { OnDoFrame(deltaMs, frameNumber); }

    ResPtr m_flare;
    ResPtr m_geoTarget;
    float m_nearestDistance = 0.0f;
    float m_farthestDistance = 0.0f;
    float m_minScaleFactor = 0.0f;
    float m_maxScaleFactor = 0.0f;
};

} // namespace ai
