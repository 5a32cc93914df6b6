/*
 * Examines the vertex data held by arrays: whether normals have unit length, and whether colours
 * call for blending once an edit has ended.
 */
#include <orvo/Array.h>

#include <cmath>

namespace orvo {

bool ArrayVertexNormal::NormalsAreUnitLength() const
{
    const oxa::Vector3* normals = GetArray();
    if (!normals)
        return true;
    // A deviation of 0.001 is tolerated either way: (0.6, 0.8, 0) has length 1 and passes, (1, 1,
    // 0) has about 1.414 and fails.
    constexpr float kLongest = 1.001f;
    constexpr float kShortest = 0.999f;
    for (uint32_t i = 0; i < GetNumberOfElements(); ++i) {
        const oxa::Vector3& normal = normals[i];
        const long double length =
            std::sqrt(static_cast<long double>(normal.x) * normal.x + static_cast<long double>(normal.y) * normal.y +
                      static_cast<long double>(normal.z) * normal.z);
        // Written so that a length that is not a number passes both tests.
        if (length > kLongest || length < kShortest)
            return false;
    }
    return true;
}

void ArrayVertexColor::ModifyEnd()
{
    const oxa::ColorPacked* colors = GetArray();
    // Alpha 0 and 255 do not count as blending; one value such as 128 sets the flag and ends the
    // scan. With no colours the earlier flag stays.
    if (colors && GetNumberOfElements() > 0) {
        m_needsBlending = false;
        for (uint32_t i = 0; i < GetNumberOfElements() && !m_needsBlending; ++i) {
            const uint8_t alpha = colors[i].GetAlpha();
            m_needsBlending = alpha != 0 && alpha != 255;
        }
    }
    Base::ModifyEnd();
}

} // namespace orvo
