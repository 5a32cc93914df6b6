#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Text.h>

namespace ai::options {

// Shows the 16-bit text on the text widget.
void SetWideText(const ResPtr& widget, const tavik::WideString& text);

// The value with two decimals and a point ("1.25"), rounded to the nearest
// hundredth; NaN reads as 0, and values beyond a billion saturate.
tavik::WideString FormatHundredths(float value);

} // namespace ai::options
