#pragma once

#include <base/Vector3.h>

#include <cmath>
#include <utility>

namespace oxa {

// 3x3 floats stored row by row: element (r, c) at index 3r + c. Vectors are
// columns and the matrix acts from the left.
class Matrix33 {
public:
    float m[9];

    Matrix33() = default; // elements left unset
    constexpr Matrix33(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                       float m22)
        : m{m00, m01, m02, m10, m11, m12, m20, m21, m22}
    {
    }

    static const Matrix33 Zero;
    static const Matrix33 Identity;

    float& operator()(int row, int column) { return m[3 * row + column]; }
    float operator()(int row, int column) const { return m[3 * row + column]; }
    float* GetArray() { return m; }
    const float* GetArray() const { return m; }

    bool operator==(const Matrix33& o) const
    {
        for (int i = 0; i < 9; ++i)
            if (m[i] != o.m[i])
                return false;
        return true;
    }
    bool operator!=(const Matrix33& o) const { return !(*this == o); }

    void GetColumn(int column, Vector3& out) const { out.Set(m[column], m[3 + column], m[6 + column]); }
    void SetColumn(int column, const Vector3& v)
    {
        m[column] = v.x;
        m[3 + column] = v.y;
        m[6 + column] = v.z;
    }
    void GetRow(int row, Vector3& out) const { out.Set(m[3 * row], m[3 * row + 1], m[3 * row + 2]); }
    void SetRow(int row, const Vector3& v)
    {
        m[3 * row] = v.x;
        m[3 * row + 1] = v.y;
        m[3 * row + 2] = v.z;
    }

    // out = M v; out may be v.
    void Transform(Vector3& out, const Vector3& v) const
    {
        out.Set(m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z);
    }
    // out = transpose(M) v; out may be v.
    void TransformTransposed(Vector3& out, const Vector3& v) const
    {
        out.Set(m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
                m[2] * v.x + m[5] * v.y + m[8] * v.z);
    }

    // this = a b; either operand may be this.
    Matrix33& Multiply(const Matrix33& a, const Matrix33& b)
    {
        Matrix33 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[3 * i + j] = a.m[3 * i] * b.m[j] + a.m[3 * i + 1] * b.m[3 + j] + a.m[3 * i + 2] * b.m[6 + j];
        return *this = r;
    }
    Matrix33 operator*(const Matrix33& b) const
    {
        Matrix33 out;
        return out.Multiply(*this, b);
    }

    Matrix33& Transpose()
    {
        std::swap(m[1], m[3]);
        std::swap(m[2], m[6]);
        std::swap(m[5], m[7]);
        return *this;
    }

    float GetDeterminant() const
    {
        return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
               m[2] * (m[3] * m[7] - m[4] * m[6]);
    }

    // this = the inverse of a (a may be this) by cofactors; a singular matrix
    // gives non-finite elements.
    Matrix33& Inverse(const Matrix33& a)
    {
        const float* s = a.m;
        const float c00 = s[4] * s[8] - s[5] * s[7];
        const float c01 = s[5] * s[6] - s[3] * s[8];
        const float c02 = s[3] * s[7] - s[4] * s[6];
        const float k = 1.0f / (s[0] * c00 + s[1] * c01 + s[2] * c02);
        return *this = Matrix33(c00 * k, (s[2] * s[7] - s[1] * s[8]) * k, (s[1] * s[5] - s[2] * s[4]) * k,
                                c01 * k, (s[0] * s[8] - s[2] * s[6]) * k, (s[2] * s[3] - s[0] * s[5]) * k,
                                c02 * k, (s[1] * s[6] - s[0] * s[7]) * k, (s[0] * s[4] - s[1] * s[3]) * k);
    }

    // The rotation by the angle about the unit axis, counter-clockwise when
    // the axis points at the viewer (right-hand rule). The axis length is not
    // checked.
    Matrix33& SetRotationAxis(const Vector3& u, float angle)
    {
        const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
        m[0] = u.x * u.x + (1.0f - u.x * u.x) * c;
        m[1] = u.x * u.y * t - u.z * s;
        m[2] = u.x * u.z * t + u.y * s;
        m[3] = u.x * u.y * t + u.z * s;
        m[4] = u.y * u.y + (1.0f - u.y * u.y) * c;
        m[5] = u.y * u.z * t - u.x * s;
        m[6] = u.x * u.z * t - u.y * s;
        m[7] = u.y * u.z * t + u.x * s;
        m[8] = u.z * u.z + (1.0f - u.z * u.z) * c;
        return *this;
    }
};

inline constexpr Matrix33 Matrix33::Zero{0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr Matrix33 Matrix33::Identity{1, 0, 0, 0, 1, 0, 0, 0, 1};

} // namespace oxa
