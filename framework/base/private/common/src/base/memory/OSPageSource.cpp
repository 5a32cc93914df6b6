#include <base/Mem.h>
#include <base/OSPageSource.h>
#include <base/PageRange.h>

#include <cstdlib>
#include <cstring>

#include "NativeMemory.h"

namespace oxa {

OSPageSource* OSPageSource::ms_SingletonInstance = nullptr;

namespace {

// The reservation: 4 GiB, so that every offset fits in 32 bits. Should the
// system refuse that much address space, smaller sizes are tried.
constexpr uint64_t kReservationSizes[] = {uint64_t(1) << 32, uint64_t(1) << 30, uint64_t(1) << 28,
                                          uint64_t(1) << 26};

uint32_t PagesFor(uint32_t size) { return static_cast<uint32_t>((uint64_t(size) + PageRange::kPageSize - 1) >> 12); }

char* PageAddress(uint32_t page) { return PageRange::Base() + (uint64_t(page) << PageRange::kPageShift); }

size_t PageBytes(uint32_t pages) { return size_t(pages) << PageRange::kPageShift; }

// The pages [from, to) that the run of `pages` from `first` shares with the
// pages [begin, end); empty when from >= to.
struct PageOverlap {
    uint32_t from;
    uint32_t to;
};

PageOverlap Overlap(uint32_t first, uint32_t pages, uint32_t begin, uint32_t end)
{
    const uint32_t last = first + pages;
    return {first > begin ? first : begin, last < end ? last : end};
}

} // namespace

OSPageSource* OSPageSource::CreateSingletonInstance() { return SingletonCreator::CreateStatic<OSPageSource>(); }

OSPageSource::OSPageSource()
{
    if (!PageRange::s_Base) {
        for (uint64_t size : kReservationSizes) {
            void* base = native::ReserveAddressSpace(size);
            if (base) {
                PageRange::s_Base = static_cast<char*>(base);
                PageRange::s_Size = size;
                break;
            }
        }
    }
    // The first page stays unused, so that offset 0 can mean null, and so does
    // the last, so that the end of any block is still a 32-bit offset.
    const uint32_t pages = static_cast<uint32_t>(PageRange::s_Size >> PageRange::kPageShift);
    if (pages > 2 && Reserve(1)) {
        m_Free[0] = {1, pages - 2};
        m_FreeCount = 1;
    }
}

OSPageSource::~OSPageSource()
{
    while (m_KeptCount)
        DropKept(m_KeptCount - 1);
    // The reservation itself is kept: blocks that outlive the allocators (freed
    // by late static destructors) must still fall inside the range, where the
    // class-level delete recognises and ignores them.
    if (Allocator* native = Mem::GetNativeAlloc())
        native->Free(m_Free);
    else
        std::free(m_Free);
}

char* OSPageSource::GetLowestAddress() const { return PageRange::Base(); }

char* OSPageSource::GetHighestAddress() const { return PageRange::Base() + PageRange::Size(); }

bool OSPageSource::Reserve(uint32_t count)
{
    if (count <= m_FreeCapacity)
        return true;
    const uint32_t capacity = count < 16 ? 16 : count * 2;
    Allocator* native = Mem::GetNativeAlloc();
    if (!native)
        return false;
    void* grown = native->ReAllocNoThrow(m_Free, capacity * sizeof(FreeRange));
    if (!grown)
        return false;
    m_Free = static_cast<FreeRange*>(grown);
    m_FreeCapacity = capacity;
    return true;
}

void* OSPageSource::Commit(uint32_t size)
{
    if (!size)
        return nullptr;
    AllocatorScopedLock guard(m_Lock);
    return CommitLocked(PagesFor(size), true);
}

void* OSPageSource::CommitAnyContents(uint32_t size)
{
    if (!size)
        return nullptr;
    AllocatorScopedLock guard(m_Lock);
    return CommitLocked(PagesFor(size), false);
}

void* OSPageSource::CommitLocked(uint32_t pages, bool clear)
{
    // First fit: metapages are few and large, so the list stays short.
    for (uint32_t i = 0; i < m_FreeCount; ++i) {
        FreeRange& range = m_Free[i];
        if (range.pages < pages)
            continue;
        const uint32_t firstPage = range.firstPage;
        char* block = PageAddress(firstPage);
        // Pages kept from an earlier release are committed already.
        if (KeptPagesIn(firstPage, pages) != pages && !native::CommitPages(block, PageBytes(pages)))
            return nullptr;
        ReuseKept(firstPage, pages, clear);
        range.firstPage += pages;
        range.pages -= pages;
        if (!range.pages) {
            std::memmove(&m_Free[i], &m_Free[i + 1], (m_FreeCount - i - 1) * sizeof(FreeRange));
            --m_FreeCount;
        }
        return block;
    }
    return nullptr;
}

void OSPageSource::Release(void* block, uint32_t size)
{
    if (!block || !size || !PageRange::Contains(block))
        return;
    AllocatorScopedLock guard(m_Lock);
    ReleaseLocked(block, PagesFor(size), false);
}

void OSPageSource::ReleaseForReuse(void* block, uint32_t size)
{
    if (!block || !size || !PageRange::Contains(block))
        return;
    AllocatorScopedLock guard(m_Lock);
    ReleaseLocked(block, PagesFor(size), true);
}

void OSPageSource::ReleaseLocked(void* block, uint32_t pages, bool keep)
{
    const uint32_t firstPage = static_cast<uint32_t>(PageRange::ToOffset(block) >> PageRange::kPageShift);
    // Addresses that cannot be noted as free are never committed again, so
    // their memory is not worth keeping.
    const bool noted = ReturnRange(firstPage, pages);
    if (!keep || !noted || pages > m_KeptLimitPages) {
        // Drop the contents (the next commit sees zeros again) and make the
        // addresses inaccessible, as they were before the commit.
        native::DecommitPages(block, PageBytes(pages));
        return;
    }
    while (m_KeptCount == kMaxKept || m_KeptPages + pages > m_KeptLimitPages)
        DropKept(0);
    m_Kept[m_KeptCount++] = {firstPage, pages};
    m_KeptPages += pages;
}

void OSPageSource::SetKeptLimit(uint32_t bytes)
{
    AllocatorScopedLock guard(m_Lock);
    m_KeptLimitPages = (bytes < kMaxKeptBytes ? bytes : kMaxKeptBytes) >> PageRange::kPageShift;
    while (m_KeptPages > m_KeptLimitPages)
        DropKept(0);
}

uint32_t OSPageSource::KeptPagesIn(uint32_t firstPage, uint32_t pages) const
{
    uint32_t covered = 0;
    for (uint32_t i = 0; i < m_KeptCount; ++i) {
        const PageOverlap shared = Overlap(m_Kept[i].firstPage, m_Kept[i].pages, firstPage, firstPage + pages);
        if (shared.from < shared.to)
            covered += shared.to - shared.from;
    }
    return covered;
}

void OSPageSource::ReuseKept(uint32_t firstPage, uint32_t pages, bool clear)
{
    const uint32_t end = firstPage + pages;
    for (uint32_t i = 0; i < m_KeptCount;) {
        KeptRange& kept = m_Kept[i];
        const uint32_t keptEnd = kept.firstPage + kept.pages;
        const auto [from, to] = Overlap(kept.firstPage, kept.pages, firstPage, end);
        if (from >= to) {
            ++i;
            continue;
        }
        if (clear)
            std::memset(PageAddress(from), 0, PageBytes(to - from));
        m_KeptPages -= to - from;
        const KeptRange below = {kept.firstPage, from - kept.firstPage};
        const KeptRange above = {to, keptEnd - to};
        if (below.pages && above.pages) {
            kept = below;
            if (m_KeptCount < kMaxKept) {
                m_Kept[m_KeptCount++] = above;
            } else {
                m_KeptPages -= above.pages;
                native::DecommitPages(PageAddress(above.firstPage), PageBytes(above.pages));
            }
            ++i;
        } else if (below.pages || above.pages) {
            kept = below.pages ? below : above;
            ++i;
        } else {
            EraseKept(i);
        }
    }
}

void OSPageSource::DropKept(uint32_t index)
{
    const KeptRange kept = m_Kept[index];
    native::DecommitPages(PageAddress(kept.firstPage), PageBytes(kept.pages));
    m_KeptPages -= kept.pages;
    EraseKept(index);
}

void OSPageSource::EraseKept(uint32_t index)
{
    std::memmove(&m_Kept[index], &m_Kept[index + 1], (m_KeptCount - index - 1) * sizeof(KeptRange));
    --m_KeptCount;
}

bool OSPageSource::ReturnRange(uint32_t firstPage, uint32_t pages)
{
    uint32_t at = 0;
    while (at < m_FreeCount && m_Free[at].firstPage < firstPage)
        ++at;
    const bool joinsLower = at > 0 && m_Free[at - 1].firstPage + m_Free[at - 1].pages == firstPage;
    const bool joinsUpper = at < m_FreeCount && firstPage + pages == m_Free[at].firstPage;
    if (joinsLower && joinsUpper) {
        m_Free[at - 1].pages += pages + m_Free[at].pages;
        std::memmove(&m_Free[at], &m_Free[at + 1], (m_FreeCount - at - 1) * sizeof(FreeRange));
        --m_FreeCount;
    } else if (joinsLower) {
        m_Free[at - 1].pages += pages;
    } else if (joinsUpper) {
        m_Free[at].firstPage = firstPage;
        m_Free[at].pages += pages;
    } else {
        // Without room to note the range, its addresses stay unused (the
        // caller then returns the memory itself).
        if (!Reserve(m_FreeCount + 1))
            return false;
        std::memmove(&m_Free[at + 1], &m_Free[at], (m_FreeCount - at) * sizeof(FreeRange));
        m_Free[at] = {firstPage, pages};
        ++m_FreeCount;
    }
    return true;
}

} // namespace oxa
