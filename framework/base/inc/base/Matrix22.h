#pragma once

#include <base/Vector2.h>

namespace oxa {

// 2x2 floats stored row by row; acts on column vectors from the left.
class Matrix22 {
public:
    float m[4];

    Matrix22() = default; // elements left unset
    constexpr Matrix22(float m00, float m01, float m10, float m11) : m{m00, m01, m10, m11} {}

    static const Matrix22 Zero;
    static const Matrix22 Identity;

    float& operator()(int row, int column) { return m[2 * row + column]; }
    float operator()(int row, int column) const { return m[2 * row + column]; }
    float* GetArray() { return m; }
    const float* GetArray() const { return m; }

    bool operator==(const Matrix22& o) const
    {
        return m[0] == o.m[0] && m[1] == o.m[1] && m[2] == o.m[2] && m[3] == o.m[3];
    }
    bool operator!=(const Matrix22& o) const { return !(*this == o); }

    // out = M v; out may be v.
    void Transform(Vector2& out, const Vector2& v) const
    {
        out.Set(m[0] * v.x + m[1] * v.y, m[2] * v.x + m[3] * v.y);
    }

    // this = a b; either operand may be this.
    Matrix22& Multiply(const Matrix22& a, const Matrix22& b)
    {
        return *this = Matrix22(a.m[0] * b.m[0] + a.m[1] * b.m[2], a.m[0] * b.m[1] + a.m[1] * b.m[3],
                                a.m[2] * b.m[0] + a.m[3] * b.m[2], a.m[2] * b.m[1] + a.m[3] * b.m[3]);
    }
    Matrix22 operator*(const Matrix22& b) const
    {
        Matrix22 out;
        return out.Multiply(*this, b);
    }

    Matrix22& Transpose()
    {
        const float t = m[1];
        m[1] = m[2];
        m[2] = t;
        return *this;
    }
    float GetDeterminant() const { return m[0] * m[3] - m[1] * m[2]; }
    // this = the inverse of a (a may be this); a singular matrix gives
    // non-finite elements.
    Matrix22& Inverse(const Matrix22& a)
    {
        const float k = 1.0f / a.GetDeterminant();
        return *this = Matrix22(a.m[3] * k, -a.m[1] * k, -a.m[2] * k, a.m[0] * k);
    }
    // Counter-clockwise rotation by the angle.
    Matrix22& SetRotation(float angle)
    {
        const float c = std::cos(angle), s = std::sin(angle);
        return *this = Matrix22(c, -s, s, c);
    }
};

inline constexpr Matrix22 Matrix22::Zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Matrix22 Matrix22::Identity{1.0f, 0.0f, 0.0f, 1.0f};

} // namespace oxa
