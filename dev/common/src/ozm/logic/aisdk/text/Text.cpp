#include <ozm_aisdk/Text.h>

namespace ai {

// The handle is const at the interface but resolves (and caches) at the
// call, as every flat function's handle does: a copy does the same work
// without casting the constness away.
const char16_t* TextGetText(const ResPtr& text)
{
    ResPtr handle(text);
    return handle.Cast<tavik::Text>()->GetText();
}

void TextGetText(const ResPtr& text, tavik::WideString& out)
{
    ResPtr handle(text);
    handle.Cast<tavik::Text>()->GetText(out);
}

} // namespace ai
