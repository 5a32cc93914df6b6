#include <ozm_ai_w6/HintPages.h>

#include "world/CapacitySink.h"

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ai_menu_test::CapacitySink;

std::vector<std::u16string> Split(std::u16string_view hint, ai::HintPageSink& sink)
{
    std::vector<std::u16string> pages;
    for (const tavik::WideString& page : ai::SplitHintPages(hint, sink))
        pages.emplace_back(page.c_str(), page.size());
    return pages;
}

TEST(HintPagesTest, PagesBreakAfterTheLastSpaceBeforeTheOverflow)
{
    const struct {
        const char* what;
        std::u16string hint;
        std::size_t capacity;
        std::vector<std::u16string> pages;
    } cases[] = {
        {"fits", u"a short hint", 20, {u"a short hint"}},
        {"empty", u"", 20, {u""}},
        {"last space in the window", u"one two three", 10, {u"one two ", u"three"}},
        // The space at 3 lies 17 characters before the overflow at 20.
        {"no space in the window", u"abc defghijklmnopqrstuvwxyz", 20, {u"abc defghijklmnopqrs", u"tuvwxyz"}},
        // Before 15 characters the window starts after the page's start.
        {"short page", u" abcdefgh", 5, {u" abcd", u"efgh"}},
        {"the overflowing space", u"abcde fgh", 5, {u"abcde", u" fgh"}},
        {"each page on its own", u"aa bb cc dd", 3, {u"aa ", u"bb ", u"cc ", u"dd"}},
    };
    for (const auto& c : cases) {
        CapacitySink sink(c.capacity);
        EXPECT_EQ(c.pages, Split(c.hint, sink)) << c.what;
    }
}

TEST(HintPagesTest, ARefusedLineFeedEndsThePageAndIsDropped)
{
    CapacitySink sink(100, true);
    EXPECT_EQ((std::vector<std::u16string>{u"first", u"second"}), Split(u"first\nsecond", sink));
    // A feed at the end leaves no empty page.
    EXPECT_EQ((std::vector<std::u16string>{u"first"}), Split(u"first\n", sink));
}

TEST(HintPagesTest, ACharacterAnEmptyPageRefusesEndsThePagingWithAWarning)
{
    CapacitySink none(0);
    oxa::test::DebuggerCapture warnings;
    EXPECT_EQ((std::vector<std::u16string>{u"never fits"}), Split(u"never fits", none));
    EXPECT_EQ(1u, warnings.MessageCount());
    // A feed that ends a page, then one that even the empty page refuses.
    CapacitySink feeds(3, true);
    EXPECT_EQ((std::vector<std::u16string>{u"ab", u"\nc"}), Split(u"ab\n\nc", feeds));
    EXPECT_EQ(2u, warnings.MessageCount());
}

} // namespace
