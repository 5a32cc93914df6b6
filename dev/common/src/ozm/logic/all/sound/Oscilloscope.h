#pragma once

#include <ozm_ai_all/SoundDevice.h>

#include <cstdint>
#include <span>

namespace ai::detail {

// A display's texels as written between the texture's modify calls: 32-bit
// texels, red in bits 16-23, green 8-15, blue 0-7, rows `pitch` bytes apart.
// Bits 24-31 are never changed.
struct TraceImage {
    uint8_t* texels = nullptr;
    uint32_t pitch = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// What one frame of the display effects gives every trace.
struct TraceSettings {
    float timeSlice = 0.1f;      // seconds across the width
    float amplitude = 50.0f;     // value that spans half the height
    float shake[2] = {1.0f, 1.0f};  // zoom of the time and the value axis
    float scrollOffset = 0.0f;   // seconds added to each column's time
    // Flat lines: settled (a flat trace) or fading by their factor.
    bool flatSettled = false;
    bool flatFading = false;
    float flatFactor = 1.0f;
    // A power fade weighs every texel written.
    bool powerFading = false;
    float powerFactor = 1.0f;
    float dotPosition = 0.0f;    // column time of the dot
    float dotRadius = 0.01f;     // its radius, in seconds
    float colorReduction = 0.25f;
    float fade = 1.0f;           // brightness of the fade bursts
};

// Sets red, green and blue of every texel to 0.
void ClearTrace(const TraceImage& image);
// Draws the sum of the components as a line (a selected trace with a 3×3
// brush), brighter near the dot.
void DrawTrace(const TraceImage& image, const TraceSettings& settings, std::span<const SignalComponent> components,
               const SignalColor& color, bool selected);

} // namespace ai::detail
