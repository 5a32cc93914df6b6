/*
 * Provides a two-float vector whose arithmetic is all inline. The compound operators, Negate,
 * Normalize and Lerp end in Set and return the vector itself, so calls can be chained; the binary
 * operators leave their operands alone and return a new value. Indexed access relies on the two
 * floats lying next to each other.
 */
#pragma once

#include <cmath>
#include <type_traits>

namespace oxa {

class Vector2 {
public:
    float x, y;

    Vector2() = default; // components left unset
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    explicit Vector2(const float* components) : x(components[0]), y(components[1]) {}

    static const Vector2 Zero;
    static const Vector2 One;
    static const Vector2 BaseI;
    static const Vector2 BaseJ;

    // Index 0 is x and 1 is y; the index is not checked.
    float& operator[](int index) { return GetArray()[index]; }
    float operator[](int index) const { return GetArray()[index]; }
    float* GetArray() { return &x; }
    const float* GetArray() const { return &x; }

    // The values arrive by copy, so both are computed before either component changes; v -= v
    // therefore gives zero in both.
    Vector2& Set(float x_, float y_)
    {
        x = x_;
        y = y_;
        return *this;
    }

    Vector2& operator+=(const Vector2& v) { return Set(x + v.x, y + v.y); }
    Vector2& operator-=(const Vector2& v) { return Set(x - v.x, y - v.y); }
    Vector2& operator*=(float s) { return Set(x * s, y * s); }
    Vector2& operator/=(float divisor) { return *this *= 1.0f / divisor; }

    Vector2 operator+(const Vector2& v) const { return Vector2(x + v.x, y + v.y); }
    Vector2 operator-(const Vector2& v) const { return Vector2(x - v.x, y - v.y); }
    Vector2 operator-() const { return Vector2(-x, -y); }
    Vector2 operator*(float s) const { return Vector2(x * s, y * s); }
    Vector2 operator/(float divisor) const { return *this * (1.0f / divisor); }
    friend Vector2 operator*(float s, const Vector2& v) { return v * s; }

    // Exact comparison without tolerance: a NaN component makes a vector unequal even to itself.
    bool operator==(const Vector2& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2& v) const { return x != v.x || y != v.y; }

    Vector2& Negate() { return Set(-x, -y); }
    float Dot(const Vector2& v) const { return x * v.x + y * v.y; }
    // The z component of the cross product of the two vectors taken in the plane.
    float Cross(const Vector2& v) const { return x * v.y - y * v.x; }
    float GetSquareLength() const { return x * x + y * y; }
    float GetLength() const { return std::sqrt(GetSquareLength()); }
    // (3,4) has square length 25, so it is scaled by 0.2 to (0.6,0.8). A zero vector becomes NaN.
    Vector2& Normalize() { return *this *= 1.0f / std::sqrt(GetSquareLength()); }
    Vector2& Lerp(const Vector2& a, const Vector2& b, float t)
    {
        // t is not clamped; values outside 0 to 1 extrapolate.
        return Set(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
};

// Fails the build if padding or another member would break the array view of the components.
static_assert(std::is_standard_layout_v<Vector2> && sizeof(Vector2) == 2 * sizeof(float));

inline constexpr Vector2 Vector2::Zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::One{1.0f, 1.0f};
inline constexpr Vector2 Vector2::BaseI{1.0f, 0.0f};
inline constexpr Vector2 Vector2::BaseJ{0.0f, 1.0f};

} // namespace oxa
