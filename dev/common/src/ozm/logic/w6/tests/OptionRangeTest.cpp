/*
 * Checks the number helpers behind the options pages: the place of a value on a range, clamping,
 * and text with two decimals. All three tests also feed NaN and infinity, which have to come out
 * as usable numbers.
 */
#include "../options/OptionRange.h"
#include "../options/WideText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using ai::options::ClampPosition;
using ai::options::ClampToRange;
using ai::options::RangePosition;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

TEST(OptionRangeTest, PositionsOfValuesPassUnclampedAndNeverNaN)
{
    // The position is the share of the range below the value: 0.004 on 0.001..0.003 gives 0.003 /
    // 0.002 = 1.5.
    const struct {
        float value, low, high, position;
    } cases[] = {
        {0.002f, 0.001f, 0.003f, 0.5f},  // the cursor speed's defaults
        {0.004f, 0.001f, 0.003f, 1.5f},  // outside: passed on unclamped
        {0.0f, 0.001f, 0.003f, -0.5f},
        {0.002f, 0.001f, 0.001f, 0.0f},  // equal ends
        {kNaN, 0.1f, 2.0f, 0.0f},        // from the options file
        {kInfinity, 0.1f, 2.0f, 0.0f},
        {1.0f, kNaN, 2.0f, 0.0f},        // from an init file
        {1.0f, -3.0e38f, 3.0e38f, 0.5f}, // a range too wide to subtract
    };
    for (const auto& c : cases) {
        const float position = RangePosition(c.value, c.low, c.high);
        EXPECT_FALSE(std::isnan(position)) << c.value;
        // From -3e38 to 3e38 the difference overflows a float, so that row is only required not to
        // give NaN. Rows expecting 0 are compared even when an end is NaN.
        if (std::isfinite(c.low - c.high) || c.position == 0.0f) {
            EXPECT_NEAR(c.position, position, 1e-5f) << c.value << " on " << c.low << ".." << c.high;
        }
    }
}

TEST(OptionRangeTest, ClampingTakesEitherOrderAndNeverKeepsNaN)
{
    EXPECT_EQ(0.5f, ClampToRange(0.1f, 0.5f, 2.0f));
    EXPECT_EQ(2.0f, ClampToRange(3.0f, 0.5f, 2.0f));
    // Swapped ends describe the same range, so 3 still becomes 2.
    EXPECT_EQ(2.0f, ClampToRange(3.0f, 2.0f, 0.5f));
    // NaN compares false with everything, so plain comparisons could let it through; the low end
    // is expected instead.
    EXPECT_EQ(0.5f, ClampToRange(kNaN, 0.5f, 2.0f));
    EXPECT_EQ(0.0f, ClampPosition(kNaN));
    EXPECT_EQ(1.0f, ClampPosition(kInfinity));
    EXPECT_EQ(0.0f, ClampPosition(-kInfinity));
}

TEST(OptionRangeTest, HundredthsAreWrittenWithAPoint)
{
    // The float nearest 1.005 lies slightly below it and so gives 1.00, while 0.999 carries over
    // to 1.00. Infinity is written as a large finite number.
    const struct {
        float value;
        const char16_t* text;
    } cases[] = {{1.25f, u"1.25"}, {0.5f, u"0.50"}, {2.0f, u"2.00"}, {1.005f, u"1.00"}, {0.999f, u"1.00"},
                 {-0.5f, u"-0.50"}, {kNaN, u"0.00"}, {kInfinity, u"1000000000.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(c.text), std::u16string(ai::options::FormatHundredths(c.value).c_str())) << c.value;
}

} // namespace
