#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A menu slider: its value in percent on a text widget, a tick sound each
// time it has moved by more than the tick interval, and the grab and release
// looks of its knob. Held by its menu, which reads its keys and activates it.
class SliderHandler : public Ai {
public:
    // "-2147483648" and its terminator fit with room to spare.
    static constexpr uint32_t kTextSize = 16;

    SliderHandler() = default;
    SliderHandler(const SliderHandler&) = delete;
    SliderHandler& operator=(const SliderHandler&) = delete;
    ~SliderHandler() override = default;

    void OnActivate() override;
    void Serialize(InitStruct& init);

    void UpdateText(bool update) { m_updateText = update; }
    ResPtr& GetSliderWidget() { return m_sliderWidget; }
    ResPtr& GetTextWidget() { return m_textWidget; }

    void OnSliderGrab(tavik::Resource* resource, bool& handled, bool& stop);
    void OnSliderRelease(tavik::Resource* resource, float position);
    void OnPositionChanged(tavik::Resource* resource, float position);

    // The position in whole percent, truncated towards zero, written as a
    // zero-terminated decimal. Positions come unchecked from option files:
    // values beyond the 32-bit range saturate and NaN reads as 0.
    static void FormatPercent(float position, char16_t (&text)[kTextSize]);

private:
    ResPtr m_sliderWidget;
    ResPtr m_textWidget;
    ResPtr m_tickSound;
    // The knob, found at activation; a slider without one is never grabbed.
    ResPtr m_button;
    float m_tickInterval = 1.0f;
    uint32_t m_grabType = 0;
    bool m_updateText = true;
    float m_lastTickPosition = 0.0f;
    bool m_silentFirstTick = true;
};

} // namespace ai
