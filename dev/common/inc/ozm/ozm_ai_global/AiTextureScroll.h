#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Object.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace ai {

// Scrolls the texture coordinates of up to four stages of a material each
// frame, by a fixed amount per stage, optionally plus an amount that follows
// the camera's turn since the previous frame.
class AiTextureScroll : public Ai {
public:
    static constexpr uint32_t CAM_LINK_NONE = 0;
    static constexpr uint32_t CAM_LINK_DEFAULT = 1;
    static constexpr uint32_t SCROLL_TEX_COUNT = 4;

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
    ResPtr m_destinationMaterial;
    oxa::BasicString m_destinationMaterialResName;
    uint32_t m_camLinkMethod = CAM_LINK_NONE;
    uint32_t m_textureCount = 0;
    float m_baseSpeedU[SCROLL_TEX_COUNT] = {};
    float m_baseSpeedV[SCROLL_TEX_COUNT] = {};
    float m_camSpeedFactorU[SCROLL_TEX_COUNT] = {};
    float m_camSpeedFactorV[SCROLL_TEX_COUNT] = {};
    // Radians.
    float m_camPitch = 0.0f;
    float m_camYaw = 0.0f;
    float m_previousPitch = 0.0f;
    float m_previousYaw = 0.0f;
    bool m_firstFrame = true;
};

} // namespace ai
