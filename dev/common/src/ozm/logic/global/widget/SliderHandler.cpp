/*
 * Accompanies a slider widget with a percentage text, a ticking sound and cursor and knob states
 * for the grab. Each position change refreshes the text and is measured against the position of
 * the last tick, which a grab sets afresh.
 */
#include <ozm_ai_global/SliderHandler.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Widget.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace ai {

void SliderHandler::Serialize(InitStruct& init)
{
    init.ReadMember("m_sliderWidget", m_sliderWidget, ResPtr("NULL"));
    init.ReadMember("m_textWidget", m_textWidget, ResPtr("NULL"));
    init.ReadMember("m_grabType", m_grabType, 6u);
    init.ReadMember("m_tickSound", m_tickSound, ResPtr("shared.sound.SFX_GL_Menu_Slider_Tic"));
    init.ReadMember("m_tickInterval", m_tickInterval, 0.1f);
}

void SliderHandler::OnActivate()
{
    Connect(WidgetSliderGetSignalPositionChange(m_sliderWidget), this, &SliderHandler::OnPositionChanged, 0);
    Connect(WidgetSliderGetSignalReleased(m_sliderWidget), this, &SliderHandler::OnSliderRelease, 0);
    // A slider whose knob did not resolve has nothing to grab.
    if (tavik::Resource* const button = WidgetSliderGetButton(m_sliderWidget)) {
        m_button = button;
        AiUserControls::GetInstance().ConnectContextualClick(WidgetGetSignalClick(m_button), this,
                                                             &SliderHandler::OnSliderGrab, m_button,
                                                             AiUserControls::CursorState(4));
    }
    m_silentFirstTick = true;
}

void SliderHandler::OnSliderGrab(tavik::Resource*, bool& handled, bool&)
{
    WidgetButtonSetState(m_button, BUTTON_STATE_SELECTED);
    handled = true;
    AiUserControls::GetInstance().CursorChangeState(AiUserControls::CursorState(m_grabType));
    // Ticks are counted from where the knob was grabbed, not from where the last drag left off.
    m_lastTickPosition = WidgetSliderGetPosition(m_sliderWidget);
}

void SliderHandler::OnSliderRelease(tavik::Resource*, float)
{
    if (m_button.Exist())
        WidgetButtonSetState(m_button, BUTTON_STATE_OVER);
}

void SliderHandler::OnPositionChanged(tavik::Resource*, float position)
{
    if (m_updateText && m_textWidget.Exist()) {
        char16_t text[kTextSize];
        FormatPercent(position, text);
        // char16_t and uint16_t are distinct types, so the text is copied unit by unit instead of
        // casting the pointer.
        uint16_t units[kTextSize];
        for (uint32_t i = 0; i < kTextSize; ++i)
            units[i] = text[i];
        WidgetTextSetText(m_textWidget, units);
    }
    // A tick needs a move of more than the interval. With 0.1 and a last tick at 0.30, 0.38 is
    // quiet and 0.45 ticks, after which 0.45 is the new base. One long jump makes a single tick.
    // The first such move after activation only sets the base.
    if (std::fabs(position - m_lastTickPosition) > m_tickInterval) {
        if (m_silentFirstTick)
            m_silentFirstTick = false;
        else
            SoundPlayOver(m_tickSound);
        m_lastTickPosition = position;
    }
}

// Writes the position as a whole percentage without a sign character after it, cutting the
// fraction towards zero: 0.999 reads 99 and -0.05 reads -5. Not-a-number reads 0, and values
// beyond the 32-bit range stop at its ends. The longest result, "-2147483648", needs room for 12
// units with the terminator.
void SliderHandler::FormatPercent(float position, char16_t (&text)[kTextSize])
{
    // Scaled in float, as the slider's position is, so that 0.29 reads 29;
    // compared in double, where both bounds of int32 are exact.
    const double scaled = static_cast<double>(position * 100.0f);
    int64_t value = 0;
    if (std::isnan(scaled))
        value = 0;
    else if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        value = std::numeric_limits<int32_t>::max();
    else if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        value = std::numeric_limits<int32_t>::min();
    else
        value = static_cast<int64_t>(scaled);

    // Digits from the right, in a 64-bit magnitude so the minimum negates.
    char16_t digits[kTextSize];
    uint32_t count = 0;
    uint64_t magnitude = value < 0 ? static_cast<uint64_t>(-value) : static_cast<uint64_t>(value);
    // The body runs at least once, so zero still yields the digit 0.
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    uint32_t length = 0;
    if (value < 0)
        text[length++] = u'-';
    // The digits were stored last first: 29 lies there as 9, 2 and is written out as 2, 9.
    while (count > 0)
        text[length++] = digits[--count];
    text[length] = u'\0';
}

} // namespace ai
