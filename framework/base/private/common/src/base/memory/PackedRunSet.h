#pragma once

#include <cstdint>

namespace oxa {

// A run's place in one of the packed allocator's two sets.
struct PackedRunLink {
    PackedRunLink* previous;
    PackedRunLink* next;
    uint32_t key;
};

// The packed allocator's runs in the order of their keys (a run's largest
// free chunk), where a run filed with a key that others already have goes
// before all of them: the order of a balanced search tree that inserts equal
// keys on the left, kept without one.
//
// A run's key is a chunk size, a multiple of 16, and every run of up to 25
// pages has a key below 102400: each such key has a bucket of its own, a ring
// of its runs from the first to the last, and a bitmap of the buckets in use
// finds the next one in a few instructions. Walking a tree instead missed the
// cache or the branch predictor at every level. Bigger keys (a large run,
// briefly, before its single block makes it full) wait in a short list kept
// in order after the buckets.
class PackedRunSet {
public:
    using Node = PackedRunLink;

    PackedRunSet();
    PackedRunSet(const PackedRunSet&) = delete;
    PackedRunSet& operator=(const PackedRunSet&) = delete;

    uint32_t GetCount() const { return m_Count; }
    bool IsEmpty() const { return m_Count == 0; }
    Node* GetFirst() const;
    // The first run in order whose key is at least `value`.
    Node* LowerBound(uint32_t value) const;
    Node* Next(const Node* node) const;
    Node* Previous(const Node* node) const;

    // Files a run before every run of an equal key.
    void Insert(Node* node, uint32_t key);
    void Remove(Node* node);
    // Gives a run another key without changing its place in the order: its
    // neighbours must already allow the new key there.
    void SetKeyInPlace(Node* node, uint32_t key);

private:
    static constexpr uint32_t kGranule = 16;
    static constexpr uint32_t kBucketCount = 6400;
    static constexpr uint32_t kWordCount = kBucketCount / 64;
    static constexpr uint32_t kSummaryCount = (kWordCount + 63) / 64;
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    static bool InBucket(uint32_t key) { return key / kGranule < kBucketCount; }
    // The first bucket in use at or after `bucket`, the last one before it.
    uint32_t FindFrom(uint32_t bucket) const;
    uint32_t FindBefore(uint32_t bucket) const;
    // Files a run in its place among the runs of an equal key: first or last.
    void Link(Node* node, uint32_t key, bool first);

    Node* m_Heads[kBucketCount];
    uint64_t m_Used[kWordCount];
    uint64_t m_UsedWords[kSummaryCount];
    Node* m_Overflow = nullptr; // keys beyond the buckets, in order
    uint32_t m_Count = 0;
};

} // namespace oxa
