#include <base/InstanceManager.h>
#include <base/Mem.h>
#include <base/ParsedStringPool.h>

#include <cstring>

namespace oxa {

ParsedStringPool* ParsedStringPool::ms_SingletonInstance = nullptr;

ParsedStringPool* ParsedStringPool::CreateSingletonInstance() { return SingletonCreator::CreateStatic<ParsedStringPool>(); }

namespace {

// The smallest table; it doubles while it would be more than half full.
constexpr std::size_t kMinimumSlots = 64;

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
    // A text the pool copied came from the general allocator. A caller's text
    // is freed only when an allocator of ours owns its block: a literal or a
    // static name handed in without copying must never reach an allocator.
    if (Allocator* owner = Allocator::GetOwner(text))
        owner->Free(text);
    else if (copied) {
        if (Allocator* general = Mem::GetGeneralAlloc())
            general->Free(text);
    }
}

uint32_t ParsedStringPool::Hash(const char* text, std::size_t length)
{
    // Eight bytes at a time, the last word overlapping the one before it; the
    // value only places texts in the table, so the byte order of the machine
    // does not matter.
    constexpr uint64_t kMultiplier = 0xBF58476D1CE4E5B9ull;
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
    uint64_t word = 0;
    if (length >= 8) {
        const char* last = text + length - 8;
        for (; text < last; text += 8) {
            std::memcpy(&word, text, 8);
            hash = (hash ^ word) * kMultiplier;
            hash ^= hash >> 31;
        }
        std::memcpy(&word, last, 8);
    } else if (length >= 4) {
        uint32_t low, high;
        std::memcpy(&low, text, 4);
        std::memcpy(&high, text + length - 4, 4);
        word = low | static_cast<uint64_t>(high) << 32;
    } else if (length > 0) {
        word = static_cast<unsigned char>(text[0]) | static_cast<uint64_t>(static_cast<unsigned char>(text[length / 2])) << 8 |
               static_cast<uint64_t>(static_cast<unsigned char>(text[length - 1])) << 16;
    }
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
    hash *= 0x94D049BB133111EBull;
    hash ^= hash >> 29;
    return static_cast<uint32_t>(hash);
}

uint64_t ParsedStringPool::Prefix(const char* text, std::size_t length)
{
    uint64_t prefix = 0;
    std::memcpy(&prefix, text, length < 8 ? length : 8);
    return prefix;
}

ParsedStringPool::Slot* ParsedStringPool::Find(const char* text, std::size_t length, uint32_t hash, uint64_t prefix)
{
    if (m_Slots.empty())
        return nullptr;
    const std::size_t mask = m_Slots.size() - 1;
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        Slot& slot = m_Slots[index];
        if (!slot.m_Text)
            return nullptr;
        if (slot.m_Hash == hash && slot.m_Length == length && slot.m_Prefix == prefix &&
            (length <= 8 || std::memcmp(slot.m_Text + 8, text + 8, length - 8) == 0))
            return &slot;
    }
}

ParsedStringPool::Slot* ParsedStringPool::FindPooled(const char* text)
{
    if (m_Slots.empty())
        return nullptr;
    const std::size_t mask = m_Slots.size() - 1;
    // Equal texts share one slot, so the pooled copy is the only candidate.
    for (std::size_t index = Hash(text, std::strlen(text)) & mask;; index = (index + 1) & mask) {
        Slot& slot = m_Slots[index];
        if (slot.m_Text == text)
            return &slot;
        if (!slot.m_Text)
            return nullptr;
    }
}

void ParsedStringPool::Reserve()
{
    if ((m_Used + 1) * 2 > m_Slots.size())
        Rehash(m_Slots.empty() ? kMinimumSlots : m_Slots.size() * 2);
}

void ParsedStringPool::Rehash(std::size_t capacity)
{
    Vector<Slot> slots(capacity);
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

void ParsedStringPool::Remove(Slot* slot)
{
    // Backward shift: later slots of the same probe run move up into the gap,
    // so a lookup never stops early at a slot that was freed.
    const std::size_t mask = m_Slots.size() - 1;
    std::size_t gap = static_cast<std::size_t>(slot - m_Slots.data());
    for (std::size_t index = (gap + 1) & mask; m_Slots[index].m_Text; index = (index + 1) & mask) {
        const std::size_t home = m_Slots[index].m_Hash & mask;
        // The slot stays when its home lies cyclically in (gap, index].
        const bool stays = gap < index ? (home > gap && home <= index) : (home > gap || home <= index);
        if (!stays) {
            m_Slots[gap] = m_Slots[index];
            gap = index;
        }
    }
    m_Slots[gap].m_Text = nullptr;
    --m_Used;
    // Give the table back once it is empty or mostly so; a failed shrink
    // keeps the larger table.
    if (m_Used == 0)
        Vector<Slot>().swap(m_Slots);
    else if (m_Slots.size() > kMinimumSlots && m_Used * 8 < m_Slots.size()) {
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
    const uint64_t prefix = Prefix(text, length);
    if (Slot* found = pool->Find(text, length, hash, prefix)) {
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
        std::memcpy(block, text, size);
        stored = block;
    }
    const std::size_t mask = pool->m_Slots.size() - 1;
    std::size_t index = hash & mask;
    while (pool->m_Slots[index].m_Text)
        index = (index + 1) & mask;
    pool->m_Slots[index] = Slot{stored, length, prefix, hash, 1, copy ? 1u : 0u};
    ++pool->m_Used;
    return stored;
}

const char* ParsedStringPool::Search(const char* text)
{
    ParsedStringPool* pool = GetSingletonInstanceFast();
    if (!pool || !text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    const Slot* found = pool->Find(text, length, Hash(text, length), Prefix(text, length));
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
    const Slot* found = pool->Find(text, length, Hash(text, length), Prefix(text, length));
    return found ? found->m_Count : 0;
}

} // namespace oxa
