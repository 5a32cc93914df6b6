#pragma once

#include <bit>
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
    // Whether the run before `node` has a key above `key`, and whether the
    // run after it has a key below `key` (false where there is none): what
    // decides if `node` may take `key` in place. The buckets answer most of
    // it; a neighbouring run is read only when it shares the key's bucket.
    bool PrecededAbove(const Node* node, uint32_t key) const;
    bool FollowedBelow(const Node* node, uint32_t key) const;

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

// Inline: the allocator calls these a few times for every block.


inline PackedRunSet::PackedRunSet()
{
    for (Node*& head : m_Heads)
        head = nullptr;
    for (uint64_t& word : m_Used)
        word = 0;
    for (uint64_t& word : m_UsedWords)
        word = 0;
}

inline uint32_t PackedRunSet::FindFrom(uint32_t bucket) const
{
    if (bucket >= kBucketCount)
        return kNone;
    uint32_t word = bucket / 64;
    if (const uint64_t bits = m_Used[word] & (~uint64_t(0) << (bucket % 64)))
        return word * 64 + uint32_t(std::countr_zero(bits));
    ++word;
    for (uint32_t summary = word / 64; summary < kSummaryCount; ++summary) {
        uint64_t words = m_UsedWords[summary];
        if (summary == word / 64)
            words &= ~uint64_t(0) << (word % 64);
        if (words) {
            const uint32_t found = summary * 64 + uint32_t(std::countr_zero(words));
            return found * 64 + uint32_t(std::countr_zero(m_Used[found]));
        }
    }
    return kNone;
}

inline uint32_t PackedRunSet::FindBefore(uint32_t bucket) const
{
    if (bucket == 0)
        return kNone;
    const uint32_t last = bucket - 1;
    uint32_t word = last / 64;
    if (const uint64_t bits = m_Used[word] & (~uint64_t(0) >> (63 - last % 64)))
        return word * 64 + 63 - uint32_t(std::countl_zero(bits));
    if (word == 0)
        return kNone;
    --word;
    for (uint32_t summary = word / 64 + 1; summary-- > 0;) {
        uint64_t words = m_UsedWords[summary];
        if (summary == word / 64)
            words &= ~uint64_t(0) >> (63 - word % 64);
        if (words) {
            const uint32_t found = summary * 64 + 63 - uint32_t(std::countl_zero(words));
            return found * 64 + 63 - uint32_t(std::countl_zero(m_Used[found]));
        }
    }
    return kNone;
}

inline PackedRunSet::Node* PackedRunSet::GetFirst() const
{
    const uint32_t bucket = FindFrom(0);
    return bucket != kNone ? m_Heads[bucket] : m_Overflow;
}

inline PackedRunSet::Node* PackedRunSet::LowerBound(uint32_t value) const
{
    if (InBucket(value)) {
        const uint32_t bucket = FindFrom((value + kGranule - 1) / kGranule);
        if (bucket != kNone)
            return m_Heads[bucket];
    }
    Node* node = m_Overflow;
    while (node && node->key < value)
        node = node->next;
    return node;
}

inline PackedRunSet::Node* PackedRunSet::Next(const Node* node) const
{
    if (!InBucket(node->key))
        return node->next;
    const uint32_t bucket = node->key / kGranule;
    if (node->next != m_Heads[bucket])
        return node->next;
    const uint32_t following = FindFrom(bucket + 1);
    return following != kNone ? m_Heads[following] : m_Overflow;
}

inline PackedRunSet::Node* PackedRunSet::Previous(const Node* node) const
{
    uint32_t bucket = kBucketCount;
    if (InBucket(node->key)) {
        bucket = node->key / kGranule;
        if (node != m_Heads[bucket])
            return node->previous;
    } else if (node->previous) {
        return node->previous;
    }
    const uint32_t preceding = FindBefore(bucket);
    return preceding != kNone ? m_Heads[preceding]->previous : nullptr;
}

inline bool PackedRunSet::PrecededAbove(const Node* node, uint32_t key) const
{
    uint32_t bucket = kBucketCount;
    if (InBucket(node->key)) {
        bucket = node->key / kGranule;
        if (node != m_Heads[bucket])
            return node->previous->key > key;
    } else if (node->previous) {
        return node->previous->key > key;
    }
    // The run before is the last of the nearest bucket in use before the
    // node's own: its keys lie above `key` when that bucket does.
    const uint32_t preceding = FindBefore(bucket);
    if (preceding == kNone || !InBucket(key) || preceding < key / kGranule)
        return false;
    if (preceding > key / kGranule)
        return true;
    return m_Heads[preceding]->previous->key > key;
}

inline bool PackedRunSet::FollowedBelow(const Node* node, uint32_t key) const
{
    if (!InBucket(node->key))
        return node->next && node->next->key < key;
    const uint32_t bucket = node->key / kGranule;
    if (node->next != m_Heads[bucket])
        return node->next->key < key;
    // The run after is the first of the nearest bucket in use after the
    // node's own, or the first beyond the buckets.
    const uint32_t following = FindFrom(bucket + 1);
    if (following == kNone)
        return m_Overflow && m_Overflow->key < key;
    if (!InBucket(key) || following < key / kGranule)
        return true;
    if (following > key / kGranule)
        return false;
    return m_Heads[following]->key < key;
}

inline void PackedRunSet::Link(Node* node, uint32_t key, bool first)
{
    node->key = key;
    ++m_Count;
    if (!InBucket(key)) {
        Node* previous = nullptr;
        Node* next = m_Overflow;
        while (next && (first ? next->key < key : next->key <= key)) {
            previous = next;
            next = next->next;
        }
        node->previous = previous;
        node->next = next;
        (previous ? previous->next : m_Overflow) = node;
        if (next)
            next->previous = node;
        return;
    }
    const uint32_t bucket = key / kGranule;
    Node* head = m_Heads[bucket];
    if (!head) {
        node->previous = node->next = node;
        m_Heads[bucket] = node;
        m_Used[bucket / 64] |= uint64_t(1) << (bucket % 64);
        m_UsedWords[bucket / 4096] |= uint64_t(1) << (bucket / 64 % 64);
        return;
    }
    // The ring's last run comes just before its first.
    Node* tail = head->previous;
    node->previous = tail;
    node->next = head;
    tail->next = node;
    head->previous = node;
    if (first)
        m_Heads[bucket] = node;
}

inline void PackedRunSet::Insert(Node* node, uint32_t key) { Link(node, key, true); }

inline void PackedRunSet::Remove(Node* node)
{
    --m_Count;
    if (!InBucket(node->key)) {
        (node->previous ? node->previous->next : m_Overflow) = node->next;
        if (node->next)
            node->next->previous = node->previous;
    } else {
        const uint32_t bucket = node->key / kGranule;
        if (node->next == node) {
            m_Heads[bucket] = nullptr;
            uint64_t& word = m_Used[bucket / 64];
            word &= ~(uint64_t(1) << (bucket % 64));
            if (!word)
                m_UsedWords[bucket / 4096] &= ~(uint64_t(1) << (bucket / 64 % 64));
        } else {
            node->previous->next = node->next;
            node->next->previous = node->previous;
            if (m_Heads[bucket] == node)
                m_Heads[bucket] = node->next;
        }
    }
    node->previous = node->next = nullptr;
}

inline void PackedRunSet::SetKeyInPlace(Node* node, uint32_t key)
{
    if (key == node->key)
        return;
    // Where a smaller key keeps the run's place, no run between the new key
    // and the old one comes before it: it is the last of the new key's runs.
    // A bigger key likewise makes it the first of them.
    const bool first = key > node->key;
    Remove(node);
    Link(node, key, first);
}

} // namespace oxa
