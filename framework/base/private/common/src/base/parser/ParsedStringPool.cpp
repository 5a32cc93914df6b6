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
// Tables up to this size stay when texts leave (64 KiB each).
constexpr std::size_t kKeptSlots = 8192;

} // namespace

ParsedStringPool::~ParsedStringPool()
{
    // Texts still referenced at exit belong to trees that outlive the pool;
    // their strings stop touching the pool once it is gone (see Release).
    for (const Entry& entry : m_Entries) {
        if (entry.m_Text)
            FreeText(entry.m_Text, entry.m_Copied);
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
// first: two overlapping loads cover four to eight bytes. Equal texts of one
// length give equal words, and the length fixes every byte's place.
uint64_t ShortWord(const char* text, std::size_t length)
{
    if (length >= 8)
        return Load64(text);
    if (length >= 4)
        return Load32(text) | static_cast<uint64_t>(Load32(text + length - 4)) << (8 * (length - 4));
    uint64_t word = 0;
    for (std::size_t index = 0; index < length; ++index)
        word |= static_cast<uint64_t>(static_cast<unsigned char>(text[index])) << (8 * index);
    return word;
}

} // namespace

uint32_t ParsedStringPool::Hash(const char* text, std::size_t length, uint64_t prefix)
{
    // Eight bytes at a time, the last word overlapping the one before it; the
    // value only places texts in the table, so the byte order of the machine
    // does not matter.
    constexpr uint64_t kMultiplier = 0xBF58476D1CE4E5B9ull;
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
    uint64_t word;
    if (length > 8) {
        const char* last = text + length - 8;
        for (; text < last; text += 8) {
            hash = (hash ^ Load64(text)) * kMultiplier;
            hash ^= hash >> 31;
        }
        word = Load64(last);
    } else
        word = prefix;
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
    hash *= 0x94D049BB133111EBull;
    hash ^= hash >> 29;
    return static_cast<uint32_t>(hash);
}

uint32_t ParsedStringPool::HashAddress(const char* text)
{
    const uint64_t hash = reinterpret_cast<uintptr_t>(text) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(hash >> 32);
}

uint64_t ParsedStringPool::Prefix(const char* text, std::size_t length) { return ShortWord(text, length); }

void ParsedStringPool::Index::Insert(uint32_t key, uint32_t entry)
{
    std::size_t slot = Home(key);
    while (m_Slots[slot] != kFree)
        slot = Next(slot);
    m_Slots[slot] = MakeSlot(key, entry);
}

void ParsedStringPool::Index::Remove(std::size_t slot)
{
    // Backward shift: later slots of the same probe run move up into the gap,
    // so a lookup never stops early at a slot that was freed.
    std::size_t gap = slot;
    for (std::size_t index = Next(gap); m_Slots[index] != kFree; index = Next(index)) {
        const std::size_t home = Home(KeyOf(m_Slots[index]));
        // The slot stays when its home lies cyclically in (gap, index].
        const bool stays = gap < index ? (home > gap && home <= index) : (home > gap || home <= index);
        if (!stays) {
            m_Slots[gap] = m_Slots[index];
            gap = index;
        }
    }
    m_Slots[gap] = kFree;
}

void ParsedStringPool::Index::Reset(std::size_t capacity)
{
    Vector<uint64_t> slots(capacity, kFree);
    m_Slots.swap(slots);
}

ParsedStringPool::Entry* ParsedStringPool::Find(const char* text, std::size_t length, uint32_t hash, uint64_t prefix)
{
    if (!m_ByText.GetCapacity())
        return nullptr;
    for (std::size_t slot = m_ByText.Home(hash);; slot = m_ByText.Next(slot)) {
        const uint64_t value = m_ByText[slot];
        if (value == Index::kFree)
            return nullptr;
        if (Index::KeyOf(value) != hash)
            continue;
        Entry& entry = m_Entries[Index::EntryOf(value)];
        if (entry.m_Length == length && entry.m_Prefix == prefix &&
            (length <= 8 || std::memcmp(entry.m_Text + 8, text + 8, length - 8) == 0))
            return &entry;
    }
}

ParsedStringPool::Entry* ParsedStringPool::Find(const char* text)
{
    const std::size_t length = std::strlen(text);
    const uint64_t prefix = Prefix(text, length);
    return Find(text, length, Hash(text, length, prefix), prefix);
}

std::size_t ParsedStringPool::FindPooled(const char* text) const
{
    const std::size_t capacity = m_ByAddress.GetCapacity();
    if (!capacity)
        return capacity;
    // Equal texts share one entry, so the pooled copy is the only candidate:
    // it is found by its address alone.
    const uint32_t key = HashAddress(text);
    for (std::size_t slot = m_ByAddress.Home(key);; slot = m_ByAddress.Next(slot)) {
        const uint64_t value = m_ByAddress[slot];
        if (value == Index::kFree)
            return capacity;
        if (Index::KeyOf(value) == key && m_Entries[Index::EntryOf(value)].m_Text == text)
            return slot;
    }
}

void ParsedStringPool::Reserve()
{
    if ((m_Used + 1) * 2 > m_ByText.GetCapacity())
        Rehash(m_ByText.GetCapacity() ? m_ByText.GetCapacity() * 2 : kMinimumSlots);
    if (m_FirstFree == kNoEntry && m_Entries.size() == m_Entries.capacity())
        m_Entries.reserve(m_Entries.size() * 2 > kMinimumSlots / 2 ? m_Entries.size() * 2 : kMinimumSlots / 2);
}

void ParsedStringPool::Rehash(std::size_t capacity)
{
    // Both tables are built anew before either is replaced: a failure leaves
    // the pool as it was.
    Index byText;
    Index byAddress;
    byText.Reset(capacity);
    byAddress.Reset(capacity);
    for (uint32_t number = 0; number < m_Entries.size(); ++number) {
        const Entry& entry = m_Entries[number];
        if (!entry.m_Text)
            continue;
        byText.Insert(entry.m_Hash, number);
        byAddress.Insert(HashAddress(entry.m_Text), number);
    }
    m_ByText = std::move(byText);
    m_ByAddress = std::move(byAddress);
}

void ParsedStringPool::Remove(std::size_t addressSlot)
{
    const uint32_t number = Index::EntryOf(m_ByAddress[addressSlot]);
    Entry& entry = m_Entries[number];
    for (std::size_t slot = m_ByText.Home(entry.m_Hash);; slot = m_ByText.Next(slot)) {
        if (Index::EntryOf(m_ByText[slot]) == number) {
            m_ByText.Remove(slot);
            break;
        }
    }
    m_ByAddress.Remove(addressSlot);
    entry.m_Text = nullptr;
    entry.m_Length = m_FirstFree;
    m_FirstFree = number;
    --m_Used;
    // Give large tables back once they are empty or mostly so; a failed
    // shrink keeps the larger tables. Small ones stay, so that a file parsed
    // and freed again and again does not rebuild them each time.
    if (m_ByText.GetCapacity() <= kKeptSlots)
        return;
    if (m_Used == 0) {
        m_ByText.Clear();
        m_ByAddress.Clear();
        Vector<Entry>().swap(m_Entries);
        m_FirstFree = kNoEntry;
    } else if (m_Used * 8 < m_ByText.GetCapacity()) {
        try {
            Rehash(m_ByText.GetCapacity() / 4);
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
    const uint64_t prefix = Prefix(text, length);
    const uint32_t hash = Hash(text, length, prefix);
    if (Entry* found = pool->Find(text, length, hash, prefix)) {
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
    uint32_t number;
    if (pool->m_FirstFree != kNoEntry) {
        number = pool->m_FirstFree;
        pool->m_FirstFree = static_cast<uint32_t>(pool->m_Entries[number].m_Length);
    } else {
        number = static_cast<uint32_t>(pool->m_Entries.size());
        pool->m_Entries.emplace_back(); // within the capacity reserved above
    }
    pool->m_Entries[number] = Entry{stored, length, prefix, hash, 1, copy ? 1u : 0u};
    pool->m_ByText.Insert(hash, number);
    pool->m_ByAddress.Insert(HashAddress(stored), number);
    ++pool->m_Used;
    return stored;
}

const char* ParsedStringPool::Search(const char* text)
{
    ParsedStringPool* pool = GetSingletonInstanceFast();
    if (!pool || !text)
        return nullptr;
    const Entry* found = pool->Find(text);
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
    const std::size_t slot = pool->FindPooled(text);
    if (slot == pool->m_ByAddress.GetCapacity())
        return;
    Entry& found = pool->m_Entries[Index::EntryOf(pool->m_ByAddress[slot])];
    if (--found.m_Count == 0) {
        const bool copied = found.m_Copied;
        pool->Remove(slot);
        FreeText(text, copied);
    }
}

uint32_t ParsedStringPool::GetReferenceCount(const char* text)
{
    ParsedStringPool* pool = GetSingletonInstanceFast();
    if (!pool || !text)
        return 0;
    const Entry* found = pool->Find(text);
    return found ? found->m_Count : 0;
}

} // namespace oxa
