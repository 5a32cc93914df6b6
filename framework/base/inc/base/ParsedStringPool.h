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
    // The same for the `length` bytes at `text`, which hold no zero byte and
    // need not be followed by a terminating zero when `copy` is true (the
    // copy gets one).
    static const char* Create(const char* text, std::size_t length, bool copy);

    // The pooled text equal to `text`, or null; no count changes.
    static const char* Search(const char* text);

    // Drops one reference on a pooled text; the last one removes the entry and
    // frees the text. Null and texts that are not pooled are ignored (such a
    // text is still read: the pooled copy is looked up by its contents).
    static void Release(const char* text);

    // The number of references held on a pooled text (0 when not pooled).
    static uint32_t GetReferenceCount(const char* text);

private:
    friend class SingletonCreator;

    // One interned text in an open-addressed table with linear probing: a
    // free slot has a null text. The slot keeps the text's hash and count, so
    // a lookup reads the table and the pooled text and nothing else. No
    // caller sees the order.
    struct Slot {
        const char* m_Text;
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

    std::size_t Home(uint32_t hash) const { return hash & (m_Slots.size() - 1); }
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (m_Slots.size() - 1); }
    // The slot holding a text equal to [text, text + length), or null.
    Slot* Find(const char* text, std::size_t length, uint32_t hash);
    // The slot of exactly this pooled text (the address, not an equal text
    // elsewhere), or null.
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
