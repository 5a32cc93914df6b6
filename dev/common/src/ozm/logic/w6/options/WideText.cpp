/*
 * Formats option values as 16-bit text and puts such text on a widget, for pages that write their
 * own slider labels.
 */
#include "WideText.h"

#include <ozm_ai_worldkit/WideFormat.h>

#include <ozm_aisdk/Widget.h>

#include <cmath>
#include <cstdint>

namespace ai::options {

void SetWideText(const ResPtr& widget, const tavik::WideString& text)
{
    WidgetTextSetText(widget, reinterpret_cast<const uint16_t*>(text.c_str()));
}

tavik::WideString FormatHundredths(float value)
{
    constexpr double kLimit = 1.0e11; // hundredths of a billion
    double hundredths = std::isnan(value) ? 0.0 : std::round(static_cast<double>(value) * 100.0);
    // Bounds infinities before the cast, which is undefined outside the int64_t range. A value of
    // -1.256 gives -126 and reads -1.26.
    hundredths = std::fmax(-kLimit, std::fmin(kLimit, hundredths));
    const int64_t whole = static_cast<int64_t>(hundredths);
    const int64_t magnitude = whole < 0 ? -whole : whole;
    tavik::WideString text;
    if (whole < 0)
        text.push_back(u'-');
    AppendWideDecimal(text, magnitude / 100);
    text.push_back(u'.');
    // Padded to two digits, so 5 hundredths read 0.05.
    AppendWideDecimal(text, magnitude % 100, 2, u'0');
    return text;
}

} // namespace ai::options
