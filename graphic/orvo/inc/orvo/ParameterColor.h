/*
 * Provides two colour parameters over one ranged template, one storing four packed bytes and the
 * other four floats. Each setter first converts its arguments to the stored form and then passes
 * the result to the base's Store, so the conversion decides what precision and range survive.
 * Getters read the stored value and convert it back where the requested form differs. The two
 * limits structs give the template the lowest and highest colour for each form.
 */
#pragma once

#include <orvo/ParameterValueBase.h>

#include <base/Color.h>
#include <base/ColorPacked.h>

#include <cstdint>

namespace orvo {

namespace detail {

// Every channel runs from 0 to 255 here, alpha included, so the lowest colour is transparent black
// and the highest opaque white.
struct ColorU32Limits {
    static constexpr oxa::ColorPacked kLowest{0x00000000u};
    static constexpr oxa::ColorPacked kHighest{0xFFFFFFFFu};
};

struct ColorF32Limits {
    static constexpr oxa::Color kLowest{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr oxa::Color kHighest{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace detail

// A colour packed 0xRRGGBBAA. Integers keep their low 8 bits; floats become
// bytes by x 255 truncated toward zero, low 8 bits, unclamped; bytes become
// floats by x 1/255. Opaque white after construction.
class COLOR_U32 : public ParameterRanged<oxa::ColorPacked, Parameter::PARAMETERTYPE_COLOR_U32, detail::ColorU32Limits> {
public:
    COLOR_U32() : ParameterRanged(oxa::ColorPacked(0xFFFFFFFFu)) {}
    COLOR_U32(int red, int green, int blue, int alpha) : ParameterRanged(oxa::ColorPacked(red, green, blue, alpha))
    {
    }
    COLOR_U32(float red, float green, float blue, float alpha)
        : ParameterRanged(oxa::ColorPacked(red, green, blue, alpha))
    {
    }
    explicit COLOR_U32(uint32_t packed) : ParameterRanged(oxa::ColorPacked(packed)) {}
    explicit COLOR_U32(const oxa::Color& color) : ParameterRanged(oxa::ColorPacked(color)) {}
    explicit COLOR_U32(const oxa::ColorPacked& color) : ParameterRanged(color) {}
    COLOR_U32(const COLOR_U32&) = default;
    COLOR_U32& operator=(const COLOR_U32&) = default;

    // The list entry always gets the colour editing hint.
    void DefineParameter(ResourceParameterized* owner, const char* name, uint32_t id, EnumPersistence persistence,
                         oxa::ColorPacked defaultValue, oxa::ColorPacked minimum, oxa::ColorPacked maximum)
    {
        Define(owner, name, id, persistence, GUITYPE_COLOR, defaultValue, minimum, maximum);
    }

    // Takes the bits as they stand, without scaling: 0xFF000080 is full red with alpha 128, for
    // which NeedsBlending answers true.
    void Set(uint32_t packed) { Store(oxa::ColorPacked(packed)); }
    void Get(uint32_t& packed) const { packed = m_value.GetValue(); }
    // The argument types choose the scale. Set(1, 1, 1, 1) stores 0x01010101, almost transparent
    // black, while Set(1.0f, 1.0f, 1.0f, 1.0f) stores 0xFFFFFFFF. Mixing int and float arguments
    // is ambiguous between the two overloads and does not compile.
    void Set(int red, int green, int blue, int alpha) { Store(oxa::ColorPacked(red, green, blue, alpha)); }
    void Get(int& red, int& green, int& blue, int& alpha) const;
    void Set(float red, float green, float blue, float alpha) { Store(oxa::ColorPacked(red, green, blue, alpha)); }
    void Get(float& red, float& green, float& blue, float& alpha) const;
    void Set(const oxa::ColorPacked& color) { Store(color); }
    void Get(oxa::ColorPacked& color) const { color = m_value; }
    // Outputs the stored type with no conversion, as GetData does in COLOR_F32_4, ENUM and BOOL
    // too.
    void GetData(oxa::ColorPacked& color) const { color = m_value; }
    // Passes on only the other's value, through Store; its owner and critical flag are not
    // touched, and this parameter keeps its own.
    void Set(const COLOR_U32& other) { Store(other.m_value); }

    oxa::ColorPacked GetMinimumValue() const { return Minimum(); }
    oxa::ColorPacked GetMaximumValue() const { return Maximum(); }
    oxa::ColorPacked GetDefaultValue() const { return Default(); }

    // Whether the alpha is partial (1 to 254), so drawing must blend.
    bool NeedsBlending() const
    {
        // Alpha 0 counts as not blending, just like 255. Truncation on the way in matters at both
        // ends: a float alpha of 0.999 becomes 254 and blends, while 0.003 becomes 0 and does not,
        // though COLOR_F32_4 would answer true for both.
        const uint8_t alpha = m_value.GetAlpha();
        return alpha > 0 && alpha < 255;
    }
};

// A colour as four floats red, green, blue, alpha, 1.0 for full intensity;
// opaque white after construction. Integers become floats by x 1/255,
// unmasked; floats become bytes as for COLOR_U32.
class COLOR_F32_4 : public ParameterRanged<oxa::Color, Parameter::PARAMETERTYPE_COLOR_F32_4, detail::ColorF32Limits> {
public:
    COLOR_F32_4() : ParameterRanged(oxa::Color(1.0f, 1.0f, 1.0f, 1.0f)) {}
    // The helper runs before the base is constructed, so it has to stay static and use nothing but
    // its arguments.
    COLOR_F32_4(int red, int green, int blue, int alpha) : ParameterRanged(FromIntegers(red, green, blue, alpha)) {}
    COLOR_F32_4(float red, float green, float blue, float alpha)
        : ParameterRanged(oxa::Color(red, green, blue, alpha))
    {
    }
    explicit COLOR_F32_4(const oxa::Color& color) : ParameterRanged(color) {}
    explicit COLOR_F32_4(const oxa::ColorPacked& color) : ParameterRanged(oxa::Color(color)) {}
    COLOR_F32_4(const COLOR_F32_4&) = default;
    COLOR_F32_4& operator=(const COLOR_F32_4&) = default;

    void DefineParameter(ResourceParameterized* owner, const char* name, uint32_t id, EnumPersistence persistence,
                         oxa::Color defaultValue, oxa::Color minimum, oxa::Color maximum)
    {
        Define(owner, name, id, persistence, GUITYPE_COLOR, defaultValue, minimum, maximum);
    }

    void Set(int red, int green, int blue, int alpha) { Store(FromIntegers(red, green, blue, alpha)); }
    void Get(int& red, int& green, int& blue, int& alpha) const;
    void Set(float red, float green, float blue, float alpha) { Store(oxa::Color(red, green, blue, alpha)); }
    void Get(float& red, float& green, float& blue, float& alpha) const;
    void Set(const oxa::ColorPacked& color) { Store(oxa::Color(color)); }
    // Precision and range are lost here: 0.5 becomes 127, and 1.5 gives 382, whose low 8 bits are
    // 126, so a channel above 1 wraps round instead of stopping at 255.
    void Get(oxa::ColorPacked& color) const { color = oxa::ColorPacked(m_value); }
    void Set(const oxa::Color& color) { Store(color); }
    void Get(oxa::Color& color) const { color = m_value; }
    void GetData(oxa::Color& color) const { color = m_value; }
    void Set(const COLOR_F32_4& other) { Store(other.m_value); }

    oxa::Color GetMinimumValue() const { return Minimum(); }
    oxa::Color GetMaximumValue() const { return Maximum(); }
    oxa::Color GetDefaultValue() const { return Default(); }

    // Whether the alpha is partial (strictly between 0 and 1; NaN is not).
    bool NeedsBlending() const { return m_value.a > 0.0f && m_value.a < 1.0f; }

private:
    static oxa::Color FromIntegers(int red, int green, int blue, int alpha)
    {
        // Nothing is masked or clamped in this step: 255 gives about 1.0, 300 about 1.18 and -51
        // about -0.2. The same 300 given to COLOR_U32 keeps only its low 8 bits, 44.
        const float scale = oxa::ColorPacked::kByteToFloat;
        return oxa::Color(static_cast<float>(red) * scale, static_cast<float>(green) * scale,
                          static_cast<float>(blue) * scale, static_cast<float>(alpha) * scale);
    }
};

} // namespace orvo
