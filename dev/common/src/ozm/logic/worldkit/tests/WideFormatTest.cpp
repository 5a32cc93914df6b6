#include <ozm_ai_worldkit/WideFormat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Copies into a standard string, so that results can be compared with plain u"" literals.
std::u16string Plain(const tavik::WideString& text) { return std::u16string(text.begin(), text.end()); }

TEST(WideFormatTest, NumbersTakeTheirWidthAndFlagAndOtherSignsAreCopied)
{
    EXPECT_EQ(u"2005.03.05:", Plain(ai::WideFormat(u"%d.%02d.%02d:", {2005, 3, 5})));
    // A width is a minimum that includes the sign: -5 in "%03d" gets one zero after the minus, and
    // 12345 is not cut to two places.
    EXPECT_EQ(u"  9|-05|  -5|12345", Plain(ai::WideFormat(u"%3d|%03d|%4d|%2d", {9, -5, -5, 12345})));
    // "%%", an unknown conversion, a conversion with no number left, a lone
    // "%" at the end.
    EXPECT_EQ(u"100% %s %d %", Plain(ai::WideFormat(u"%d%% %s %d %", {100})));
    // This value has no positive counterpart in int64_t, so simply negating it would overflow.
    const int64_t lowest = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(u"-9223372036854775808", Plain(ai::WideFormat(u"%d", {lowest})));
}

TEST(WideFormatTest, TheTextStopsAtTheLimitWhateverTheWidthAsked)
{
    EXPECT_EQ(ai::kWideFormatLimit, ai::WideFormat(u"%999999999999d", {1}).size());
    EXPECT_EQ(ai::kWideFormatLimit, ai::WideFormat(std::u16string(300, u'x'), {}).size());
    tavik::WideString out;
    // The 255 letters leave room for one more unit, so 42 is cut to "4". The call still reports
    // true, because the number was placed.
    EXPECT_TRUE(ai::WideFormatNumbered(std::u16string(255, u'x') + u"%d", 42, out));
    EXPECT_EQ(std::u16string(255, u'x') + u"4", Plain(out));
}

TEST(WideFormatTest, ADataPatternNumbersOnlyItsFirstPlainConversion)
{
    struct Case {
        const char16_t* pattern;
        const char16_t* text;
        bool numbered;
    };
    for (const Case& c : {Case{u"Game %d", u"Game 7", true}, Case{u"%d - %d", u"7 - %d", true},
                          Case{u"%s %d", u"%s 7", true}, Case{u"100%% %d", u"100% 7", true},
                          Case{u"%02d", u"%02d", false}, Case{u"Save", u"Save", false}, Case{u"", u"", false},
                          Case{u"end %", u"end %", false}}) {
        // The old text must vanish even when no number is placed, as the empty pattern shows.
        tavik::WideString out = u"stale";
        EXPECT_EQ(c.numbered, ai::WideFormatNumbered(c.pattern, 7, out));
        EXPECT_EQ(std::u16string(c.text), Plain(out));
    }
}

} // namespace
