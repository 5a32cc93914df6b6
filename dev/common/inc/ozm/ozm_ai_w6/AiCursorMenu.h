#pragma once

#include <ozm_ai_w6/AiOptions.h>

#include <ozm_ai_worldkit/OneShotFrame.h>

#include <ozm_ai_global/MenuElementZone.h>
#include <ozm_ai_global/SliderHandler.h>

#include <cstdint>

namespace ai {

// The cursor page: the hand holding the cursor, its colour, the cursor and
// camera speeds (taken when their sliders are released) and the cursor's
// transparency (taken as its slider moves).
class AiCursorMenu : public AiOptions {
public:
    static Ai* Create();
    static constexpr uint32_t kColorCount = 9;

    AiCursorMenu() = default;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ApplyDefaults() override;

    virtual void OnHandRightPress(tavik::Resource* button, bool& handled, bool& stop);
    virtual void OnHandLeftPress(tavik::Resource* button, bool& handled, bool& stop);
    virtual void OnCursorColorPress(tavik::Resource* button, bool& handled, bool& stop);

    // The controls from the options service.
    void RefreshControls();

private:
    void OnSpeedReleased(tavik::Resource* slider, float position);
    void OnCameraReleased(tavik::Resource* slider, float position);
    void OnTransparencyChanged(tavik::Resource* slider, float position);

    ResPtr m_handLeftButton;
    ResPtr m_handRightButton;
    ResPtr m_cursorColorButtons[kColorCount];
    float m_minCursorSpeed = 0.001f;
    float m_maxCursorSpeed = 0.003f;
    float m_minCameraSpeed = 0.1f;
    float m_maxCameraSpeed = 2.0f;
    SliderHandler m_speedSlider;
    SliderHandler m_cameraSlider;
    SliderHandler m_transparencySlider;
    MenuElementZone m_transparencyZone;
    MenuElementZone m_speedZone;
    MenuElementZone m_cameraZone;
    float m_minTransparency = 0.1f;
    float m_maxTransparency = 1.0f;
    OneShotFrame m_firstFrame;
};

} // namespace ai
