/*
 * Hands out the elements of 2x2, 3x3 and 4x4 float matrices one by one. All three getters list
 * their targets in storage order, row by row, so m10 of a 4x4 is element 4.
 */
#include <orvo/ParameterValue.h>

namespace orvo {

namespace {

// N is deduced from both arrays, so a target list of the wrong length does not compile.
template <std::size_t N>
void CopyOut(const float (&source)[N], float* const (&targets)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        *targets[i] = source[i];
}

} // namespace

void F32_2x2::Get(float& m00, float& m01, float& m10, float& m11) const
{
    CopyOut(m_value.m, {&m00, &m01, &m10, &m11});
}

void F32_3x3::Get(float& m00, float& m01, float& m02, float& m10, float& m11, float& m12, float& m20, float& m21,
                  float& m22) const
{
    CopyOut(m_value.m, {&m00, &m01, &m02, &m10, &m11, &m12, &m20, &m21, &m22});
}

void F32_4x4::Get(float& m00, float& m01, float& m02, float& m03, float& m10, float& m11, float& m12, float& m13,
                  float& m20, float& m21, float& m22, float& m23, float& m30, float& m31, float& m32,
                  float& m33) const
{
    CopyOut(m_value.m,
            {&m00, &m01, &m02, &m03, &m10, &m11, &m12, &m13, &m20, &m21, &m22, &m23, &m30, &m31, &m32, &m33});
}

} // namespace orvo
