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
    // The same for a text whose length is known: `text[length]` is its
    // terminating zero.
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

    // One interned text. The table is open-addressed with linear probing; a
    // slot whose text is null is free. No caller sees its order.
    struct Slot {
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
    static uint32_t Hash(const char* text, std::size_t length);
    static uint64_t Prefix(const char* text, std::size_t length);

    // The slot holding a text equal to [text, text + length), or null.
    Slot* Find(const char* text, std::size_t length, uint32_t hash, uint64_t prefix);
    // The slot holding exactly this pooled text, or null.
    Slot* FindPooled(const char* text);
    // Makes room for one more text; may throw std::bad_alloc.
    void Reserve();
    void Rehash(std::size_t capacity);
    void Remove(Slot* slot);

    Vector<Slot> m_Slots;
    std::size_t m_Used = 0;

    static ParsedStringPool* ms_SingletonInstance;
};

} // namespace oxa
