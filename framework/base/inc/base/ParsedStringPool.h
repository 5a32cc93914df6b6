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
    // frees the text. Null and texts that are not pooled are ignored, an
    // equal text elsewhere too: the entry is found by the text's address.
    static void Release(const char* text);

    // The number of references held on a pooled text (0 when not pooled).
    static uint32_t GetReferenceCount(const char* text);

private:
    friend class SingletonCreator;

    // One interned text in an open-addressed table with linear probing, keyed
    // by the text's contents. A slot never used since the table was built has
    // a null text and ends every probe run; a slot whose text left keeps a
    // non-null marker and a count of zero, so runs through it stay whole and
    // no entry ever moves until the table is rebuilt. No caller sees the
    // order.
    struct Slot {
        const char* m_Text;
        // Hash bits above the text's length (255 for longer texts): equal
        // tags of texts shorter than that mean equal lengths, so the texts
        // compare a word at a time without reading past either one.
        uint32_t m_Tag;
        // The references in the low 31 bits: each one is a string of at
        // least eight bytes, so they cannot overflow into kCopied, the top
        // bit, set when the pool allocated the stored text itself. One plain
        // word, so that a reference is counted by a single add. Zero in a
        // slot whose text left.
        uint32_t m_Refs;

        static constexpr uint32_t kCopied = 0x80000000u;
        uint32_t Count() const { return m_Refs & ~kCopied; }
        bool Copied() const { return (m_Refs & kCopied) != 0; }
    };

    // A text's tag and, for texts of up to eight bytes, all of its bytes in
    // one word (see ShortWord in the source).
    struct Key {
        uint32_t m_Tag;
        uint64_t m_Word;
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

    // Create for everything but a short text in a pool that exists: a null
    // text, the first text of all, which creates the pool, and texts of more
    // than eight bytes. Kept out of line, so that the short texts that make
    // most of a configuration take no call but those they need.
    [[gnu::noinline]] static const char* CreateOther(const char* text, std::size_t length, bool copy);
    static void FreeText(const char* text, bool copied);
    static Key MakeKey(const char* text, std::size_t length);

    // Where a text's probe runs start: in the table by the top bits of its
    // tag (`shift` is ms_HomeShift), in the address index by its address
    // (`shift` is ms_AddressShift).
    static std::size_t Home(uint32_t tag, unsigned shift) { return static_cast<std::size_t>(uint64_t{tag} >> shift); }
    // The home shift for an address shift: as many of the tag's 24 hash bits
    // as the table has positions for, all 32 bits shifted out (position 0)
    // without a table.
    static unsigned HomeShift(unsigned addressShift) { return addressShift - 32 > 8 ? addressShift - 32 : 8; }
    static std::size_t AddressHome(const char* text, unsigned shift);
    // The slot holding a text equal to [text, text + length), or null.
    static Slot* Find(const char* text, std::size_t length, const Key& key);
    // The entry of the address index that leads to exactly this pooled text
    // (the address, not an equal text elsewhere), or null.
    static uint32_t* FindPooled(const char* text);
    // Enters a text that is not pooled yet; may throw std::bad_alloc.
    const char* Insert(const char* text, std::size_t length, uint32_t tag, bool copy);
    // Makes room for one more text; may throw std::bad_alloc. Slots whose
    // text left count as used: probe runs end only at never-used ones, and a
    // quarter of each table stays never used.
    void Reserve()
    {
        const std::size_t left = m_Buried > m_AddressBuried ? m_Buried : m_AddressBuried;
        if ((m_Used + 1 + left) * 4 > m_Slots.size() * 3)
            Grow();
    }
    void Grow();
    void Rehash(std::size_t capacity);
    // Takes out a text whose last reference went and frees it; out of line,
    // so that a reference that only counts down takes no call.
    [[gnu::noinline]] void Leave(Slot& slot, uint32_t& address);
    void Remove(Slot& slot, uint32_t& address);
    // Gives back a table larger than the pool keeps, or rebuilds it smaller,
    // when few texts are left in it.
    [[gnu::noinline]] void Shrink();
    // Points the lookups at the tables, or at a table of one never-used
    // entry while there are none, so that they need no check of their own.
    void Attach(unsigned shift);

    Vector<Slot> m_Slots;
    // The address index: for each pooled text, found from its address, the
    // position of its slot plus two; 0 ends a probe run and 1 marks an entry
    // whose text left. Release finds its slot here without reading the text.
    // It has as many entries as m_Slots.
    Vector<uint32_t> m_ByAddress;
    std::size_t m_Used = 0;
    // Slots and address entries whose text left since the last rebuild.
    std::size_t m_Buried = 0;
    std::size_t m_AddressBuried = 0;
    static ParsedStringPool* ms_SingletonInstance;

    // What the lookups read, kept beside the instance rather than in it, so
    // that they start without first reading where the instance is: the
    // tables' first entries and their size minus one (see Attach), before
    // the pool is created and after it is gone too.
    static Slot* ms_Table;
    static uint32_t* ms_Index;
    static std::size_t ms_Mask;
    // 64 minus the base-2 logarithm of the table size: the address index
    // takes the top bits of a multiplied address.
    static unsigned ms_AddressShift;
    static unsigned ms_HomeShift;
    // The stand-ins while there are no tables (see Attach); never written.
    static Slot ms_NoSlot;
    static uint32_t ms_NoAddress;
};

} // namespace oxa
