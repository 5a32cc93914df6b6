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
    return reinterpret_cast<uint32_t*>(image.texels + static_cast<std::size_t>(y) * image.pitch);
}

// Adds truncate(w × c × 255) to each channel, saturating at 255.
void AddColor(const TraceImage& image, uint32_t x, uint32_t y, const SignalColor& color, float weight)
{
    uint32_t& texel = Row(image, y)[x];
    const float channels[3] = {color.red, color.green, color.blue};
    uint32_t result = texel & 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const uint32_t shift = 16u - 8u * static_cast<uint32_t>(c);
        const float amount = weight * channels[c] * 255.0f;
        // A negative or not-a-number amount adds nothing.
        const uint32_t add = amount >= 255.0f ? 255u : amount > 0.0f ? static_cast<uint32_t>(amount) : 0u;
        const uint32_t sum = std::min(255u, ((texel >> shift) & 0xFFu) + add);
        result |= sum << shift;
    }
    texel = result;
}

// The 3×3 brush: w at the centre, w/2 at the edges, w/4 at the corners. The
// callers keep it inside the texture.
void Stamp(const TraceImage& image, uint32_t x, uint32_t y, const SignalColor& color, float weight)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int edges = std::abs(dx) + std::abs(dy);
            const float w = edges == 0 ? weight : edges == 1 ? weight * 0.5f : weight * 0.25f;
            AddColor(image, x + static_cast<uint32_t>(dx), y + static_cast<uint32_t>(dy), color, w);
        }
}

// The line from row y0 to row y1 between columns x and x + 1.
void DrawSpan(const TraceImage& image, const TraceSettings& settings, uint32_t x, int64_t y0, int64_t y1,
              const SignalColor& color, bool selected)
{
    const int64_t height = image.height;
    const float power = settings.powerFading ? settings.powerFactor : 1.0f;
    if (y0 != y1) {
        const int64_t step = y1 > y0 ? 1 : -1;
        const float length = static_cast<float>(std::llabs(y1 - y0));
        // Only the rows that can be drawn are visited: the others are
        // skipped anyway.
        const int64_t lowest = selected ? 2 : 1;
        const int64_t highest = selected ? height - 2 : height - 1;
        int64_t first = y0, last = y1 - step;
        if (step < 0)
            std::swap(first, last);
        first = std::max(first, lowest);
        last = std::min(last, highest);
        for (int64_t y = first; y <= last; ++y) {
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
    if (!image.texels || image.width < 2 || image.height == 0)
        return;
    const float width = static_cast<float>(image.width);
    const float columnStep = settings.shake[0] * settings.timeSlice / width;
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

        const float d = std::fabs(tc - settings.dotPosition);
        const float q = d > settings.dotRadius ? 1.0f : settings.dotRadius > 0.0f ? d / settings.dotRadius : 0.0f;
        const float brightness = (1.0f - q * settings.colorReduction) * settings.fade;
        const SignalColor shade{color.red * brightness, color.green * brightness, color.blue * brightness};

        if (!selected || (previousColumn >= 2 && previousColumn + 3 <= image.width))
            DrawSpan(image, settings, previousColumn, previousRow, y, shade, selected);
        previousColumn = x;
        previousRow = y;
    }
}

} // namespace ai::detail
