#pragma once

#include <ozm_tavik/Text.h>

#include <string_view>
#include <vector>

namespace ai {

// Where a hint is laid out a character at a time: a text widget, or a
// plain buffer of a fixed capacity.
class HintPageSink {
public:
    virtual ~HintPageSink() = default;
    // Whether the character fits on the page laid out so far.
    virtual bool Offer(char16_t character) = 0;
    virtual void Clear() = 0;
};

// Splits a hint into the pages the sink can show. A character the sink
// refuses ends the page: a line feed ends it there and is dropped; any
// other ends it after the last space of the 15 characters before it (no
// word is cut), or right before it when there is none. A character that
// even an empty page refuses makes the rest of the hint the last page,
// with a warning. Every page holds at least one character; an empty hint
// is one empty page.
std::vector<tavik::WideString> SplitHintPages(std::u16string_view hint, HintPageSink& sink);

} // namespace ai
