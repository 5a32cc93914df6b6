#include <base/InstanceManager.h>
#include <base/Mem.h>
#include <base/ParsedStringPool.h>

#include <cstring>

namespace oxa {

ParsedStringPool* ParsedStringPool::ms_SingletonInstance = nullptr;

ParsedStringPool* ParsedStringPool::CreateSingletonInstance() { return SingletonCreator::CreateStatic<ParsedStringPool>(); }

namespace {

// The smallest table; it doubles before it would be more than three
// quarters full (linear probing stays short there, and a smaller table
// stays in the cache).
constexpr std::size_t kMinimumSlots = 64;
// Tables up to this size (256 KiB) stay when texts leave, so that files
// parsed and freed again and again do not rebuild them each time.
constexpr std::size_t kKeptSlots = 16384;

} // namespace

ParsedStringPool::~ParsedStringPool()
{
    // Texts still referenced at exit belong to trees that outlive the pool;
    // their strings stop touching the pool once it is gone (see Release).
    for (const Slot& slot : m_Slots) {
        if (slot.m_Text)
            FreeText(slot.m_Text, slot.m_Copied);
    }
}

void ParsedStringPool::FreeText(const char* text, bool copied)
{
    // A text the pool copied came from the general allocator, which goes
    // back to it. A caller's text is freed only when an allocator of ours
    // owns its block: a literal or a static name handed in without copying
    // must never reach an allocator.
    if (copied) {
        if (Allocator* general = Mem::GetGeneralAlloc())
            general->Free(text);
    } else if (Allocator* owner = Allocator::GetOwner(text))
        owner->Free(text);
}

namespace {

uint64_t Load64(const char* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

uint32_t Load32(const char* bytes)
{
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// Up to eight bytes of a text in one word, without storing them anywhere
// first: two overlapping loads cover four to eight bytes, three byte loads
// one to three. With the length, the word tells such texts apart.
uint64_t ShortWord(const char* text, std::size_t length)
{
    if (length >= 8)
        return Load64(text);
    if (length >= 4)
        return Load32(text) | static_cast<uint64_t>(Load32(text + length - 4)) << 32;
    if (length == 0)
        return 0;
    const auto byte = [text](std::size_t index) { return static_cast<uint64_t>(static_cast<unsigned char>(text[index])); };
    return byte(0) | byte(length >> 1) << 8 | byte(length - 1) << 16;
}

// True when the pooled text is the `length` bytes at `text`. The bytes hold
// no zero, so the compare stops inside the pooled text, whose zero must then
// end it; texts are short, and a plain loop beats a library call.
bool SameText(const char* pooled, const char* text, std::size_t length)
{
    for (std::size_t index = 0; index < length; ++index) {
        if (pooled[index] != text[index])
            return false;
    }
    return pooled[length] == '\0';
}

} // namespace

inline uint32_t ParsedStringPool::Hash(const char* text, std::size_t length)
{
    // The value only places texts in the table, so the byte order of the
    // machine does not matter. Each word is folded in with a full 64 x 64 bit
    // product, whose high half depends on every bit of the word: one
    // multiply spreads a short text over the table.
    const auto fold = [](uint64_t hash, uint64_t word) {
        const unsigned __int128 product = static_cast<unsigned __int128>(hash ^ word) * 0x9E3779B97F4A7C15ull;
        return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
    };
    uint64_t hash = 0xBF58476D1CE4E5B9ull ^ length;
    if (length > 8) {
        // Eight bytes at a time, the last word overlapping the one before.
        const char* last = text + length - 8;
        for (; text < last; text += 8)
            hash = fold(hash, Load64(text));
        hash = fold(hash, Load64(last));
    } else
        hash = fold(hash, ShortWord(text, length));
    return static_cast<uint32_t>(hash);
}

inline ParsedStringPool::Slot* ParsedStringPool::Find(const char* text, std::size_t length, uint32_t hash)
{
    if (m_Slots.empty())
        return nullptr;
    for (std::size_t index = Home(hash);; index = Next(index)) {
        Slot& slot = m_Slots[index];
        if (!slot.m_Text)
            return nullptr;
        if (slot.m_Hash == hash && SameText(slot.m_Text, text, length))
            return &slot;
    }
}

inline ParsedStringPool::Slot* ParsedStringPool::FindPooled(const char* text)
{
    if (m_Slots.empty())
        return nullptr;
    // Equal texts share one slot, so the pooled copy is the only candidate:
    // its hash leads to it, and its address tells it from an equal text
    // elsewhere.
    // Pooled texts are short: a plain scan beats a library call.
    std::size_t length = 0;
    while (text[length])
        ++length;
    const uint32_t hash = Hash(text, length);
    for (std::size_t index = Home(hash);; index = Next(index)) {
        Slot& slot = m_Slots[index];
        if (!slot.m_Text)
            return nullptr;
        if (slot.m_Text == text)
            return &slot;
    }
}

void ParsedStringPool::Reserve()
{
    if ((m_Used + 1) * 4 > m_Slots.size() * 3)
        Rehash(m_Slots.empty() ? kMinimumSlots : m_Slots.size() * 2);
}

void ParsedStringPool::Rehash(std::size_t capacity)
{
    // The new table is built before the old one goes: a failure leaves the
    // pool as it was.
    Vector<Slot> slots(capacity, Slot{nullptr, 0, 0, 0});
    const std::size_t mask = capacity - 1;
    for (const Slot& slot : m_Slots) {
        if (!slot.m_Text)
            continue;
        std::size_t index = slot.m_Hash & mask;
        while (slots[index].m_Text)
            index = (index + 1) & mask;
        slots[index] = slot;
    }
    m_Slots.swap(slots);
}

void ParsedStringPool::Remove(Slot* removed)
{
    // Backward shift: later slots of the same probe run move up into the gap,
    // so a lookup never stops early at a slot that was freed.
    std::size_t gap = static_cast<std::size_t>(removed - m_Slots.data());
    for (std::size_t index = Next(gap); m_Slots[index].m_Text; index = Next(index)) {
        const std::size_t home = Home(m_Slots[index].m_Hash);
        // The slot stays when its home lies cyclically in (gap, index].
        const bool stays = gap < index ? (home > gap && home <= index) : (home > gap || home <= index);
        if (!stays) {
            m_Slots[gap] = m_Slots[index];
            gap = index;
        }
    }
    m_Slots[gap].m_Text = nullptr;
    --m_Used;
    // Give large tables back once they are empty or mostly so; a failed
    // shrink keeps the larger table. Small ones stay.
    if (m_Slots.size() <= kKeptSlots)
        return;
    if (m_Used == 0)
        Vector<Slot>().swap(m_Slots);
    else if (m_Used * 8 < m_Slots.size()) {
        try {
            Rehash(m_Slots.size() / 4);
        } catch (...) {
        }
    }
}

const char* ParsedStringPool::Create(const char* text, bool copy)
{
    return text ? Create(text, std::strlen(text), copy) : nullptr;
}

const char* ParsedStringPool::Create(const char* text, std::size_t length, bool copy)
{
    if (!text)
        return nullptr;
    ParsedStringPool* pool = GetSingletonInstance();
    if (!pool)
        return nullptr;
    const uint32_t hash = Hash(text, length);
    if (Slot* found = pool->Find(text, length, hash)) {
        ++found->m_Count;
        return found->m_Text;
    }
    // Room first: a failure here leaves nothing allocated.
    pool->Reserve();
    const char* stored = text;
    if (copy) {
        const std::size_t size = length + 1;
        Allocator* general = Mem::GetGeneralAlloc();
        char* block = general && size <= 0xFFFFFFFFu ? static_cast<char*>(general->Malloc(static_cast<uint32_t>(size)))
                                                    : nullptr;
        if (!block)
            return nullptr;
        std::memcpy(block, text, length);
        block[length] = '\0';
        stored = block;
    }
    std::size_t index = pool->Home(hash);
    while (pool->m_Slots[index].m_Text)
        index = pool->Next(index);
    pool->m_Slots[index] = Slot{stored, hash, 1, copy ? 1u : 0u};
    ++pool->m_Used;
    return stored;
}

const char* ParsedStringPool::Search(const char* text)
{
    ParsedStringPool* pool = GetSingletonInstanceFast();
    if (!pool || !text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    const Slot* found = pool->Find(text, length, Hash(text, length));
    return found ? found->m_Text : nullptr;
}

void ParsedStringPool::Release(const char* text)
{
    // After exit the pool is gone and has freed its texts already.
    ParsedStringPool* pool = GetSingletonInstanceFast();
    if (!pool || !text)
        return;
    // Only the pooled copy itself is released: an equal text elsewhere is not
    // a reference of the pool.
    Slot* found = pool->FindPooled(text);
    if (!found)
        return;
    if (--found->m_Count == 0) {
        const bool copied = found->m_Copied;
        pool->Remove(found);
        FreeText(text, copied);
    }
}

uint32_t ParsedStringPool::GetReferenceCount(const char* text)
{
    ParsedStringPool* pool = GetSingletonInstanceFast();
    if (!pool || !text)
        return 0;
    const std::size_t length = std::strlen(text);
    const Slot* found = pool->Find(text, length, Hash(text, length));
    return found ? found->m_Count : 0;
}

} // namespace oxa
