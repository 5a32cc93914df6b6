#pragma once

#include <base/ColorPacked.h>

namespace oxa {

// A colour as four 32-bit floats in the order red, green, blue, alpha; opaque
// white by default. Channels are not clamped.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    // Each channel byte times the single-precision 1/255.
    explicit Color(const ColorPacked& packed)
        : r(packed.GetRedF()), g(packed.GetGreenF()), b(packed.GetBlueF()), a(packed.GetAlphaF())
    {
    }

    void Set(float red, float green, float blue, float alpha)
    {
        r = red;
        g = green;
        b = blue;
        a = alpha;
    }
    void Set(const ColorPacked& packed) { *this = Color(packed); }
    ColorPacked GetPacked() const { return ColorPacked(r, g, b, a); }

    constexpr bool operator==(const Color& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    constexpr bool operator!=(const Color& other) const { return !(*this == other); }
};

inline ColorPacked::ColorPacked(const Color& color) : ColorPacked(color.r, color.g, color.b, color.a) {}

inline void ColorPacked::Set(const Color& color)
{
    *this = ColorPacked(color);
}

} // namespace oxa
