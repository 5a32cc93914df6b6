// Hints of any 16-bit characters split at page capacities of 0 to 64, line
// feeds fitting or not: every page but a refused rest fits its page and
// holds a character, and the pages joined give back the hint less the line
// feeds that ended a page.
#include <ozm_ai_w6/HintPages.h>

#include "../tests/world/CapacitySink.h"

#include <test_support/DebuggerCapture.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using ai_menu_test::CapacitySink;

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t capacity = data[0] % 65;
    const bool refuseFeed = (data[1] & 1) != 0;
    std::u16string hint;
    for (std::size_t i = 2; i + 1 < size; i += 2)
        hint.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

    CapacitySink sink(capacity, refuseFeed);
    oxa::test::DebuggerCapture warnings;
    const std::vector<tavik::WideString> pages = ai::SplitHintPages(hint, sink);
    Check(!pages.empty());
    std::u16string joined;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const tavik::WideString& page = pages[p];
        Check(!page.empty() || pages.size() == 1);
        // Only the rest after a refusal by an empty page may overflow.
        Check(page.size() <= capacity || (p + 1 == pages.size() && warnings.MessageCount() > 0));
        joined.append(page.c_str(), page.size());
    }
    // The joined pages are the hint less some line feeds, at most one for
    // each page it ended.
    std::size_t dropped = 0;
    std::size_t at = 0;
    for (const char16_t character : hint) {
        if (at < joined.size() && joined[at] == character) {
            ++at;
            continue;
        }
        Check(character == u'\n');
        ++dropped;
    }
    Check(at == joined.size());
    Check(dropped <= pages.size());
    return 0;
}
