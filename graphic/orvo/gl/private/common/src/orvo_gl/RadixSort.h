#pragma once

#include <cstdint>
#include <memory>

namespace orvo_api {

// Orders 32-bit floats by handing out a permutation of their indices,
// ascending by value; the values themselves are not moved. The permutation of
// the last call is kept and is the starting order of the next: when it still
// sorts the values the call returns at once, which is the common case for
// depths that change little between frames. Equal positive values keep that
// starting order, equal negative values come out reversed.
class RadixSort {
public:
    RadixSort() = default;
    RadixSort(const RadixSort&) = delete;
    RadixSort& operator=(const RadixSort&) = delete;

    // Nothing happens for null values or a count of 0. When the rank arrays
    // cannot be allocated the ranks are null afterwards.
    RadixSort& Sort(const float* values, uint32_t count);
    // ranks[k] is the index of the k-th smallest value; valid until the next
    // Sort or Release.
    const uint32_t* GetRanks() const { return m_ranks.get(); }
    // Frees the rank arrays; the capacity and the count are kept, so the
    // next call of another count allocates again.
    void Release();

    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetCurrentSize() const { return m_currentSize; }
    uint32_t GetTotalCalls() const { return m_totalCalls; }
    uint32_t GetCoherenceHits() const { return m_coherenceHits; }

private:
    bool Resize(uint32_t count);

    uint32_t m_capacity = 0;
    uint32_t m_currentSize = 0;
    std::unique_ptr<uint32_t[]> m_ranks;
    std::unique_ptr<uint32_t[]> m_secondRanks;
    uint32_t m_totalCalls = 0;
    uint32_t m_coherenceHits = 0;
};

} // namespace orvo_api
