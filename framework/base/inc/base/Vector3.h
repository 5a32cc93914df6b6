#pragma once

#include <base/MathUtil.h>

#include <cmath>
#include <type_traits>

namespace oxa {

// Three floats: points, directions, normals and extents alike.
class Vector3 {
public:
    float x, y, z;

    Vector3() = default; // components left unset
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit Vector3(const float* components) : x(components[0]), y(components[1]), z(components[2]) {}

    static const Vector3 Zero;
    static const Vector3 One;
    static const Vector3 BaseI;
    static const Vector3 BaseJ;
    static const Vector3 BaseK;

    // x = 0, y = 1, z = 2.
    float& operator[](int index) { return GetArray()[index]; }
    float operator[](int index) const { return GetArray()[index]; }
    float* GetArray() { return &x; }
    const float* GetArray() const { return &x; }

    Vector3& Set(float x_, float y_, float z_)
    {
        x = x_;
        y = y_;
        z = z_;
        return *this;
    }

    Vector3& operator+=(const Vector3& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    Vector3& operator-=(const Vector3& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    Vector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Multiplies by the reciprocal of the divisor.
    Vector3& operator/=(float divisor) { return *this *= 1.0f / divisor; }

    // Three-operand forms: this = a + b, a - b, s * v; any operand may be this.
    Vector3& Add(const Vector3& a, const Vector3& b) { return Set(a.x + b.x, a.y + b.y, a.z + b.z); }
    Vector3& Subtract(const Vector3& a, const Vector3& b) { return Set(a.x - b.x, a.y - b.y, a.z - b.z); }
    Vector3& Multiply(float s, const Vector3& v) { return Set(s * v.x, s * v.y, s * v.z); }

    Vector3 operator+(const Vector3& v) const { return Vector3(x + v.x, y + v.y, z + v.z); }
    Vector3 operator-(const Vector3& v) const { return Vector3(x - v.x, y - v.y, z - v.z); }
    Vector3 operator-() const { return Vector3(-x, -y, -z); }
    Vector3 operator*(float s) const { return Vector3(x * s, y * s, z * s); }
    Vector3 operator/(float divisor) const { return *this * (1.0f / divisor); }
    friend Vector3 operator*(float s, const Vector3& v) { return v * s; }

    // Exact comparisons.
    bool operator==(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3& v) const { return x != v.x || y != v.y || z != v.z; }

    Vector3& Negate()
    {
        x = -x;
        y = -y;
        z = -z;
        return *this;
    }

    float Dot(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }

    // this = a x b; a or b may be this.
    Vector3& Cross(const Vector3& a, const Vector3& b)
    {
        return Set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }

    float GetSquareLength() const { return x * x + y * y + z * z; }
    float GetLength() const { return std::sqrt(GetSquareLength()); }

    // Scales to unit length. A zero vector gives non-finite components.
    Vector3& Normalize() { return *this *= 1.0f / std::sqrt(GetSquareLength()); }

    // this = a + (b - a) * t.
    Vector3& Lerp(const Vector3& a, const Vector3& b, float t)
    {
        return Set(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    }
};

static_assert(std::is_standard_layout_v<Vector3> && sizeof(Vector3) == 3 * sizeof(float));

inline constexpr Vector3 Vector3::Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::BaseI{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::BaseJ{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::BaseK{0.0f, 0.0f, 1.0f};

inline float Dot(const Vector3& a, const Vector3& b) { return a.Dot(b); }

inline Vector3 CrossProduct(const Vector3& a, const Vector3& b)
{
    Vector3 out;
    return out.Cross(a, b);
}

// The squared distance between two points.
inline float GetSquareDistance(const Vector3& a, const Vector3& b) { return (a - b).GetSquareLength(); }

// a[i] b[j] - a[j] b[i]: one component of a cross product, picked by the two
// other indices.
inline float CrossTerm(const Vector3& a, const Vector3& b, int i, int j) { return a[i] * b[j] - a[j] * b[i]; }

} // namespace oxa
