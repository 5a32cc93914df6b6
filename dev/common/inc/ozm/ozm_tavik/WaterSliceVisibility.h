#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tavik {

class WaterFace;
class WaterSlice;

// The slices of one water frame, spread over two buckets that two engine
// frames draw in turn.
class WaterSliceVisibility {
public:
    using Entry = std::pair<WaterFace*, WaterSlice*>;
    using List = std::vector<Entry>;
    static constexpr uint32_t kBucketCount = 2;

    void AddVisibleSlice(WaterFace* face, WaterSlice* slice) { m_Collected.emplace_back(face, slice); }
    // The first half of the collected slices to bucket 0, the rest to bucket
    // 1; the collection is emptied and bucket 0 becomes current.
    void SpreadSlices();
    // Bucket 0 → 1 answers true; bucket 1 → 0 answers false.
    bool NextBucket();
    List::const_iterator CurrentBucketBegin() const { return m_Buckets[m_Current].begin(); }
    List::const_iterator CurrentBucketEnd() const { return m_Buckets[m_Current].end(); }
    uint32_t GetCurrentBucketCount() const { return static_cast<uint32_t>(m_Buckets[m_Current].size()); }
    uint32_t GetCurrentBucket() const { return m_Current; }
    uint32_t GetCollectedCount() const { return static_cast<uint32_t>(m_Collected.size()); }
    void Clear();

private:
    List m_Collected;
    List m_Buckets[kBucketCount];
    uint32_t m_Current = 0;
};

} // namespace tavik
