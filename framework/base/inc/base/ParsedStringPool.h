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
    // Create(text, length, true) for a text inside a buffer that may be read
    // up to `bufferEnd`: a short text is then read a word at a time.
    static const char* CreateInBuffer(const char* text, std::size_t length, const char* bufferEnd);

    // The pooled text equal to `text`, or null; no count changes.
    static const char* Search(const char* text);

    // Drops one reference on a pooled text; the last one removes the entry and
    // frees the text. Null and texts that are not pooled are ignored (the
    // entry is found by the text's address: the text itself is not read).
    static void Release(const char* text);

    // The number of references held on a pooled text (0 when not pooled).
    static uint32_t GetReferenceCount(const char* text);

private:
    friend class SingletonCreator;

    // What a lookup compares: the text's first bytes, zero padded, and its
    // hash. Texts hold no zero byte, so the head alone tells two texts of up
    // to kHeadSize bytes apart.
    static constexpr std::size_t kHeadSize = 16;
    // (The hash is kept in a whole word: the key is copied word by word,
    // and a word read back from a narrower store would wait for it.)
    struct Key {
        uint64_t m_Head[2];
        uint64_t m_Hash;
    };

    // One interned text in an open-addressed table with linear probing,
    // placed by the hash of its contents: a free slot has a null text. The
    // slot keeps the text's head, hash and count, so looking up a short text
    // reads the table alone. No caller sees the order.
    struct Slot {
        const char* m_Text;
        uint64_t m_Head[2];
        uint32_t m_Hash;
        // References: each one is a string of at least eight bytes, so 31
        // bits cannot overflow.
        uint32_t m_Count : 31;
        // Set when the pool allocated the stored text itself.
        uint32_t m_Copied : 1;
    };

    // The second index, placed by the address of each pooled text: it holds
    // the text's hash, which leads to its slot, so a release finds the entry
    // without reading the text. A free place holds a zero hash (texts'
    // hashes never are zero).
    struct AddressSlot {
        uint32_t m_AddressHash;
        uint32_t m_Hash;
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
    static Key MakeKey(const char* text, std::size_t length);
    static Key MakeKeyInBuffer(const char* text, std::size_t length, const char* bufferEnd);
    static void FinishKey(Key& key, const char* text, std::size_t length);
    static uint32_t AddressHash(const char* text);

    std::size_t Mask() const { return m_Slots.size() - 1; }
    // The slot holding a text equal to [text, text + length), or null.
    Slot* Find(const Key& key, const char* text, std::size_t length);
    // The slot of exactly this pooled text (the address, not an equal text
    // elsewhere) and its place in the address index, or null.
    Slot* FindPooled(const char* text, std::size_t& addressIndex);
    const char* Insert(const Key& key, const char* text, std::size_t length, bool copy);
    const char* CreateKeyed(const Key& key, const char* text, std::size_t length, bool copy);
    // Makes room for one more text; may throw std::bad_alloc.
    void Reserve();
    void Rehash(std::size_t capacity);
    void Remove(Slot* slot, std::size_t addressIndex);

    Vector<Slot> m_Slots;
    // As many places as m_Slots.
    Vector<AddressSlot> m_ByAddress;
    std::size_t m_Used = 0;

    static ParsedStringPool* ms_SingletonInstance;
};

} // namespace oxa
