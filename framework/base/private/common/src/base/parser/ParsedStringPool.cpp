#include <base/AllocationOperators.h>
#include <base/InstanceManager.h>
#include <base/Mem.h>
#include <base/ParsedStringPool.h>

#include <cstring>

namespace oxa {

ParsedStringPool* ParsedStringPool::ms_SingletonInstance = nullptr;

// One never-used slot, which ends every probe run, and one address entry
// that ends it too. The lookups write only slots that they find with a count
// on them, so the stand-ins stay as they are; the first text entered builds
// the tables.
ParsedStringPool::Slot ParsedStringPool::ms_NoSlot{};
uint32_t ParsedStringPool::ms_NoAddress = 0;
ParsedStringPool::Slot* ParsedStringPool::ms_Table = &ms_NoSlot;
uint32_t* ParsedStringPool::ms_Index = &ms_NoAddress;
std::size_t ParsedStringPool::ms_Mask = 0;
unsigned ParsedStringPool::ms_AddressShift = 64;
unsigned ParsedStringPool::ms_HomeShift = 32;

ParsedStringPool* ParsedStringPool::CreateSingletonInstance() { return SingletonCreator::CreateStatic<ParsedStringPool>(); }

namespace {

// The smallest table; it doubles before it would be more than three
// quarters full (linear probing stays short there, and a smaller table
// stays in the cache).
constexpr std::size_t kMinimumSlots = 64;
// Tables up to this size (320 KiB with the address index) stay when texts leave, so that files
// parsed and freed again and again do not rebuild them each time.
constexpr std::size_t kKeptSlots = 16384;

// The text of a slot whose text left: never read, never equal to a caller's
// text, and not null, which would end the probe runs through the slot.
const char kLeft[1] = {};

// Texts of this length and more share one tag length and compare byte by
// byte up to the pooled text's terminator.
constexpr std::size_t kLongText = 255;

} // namespace

ParsedStringPool::~ParsedStringPool()
{
    // Texts still referenced at exit belong to trees that outlive the pool;
    // their strings stop touching the pool once it is gone (see Release).
    for (const Slot& slot : m_Slots) {
        if (slot.Count())
            FreeText(slot.m_Text, slot.Copied());
    }
    // Later lookups find nothing. The tables go in the order in which the
    // members would go.
    Vector<uint32_t>().swap(m_ByAddress);
    Vector<Slot>().swap(m_Slots);
    Attach(64);
}

inline void ParsedStringPool::FreeText(const char* text, bool copied)
{
    // A text the pool copied came from the general allocator, which goes
    // back to it. A caller's text is freed only when an allocator of ours
    // owns its block: a literal or a static name handed in without copying
    // must never reach an allocator.
    if (copied) {
        if (Allocator* general = Mem::GetGeneralAlloc())
            ClassAllocation::FreeIn(general, text);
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

// The work of SameText for texts of more than eight bytes, kept out of the
// way of the short texts that make most of a configuration.
[[gnu::noinline]] bool SameLongText(const char* pooled, const char* text, std::size_t length)
{
    // Below kLongText the equal tags say that the pooled text has `length`
    // bytes too: both are read a word at a time and no further.
    if (length < kLongText) {
        for (std::size_t offset = 0; offset < length - 8; offset += 8) {
            if (Load64(pooled + offset) != Load64(text + offset))
                return false;
        }
        return Load64(pooled + length - 8) == Load64(text + length - 8);
    }
    // A long pooled text may be shorter or longer. The caller's bytes hold
    // no zero, so the compare stops inside the pooled text, whose zero must
    // then end it.
    for (std::size_t index = 0; index < length; ++index) {
        if (pooled[index] != text[index])
            return false;
    }
    return pooled[length] == '\0';
}

// True when the pooled text is the `length` bytes at `text`, given that
// their tags are equal; `word` is ShortWord of the caller's text.
bool SameText(const char* pooled, const char* text, std::size_t length, uint64_t word)
{
    // Equal tags of texts this short mean equal lengths, and the words then
    // hold every byte.
    if (length <= 8)
        return ShortWord(pooled, length) == word;
    return SameLongText(pooled, text, length);
}

// Folds a word into a hash with a full 64 x 64 bit product, whose high half
// depends on every bit of the word: one multiply spreads a short text over
// the table.
uint64_t Fold(uint64_t hash, uint64_t word)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(hash ^ word) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

// The hash of a text of more than eight bytes: eight bytes at a time, the
// last word overlapping the one before. Out of line, as SameLongText.
[[gnu::noinline]] uint64_t HashLongText(uint64_t hash, const char* text, std::size_t length)
{
    const char* last = text + length - 8;
    for (; text < last; text += 8)
        hash = Fold(hash, Load64(text));
    return Fold(hash, Load64(last));
}

// Copies the `length` bytes at `text` to `block` and ends them with a zero;
// short texts take a few word moves instead of a library call.
void CopyText(char* block, const char* text, std::size_t length)
{
    if (length > 16)
        std::memcpy(block, text, length);
    else if (length >= 8) {
        const uint64_t head = Load64(text);
        const uint64_t tail = Load64(text + length - 8);
        std::memcpy(block, &head, 8);
        std::memcpy(block + length - 8, &tail, 8);
    } else if (length >= 4) {
        const uint32_t head = Load32(text);
        const uint32_t tail = Load32(text + length - 4);
        std::memcpy(block, &head, 4);
        std::memcpy(block + length - 4, &tail, 4);
    } else if (length) {
        block[0] = text[0];
        block[length >> 1] = text[length >> 1];
        block[length - 1] = text[length - 1];
    }
    block[length] = '\0';
}

} // namespace

inline ParsedStringPool::Key ParsedStringPool::MakeKey(const char* text, std::size_t length)
{
    // The value only places texts in the table, so the byte order of the
    // machine does not matter. A short text takes one plain multiply: the
    // top bits of the product, which the tag keeps and the table's position
    // is taken from, depend on every bit of the word.
    uint64_t hash = 0xBF58476D1CE4E5B9ull ^ length;
    const uint64_t word = ShortWord(text, length);
    hash = length > 8 ? HashLongText(hash, text, length) : (hash ^ word) * 0x9E3779B97F4A7C15ull;
    const uint32_t lengthByte = length < kLongText ? static_cast<uint32_t>(length) : static_cast<uint32_t>(kLongText);
    return Key{(static_cast<uint32_t>(hash >> 32) & ~0xFFu) | lengthByte, word};
}

inline std::size_t ParsedStringPool::AddressHome(const char* text, unsigned shift)
{
    // Blocks lie at multiples of 8 bytes: without those three bits, blocks
    // side by side step through the index by the golden ratio, and the
    // product's top bits mix every other bit of the address into it.
    return static_cast<std::size_t>(((reinterpret_cast<uintptr_t>(text) >> 3) * 0x9E3779B97F4A7C15ull) >> shift);
}

void ParsedStringPool::Attach(unsigned shift)
{
    // There is one pool: its tables are the ones the lookups read.
    ms_Table = m_Slots.empty() ? &ms_NoSlot : m_Slots.data();
    ms_Index = m_ByAddress.empty() ? &ms_NoAddress : m_ByAddress.data();
    ms_Mask = m_Slots.empty() ? 0 : m_Slots.size() - 1;
    ms_AddressShift = shift;
    ms_HomeShift = HomeShift(shift);
}

inline ParsedStringPool::Slot* ParsedStringPool::Find(const char* text, std::size_t length, const Key& key)
{
    const std::size_t mask = ms_Mask;
    for (std::size_t index = Home(key.m_Tag, ms_HomeShift);; index = (index + 1) & mask) {
        Slot& slot = ms_Table[index];
        if (slot.m_Tag == key.m_Tag && slot.Count() && SameText(slot.m_Text, text, length, key.m_Word))
            return &slot;
        if (!slot.m_Text)
            return nullptr;
    }
}

inline uint32_t* ParsedStringPool::FindPooled(const char* text)
{
    // Only the pooled copy itself has its address: an equal text elsewhere
    // is not found, and the text is never read. Without tables the shift is
    // 64 and the index 0, the stand-in's.
    const std::size_t mask = ms_Mask;
    const unsigned shift = ms_AddressShift;
    for (std::size_t index = shift < 64 ? AddressHome(text, shift) : 0;; index = (index + 1) & mask) {
        const uint32_t entry = ms_Index[index];
        if (entry > 1 && ms_Table[entry - 2].m_Text == text)
            return &ms_Index[index];
        if (!entry)
            return nullptr;
    }
}

void ParsedStringPool::Grow()
{
    // Double when the live texts alone would fill more than half of the
    // room before the next rebuild; otherwise a rebuild at the same size
    // only clears the slots whose texts left.
    std::size_t capacity = kMinimumSlots;
    if (!m_Slots.empty())
        capacity = (m_Used + 1) * 8 > m_Slots.size() * 3 ? m_Slots.size() * 2 : m_Slots.size();
    Rehash(capacity);
}

void ParsedStringPool::Rehash(std::size_t capacity)
{
    // The new tables are built before the old ones go: a failure leaves the
    // pool as it was.
    Vector<Slot> slots(capacity, Slot{nullptr, 0, 0});
    Vector<uint32_t> byAddress(capacity, 0u);
    unsigned shift = 64;
    for (std::size_t size = capacity; size > 1; size >>= 1)
        --shift;
    const std::size_t mask = capacity - 1;
    for (const Slot& slot : m_Slots) {
        if (!slot.Count())
            continue;
        std::size_t index = Home(slot.m_Tag, HomeShift(shift));
        while (slots[index].m_Text)
            index = (index + 1) & mask;
        slots[index] = slot;
        std::size_t entry = AddressHome(slot.m_Text, shift);
        while (byAddress[entry])
            entry = (entry + 1) & mask;
        byAddress[entry] = static_cast<uint32_t>(index + 2);
    }
    m_Slots.swap(slots);
    m_ByAddress.swap(byAddress);
    Attach(shift);
    m_Buried = 0;
    m_AddressBuried = 0;
}

inline void ParsedStringPool::Remove(Slot& slot, uint32_t& address)
{
    // The slot and its address entry stay in their probe runs as markers,
    // so that no lookup stops early there and nothing moves.
    slot.m_Text = kLeft;
    address = 1;
    ++m_Buried;
    ++m_AddressBuried;
    --m_Used;
    // Large tables go back once they are empty or mostly so; small ones
    // stay.
    if (ms_Mask >= kKeptSlots) [[unlikely]]
        Shrink();
}

void ParsedStringPool::Shrink()
{
    // A failed shrink keeps the larger table.
    if (m_Used == 0) {
        Vector<Slot>().swap(m_Slots);
        Vector<uint32_t>().swap(m_ByAddress);
        Attach(64);
        m_Buried = 0;
        m_AddressBuried = 0;
    } else if (m_Used * 8 < m_Slots.size()) {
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
    // Known to be at most eight bytes here, the text is hashed and compared
    // without the calls that longer texts take. Before the pool exists, the
    // lookup finds nothing.
    if (length > 8 || !text) [[unlikely]]
        return CreateOther(text, length, copy);
    const Key key = MakeKey(text, length);
    if (Slot* found = Find(text, length, key)) {
        ++found->m_Refs;
        return found->m_Text;
    }
    ParsedStringPool* pool = GetSingletonInstanceFast();
    if (!pool) [[unlikely]]
        return CreateOther(text, length, copy);
    return pool->Insert(text, length, key.m_Tag, copy);
}

const char* ParsedStringPool::CreateOther(const char* text, std::size_t length, bool copy)
{
    if (!text)
        return nullptr;
    ParsedStringPool* pool = GetSingletonInstance();
    if (!pool)
        return nullptr;
    const Key key = MakeKey(text, length);
    if (Slot* found = Find(text, length, key)) {
        ++found->m_Refs;
        return found->m_Text;
    }
    return pool->Insert(text, length, key.m_Tag, copy);
}

const char* ParsedStringPool::Insert(const char* text, std::size_t length, uint32_t tag, bool copy)
{
    // Room first: a failure here leaves nothing allocated.
    Reserve();
    const char* stored = text;
    if (copy) {
        const std::size_t size = length + 1;
        Allocator* general = Mem::GetGeneralAlloc();
        if (!general || size > 0xFFFFFFFFu)
            return nullptr;
        char* block = static_cast<char*>(general->Malloc(static_cast<uint32_t>(size)));
        if (!block)
            return nullptr;
        CopyText(block, text, length);
        stored = block;
    }
    // The first slot of the run free for a text, whether never used or left.
    const std::size_t mask = ms_Mask;
    std::size_t index = Home(tag, ms_HomeShift);
    while (ms_Table[index].Count())
        index = (index + 1) & mask;
    Slot& slot = ms_Table[index];
    if (slot.m_Text)
        --m_Buried;
    slot = Slot{stored, tag, copy ? 1u | Slot::kCopied : 1u};
    std::size_t entry = AddressHome(stored, ms_AddressShift);
    while (ms_Index[entry] > 1)
        entry = (entry + 1) & mask;
    if (ms_Index[entry] == 1)
        --m_AddressBuried;
    ms_Index[entry] = static_cast<uint32_t>(index + 2);
    ++m_Used;
    return stored;
}

const char* ParsedStringPool::Search(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    const Slot* found = Find(text, length, MakeKey(text, length));
    return found ? found->m_Text : nullptr;
}

void ParsedStringPool::Release(const char* text)
{
    // Before the pool exists and after exit, when it is gone and has freed
    // its texts already, the lookup finds nothing.
    if (!text)
        return;
    uint32_t* address = FindPooled(text);
    if (!address)
        return;
    Slot& slot = ms_Table[*address - 2];
    if ((--slot.m_Refs & ~Slot::kCopied) == 0)
        GetSingletonInstanceFast()->Leave(slot, *address);
}

void ParsedStringPool::Leave(Slot& slot, uint32_t& address)
{
    const char* text = slot.m_Text;
    const bool copied = slot.Copied();
    Remove(slot, address);
    FreeText(text, copied);
}

uint32_t ParsedStringPool::GetReferenceCount(const char* text)
{
    if (!text)
        return 0;
    const std::size_t length = std::strlen(text);
    const Slot* found = Find(text, length, MakeKey(text, length));
    return found ? found->Count() : 0;
}

} // namespace oxa
