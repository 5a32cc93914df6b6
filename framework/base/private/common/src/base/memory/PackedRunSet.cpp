/*
 * Keeps nodes sorted by key, with a circular list for each small key and one null-terminated list,
 * m_Overflow, for the bigger ones. Two bitmap levels lead to the nearest bucket in use: a bit in
 * m_Used stands for a bucket, a bit in m_UsedWords for a non-zero word of m_Used. Link and Remove
 * keep the lists, both levels and the count in step, and the lookups rely on that without
 * checking. The nodes belong to the caller; nothing here allocates or locks.
 */
#include "PackedRunSet.h"

#include <bit>

namespace oxa {

PackedRunSet::PackedRunSet()
{
    for (Node*& head : m_Heads)
        head = nullptr;
    for (uint64_t& word : m_Used)
        word = 0;
    for (uint64_t& word : m_UsedWords)
        word = 0;
}

// With bucket 70 as the start and 5000 the next in use, word 1 has nothing from bit 6 up and
// summary 0 nothing from bit 2 up. Summary 1 then has bit 14 set, so found is 78, and bit 8 of
// m_Used[78] gives 78 * 64 + 8 = 5000.
uint32_t PackedRunSet::FindFrom(uint32_t bucket) const
{
    if (bucket >= kBucketCount)
        return kNone;
    uint32_t word = bucket / 64;
    if (const uint64_t bits = m_Used[word] & (~uint64_t(0) << (bucket % 64)))
        return word * 64 + uint32_t(std::countr_zero(bits));
    // This may reach 100, one past m_Used; the word then only selects summary bits that are never
    // set, so the search ends in kNone.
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

uint32_t PackedRunSet::FindBefore(uint32_t bucket) const
{
    if (bucket == 0)
        return kNone;
    const uint32_t last = bucket - 1;
    uint32_t word = last / 64;
    // Keeps bits 0 up to and including last % 64: for bucket 71, last is 70 and the shift by 57
    // leaves bits 0 to 6.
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

PackedRunSet::Node* PackedRunSet::GetFirst() const
{
    const uint32_t bucket = FindFrom(0);
    return bucket != kNone ? m_Heads[bucket] : m_Overflow;
}

PackedRunSet::Node* PackedRunSet::LowerBound(uint32_t value) const
{
    if (InBucket(value)) {
        // Rounding up skips a bucket whose key is too small: 100 starts at bucket 7 (key 112), 96
        // at bucket 6. From 102385 to 102399 it gives 6400, which FindFrom answers with kNone, so
        // the overflow list is searched.
        const uint32_t bucket = FindFrom((value + kGranule - 1) / kGranule);
        if (bucket != kNone)
            return m_Heads[bucket];
    }
    Node* node = m_Overflow;
    while (node && node->key < value)
        node = node->next;
    return node;
}

PackedRunSet::Node* PackedRunSet::Next(const Node* node) const
{
    if (!InBucket(node->key))
        return node->next;
    const uint32_t bucket = node->key / kGranule;
    // A ring has no null end: coming back to the head means this was its last run, also when it is
    // the only one.
    if (node->next != m_Heads[bucket])
        return node->next;
    const uint32_t following = FindFrom(bucket + 1);
    return following != kNone ? m_Heads[following] : m_Overflow;
}

PackedRunSet::Node* PackedRunSet::Previous(const Node* node) const
{
    // A node at the front of the overflow list searches back from one past the last bucket.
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

void PackedRunSet::Link(Node* node, uint32_t key, bool first)
{
    node->key = key;
    ++m_Count;
    if (!InBucket(key)) {
        Node* previous = nullptr;
        Node* next = m_Overflow;
        // The strict comparison stops before equal keys, the other one passes them.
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
        // Bucket 5000 sets bit 8 of m_Used[78] and bit 14 of m_UsedWords[1].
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

void PackedRunSet::Insert(Node* node, uint32_t key) { Link(node, key, true); }

void PackedRunSet::Remove(Node* node)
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
            // The summary bit must go with the word's last bit, or a search would count zeros in
            // an empty word and return a wrong bucket.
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

void PackedRunSet::SetKeyInPlace(Node* node, uint32_t key)
{
    if (key == node->key)
        return;
    // Where a smaller key keeps the run's place, no run between the new key
    // and the old one comes before it: it is the last of the new key's runs.
    // A bigger key likewise makes it the first of them.
    const bool first = key > node->key;
    // Remove finds the bucket through the old key, so it must run before Link writes the new one.
    Remove(node);
    Link(node, key, first);
}

} // namespace oxa
