#pragma once

#include <base/Matrix33.h>
#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <cmath>
#include <type_traits>

namespace oxa {

// A rotation quaternion stored x, y, z, w: the scalar part last. Products are
// Hamilton products; a b rotates by b first, then by a.
class Quaternion {
public:
    float x, y, z, w;

    Quaternion() = default; // components left unset
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion Zero;
    static const Quaternion Identity;

    float& operator[](int index) { return GetArray()[index]; }
    float operator[](int index) const { return GetArray()[index]; }
    float* GetArray() { return &x; }
    const float* GetArray() const { return &x; }

    Quaternion& Set(float x_, float y_, float z_, float w_)
    {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
        return *this;
    }

    bool operator==(const Quaternion& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternion& q) const { return !(*this == q); }

    Quaternion operator+(const Quaternion& q) const { return Quaternion(x + q.x, y + q.y, z + q.z, w + q.w); }
    Quaternion operator-(const Quaternion& q) const { return Quaternion(x - q.x, y - q.y, z - q.z, w - q.w); }
    Quaternion operator-() const { return Quaternion(-x, -y, -z, -w); }
    Quaternion operator*(float s) const { return Quaternion(x * s, y * s, z * s, w * s); }

    // this = a b (Hamilton product); either operand may be this.
    Quaternion& Multiply(const Quaternion& a, const Quaternion& b)
    {
        return Set(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                   a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
    }
    Quaternion operator*(const Quaternion& b) const
    {
        Quaternion out;
        return out.Multiply(*this, b);
    }

    float Dot(const Quaternion& q) const { return x * q.x + y * q.y + z * q.z + w * q.w; }
    float GetSquareLength() const { return Dot(*this); }
    float GetLength() const { return std::sqrt(GetSquareLength()); }
    Quaternion& Normalize()
    {
        const float k = 1.0f / GetLength();
        return Set(x * k, y * k, z * k, w * k);
    }
    Quaternion& Conjugate() { return Set(-x, -y, -z, w); }
    // The multiplicative inverse: the conjugate over the squared length.
    Quaternion& Inverse()
    {
        const float k = 1.0f / GetSquareLength();
        return Set(-x * k, -y * k, -z * k, w * k);
    }

    // The rotation by the angle about the unit axis (right-hand rule).
    Quaternion& SetRotationAxis(const Vector3& unitAxis, float angle)
    {
        const float s = std::sin(angle * 0.5f);
        return Set(unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(angle * 0.5f));
    }
    // The unit axis and the angle in [0, 2 pi] of a unit quaternion; the
    // identity answers the x axis and angle 0.
    void GetRotationAxis(Vector3& unitAxis, float& angle) const;

    // Rotates a vector by this unit quaternion; out may be v.
    void Transform(Vector3& out, const Vector3& v) const;

    // The rotation matrix of this unit quaternion.
    void GetMatrix(Matrix33& out) const;
    void GetMatrix(Matrix44& out) const;
    // The unit quaternion of a rotation matrix (trace method).
    Quaternion& SetMatrix(const Matrix33& rotation);
    Quaternion& SetMatrix(const Matrix44& rotation);

    // Spherical interpolation from a (t = 0) to b (t = 1) along the shorter
    // arc; close inputs fall back to a normalised linear blend.
    Quaternion& Slerp(const Quaternion& a, const Quaternion& b, float t);
};

static_assert(std::is_standard_layout_v<Quaternion> && sizeof(Quaternion) == 4 * sizeof(float));

inline constexpr Quaternion Quaternion::Zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Quaternion Quaternion::Identity{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace oxa
