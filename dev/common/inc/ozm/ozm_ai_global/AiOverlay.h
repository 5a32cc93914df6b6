#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Object.h>

#include <cstdint>

namespace ai {

// Shows a geometry through the full-screen overlay effect and slides it
// with the camera's pitch: looking up or down by the maximum pitch moves it
// by the maximum translation.
class AiOverlay : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

protected:
    void OnCameraOrientationChanged(float pitch, float yaw);
    void OnEngineDoFrame(uint32_t deltaMs, uint32_t frameNumber);

private:
    ResPtr m_overlayGeometry;
    float m_opacity = 0.3f;
    float m_maxZTranslation = 0.5f;
    float m_maxCamPitch = 80.0f;
    // Kept for the init file's sake; nothing reads it.
    float m_camSpeedFactor = 0.5f;
    float m_currentPitch = 0.0f;
    // The pitch the overlay was last moved for. Never reset: the overlay
    // effect keeps its translation from one activation to the next.
    float m_appliedPitch = 0.0f;
    float m_translationFactor = 0.0f;
};

} // namespace ai
