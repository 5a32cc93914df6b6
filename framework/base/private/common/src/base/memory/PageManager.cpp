/*
 * Reserves large stretches of pages, called metapages, from the page source and hands out runs of
 * pages from them to registered owners. Each metapage is filed in the free or the full set, and in
 * both by its end, to find it from an address, and by its age, to serve the oldest first. The
 * strategy does this bookkeeping under m_Lock, and the page table records the state and owner of
 * each page in second-level tables made on demand. Tables must exist before a metapage's pages are
 * marked, and they go when their last counted page does.
 */
#include <base/Allocator.h>
#include <base/Mem.h>
#include <base/OSPageSource.h>
#include <base/PageManager.h>

#include <cinttypes>
#include <cstring>
#include <new>

namespace oxa {

PageManagerPageTable* PageManagerPageTable::ms_SingletonInstance = nullptr;

namespace {

// Keying by the end lets one search find the first metapage that ends beyond an address.
uint32_t EndKey(const char* end) { return PageRange::ToOffset(end); }

} // namespace

BasePageManagerStrategy::BasePageManagerStrategy()
{
    // The memory category, the native allocator and the page source exist
    // before the first metapage is reserved.
    Mem::GetErrorCategory();
    Mem::GetNativeAlloc();
    // Without a page source the pointer stays null and AllocatePages refuses every request.
    m_PageSource = OSPageSource::GetSingletonInstance();
    if (m_PageSource) {
        m_LowestAddress = m_PageSource->GetLowestAddress();
        m_HighestAddress = m_PageSource->GetHighestAddress();
    }
}

BasePageManagerStrategy::~BasePageManagerStrategy() = default;

// A metapage is in exactly one set and in both of its trees, so counting one tree of each set is
// enough.
uint32_t BasePageManagerStrategy::GetMetapageCount() const
{
    return m_FreeSet.byEnd.GetCount() + m_FullSet.byEnd.GetCount();
}

void BasePageManagerStrategy::AddToSet(Metapage* metapage, bool full)
{
    MetapageSet& set = full ? m_FullSet : m_FreeSet;
    metapage->full = full;
    set.byEnd.Insert(&metapage->byEnd, EndKey(metapage->end));
    set.byAge.Insert(&metapage->byAge, metapage->age);
}

// Reads the full flag to choose the set. AddToSet overwrites that flag, so a move between sets
// always removes first.
void BasePageManagerStrategy::RemoveFromSet(Metapage* metapage)
{
    MetapageSet& set = metapage->full ? m_FullSet : m_FreeSet;
    set.byEnd.Remove(&metapage->byEnd);
    set.byAge.Remove(&metapage->byAge);
}

// The caller must have made sure that the metapage has a run this long. Taking the last free page
// moves the metapage to the full set, which keeps the rule that everything in the free set has a
// page to give.
inline void* BasePageManagerStrategy::TakePages(Metapage* metapage, uint32_t pageCount)
{
    uint32_t size = pageCount;
    void* run = metapage->freeRuns.GetChunkThatFits(size, 252);
    // A rest of less than 40 bytes cannot stay behind when sizes count pages,
    // so the run is exactly what was asked for.
    metapage->usedPages += pageCount;
    metapage->usage.AddUsed(pageCount);
    if (metapage->usedPages == metapage->pages) {
        RemoveFromSet(metapage);
        AddToSet(metapage, true);
    }
    return run;
}

void* BasePageManagerStrategy::AllocatePages(Allocator* owner, uint32_t pageCount)
{
    if (!pageCount || !m_PageSource)
        return nullptr;
    const uint64_t bytesNeeded = uint64_t(pageCount) * PageRange::kPageSize;
    if (bytesNeeded > 0xFFFFFFFFu)
        return nullptr;
    AllocatorScopedLock guard(m_Lock);

    void* run = nullptr;
    if (pageCount == 1) {
        // Every metapage with free pages has room for one: the oldest serves.
        if (NativeTreeNode* node = m_FreeSet.byAge.GetFirst())
            run = TakePages(FromAgeNode(node), 1);
    } else {
        // Free pages may be scattered, so the longest run decides and not the number of free
        // pages. The walk goes from oldest to youngest and takes the first that fits.
        for (NativeTreeNode* node = m_FreeSet.byAge.GetFirst(); node && !run;
             node = IntrusiveTree<NativeTreeLinks>::Next(node)) {
            Metapage* metapage = FromAgeNode(node);
            if (metapage->freeRuns.GetBiggestChunkSize() >= pageCount)
                run = TakePages(metapage, pageCount);
        }
    }

    if (!run) {
        // The initial size counts only while nothing is reserved, which is also the case again
        // after everything was released.
        uint32_t size = (m_ReservedBytes == 0 && m_InitialSize != 0) ? m_InitialSize : m_Step;
        if (size < bytesNeeded)
            size = static_cast<uint32_t>(bytesNeeded);
        // A limit below what is held already leaves no room at all.
        const uint32_t room = m_Limit > m_ReservedBytes ? m_Limit - m_ReservedBytes : 0;
        if (size > room)
            size = room;
        if (size < bytesNeeded)
            return nullptr;

        // Owners write their page headers and hand out blocks whose contents
        // are undefined, as pages freed and taken again within a metapage
        // are: nothing reads a new metapage before writing it, so memory kept
        // by the page source need not be cleared first.
        char* block = static_cast<char*>(m_PageSource->CommitAnyContents(size));
        if (!block)
            return nullptr;
        Allocator* native = Mem::GetNativeAlloc();
        void* storage = native ? native->MallocNoThrow(sizeof(Metapage)) : nullptr;
        char* first = block; // committed blocks start on a page
        const uint32_t pages = size >> PageRange::kPageShift;
        // Everything that can fail comes before the metapage is built and filed, so a failure only
        // has to give back the storage and the block.
        if (!storage || !PrepareTables(first, pages)) {
            if (storage)
                native->Free(storage);
            m_PageSource->Release(block, size);
            return nullptr;
        }
        Metapage* metapage = new (storage) Metapage();
        metapage->reservation = block;
        metapage->firstPage = first;
        metapage->end = first + uint64_t(pages) * PageRange::kPageSize;
        metapage->reservationSize = size;
        metapage->pages = pages;
        metapage->usedPages = 0;
        // Ages only count up, so the smallest key in byAge is the oldest metapage.
        metapage->age = m_NextAge++;
        metapage->usage.AddOsPages(pages);
        metapage->freeRuns.InsertChunk(first, pages, 252);
        AddToSet(metapage, false);
        m_Usage.AddOsPages(pages);
        // The null owner marks these pages as new, which makes SetPagesFree add them to the
        // tables' counts.
        SetPagesFree(nullptr, first, pages);
        m_ReservedBytes += size;
        run = TakePages(metapage, pageCount);
    }

    // Done here for both paths, whether the run came from an older metapage or a new one.
    SetPagesOwned(owner, run, pageCount);
    m_Usage.AddUsed(pageCount);
    return run;
}

// The search sees one set only, so its hit may lie wholly above the address. If a free metapage
// covers pages 15 to 19 and a full one pages 5 to 9, page 7 finds the first in the free set. The
// range test rejects it, and the caller tries the full set. A run that reaches past the metapage's
// end is rejected too.
inline BasePageManagerStrategy::Metapage* BasePageManagerStrategy::FindMetapage(MetapageSet& set, void* address,
                                                                                uint32_t pageCount)
{
    NativeTreeNode* node = set.byEnd.UpperBound(PageRange::ToOffset(address));
    if (!node)
        return nullptr;
    Metapage* metapage = FromEndNode(node);
    char* start = static_cast<char*>(address);
    if (metapage->firstPage <= start && start + uint64_t(pageCount) * PageRange::kPageSize <= metapage->end)
        return metapage;
    return nullptr;
}

// Looks at both sets, since an older metapage may be full. The metapage itself must be filed in
// one of them; when it is the only one, the answer is true.
bool BasePageManagerStrategy::IsOldest(const Metapage* metapage) const
{
    const NativeTreeNode* oldestFree = m_FreeSet.byAge.GetFirst();
    const NativeTreeNode* oldestFull = m_FullSet.byAge.GetFirst();
    uint32_t oldest = metapage->age;
    if (oldestFree && oldestFree->key < oldest)
        oldest = oldestFree->key;
    if (oldestFull && oldestFull->key < oldest)
        oldest = oldestFull->key;
    return oldest == metapage->age;
}

// Needs the lock held, and the metapage is gone afterwards. Its fields stay readable after the
// reservation is released because they live in native allocator storage, which is therefore freed
// last.
void BasePageManagerStrategy::ReleaseMetapage(Metapage* metapage, bool keepMemory)
{
    m_Usage.osPages -= metapage->pages;
    SetPagesUnused(metapage->firstPage, metapage->pages);
    m_ReservedBytes -= metapage->reservationSize;
    RemoveFromSet(metapage);
    if (keepMemory)
        m_PageSource->ReleaseForReuse(metapage->reservation, metapage->reservationSize);
    else
        m_PageSource->Release(metapage->reservation, metapage->reservationSize);
    metapage->~Metapage();
    if (Allocator* native = Mem::GetNativeAlloc())
        native->Free(metapage);
}

void BasePageManagerStrategy::FreePages(Allocator* owner, void* address, uint32_t pageCount)
{
    if (!address || !pageCount)
        return;
    AllocatorScopedLock guard(m_Lock);
    Metapage* metapage = FindMetapage(m_FreeSet, address, pageCount);
    if (!metapage)
        metapage = FindMetapage(m_FullSet, address, pageCount);
    // A run that no metapage holds was not handed out here: nothing to undo.
    if (!metapage)
        return;
    // The owner must not be null here: SetPagesFree would take the pages for new ones and count
    // them a second time.
    SetPagesFree(owner, address, pageCount);
    metapage->freeRuns.InsertChunk(address, pageCount, 252);
    metapage->usedPages -= pageCount;
    metapage->usage.RemoveUsed(pageCount);
    // The flag still tells where the metapage was filed before this free. It moves back now, so
    // that AllocatePages can find the returned pages.
    if (metapage->full) {
        RemoveFromSet(metapage);
        AddToSet(metapage, false);
    }
    // With an initial size set, the oldest metapage is kept even when empty; any other goes as
    // soon as its last page is free.
    m_Usage.RemoveUsed(pageCount);
    // A metapage emptied in passing is often needed again soon (a large
    // structure freed and built anew): its memory may stay with the page
    // source for the next one, unless a limit on this manager's memory was set.
    if (metapage->usedPages == 0 && !(m_InitialSize != 0 && IsOldest(metapage)))
        ReleaseMetapage(metapage, m_Limit == kDefaultLimit);
}

void BasePageManagerStrategy::ReleaseAll()
{
    AllocatorScopedLock guard(m_Lock);
    for (MetapageSet* set : {&m_FreeSet, &m_FullSet}) {
        // ReleaseMetapage unfiles the node, so GetFirst yields another one each time until the set
        // is empty.
        while (NativeTreeNode* node = set->byEnd.GetFirst())
            ReleaseMetapage(FromEndNode(node), false);
    }
    // The owners are forgotten as well, so an allocator must register again before its pages can
    // carry its slot.
    m_OwnerCount = 0;
    std::memset(m_Owners, 0, sizeof(m_Owners));
    ForgetLastOwner();
}

// The slot number is what page entries store, so an owner keeps its slot for as long as it is
// registered. Slots emptied earlier are used first.
bool BasePageManagerStrategy::RegisterOwner(Allocator* allocator)
{
    AllocatorScopedLock guard(m_Lock);
    ForgetLastOwner();
    for (uint32_t slot = 0; slot < m_OwnerCount; ++slot) {
        if (!m_Owners[slot]) {
            m_Owners[slot] = allocator;
            return true;
        }
    }
    if (m_OwnerCount >= kMaxOwners)
        return false;
    const uint32_t slot = m_OwnerCount;
    // The range in use grows by eight: the first owner takes slot 0 and makes it 8, so the next
    // seven find an empty slot in the loop. From 248 the sum would be 256, and the range becomes
    // kMaxOwners instead.
    m_OwnerCount = static_cast<uint8_t>(m_OwnerCount + 8 > 254 ? kMaxOwners : m_OwnerCount + 8);
    m_Owners[slot] = allocator;
    return true;
}

// Page entries are not touched, so the owner must have returned its pages: a later owner of the
// slot would match what is left in them.
void BasePageManagerStrategy::UnregisterOwner(Allocator* allocator)
{
    AllocatorScopedLock guard(m_Lock);
    // The remembered lookup may name the slot that is about to be emptied.
    ForgetLastOwner();
    bool anyLeft = false;
    for (uint32_t slot = 0; slot < m_OwnerCount; ++slot) {
        if (m_Owners[slot] == allocator)
            m_Owners[slot] = nullptr;
        else if (m_Owners[slot])
            anyLeft = true;
    }
    if (!anyLeft)
        m_OwnerCount = 0;
}

uint8_t BasePageManagerStrategy::GetOwnerIndex(const Allocator* allocator)
{
    if (!allocator)
        return kNoOwner;
    AllocatorScopedLock guard(m_Lock);
    return OwnerIndexLocked(allocator);
}

// Needs the lock held. A hit is remembered in m_LastOwner and m_LastOwnerIndex, so whatever
// changes the slots must call ForgetLastOwner; a miss leaves them alone.
uint8_t BasePageManagerStrategy::FindOwnerIndex(const Allocator* allocator)
{
    if (!allocator)
        return kNoOwner;
    for (uint32_t slot = 0; slot < m_OwnerCount; ++slot) {
        if (m_Owners[slot] == allocator) {
            m_LastOwner = allocator;
            m_LastOwnerIndex = static_cast<uint8_t>(slot);
            return m_LastOwnerIndex;
        }
    }
    return kNoOwner;
}

PageManagerPageTable* PageManagerPageTable::CreateSingletonInstance()
{
    return SingletonCreator::CreateHeap<PageManagerPageTable, &Mem::GetNativeAlloc>();
}

PageManagerPageTable::PageManagerPageTable() = default;

PageManagerPageTable::~PageManagerPageTable()
{
    // Must run while the tables exist, since releasing a metapage marks its pages unused in them.
    // The base destructor releases nothing.
    ReleaseAll();
    // Tables still counted belong to nothing any longer.
    Allocator* native = Mem::GetNativeAlloc();
    for (SecondLevel*& table : m_Tables) {
        if (table && native)
            native->Free(table);
        table = nullptr;
    }
}

// Splits a range of pages at the borders of the 1024-entry tables and calls visit once for each
// part. Ten pages from page 1020 give entries 1020 to 1023 of table 0, then 0 to 5 of table 1. The
// table is passed by reference, and may be null, so that visit can create or drop it.
template <class Visit>
void PageManagerPageTable::ForEachEntry(void* address, uint32_t pageCount, Visit visit)
{
    uint64_t page = PageRange::ToOffset(address) >> PageRange::kPageShift;
    while (pageCount) {
        SecondLevel*& table = m_Tables[page >> 10];
        const uint32_t index = static_cast<uint32_t>(page & 0x3FF);
        const uint32_t count = (1024 - index) < pageCount ? (1024 - index) : pageCount;
        visit(table, index, count);
        page += count;
        pageCount -= count;
    }
}

bool PageManagerPageTable::PrepareTables(void* address, uint32_t pageCount)
{
    Allocator* native = Mem::GetNativeAlloc();
    bool ok = true;
    ForEachEntry(address, pageCount, [&](SecondLevel*& table, uint32_t, uint32_t) {
        if (table || !ok)
            return;
        void* storage = native ? native->MallocNoThrow(sizeof(SecondLevel)) : nullptr;
        if (!storage) {
            ok = false;
            return;
        }
        table = static_cast<SecondLevel*>(storage);
        // A table may cover more than this metapage, so the entries outside it must read as
        // unused.
        for (uint32_t& entry : table->entries)
            entry = kUnusedEntry;
        // The count stays 0 until SetPagesFree adds the pages. That is how the cleanup below tells
        // new tables from those in use by other metapages.
        table->count = 0;
    });
    if (!ok) {
        // Drop the tables made for nothing.
        ForEachEntry(address, pageCount, [&](SecondLevel*& table, uint32_t, uint32_t) {
            if (table && table->count == 0) {
                native->Free(table);
                table = nullptr;
            }
        });
    }
    return ok;
}

uint32_t PageManagerPageTable::ReadEntry(const void* address) const { return EntryOf(address); }

void PageManagerPageTable::SetPagesOwned(Allocator* owner, void* address, uint32_t pageCount)
{
    // Every entry of a run holds the number of the run's first page, not its own: a run of three
    // pages from page 300 stores 300 three times. The owner's slot sits in the top byte.
    const uint32_t page = PageRange::ToOffset(address) >> PageRange::kPageShift;
    // The strategy updates the table with its lock held.
    const uint32_t entry = (uint32_t(OwnerIndexLocked(owner)) << 24) | kOwnedState | page;
    // A pool asks for one page at a time: its entry, without the walk.
    if (pageCount == 1) {
        // The table is there already, as PrepareTables made it before the metapage could serve a
        // run.
        m_Tables[page >> 10]->entries[page & 0x3FF] = entry;
        return;
    }
    ForEachEntry(address, pageCount, [&](SecondLevel*& table, uint32_t index, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            table->entries[index + i] = entry;
    });
}

void PageManagerPageTable::SetPagesFree(Allocator* owner, void* address, uint32_t pageCount)
{
    // A single new page must not take this way, because its table's count would miss it.
    if (pageCount == 1 && owner) {
        const uint32_t page = PageRange::ToOffset(address) >> PageRange::kPageShift;
        m_Tables[page >> 10]->entries[page & 0x3FF] = kFreeEntry;
        return;
    }
    ForEachEntry(address, pageCount, [&](SecondLevel*& table, uint32_t index, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            table->entries[index + i] = kFreeEntry;
        // A new metapage (no owner) brings its pages into the table's count.
        if (!owner)
            table->count += count;
    });
}

void PageManagerPageTable::SetPagesUnused(void* address, uint32_t pageCount)
{
    Allocator* native = Mem::GetNativeAlloc();
    ForEachEntry(address, pageCount, [&](SecondLevel*& table, uint32_t index, uint32_t count) {
        if (!table)
            return;
        for (uint32_t i = 0; i < count; ++i)
            table->entries[index + i] = kUnusedEntry;
        table->count -= count;
        // A table can serve several metapages, so it goes only when the last of their pages has
        // left the count.
        if (table->count == 0) {
            if (native)
                native->Free(table);
            table = nullptr;
        }
    });
}

bool PageManagerPageTable::CheckPagesOwner(const Allocator* owner, const void* address, uint32_t pageCount)
{
    const uint8_t index = GetOwnerIndex(owner);
    if (index == kNoOwner)
        return false;
    const char* page = static_cast<const char*>(address);
    for (uint32_t i = 0; i < pageCount; ++i, page += PageRange::kPageSize) {
        const uint32_t entry = ReadEntry(page);
        // One page with another owner, or without all the bits of kOwnedState, fails the whole
        // range. The page number in the entry is not compared, so this does not prove that the
        // range is a single run.
        if ((entry >> 24) != index || (entry & kOwnedState) != kOwnedState)
            return false;
    }
    return true;
}

} // namespace oxa
