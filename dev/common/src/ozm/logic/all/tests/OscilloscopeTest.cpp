/*
 * Checks the texels that ClearTrace and DrawTrace write into a small 32-bit image in memory.
 * Display supplies the image with padded rows and marker values, and Lit gathers the coloured
 * texels while checking that the markers survived. The drawing tests with ordinary input compare
 * that whole map with exact values; the one with wild input relies on the marker checks alone.
 * Clearing has to come before drawing, because the image starts out coloured and traces add to
 * what is there.
 */
#include "../sound/Oscilloscope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace {

using ai::SignalColor;
using ai::SignalComponent;
using ai::detail::TraceImage;
using ai::detail::TraceSettings;

// A display whose rows are padded past the width: the padding and the top
// bytes must come out as they went in.
class Display {
public:
    static constexpr uint32_t kPadding = 3;  // texels past the width
    static constexpr uint32_t kTop = 0xA5000000u;
    static constexpr uint32_t kPadValue = 0x12345678u;

    Display(uint32_t width, uint32_t height) : m_Width(width), m_Height(height), m_Texels((width + kPadding) * height)
    {
        // Visible texels start with a colour, so one that a clear misses turns up in Lit.
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width + kPadding; ++x)
                m_Texels[y * (width + kPadding) + x] = x < width ? kTop | 0x00C0FFEEu : kPadValue;
    }

    TraceImage Image()
    {
        // The pitch is in bytes and includes the padding: (5 + 3) * 4 = 32 for a width of 5. The
        // image points into m_Texels, so it must not outlive the Display.
        return {reinterpret_cast<uint8_t*>(m_Texels.data()), (m_Width + kPadding) * 4, m_Width, m_Height};
    }
    uint32_t At(uint32_t x, uint32_t y) const { return m_Texels[y * (m_Width + kPadding) + x]; }

    // Every texel's red, green and blue, the top byte and the padding checked.
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> Lit() const
    {
        // Black texels are left out: an empty map means a cleared display, and comparing maps also
        // catches texels lit by mistake.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> lit;
        for (uint32_t y = 0; y < m_Height; ++y)
            for (uint32_t x = 0; x < m_Width + kPadding; ++x) {
                const uint32_t texel = At(x, y);
                if (x >= m_Width) {
                    EXPECT_EQ(kPadValue, texel) << x << "," << y;
                    continue;
                }
                EXPECT_EQ(kTop, texel & 0xFF000000u) << x << "," << y;
                if (texel & 0x00FFFFFFu)
                    lit[{x, y}] = texel & 0x00FFFFFFu;
            }
        return lit;
    }

private:
    uint32_t m_Width, m_Height;
    std::vector<uint32_t> m_Texels;
};

uint32_t Grey(uint32_t level) { return level << 16 | level << 8 | level; }

// Dot far away: every trace at 0.75 of its colour.
TraceSettings FarDot(float timeSlice, float amplitude)
{
    TraceSettings settings;
    settings.timeSlice = timeSlice;
    settings.amplitude = amplitude;
    // The time slices used here reach 8 at most, so the dot never touches a trace and full white
    // comes out as 0.75 * 255 = 191.
    settings.dotPosition = 1000.0f;
    settings.dotRadius = 0.01f;
    return settings;
}

TEST(OscilloscopeTest, ClearingKeepsTheTopByteAndTheRowPadding)
{
    Display display(5, 3);
    ai::detail::ClearTrace(display.Image());
    EXPECT_TRUE(display.Lit().empty());
}

TEST(OscilloscopeTest, AFlatLineLiesOnTheMiddleRowWithTheDotBrightest)
{
    Display display(8, 8);
    ai::detail::ClearTrace(display.Image());
    TraceSettings settings = FarDot(8.0f, 50.0f);
    settings.flatSettled = true;
    // The dot on column 3 (1 s a column), its radius half a column.
    settings.dotPosition = 3.0f;
    // The neighbouring columns lie 1 s from the dot, outside the radius, and keep 191.
    settings.dotRadius = 0.5f;
    // With flatSettled on, even an amplitude of 40 must not bend the line.
    const SignalComponent loud{40.0f, 3.0f, 0.0f};
    ai::detail::DrawTrace(display.Image(), settings, {&loud, 1}, SignalColor{}, false);
    // Each span lands one column right of where it starts; the first column
    // is drawn twice and saturates.
    const std::map<std::pair<uint32_t, uint32_t>, uint32_t> expected = {
        {{1, 4}, Grey(255)}, {{2, 4}, Grey(191)}, {{3, 4}, Grey(255)}, {{4, 4}, Grey(191)},
        {{5, 4}, Grey(191)}, {{6, 4}, Grey(191)}, {{7, 4}, Grey(191)}};
    EXPECT_EQ(expected, display.Lit());
}

TEST(OscilloscopeTest, ASelectedFlatLineStampsItsBrushInsideTheTexture)
{
    Display display(8, 8);
    ai::detail::ClearTrace(display.Image());
    TraceSettings settings = FarDot(0.8f, 50.0f);
    settings.flatSettled = true;
    ai::detail::DrawTrace(display.Image(), settings, {}, SignalColor{1.0f, 0.0f, 0.0f}, true);
    // Brushes centred on columns 2 to 5 of row 4: 191 at a centre, 95 at an
    // edge, 47 at a corner, summed and saturated.
    const auto red = [](uint32_t level) { return level << 16; };
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> expected;
    // In an edge row, column 2 gets 95 from its own brush and 47 from the one on column 3, so 142;
    // column 3 has brushes on both sides, 47 + 95 + 47 = 189. In the middle row 191 + 95 already
    // passes 255.
    const uint32_t edgeRow[8] = {0, 47, 142, 189, 189, 142, 47, 0};
    const uint32_t middleRow[8] = {0, 95, 255, 255, 255, 255, 95, 0};
    for (uint32_t x = 0; x < 8; ++x) {
        if (edgeRow[x]) {
            expected[{x, 3}] = red(edgeRow[x]);
            expected[{x, 5}] = red(edgeRow[x]);
        }
        if (middleRow[x])
            expected[{x, 4}] = red(middleRow[x]);
    }
    EXPECT_EQ(expected, display.Lit());
}

TEST(OscilloscopeTest, SpansBlendBetweenTwoColumnsAndAPowerFadeWeighsThem)
{
    // One column a second: the sine reads 0, 3.5, 0, -3.5 on rows 4, 1, 4, 7.
    const SignalComponent wave{3.5f, 0.25f, 0.0f};
    const auto red = [](uint32_t level) { return level << 16; };
    struct Case {
        bool powerFading;
        float powerFactor;
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> lit;
    };
    // The rise from row 4 to row 1 shares 191 between columns 0 and 1: 127 and 63 on row 3, 63 and
    // 127 on row 2. The fall to column 2 crosses column 1 again, which makes 63 + 63 = 126 and 127
    // + 127 = 254.
    const Case cases[] = {
        {false, 1.0f,
         {{{1, 4}, red(191)}, {{0, 3}, red(127)}, {{1, 3}, red(126)}, {{0, 2}, red(63)}, {{1, 2}, red(254)},
          {{1, 1}, red(191)}, {{2, 2}, red(63)}, {{2, 3}, red(127)}, {{2, 4}, red(191)}, {{2, 5}, red(127)},
          {{3, 5}, red(63)}, {{2, 6}, red(63)}, {{3, 6}, red(127)}, {{3, 7}, red(191)}}},
        {true, 0.5f,
         {{{1, 4}, red(95)}, {{0, 3}, red(63)}, {{1, 3}, red(62)}, {{0, 2}, red(31)}, {{1, 2}, red(126)},
          {{1, 1}, red(95)}, {{2, 2}, red(31)}, {{2, 3}, red(63)}, {{2, 4}, red(95)}, {{2, 5}, red(63)},
          {{3, 5}, red(31)}, {{2, 6}, red(31)}, {{3, 6}, red(63)}, {{3, 7}, red(95)}}},
    };
    for (const Case& c : cases) {
        Display display(4, 8);
        ai::detail::ClearTrace(display.Image());
        TraceSettings settings = FarDot(4.0f, 4.0f);
        settings.powerFading = c.powerFading;
        // Half power gives 0.75 * 0.5 * 255 = 95. Shares lose their fraction before they are
        // added, so two thirds-shares of 31 make 62, not 63.
        settings.powerFactor = c.powerFactor;
        ai::detail::DrawTrace(display.Image(), settings, {&wave, 1}, SignalColor{1.0f, 0.0f, 0.0f}, false);
        EXPECT_EQ(c.lit, display.Lit()) << "power factor " << c.powerFactor;
    }
}

TEST(OscilloscopeTest, ValuesFarOutsideTheDisplayOrNotNumbersStayInsideIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 3e9 is finite but above 2147483647, the largest signed 32-bit integer, so a row taken
    // straight from it would not fit.
    const SignalComponent wild[] = {{1e30f, 7.0f, 0.0f}, {inf, 1.0f, 0.0f}, {nan, 1.0f, 0.0f}, {3e9f, 0.5f, 0.1f}};
    for (const SignalComponent& component : wild)
        for (bool selected : {false, true}) {
            Display display(16, 8);
            ai::detail::ClearTrace(display.Image());
            TraceSettings settings = FarDot(0.1f, 50.0f);
            settings.colorReduction = nan;
            // The colour is also out of range, above 1, below 0 and not a number, and must not
            // spill into the top byte.
            ai::detail::DrawTrace(display.Image(), settings, {&component, 1}, SignalColor{2.0f, -1.0f, nan}, selected);
            display.Lit();  // checks the padding and the top bytes
        }
}

} // namespace
