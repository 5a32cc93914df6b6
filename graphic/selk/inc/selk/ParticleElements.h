#pragma once

#include <base/Vector3.h>

#include <cstdint>

namespace selk {

// A packed colour in the sprite renderer's vertex layout: read as a
// little-endian 32-bit word it is 0xRRGGBBAA.
struct ColorRGBA {
    uint8_t a = 0;
    uint8_t b = 0;
    uint8_t g = 0;
    uint8_t r = 0;

    static const ColorRGBA Black;
};

// A colour of four floats (or hue in degrees, saturation and value, in the
// renderers' HSV mode) with what changed since the renderer last read it:
// bit 0 the colour, bit 1 the alpha.
struct ColorRGBAF {
    float a = 1.0f;
    float b = 1.0f;
    float g = 1.0f;
    float r = 1.0f;
    uint8_t m_Modified = 3;

    static constexpr uint8_t kColorModified = 1;
    static constexpr uint8_t kAlphaModified = 2;

    ColorRGBAF() = default;
    ColorRGBAF(const ColorRGBAF&) = default;
    constexpr ColorRGBAF(float alpha, float blue, float green, float red, uint8_t modified = 3)
        : a(alpha), b(blue), g(green), r(red), m_Modified(modified)
    {
    }

    // Assigning another colour marks both parts changed; assigning a colour
    // to itself changes nothing.
    ColorRGBAF& operator=(const ColorRGBAF& other)
    {
        if (this != &other) {
            a = other.a;
            b = other.b;
            g = other.g;
            r = other.r;
            m_Modified = kColorModified | kAlphaModified;
        }
        return *this;
    }

    static const ColorRGBAF Black;
    static const ColorRGBAF White;
};

struct SpriteWidthHeight {
    float m_Width = 0.0f;
    float m_Height = 0.0f;
};

// What the orbital solver writes and the orbital force reads per particle.
struct OrbitalData {
    float m_Radius = 1.0f;
    float m_Speed = 1.0f;
    oxa::Vector3 m_Axis = oxa::Vector3(0.0f, 0.0f, 0.0f);
    float m_OrbitChangeTime = 10.0f; // seconds before the particle changes orbital force
    uint8_t m_ForceID = 0;
};

struct SpritePendulumRotationData {
    float m_Range = 1.0f;     // amplitude
    float m_CycleTime = 1.0f; // period in seconds
    float m_Time = 0.0f;      // time within the period
};

} // namespace selk
