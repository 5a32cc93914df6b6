/*
 * Cuts a hint into pages by offering its characters one by one to a sink that refuses what no
 * longer fits, preferring to break after a space.
 */
#include <ozm_ai_w6/HintPages.h>

#include <ozm_aisdk/Warning.h>

#include <algorithm>
#include <cstddef>

namespace ai {

namespace {

constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kSpace = u' ';
// How far back a page's end looks for a space to break at.
constexpr std::size_t kBreakWindow = 15;

} // namespace

std::vector<tavik::WideString> SplitHintPages(std::u16string_view hint, HintPageSink& sink)
{
    std::vector<tavik::WideString> pages;
    sink.Clear();
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < hint.size()) {
        if (sink.Offer(hint[i])) {
            ++i;
            continue;
        }
        // Without this stop, a character refused by an empty page would be offered forever.
        if (i == start) {
            AI_WARNING("A hint's character %u does not fit on an empty page: the rest of the hint is its last page.",
                       static_cast<unsigned>(hint[i]));
            break;
        }
        std::size_t end = i;
        std::size_t next = i;
        // A refused line feed is dropped, as the page break replaces it.
        if (hint[i] == kLineFeed) {
            next = i + 1;
        } else {
            // If a four-character page refuses the d of "ab cd", the search finds the space at 2:
            // the page is "ab " and the next starts at 3.
            const std::size_t from = std::max(start + 1, i > kBreakWindow ? i - kBreakWindow : std::size_t{0});
            for (std::size_t p = i; p-- > from;) {
                if (hint[p] == kSpace) {
                    end = next = p + 1;
                    break;
                }
            }
        }
        pages.emplace_back(hint.substr(start, end - start));
        sink.Clear();
        start = i = next;
    }
    // An empty hint still yields one empty page.
    if (start < hint.size() || pages.empty())
        pages.emplace_back(hint.substr(start));
    return pages;
}

} // namespace ai
