#pragma once

#include <base/Matrix33.h>
#include <base/Vector3.h>
#include <base/Vector4.h>

#include <cmath>
#include <utility>

namespace oxa {

// 4x4 floats stored row by row: element (r, c) at index 4r + c. Vectors are
// columns and the matrix acts from the left, so a product A B applies B first
// and the translation of an affine matrix sits in the fourth column
// (elements 3, 7 and 11) above a bottom row (0, 0, 0, 1).
class Matrix44 {
public:
    float m[16];

    Matrix44() = default; // elements left unset
    constexpr Matrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                       float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
        : m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33}
    {
    }
    explicit Matrix44(const float* elements) { Assign(elements); }
    // The rotation (or any linear part) r with no translation.
    explicit constexpr Matrix44(const Matrix33& r)
        : m{r.m[0], r.m[1], r.m[2], 0, r.m[3], r.m[4], r.m[5], 0, r.m[6], r.m[7], r.m[8], 0, 0, 0, 0, 1}
    {
    }

    static const Matrix44 Zero;
    static const Matrix44 Identity;

    float& operator()(int row, int column) { return m[4 * row + column]; }
    float operator()(int row, int column) const { return m[4 * row + column]; }
    float* GetArray() { return m; }
    const float* GetArray() const { return m; }

    // Copies all sixteen elements.
    Matrix44& Assign(const Matrix44& o) { return Assign(o.m); }
    Matrix44& Assign(const float* elements)
    {
        for (int i = 0; i < 16; ++i)
            m[i] = elements[i];
        return *this;
    }

    bool operator==(const Matrix44& o) const
    {
        for (int i = 0; i < 16; ++i)
            if (m[i] != o.m[i])
                return false;
        return true;
    }
    bool operator!=(const Matrix44& o) const { return !(*this == o); }

    void GetColumn(int column, Vector4& out) const
    {
        out.Set(m[column], m[4 + column], m[8 + column], m[12 + column]);
    }
    void SetColumn(int column, const Vector4& v)
    {
        m[column] = v.x;
        m[4 + column] = v.y;
        m[8 + column] = v.z;
        m[12 + column] = v.w;
    }
    void GetRow(int row, Vector4& out) const { out = Vector4(m + 4 * row); }
    void SetRow(int row, const Vector4& v)
    {
        for (int i = 0; i < 4; ++i)
            m[4 * row + i] = v[i];
    }

    // The upper-left 3x3 block and the translation column.
    void GetMatrix33(Matrix33& out) const
    {
        out = Matrix33(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
    }
    void SetMatrix33(const Matrix33& r)
    {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m[4 * i + j] = r.m[3 * i + j];
    }
    void GetTranslation(Vector3& out) const { out.Set(m[3], m[7], m[11]); }

    // out = the first three components of M (x, y, z, 1); out may be v.
    void TransformPoint(Vector3& out, const Vector3& v) const
    {
        out.Set(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3], m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7],
                m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11]);
    }
    // A direction: the upper-left 3x3 block alone; out may be v.
    void TransformVector(Vector3& out, const Vector3& v) const
    {
        out.Set(m[0] * v.x + m[1] * v.y + m[2] * v.z, m[4] * v.x + m[5] * v.y + m[6] * v.z,
                m[8] * v.x + m[9] * v.y + m[10] * v.z);
    }
    // out = M v; out may be v.
    void Transform(Vector4& out, const Vector4& v) const
    {
        out.Set(m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * v.w,
                m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7] * v.w,
                m[8] * v.x + m[9] * v.y + m[10] * v.z + m[11] * v.w,
                m[12] * v.x + m[13] * v.y + m[14] * v.z + m[15] * v.w);
    }

    // this = a b (b applied first); either operand may be this.
    Matrix44& Multiply(const Matrix44& a, const Matrix44& b)
    {
        float r[16];
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r[4 * i + j] = a.m[4 * i] * b.m[j] + a.m[4 * i + 1] * b.m[4 + j] + a.m[4 * i + 2] * b.m[8 + j] +
                               a.m[4 * i + 3] * b.m[12 + j];
        return Assign(r);
    }
    Matrix44 operator*(const Matrix44& b) const
    {
        Matrix44 out;
        return out.Multiply(*this, b);
    }
    Matrix44& operator*=(const Matrix44& b) { return Multiply(*this, b); }

    // Transposes in place.
    Matrix44& Transpose()
    {
        std::swap(m[1], m[4]);
        std::swap(m[2], m[8]);
        std::swap(m[3], m[12]);
        std::swap(m[6], m[9]);
        std::swap(m[7], m[13]);
        std::swap(m[11], m[14]);
        return *this;
    }
    // this = the transpose of a; a may be this.
    Matrix44& Transpose(const Matrix44& a)
    {
        if (&a != this)
            Assign(a);
        return Transpose();
    }

    float GetDeterminant() const;
    // this = the general inverse of a (a may be this): the cofactors divided by
    // the determinant. No failure is reported: a singular matrix gives
    // non-finite elements.
    Matrix44& Inverse(const Matrix44& a);

    Matrix44& SetIdentity() { return Assign(Identity); }
    // A pure translation.
    Matrix44& SetTranslation(const Vector3& t)
    {
        Assign(Identity);
        m[3] = t.x;
        m[7] = t.y;
        m[11] = t.z;
        return *this;
    }
    Matrix44& SetScale(const Vector3& s)
    {
        Assign(Zero);
        m[0] = s.x;
        m[5] = s.y;
        m[10] = s.z;
        m[15] = 1.0f;
        return *this;
    }
    // Rotations by an angle in radians about the world axes (counter-clockwise
    // seen from the positive side of the axis); every element is set.
    Matrix44& SetRotationX(float angle)
    {
        const float c = std::cos(angle), s = std::sin(angle);
        return *this = Matrix44(1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1);
    }
    Matrix44& SetRotationY(float angle)
    {
        const float c = std::cos(angle), s = std::sin(angle);
        return *this = Matrix44(c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1);
    }
    Matrix44& SetRotationZ(float angle)
    {
        const float c = std::cos(angle), s = std::sin(angle);
        return *this = Matrix44(c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    }
    Matrix44& SetRotationAxis(const Vector3& unitAxis, float angle)
    {
        Matrix33 r;
        r.SetRotationAxis(unitAxis, angle);
        Assign(Identity);
        SetMatrix33(r);
        return *this;
    }
};

inline constexpr Matrix44 Matrix44::Zero{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr Matrix44 Matrix44::Identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace oxa
