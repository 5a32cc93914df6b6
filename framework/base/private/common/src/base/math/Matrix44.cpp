/*
 * Computes the determinant and inverse of a 4x4 matrix by cofactors. Both methods go through
 * Adjugate, which yields the determinant first and fills in the adjugate only when given a buffer;
 * Inverse then scales that by the reciprocal of the determinant.
 */
#include <base/Matrix44.h>

namespace oxa {

namespace {

// The cofactors of the sixteen elements, transposed (the adjugate), from the
// twelve 2x2 minors of the top and bottom row pairs.
void Adjugate(const float* a, float* out, float& determinant)
{
    const float s0 = a[0] * a[5] - a[4] * a[1];
    const float s1 = a[0] * a[6] - a[4] * a[2];
    const float s2 = a[0] * a[7] - a[4] * a[3];
    const float s3 = a[1] * a[6] - a[5] * a[2];
    const float s4 = a[1] * a[7] - a[5] * a[3];
    const float s5 = a[2] * a[7] - a[6] * a[3];
    const float c5 = a[10] * a[15] - a[14] * a[11];
    const float c4 = a[9] * a[15] - a[13] * a[11];
    const float c3 = a[9] * a[14] - a[13] * a[10];
    const float c2 = a[8] * a[15] - a[12] * a[11];
    const float c1 = a[8] * a[14] - a[12] * a[10];
    const float c0 = a[8] * a[13] - a[12] * a[9];

    // Each minor of the first pair is multiplied by the one of the second pair that uses the other
    // two columns, s0 with c5 for example. A diagonal of 2, 2, 2, 1 gives s0 = 4, c5 = 2 and a
    // determinant of 8.
    determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (!out)
        return;
    out[0] = a[5] * c5 - a[6] * c4 + a[7] * c3;
    out[1] = -a[1] * c5 + a[2] * c4 - a[3] * c3;
    out[2] = a[13] * s5 - a[14] * s4 + a[15] * s3;
    out[3] = -a[9] * s5 + a[10] * s4 - a[11] * s3;
    out[4] = -a[4] * c5 + a[6] * c2 - a[7] * c1;
    out[5] = a[0] * c5 - a[2] * c2 + a[3] * c1;
    out[6] = -a[12] * s5 + a[14] * s2 - a[15] * s1;
    out[7] = a[8] * s5 - a[10] * s2 + a[11] * s1;
    out[8] = a[4] * c4 - a[5] * c2 + a[7] * c0;
    out[9] = -a[0] * c4 + a[1] * c2 - a[3] * c0;
    out[10] = a[12] * s4 - a[13] * s2 + a[15] * s0;
    out[11] = -a[8] * s4 + a[9] * s2 - a[11] * s0;
    out[12] = -a[4] * c3 + a[5] * c1 - a[6] * c0;
    out[13] = a[0] * c3 - a[1] * c1 + a[2] * c0;
    out[14] = -a[12] * s3 + a[13] * s1 - a[14] * s0;
    out[15] = a[8] * s3 - a[9] * s1 + a[10] * s0;
}

} // namespace

float Matrix44::GetDeterminant() const
{
    float determinant;
    Adjugate(m, nullptr, determinant);
    return determinant;
}

Matrix44& Matrix44::Inverse(const Matrix44& a)
{
    // The local buffer lets a be this same matrix, as nothing is written to m until a has been
    // fully read.
    float adjugate[16];
    float determinant;
    Adjugate(a.m, adjugate, determinant);
    // The matrix must be invertible: a determinant of zero makes k infinite.
    const float k = 1.0f / determinant;
    for (int i = 0; i < 16; ++i)
        m[i] = adjugate[i] * k;
    return *this;
}

} // namespace oxa
