/*
 * Draws signal traces by adding light to a 32-bit texture image. DrawTrace may run several times
 * on one image after ClearTrace, so crossing traces add up until a channel saturates. For each
 * column it turns the summed components into a row and hands the step from the previous column to
 * DrawSpan, which spreads weighted colour over two neighbouring columns. The functions that write
 * texels check no bounds, so DrawTrace limits the columns and DrawSpan the rows.
 */
#include "Oscilloscope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ai::detail {

namespace {

// Rows lie far outside any display once past this; holding them there keeps
// the conversion of a huge or infinite value defined.
constexpr float kRowLimit = 1.0e6f;

uint32_t* Row(const TraceImage& image, uint32_t y)
{
    // The pitch counts bytes, so the offset is added to the byte pointer before the cast. Widening
    // y first keeps the product from overflowing 32 bits.
    return reinterpret_cast<uint32_t*>(image.texels + static_cast<std::size_t>(y) * image.pitch);
}

// What adding colour c with weight w adds to each channel: truncate(w × c ×
// 255), a negative or not-a-number amount adding nothing.
struct Amounts {
    uint32_t red, green, blue;
};

uint32_t Amount(float weight, float channel)
{
    const float amount = weight * channel * 255.0f;
    // Both comparisons are false for not a number, which so ends at 0 without reaching the cast.
    // Half weight on a full channel is 127.5 and gives 127.
    return amount >= 255.0f ? 255u : amount > 0.0f ? static_cast<uint32_t>(amount) : 0u;
}

Amounts AmountsOf(const SignalColor& color, float weight)
{
    return {Amount(weight, color.red), Amount(weight, color.green), Amount(weight, color.blue)};
}

// Adds to each channel, saturating at 255; bits 24-31 stay.
void Add(const TraceImage& image, uint32_t x, uint32_t y, const Amounts& add)
{
    uint32_t& texel = Row(image, y)[x];
    // Each sum is at most 510 and is cut to 255 before the shifts, so a bright channel cannot
    // carry into its neighbour.
    const uint32_t red = std::min(255u, ((texel >> 16) & 0xFFu) + add.red);
    const uint32_t green = std::min(255u, ((texel >> 8) & 0xFFu) + add.green);
    const uint32_t blue = std::min(255u, (texel & 0xFFu) + add.blue);
    texel = (texel & 0xFF000000u) | red << 16 | green << 8 | blue;
}

void AddColor(const TraceImage& image, uint32_t x, uint32_t y, const SignalColor& color, float weight)
{
    Add(image, x, y, AmountsOf(color, weight));
}

// The 3×3 brush: w at the centre, w/2 at the edges, w/4 at the corners. The
// callers keep it inside the texture.
void Stamp(const TraceImage& image, uint32_t x, uint32_t y, const SignalColor& color, float weight)
{
    const Amounts centre = AmountsOf(color, weight);
    const Amounts edge = AmountsOf(color, weight * 0.5f);
    const Amounts corner = AmountsOf(color, weight * 0.25f);
    Add(image, x - 1, y - 1, corner);
    Add(image, x, y - 1, edge);
    Add(image, x + 1, y - 1, corner);
    Add(image, x - 1, y, edge);
    Add(image, x, y, centre);
    Add(image, x + 1, y, edge);
    Add(image, x - 1, y + 1, corner);
    Add(image, x, y + 1, edge);
    Add(image, x + 1, y + 1, corner);
}

// The line from row y0 to row y1 between columns x and x + 1.
void DrawSpan(const TraceImage& image, const TraceSettings& settings, uint32_t x, int64_t y0, int64_t y1,
              const SignalColor& color, bool selected)
{
    const int64_t height = image.height;
    const float power = settings.powerFading ? settings.powerFactor : 1.0f;
    // From row 10 to row 14 the length is 4, so at row 11 s is 0.25: column x gets 0.75 of the
    // power and column x + 1 gets 0.25.
    if (y0 != y1) {
        const int64_t step = y1 > y0 ? 1 : -1;
        const float length = static_cast<float>(std::llabs(y1 - y0));
        // Only the rows that can be drawn are visited: the others are
        // skipped anyway.
        const int64_t lowest = selected ? 2 : 1;
        // The brush reaches one row further each way, hence the tighter limits. Signed 64-bit rows
        // let a tiny height give an empty loop instead of wrapping.
        const int64_t highest = selected ? height - 2 : height - 1;
        // The loop leaves out the end row y1. Going from 14 to 10, last is 11 and the swap makes
        // the loop run from 11 to 14.
        int64_t first = y0, last = y1 - step;
        if (step < 0)
            std::swap(first, last);
        first = std::max(first, lowest);
        last = std::min(last, highest);
        for (int64_t y = first; y <= last; ++y) {
            // Past the first column, the previous span has already lit this texel as its end row;
            // adding it again would leave a bright spot.
            if (!selected && y == y0)
                continue;
            const float s = static_cast<float>(std::llabs(y - y0)) / length;
            const float a = (1.0f - s) * power;
            const float b = s * power;
            const uint32_t row = static_cast<uint32_t>(y);
            if (selected) {
                Stamp(image, x, row, color, a);
                Stamp(image, x + 1, row, color, b);
            } else {
                AddColor(image, x, row, color, a);
                AddColor(image, x + 1, row, color, b);
            }
        }
    }
    if (y1 < 1 || y1 > height - 1)
        return;
    // A sloped selected span leaves its end row to the next span, which starts there. A flat one
    // has no rows in the loop, so it is stamped here.
    if (!selected)
        AddColor(image, x + 1, static_cast<uint32_t>(y1), color, power);
    else if (y0 == y1 && y1 >= 2 && y1 <= height - 2)
        Stamp(image, x, static_cast<uint32_t>(y1), color, power);
}

} // namespace

void ClearTrace(const TraceImage& image)
{
    for (uint32_t y = 0; y < image.height; ++y) {
        uint32_t* const row = Row(image, y);
        for (uint32_t x = 0; x < image.width; ++x)
            row[x] &= 0xFF000000u;
    }
}

void DrawTrace(const TraceImage& image, const TraceSettings& settings, std::span<const SignalComponent> components,
               const SignalColor& color, bool selected)
{
    // Spans write column x + 1, even the one that starts at column 0, so two columns are the
    // minimum.
    if (!image.texels || image.width < 2 || image.height == 0)
        return;
    const float width = static_cast<float>(image.width);
    const float columnStep = settings.shake[0] * settings.timeSlice / width;
    // The zoom keeps the middle of the slice in place: with a slice of 0.1 and a shake of 0.5 the
    // columns run from 0.025 to 0.075.
    const float firstTime = (1.0f - settings.shake[0]) * settings.timeSlice * 0.5f;
    const float verticalScale =
        static_cast<float>(image.height) * settings.shake[1] / (2.0f * settings.amplitude);
    const int64_t middle = image.height / 2;

    uint32_t previousColumn = 0;
    int64_t previousRow = 0;
    for (uint32_t x = 0; x < image.width; ++x) {
        const float tc = firstTime + static_cast<float>(x) * columnStep;
        float value = 0.0f;
        if (!settings.flatSettled) {
            for (const SignalComponent& component : components)
                value += component.ValueAt(tc + settings.scrollOffset);
            if (settings.flatFading)
                value *= settings.flatFactor;
        }
        // Not a number draws through the middle.
        float offset = -value * verticalScale;
        offset = offset == offset ? std::clamp(offset, -kRowLimit, kRowLimit) : 0.0f;
        const int64_t y = static_cast<int64_t>(offset) + middle;
        if (x == 0)
            previousRow = y;

        // The dot is compared with the unscrolled column time, so scrolling moves the signal but
        // not the dot. With a reduction of 0.25 the brightness is 1 at the centre, 0.875 at half
        // the radius and 0.75 outside, before the fade.
        const float d = std::fabs(tc - settings.dotPosition);
        const float q = d > settings.dotRadius ? 1.0f : settings.dotRadius > 0.0f ? d / settings.dotRadius : 0.0f;
        const float brightness = (1.0f - q * settings.colorReduction) * settings.fade;
        const SignalColor shade{color.red * brightness, color.green * brightness, color.blue * brightness};

        // A brush at previousColumn + 1 writes up to previousColumn + 2, which must stay below the
        // width.
        if (!selected || (previousColumn >= 2 && previousColumn + 3 <= image.width))
            DrawSpan(image, settings, previousColumn, previousRow, y, shade, selected);
        previousColumn = x;
        previousRow = y;
    }
}

} // namespace ai::detail
