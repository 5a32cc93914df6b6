#pragma once

#include <ozm_ai_w6/AiOptions.h>

#include <ozm_ai_worldkit/OneShotFrame.h>

#include <ozm_ai_global/CheckboxHandler.h>
#include <ozm_ai_global/MenuElementZone.h>
#include <ozm_ai_global/SliderHandler.h>

#include <cstdint>

namespace ai {

// The graphics page: depth of field, water and visual effects switches;
// brightness, contrast and gamma sliders, hidden where the display cannot
// change them; the resolution, taken when its slider is released and again
// at OK. A switch changed from the value the page opened with asks for the
// game node to be reloaded when the menus are left.
class AiGraphicMenu : public AiOptions {
public:
    static Ai* Create();

    // The rows of the page, by zone index.
    enum Zone : uint32_t {
        ZONE_BRIGHTNESS,
        ZONE_CONTRAST,
        ZONE_GAMMA,
        ZONE_RESOLUTION,
        ZONE_VISUAL_EFFECTS,
        ZONE_DEPTH_OF_FIELD,
        ZONE_WATER_EFFECT,
        ZONE_COUNT
    };

    AiGraphicMenu() = default;

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnOkButtonPress(tavik::Resource* button, bool& handled, bool& stop) override;
    void ApplyDefaults() override;

    void RefreshControls();
    uint32_t GetPendingResolution() const { return m_pendingResolution; }

    // The resolution index a release at x chooses with that maximum.
    static uint32_t ResolutionAt(float x, uint32_t maxResolution);
    // The text shown for the thumb at x.
    static const char16_t* ResolutionText(float x);

private:
    enum Switch : uint32_t { SWITCH_VISUAL_EFFECTS, SWITCH_DEPTH_OF_FIELD, SWITCH_WATER_EFFECT };

    void OnDepthOfField(CheckboxHandler* box, bool value);
    void OnWaterEffect(CheckboxHandler* box, bool value);
    void OnVisualEffects(CheckboxHandler* box, bool value);
    void OnBrightnessChanged(tavik::Resource* slider, float position);
    void OnContrastChanged(tavik::Resource* slider, float position);
    void OnGammaChanged(tavik::Resource* slider, float position);
    void OnResolutionReleased(tavik::Resource* slider, float position);
    void OnResolutionChanged(tavik::Resource* slider, float position);
    void OnZoneClick(tavik::Resource* zone, bool& handled, bool& stop, uint32_t which);
    // A switch moved away from the page's first values asks for a reload.
    void CheckReload();
    float ContrastMax() const { return 2.0f - m_minContrast; }

    CheckboxHandler m_checkBoxDOF;
    CheckboxHandler m_checkBoxWaterEffect;
    CheckboxHandler m_checkBoxVisualEffects;
    SliderHandler m_brightnessSlider;
    SliderHandler m_contrastSlider;
    SliderHandler m_gammaSlider;
    SliderHandler m_resolutionSlider;
    float m_minGamma = 0.5f;
    float m_maxGamma = 2.0f;
    float m_minContrast = 0.3f;
    float m_minBrightness = -0.5f;
    float m_maxBrightness = 0.5f;
    MenuElementZone m_zones[ZONE_COUNT];
    uint32_t m_pendingResolution = 0;
    bool m_waterEffectAtActivation = false;
    uint32_t m_animationLevelAtActivation = 0;
    bool m_dofAtActivation = false;
    ResPtr m_depthOfFieldToolTipWdg;
    ResPtr m_depthOfFieldNotAvailableText;
    ResPtr m_brightnessScroll;
    ResPtr m_brightnessScrollText;
    ResPtr m_contrastScroll;
    ResPtr m_contrastScrollText;
    ResPtr m_gammaScroll;
    ResPtr m_gammaScrollText;
    OneShotFrame m_firstFrame;
};

} // namespace ai
