#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstddef>
#include <cstdint>

namespace oxa {

class SingletonCreator;

// The pool of interned configuration texts. Every text of a parsed tree lives
// here once, however often the configuration repeats it, with a count of the
// references held on it. Unguarded: used from the main thread only.
class ParsedStringPool {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Returns the pooled text equal to `text` with one more reference on it.
    // A new text is stored as a copy when `copy` is true; otherwise the caller's
    // text itself is stored and must live as long as its entry.
    static const char* Create(const char* text, bool copy);
    // The same for the `length` bytes at `text`, which need not be followed
    // by a terminating zero when `copy` is true (the copy gets one).
    static const char* Create(const char* text, std::size_t length, bool copy);

    // The pooled text equal to `text`, or null; no count changes.
    static const char* Search(const char* text);

    // Drops one reference on a pooled text; the last one removes the entry and
    // frees the text. Null and texts that are not pooled are ignored.
    static void Release(const char* text);

    // The number of references held on a pooled text (0 when not pooled).
    static uint32_t GetReferenceCount(const char* text);

private:
    friend class SingletonCreator;

    // One interned text. Entries keep their place while they live: the two
    // tables below refer to them by number. A free entry has a null text and
    // links the next free one through its length.
    struct Entry {
        const char* m_Text;
        std::size_t m_Length;
        // The text's first eight bytes (zero-padded): a lookup compares a
        // short text here without reading the pooled text itself.
        uint64_t m_Prefix;
        uint32_t m_Hash;
        // References: each one is a string of at least eight bytes, so 31
        // bits cannot overflow.
        uint32_t m_Count : 31;
        // Set when the pool allocated the stored text itself.
        uint32_t m_Copied : 1;
    };

    // An open-addressed table with linear probing of entry numbers, each
    // slot holding a 32-bit key above the entry's number plus one (0: a free
    // slot). The key places the slot and lets a probe pass most slots without
    // reading their entry. No caller sees the order.
    class Index {
    public:
        static constexpr uint64_t kFree = 0;

        std::size_t GetCapacity() const { return m_Slots.size(); }
        // The first slot of the key's run; the caller walks it with Next.
        std::size_t Home(uint32_t key) const { return key & (m_Slots.size() - 1); }
        std::size_t Next(std::size_t slot) const { return (slot + 1) & (m_Slots.size() - 1); }
        uint64_t operator[](std::size_t slot) const { return m_Slots[slot]; }
        static uint64_t MakeSlot(uint32_t key, uint32_t entry) { return uint64_t(key) << 32 | (uint64_t(entry) + 1); }
        static uint32_t KeyOf(uint64_t slot) { return static_cast<uint32_t>(slot >> 32); }
        static uint32_t EntryOf(uint64_t slot) { return static_cast<uint32_t>(slot) - 1; }

        // Inserts into a table with room left.
        void Insert(uint32_t key, uint32_t entry);
        // Frees a slot, moving later slots of its run up into the gap.
        void Remove(std::size_t slot);
        void Reset(std::size_t capacity);
        void Clear() { Vector<uint64_t>().swap(m_Slots); }

    private:
        Vector<uint64_t> m_Slots;
    };

    ParsedStringPool() = default;
    ~ParsedStringPool();
    ParsedStringPool(const ParsedStringPool&) = delete;
    ParsedStringPool& operator=(const ParsedStringPool&) = delete;

    static ParsedStringPool* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static ParsedStringPool* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    static ParsedStringPool* CreateSingletonInstance();

    static void FreeText(const char* text, bool copied);
    // A text's hash; its prefix is the whole text for one of at most eight
    // bytes.
    static uint32_t Hash(const char* text, std::size_t length, uint64_t prefix);
    static uint32_t HashAddress(const char* text);
    static uint64_t Prefix(const char* text, std::size_t length);

    // The entry holding a text equal to [text, text + length), or null.
    Entry* Find(const char* text, std::size_t length, uint32_t hash, uint64_t prefix);
    Entry* Find(const char* text);
    // The address slot of exactly this pooled text, or the table's capacity
    // when it is not pooled.
    std::size_t FindPooled(const char* text) const;
    // Makes room for one more text; may throw std::bad_alloc.
    void Reserve();
    void Rehash(std::size_t capacity);
    void Remove(std::size_t addressSlot);

    Vector<Entry> m_Entries;
    uint32_t m_FirstFree = kNoEntry;
    Index m_ByText;
    Index m_ByAddress;
    std::size_t m_Used = 0;

    static constexpr uint32_t kNoEntry = 0xFFFFFFFFu;

    static ParsedStringPool* ms_SingletonInstance;
};

} // namespace oxa
