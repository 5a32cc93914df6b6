/*
 * Extends the vector arithmetic to four floats, with conversions from and to Vector3. The
 * component w gets no special treatment: sums, scaling, dot product, length and interpolation
 * handle it like the other three. Changing operations go through Set and return the vector itself,
 * while the binary operators produce new values.
 */
#pragma once

#include <base/Vector3.h>

#include <cmath>
#include <type_traits>

namespace oxa {

class Vector4 {
public:
    float x, y, z, w;

    Vector4() = default; // components left unset
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // The caller chooses w, and GetVector3 drops it again without dividing by it.
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    explicit Vector4(const float* components)
        : x(components[0]), y(components[1]), z(components[2]), w(components[3])
    {
    }

    static const Vector4 Zero;
    static const Vector4 One;
    static const Vector4 BaseI;
    static const Vector4 BaseJ;
    static const Vector4 BaseK;
    static const Vector4 BaseL;

    // Indices 0 to 3 select x, y, z and w, unchecked.
    float& operator[](int index) { return GetArray()[index]; }
    float operator[](int index) const { return GetArray()[index]; }
    float* GetArray() { return &x; }
    const float* GetArray() const { return &x; }

    Vector4& Set(float x_, float y_, float z_, float w_)
    {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
        return *this;
    }
    // The first three components.
    Vector3 GetVector3() const { return Vector3(x, y, z); }

    Vector4& operator+=(const Vector4& v) { return Set(x + v.x, y + v.y, z + v.z, w + v.w); }
    Vector4& operator-=(const Vector4& v) { return Set(x - v.x, y - v.y, z - v.z, w - v.w); }
    Vector4& operator*=(float s) { return Set(x * s, y * s, z * s, w * s); }
    // One reciprocal serves all four components, so results can differ in the last bit from
    // dividing each one; a divisor of 0 gives infinities or NaN.
    Vector4& operator/=(float divisor) { return *this *= 1.0f / divisor; }

    Vector4 operator+(const Vector4& v) const { return Vector4(x + v.x, y + v.y, z + v.z, w + v.w); }
    Vector4 operator-(const Vector4& v) const { return Vector4(x - v.x, y - v.y, z - v.z, w - v.w); }
    Vector4 operator-() const { return Vector4(-x, -y, -z, -w); }
    Vector4 operator*(float s) const { return Vector4(x * s, y * s, z * s, w * s); }
    Vector4 operator/(float divisor) const { return *this * (1.0f / divisor); }
    friend Vector4 operator*(float s, const Vector4& v) { return v * s; }

    bool operator==(const Vector4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    // Being the negation of ==, this is true as soon as one component is NaN.
    bool operator!=(const Vector4& v) const { return !(*this == v); }

    Vector4& Negate() { return Set(-x, -y, -z, -w); }
    float Dot(const Vector4& v) const { return x * v.x + y * v.y + z * v.z + w * v.w; }
    // Includes w: (2,2,0,1) gives 9 and thus length 3, where its Vector3 part alone gives 8.
    float GetSquareLength() const { return Dot(*this); }
    float GetLength() const { return std::sqrt(GetSquareLength()); }
    // Scales w along with the rest, so a w of 1 does not generally stay 1.
    Vector4& Normalize() { return *this *= 1.0f / std::sqrt(GetSquareLength()); }
    Vector4& Lerp(const Vector4& a, const Vector4& b, float t)
    {
        // Either a or b may be this vector, since all four results are computed before Set stores
        // them. From 2 to 6 at t = 0.25 a component becomes 3.
        return Set(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
    }
};

static_assert(std::is_standard_layout_v<Vector4> && sizeof(Vector4) == 4 * sizeof(float));

// The constants are defined here because the class is still incomplete inside its own body; inline
// lets many sources include the header and share one object.
inline constexpr Vector4 Vector4::Zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::One{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::BaseI{1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::BaseJ{0.0f, 1.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::BaseK{0.0f, 0.0f, 1.0f, 0.0f};
inline constexpr Vector4 Vector4::BaseL{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace oxa
