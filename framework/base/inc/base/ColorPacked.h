#pragma once

#include <cstdint>

namespace oxa {

struct Color;

// A colour in one 32-bit word: red in bits 24 to 31, green in 16 to 23, blue
// in 8 to 15 and alpha in 0 to 7. A channel byte becomes a float by a
// multiplication with the single-precision 1/255; a float becomes a byte by a
// multiplication with 255.0 truncated toward zero, keeping the low 8 bits and
// clamping nothing (so 1.5 gives 0x7E and -1.0 gives 0x01).
class ColorPacked {
public:
    // The single-precision 1/255 (bit pattern 0x3B808081).
    static constexpr float kByteToFloat = 1.0f / 255.0f;

    ColorPacked() = default;
    explicit constexpr ColorPacked(uint32_t value) : m_Value(value) {}
    // Keeps the low 8 bits of each integer.
    constexpr ColorPacked(int32_t red, int32_t green, int32_t blue, int32_t alpha)
        : m_Value(Pack(static_cast<uint32_t>(red), static_cast<uint32_t>(green), static_cast<uint32_t>(blue),
                       static_cast<uint32_t>(alpha)))
    {
    }
    ColorPacked(float red, float green, float blue, float alpha)
        : m_Value(Pack(ByteFromFloat(red), ByteFromFloat(green), ByteFromFloat(blue), ByteFromFloat(alpha)))
    {
    }
    inline explicit ColorPacked(const Color& color);

    constexpr uint32_t GetValue() const { return m_Value; }
    void SetValue(uint32_t value) { m_Value = value; }
    void Set(int32_t red, int32_t green, int32_t blue, int32_t alpha) { *this = ColorPacked(red, green, blue, alpha); }
    void Set(float red, float green, float blue, float alpha) { *this = ColorPacked(red, green, blue, alpha); }
    inline void Set(const Color& color);

    constexpr uint8_t GetRed() const { return static_cast<uint8_t>(m_Value >> 24); }
    constexpr uint8_t GetGreen() const { return static_cast<uint8_t>(m_Value >> 16); }
    constexpr uint8_t GetBlue() const { return static_cast<uint8_t>(m_Value >> 8); }
    constexpr uint8_t GetAlpha() const { return static_cast<uint8_t>(m_Value); }
    void SetRed(uint8_t red) { m_Value = (m_Value & 0x00FFFFFFu) | (uint32_t(red) << 24); }
    void SetGreen(uint8_t green) { m_Value = (m_Value & 0xFF00FFFFu) | (uint32_t(green) << 16); }
    void SetBlue(uint8_t blue) { m_Value = (m_Value & 0xFFFF00FFu) | (uint32_t(blue) << 8); }
    void SetAlpha(uint8_t alpha) { m_Value = (m_Value & 0xFFFFFF00u) | alpha; }

    float GetRedF() const { return FloatFromByte(GetRed()); }
    float GetGreenF() const { return FloatFromByte(GetGreen()); }
    float GetBlueF() const { return FloatFromByte(GetBlue()); }
    float GetAlphaF() const { return FloatFromByte(GetAlpha()); }

    constexpr bool operator==(const ColorPacked& other) const { return m_Value == other.m_Value; }
    constexpr bool operator!=(const ColorPacked& other) const { return m_Value != other.m_Value; }

    static float FloatFromByte(uint8_t byte) { return static_cast<float>(byte) * kByteToFloat; }
    // value x 255.0, truncated toward zero, low 8 bits. Values whose product
    // lies beyond the 64-bit range are whole multiples of 256 and give 0, as
    // do infinities and not-a-number.
    static uint8_t ByteFromFloat(float value)
    {
        const double scaled = static_cast<double>(value) * 255.0;
        if (!(scaled > -9.2e18 && scaled < 9.2e18))
            return 0;
        return static_cast<uint8_t>(static_cast<uint64_t>(static_cast<int64_t>(scaled)) & 0xFFu);
    }

private:
    static constexpr uint32_t Pack(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
    {
        return ((red & 0xFFu) << 24) | ((green & 0xFFu) << 16) | ((blue & 0xFFu) << 8) | (alpha & 0xFFu);
    }

    uint32_t m_Value = 0xFFFFFFFFu;
};

} // namespace oxa

#include <base/Color.h>
