#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Text.h>

namespace ai {

// The wide text of a localised text resource; the handle must name a
// tavik::Text ("Resource not found: %s" or the cast error otherwise).
const char16_t* TextGetText(const ResPtr& text);
void TextGetText(const ResPtr& text, tavik::WideString& out);

} // namespace ai
