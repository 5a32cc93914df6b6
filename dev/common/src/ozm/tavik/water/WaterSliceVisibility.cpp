/*
 * Splits the frame's collected slices in half, so that five become buckets of two and three, and
 * steps through the buckets until NextBucket returns false on wrapping back to the first.
 */
#include <ozm_tavik/WaterSliceVisibility.h>

namespace tavik {

void WaterSliceVisibility::SpreadSlices()
{
    const size_t half = m_Collected.size() / 2;
    m_Buckets[0].assign(m_Collected.begin(), m_Collected.begin() + static_cast<std::ptrdiff_t>(half));
    m_Buckets[1].assign(m_Collected.begin() + static_cast<std::ptrdiff_t>(half), m_Collected.end());
    m_Collected.clear();
    m_Current = 0;
}

bool WaterSliceVisibility::NextBucket()
{
    m_Current = (m_Current + 1) % kBucketCount;
    return m_Current != 0;
}

void WaterSliceVisibility::Clear()
{
    m_Collected.clear();
    for (List& bucket : m_Buckets)
        bucket.clear();
    m_Current = 0;
}

} // namespace tavik
