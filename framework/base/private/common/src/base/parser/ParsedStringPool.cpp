#include <base/InstanceManager.h>
#include <base/Mem.h>
#include <base/ParsedStringPool.h>

#include <array>
#include <bit>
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

uint64_t Load32(const char* bytes)
{
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

// The first `count` bytes of a word kept, the others zero, whatever the
// machine's byte order.
constexpr uint64_t ByteMask(std::size_t count)
{
    std::array<unsigned char, 8> bytes{};
    for (std::size_t index = 0; index < count && index < 8; ++index)
        bytes[index] = 0xFF;
    return std::bit_cast<uint64_t>(bytes);
}

// For each length up to the head's size, the masks that keep the text's own
// bytes of the two head words.
constexpr auto kHeadMasks = [] {
    std::array<std::array<uint64_t, 2>, 17> masks{};
    for (std::size_t length = 0; length <= 16; ++length)
        masks[length] = {ByteMask(length), ByteMask(length > 8 ? length - 8 : 0)};
    return masks;
}();

// A 64 x 64 bit product folded to 64 bits: its high half depends on every
// bit of both factors, so one multiply mixes two words.
inline uint64_t Mix(uint64_t a, uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

constexpr uint64_t kSeed0 = 0xA0761D6478BD642Full;
constexpr uint64_t kSeed1 = 0xE7037ED1A0B428DBull;
constexpr uint64_t kSeed2 = 0x8EBC6AF09C88C6E3ull;

// Stored hashes: bit 31 tells a text whose head holds it whole, bit 30 is
// always set, so that no hash is zero (the address index's free mark).
constexpr uint32_t kWholeInHead = 0x80000000u;
constexpr uint32_t kHashSet = 0x40000000u;

} // namespace

inline void ParsedStringPool::FinishKey(Key& key, const char* text, std::size_t length)
{
    // The value only places texts in the tables, so the byte order of the
    // machine does not matter. The head words and the length go in with one
    // product; a longer text adds its further words, eight bytes at a time,
    // the last one overlapping the one before.
    uint64_t hash = Mix(key.m_Head[0] ^ kSeed0 ^ length, key.m_Head[1] ^ kSeed1);
    if (length > kHeadSize) {
        const char* last = text + length - 8;
        for (const char* word = text + kHeadSize; word < last; word += 8)
            hash = Mix(hash ^ Load64(word), kSeed2);
        hash = Mix(hash ^ Load64(last), kSeed2);
    }
    key.m_Hash = (static_cast<uint32_t>(hash) & ~(kWholeInHead | kHashSet)) | kHashSet |
                 (length <= kHeadSize ? kWholeInHead : 0u);
}

inline ParsedStringPool::Key ParsedStringPool::MakeKey(const char* text, std::size_t length)
{
    Key key{{0, 0}, 0};
    if constexpr (std::endian::native == std::endian::little) {
        // Whole loads that stay inside the text, shifted into place: a word
        // put together in memory from a copy of the text's bytes could not be
        // read back until the copy's stores were done.
        if (length >= kHeadSize) {
            key.m_Head[0] = Load64(text);
            key.m_Head[1] = Load64(text + 8);
        } else if (length > 8) {
            key.m_Head[0] = Load64(text);
            key.m_Head[1] = Load64(text + length - 8) >> (8 * (kHeadSize - length));
        } else if (length == 8)
            key.m_Head[0] = Load64(text);
        else if (length >= 4)
            key.m_Head[0] = Load32(text) | (static_cast<uint64_t>(Load32(text + length - 4)) >> (8 * (8 - length))) << 32;
        else if (length > 0) {
            const auto byte = [text](std::size_t index) {
                return static_cast<uint64_t>(static_cast<unsigned char>(text[index])) << (8 * index);
            };
            key.m_Head[0] = byte(0) | byte(length >> 1) | byte(length - 1);
        }
    } else
        std::memcpy(key.m_Head, text, length < kHeadSize ? length : kHeadSize);
    FinishKey(key, text, length);
    return key;
}

inline ParsedStringPool::Key ParsedStringPool::MakeKeyInBuffer(const char* text, std::size_t length,
                                                               const char* bufferEnd)
{
    // Two whole words and two masks instead of a copy of as many bytes as
    // the text has: no branch on the length.
    if (bufferEnd - text < static_cast<std::ptrdiff_t>(kHeadSize))
        return MakeKey(text, length);
    const std::array<uint64_t, 2>& mask = kHeadMasks[length < kHeadSize ? length : kHeadSize];
    Key key{{Load64(text) & mask[0], Load64(text + 8) & mask[1]}, 0};
    FinishKey(key, text, length);
    return key;
}

inline uint32_t ParsedStringPool::AddressHash(const char* text)
{
    // Blocks are at least 8-byte aligned: the low bits carry nothing.
    const uint64_t address = reinterpret_cast<uintptr_t>(text) >> 3;
    return static_cast<uint32_t>((address * 0x9E3779B97F4A7C15ull) >> 32);
}

inline ParsedStringPool::Slot* ParsedStringPool::Find(const Key& key, const char* text, std::size_t length)
{
    if (m_Slots.empty())
        return nullptr;
    const std::size_t mask = Mask();
    for (std::size_t index = key.m_Hash & mask;; index = (index + 1) & mask) {
        Slot& slot = m_Slots[index];
        if (!slot.m_Text)
            return nullptr;
        if (slot.m_Hash != key.m_Hash || slot.m_Head[0] != key.m_Head[0] || slot.m_Head[1] != key.m_Head[1])
            continue;
        // Equal heads of texts that fit in them are equal texts. Beyond the
        // head, the pooled text's bytes are compared: they hold no zero, so
        // the compare stops inside the pooled text, whose zero must then end
        // it. Texts are short: a plain loop beats a library call.
        if (key.m_Hash & kWholeInHead)
            return &slot;
        std::size_t at = kHeadSize;
        while (at < length && slot.m_Text[at] == text[at])
            ++at;
        if (at == length && slot.m_Text[length] == '\0')
            return &slot;
    }
}

inline ParsedStringPool::Slot* ParsedStringPool::FindPooled(const char* text, std::size_t& addressIndex)
{
    if (m_ByAddress.empty())
        return nullptr;
    const uint32_t addressHash = AddressHash(text);
    const std::size_t mask = Mask();
    for (std::size_t index = addressHash & mask;; index = (index + 1) & mask) {
        const AddressSlot& place = m_ByAddress[index];
        if (!place.m_Hash)
            return nullptr;
        if (place.m_AddressHash != addressHash)
            continue;
        // The text's hash leads to its slot; another address of the same
        // address hash has another slot, and the search goes on.
        for (std::size_t slot = place.m_Hash & mask; m_Slots[slot].m_Text; slot = (slot + 1) & mask) {
            if (m_Slots[slot].m_Text == text) {
                addressIndex = index;
                return &m_Slots[slot];
            }
        }
    }
}

void ParsedStringPool::Reserve()
{
    if ((m_Used + 1) * 4 > m_Slots.size() * 3)
        Rehash(m_Slots.empty() ? kMinimumSlots : m_Slots.size() * 2);
}

void ParsedStringPool::Rehash(std::size_t capacity)
{
    // The new tables are built before the old ones go: a failure leaves the
    // pool as it was.
    Vector<Slot> slots(capacity, Slot{nullptr, {0, 0}, 0, 0, 0});
    Vector<AddressSlot> byAddress(capacity, AddressSlot{0, 0});
    const std::size_t mask = capacity - 1;
    for (const Slot& slot : m_Slots) {
        if (!slot.m_Text)
            continue;
        std::size_t index = slot.m_Hash & mask;
        while (slots[index].m_Text)
            index = (index + 1) & mask;
        slots[index] = slot;
        const uint32_t addressHash = AddressHash(slot.m_Text);
        index = addressHash & mask;
        while (byAddress[index].m_Hash)
            index = (index + 1) & mask;
        byAddress[index] = AddressSlot{addressHash, slot.m_Hash};
    }
    m_Slots.swap(slots);
    m_ByAddress.swap(byAddress);
}

namespace {

// Backward shift: later places of the same probe run move up into the gap,
// so a lookup never stops early at a place that was freed. `home` gives the
// place an entry is hashed to, `empty` tells a free place.
template <class Place, class Home, class Empty>
void CloseGap(Vector<Place>& places, std::size_t gap, Home home, Empty empty)
{
    const std::size_t mask = places.size() - 1;
    for (std::size_t index = (gap + 1) & mask; !empty(places[index]); index = (index + 1) & mask) {
        const std::size_t wanted = home(places[index]) & mask;
        // The entry stays when its home lies cyclically in (gap, index].
        const bool stays = gap < index ? (wanted > gap && wanted <= index) : (wanted > gap || wanted <= index);
        if (!stays) {
            places[gap] = places[index];
            gap = index;
        }
    }
    places[gap] = Place{};
}

} // namespace

void ParsedStringPool::Remove(Slot* removed, std::size_t addressIndex)
{
    CloseGap(m_Slots, static_cast<std::size_t>(removed - m_Slots.data()), [](const Slot& slot) { return slot.m_Hash; },
             [](const Slot& slot) { return !slot.m_Text; });
    CloseGap(m_ByAddress, addressIndex, [](const AddressSlot& place) { return place.m_AddressHash; },
             [](const AddressSlot& place) { return !place.m_Hash; });
    --m_Used;
    // Give large tables back once they are empty or mostly so; a failed
    // shrink keeps the larger table. Small ones stay.
    if (m_Slots.size() <= kKeptSlots)
        return;
    if (m_Used == 0) {
        Vector<Slot>().swap(m_Slots);
        Vector<AddressSlot>().swap(m_ByAddress);
    } else if (m_Used * 8 < m_Slots.size()) {
        try {
            Rehash(m_Slots.size() / 4);
        } catch (...) {
        }
    }
}

const char* ParsedStringPool::Insert(const Key& key, const char* text, std::size_t length, bool copy)
{
    // Room first: a failure here leaves nothing allocated.
    Reserve();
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
    const std::size_t mask = Mask();
    std::size_t index = key.m_Hash & mask;
    while (m_Slots[index].m_Text)
        index = (index + 1) & mask;
    m_Slots[index] = Slot{stored, {key.m_Head[0], key.m_Head[1]}, static_cast<uint32_t>(key.m_Hash), 1, copy ? 1u : 0u};
    const uint32_t addressHash = AddressHash(stored);
    index = addressHash & mask;
    while (m_ByAddress[index].m_Hash)
        index = (index + 1) & mask;
    m_ByAddress[index] = AddressSlot{addressHash, static_cast<uint32_t>(key.m_Hash)};
    ++m_Used;
    return stored;
}

inline const char* ParsedStringPool::CreateKeyed(const Key& key, const char* text, std::size_t length, bool copy)
{
    if (Slot* found = Find(key, text, length)) {
        ++found->m_Count;
        return found->m_Text;
    }
    return Insert(key, text, length, copy);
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
    return pool->CreateKeyed(MakeKey(text, length), text, length, copy);
}

const char* ParsedStringPool::CreateInBuffer(const char* text, std::size_t length, const char* bufferEnd)
{
    if (!text)
        return nullptr;
    ParsedStringPool* pool = GetSingletonInstance();
    if (!pool)
        return nullptr;
    return pool->CreateKeyed(MakeKeyInBuffer(text, length, bufferEnd), text, length, true);
}

const char* ParsedStringPool::Search(const char* text)
{
    ParsedStringPool* pool = GetSingletonInstanceFast();
    if (!pool || !text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    const Slot* found = pool->Find(MakeKey(text, length), text, length);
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
    std::size_t addressIndex = 0;
    Slot* found = pool->FindPooled(text, addressIndex);
    if (!found)
        return;
    if (--found->m_Count == 0) {
        const bool copied = found->m_Copied;
        pool->Remove(found, addressIndex);
        FreeText(text, copied);
    }
}

uint32_t ParsedStringPool::GetReferenceCount(const char* text)
{
    ParsedStringPool* pool = GetSingletonInstanceFast();
    if (!pool || !text)
        return 0;
    const std::size_t length = std::strlen(text);
    const Slot* found = pool->Find(MakeKey(text, length), text, length);
    return found ? found->m_Count : 0;
}

} // namespace oxa
