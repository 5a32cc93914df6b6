#pragma once

#include <base/AllocatorLock.h>
#include <base/AllocatorStatistics.h>
#include <base/IntrusiveTree.h>
#include <base/InstanceManager.h>
#include <base/MemChunkTree.h>
#include <base/PageRange.h>

#include <cstdint>

namespace oxa {

class Allocator;
class OSPageSource;
class OutputStream;
class StatisticsWriter;

// Metapages, limits, owners and statistics of the page manager. Metapages are
// large committed blocks of the page range; the page manager hands out runs
// of whole 4 KiB pages from them to owners (the paged allocators), takes runs
// back, and releases metapages that no longer hold a used page.
class BasePageManagerStrategy {
public:
    static constexpr uint32_t kDefaultInitialSize = 0x500000;
    static constexpr uint32_t kDefaultLimit = 0xFFFFFFFF;
    static constexpr uint32_t kDefaultStep = 0x200000;
    static constexpr uint32_t kMaxOwners = 255;
    static constexpr uint8_t kNoOwner = 255;

    BasePageManagerStrategy();
    virtual ~BasePageManagerStrategy();
    BasePageManagerStrategy(const BasePageManagerStrategy&) = delete;
    BasePageManagerStrategy& operator=(const BasePageManagerStrategy&) = delete;

    virtual void SetPagesOwned(Allocator* owner, void* address, uint32_t pageCount) = 0;
    virtual void SetPagesFree(Allocator* owner, void* address, uint32_t pageCount) = 0;
    virtual void SetPagesUnused(void* address, uint32_t pageCount) = 0;

    // A run of pageCount pages owned by `owner`, or null.
    void* AllocatePages(Allocator* owner, uint32_t pageCount);
    void FreePages(Allocator* owner, void* address, uint32_t pageCount);

    // Owners are told apart by their slot in the owner list (at most 255).
    // Registering fails (false) only when every slot is taken; the allocator
    // then works on, but its pages name no owner.
    bool RegisterOwner(Allocator* allocator);
    void UnregisterOwner(Allocator* allocator);
    uint8_t GetOwnerIndex(const Allocator* allocator);
    Allocator* GetOwnerBySlot(uint8_t index) const
    {
        return index < m_OwnerCount ? m_Owners[index] : nullptr;
    }
    uint32_t GetOwnerSlotCount() const { return m_OwnerCount; }

    // The sizes apply to later reservations.
    void SetLimits(uint32_t initialSize, uint32_t limit, uint32_t step)
    {
        m_InitialSize = initialSize;
        m_Limit = limit;
        m_Step = step;
    }

    const PageManagerUsageRecord& GetUsage() const { return m_Usage; }
    uint32_t GetReservedBytes() const { return m_ReservedBytes; }
    uint32_t GetMetapageCount() const;

    // Writes the usage table, the owners of the used pages and the free page
    // runs of each metapage (flags 0x01, 0x10, 0x02, 0x08).
    void DumpStatistics(uint32_t flags, OutputStream* stream);
    void DumpStatistics(uint32_t flags, StatisticsWriter& writer);

protected:
    struct Metapage {
        NativeTreeNode byEnd; // key: offset of its end in the page range
        NativeTreeNode byAge; // key: its age
        char* reservation;
        char* firstPage;
        char* end;
        MemChunkTree freeRuns{PageRange::kPageSize};
        uint32_t reservationSize;
        uint32_t pages;
        uint32_t usedPages;
        uint32_t age;
        PageManagerUsageRecord usage;
        bool full;
    };

    struct MetapageSet {
        IntrusiveTree<NativeTreeLinks> byEnd;
        IntrusiveTree<NativeTreeLinks> byAge;
    };

    static Metapage* FromEndNode(NativeTreeNode* node) { return reinterpret_cast<Metapage*>(node); }
    static Metapage* FromAgeNode(NativeTreeNode* node)
    {
        return reinterpret_cast<Metapage*>(reinterpret_cast<char*>(node) - sizeof(NativeTreeNode));
    }

    // Makes sure every page table needed for the pages exists; false when the
    // native allocator has no room.
    virtual bool PrepareTables(void* address, uint32_t pageCount) = 0;
    // Reads the entry of a page (0xFF000000 outside every metapage).
    virtual uint32_t ReadEntry(const void* address) const = 0;

    // GetOwnerIndex for the table's updates, made with the lock held.
    uint8_t OwnerIndexLocked(const Allocator* allocator)
    {
        if (allocator && allocator == m_LastOwner)
            return m_LastOwnerIndex;
        return FindOwnerIndex(allocator);
    }

    void ReleaseAll();

private:
    // GetOwnerIndex with the lock held, by a walk of the owner list.
    uint8_t FindOwnerIndex(const Allocator* allocator);
    void ForgetLastOwner()
    {
        m_LastOwner = nullptr;
        m_LastOwnerIndex = kNoOwner;
    }
    // Takes pageCount pages from a metapage whose biggest free run fits them.
    inline void* TakePages(Metapage* metapage, uint32_t pageCount);
    inline Metapage* FindMetapage(MetapageSet& set, void* address, uint32_t pageCount);
    void AddToSet(Metapage* metapage, bool full);
    void RemoveFromSet(Metapage* metapage);
    // With `keepMemory` the page source may keep the block's memory for reuse.
    void ReleaseMetapage(Metapage* metapage, bool keepMemory);
    bool IsOldest(const Metapage* metapage) const;
    void DumpUsageRow(StatisticsWriter& writer, const char* name, const PageManagerUsageRecord& usage);
    void DumpMetapage(StatisticsWriter& writer, uint32_t flags, Metapage* metapage);

    // Fields in the order of use: a request for a page or its return reads
    // and writes the first few dozen bytes only, next to the table pointer,
    // and the owner list and the lock come last.
    OSPageSource* m_PageSource = nullptr;
    // The owner found last and its slot: an owner asks for page after page.
    // Any change to the owner list forgets it.
    const Allocator* m_LastOwner = nullptr;
    PageManagerUsageRecord m_Usage;
    uint8_t m_LastOwnerIndex = kNoOwner;
    uint8_t m_OwnerCount = 0;
    uint32_t m_InitialSize = kDefaultInitialSize;
    uint32_t m_Limit = kDefaultLimit;
    uint32_t m_Step = kDefaultStep;
    uint32_t m_ReservedBytes = 0;
    uint32_t m_NextAge = 0;
    MetapageSet m_FreeSet;
    MetapageSet m_FullSet;
    char* m_LowestAddress = nullptr;
    char* m_HighestAddress = nullptr;
    // The owner list. Its storage is fixed, so that lookups without the lock
    // never read a list that is being moved; the slot count grows by 8.
    Allocator* m_Owners[kMaxOwners] = {};

protected:
    AllocatorLock m_Lock;
};

// The page manager: the strategy above over a two-level page table with one
// 32-bit entry per page of the page range.
//
// Entry bits 0-21: for an owned page, the number of the first page of its
// run, counted from the range base; bits 22-23: 0 outside every metapage, 1
// free in a metapage, 3 owned; bits 24-31: owner slot, 255 for none.
//
// The process-wide instance is created on first use, with its memory from the
// native allocator, and destroyed at exit. Further instances can be built for
// allocators that must not share the process's pages and limits.
class PageManagerPageTable : public BasePageManagerStrategy {
public:
    static constexpr uint32_t kUnusedEntry = 0xFF000000u;
    static constexpr uint32_t kFreeEntry = 0xFF400000u;
    static constexpr uint32_t kOwnedState = 0x00C00000u;

    PageManagerPageTable();
    ~PageManagerPageTable() override;

    static PageManagerPageTable* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static PageManagerPageTable* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    void SetPagesOwned(Allocator* owner, void* address, uint32_t pageCount) override;
    void SetPagesFree(Allocator* owner, void* address, uint32_t pageCount) override;
    void SetPagesUnused(void* address, uint32_t pageCount) override;

    uint32_t GetPageEntry(const void* address) const { return ReadEntry(address); }

    // The owner of the page holding `address`, or null; no lock is taken.
    Allocator* GetOwner(const void* address) const { return GetOwnerBySlot(GetOwnerSlot(address)); }
    // The owner list's slot named by the page holding `address` (255 for
    // none); no lock is taken.
    uint8_t GetOwnerSlot(const void* address) const
    {
        const uint64_t offset = static_cast<uint64_t>(static_cast<const char*>(address) - PageRange::Base());
        if (!PageRange::Base() || offset >= PageRange::Size())
            return 0xFF;
        const SecondLevel* table = m_Tables[offset >> 22];
        if (!table)
            return 0xFF;
        return static_cast<uint8_t>(table->entries[(offset >> 12) & 0x3FF] >> 24);
    }

    // True when every page of the run is owned by `owner`.
    bool CheckPagesOwner(const Allocator* owner, const void* address, uint32_t pageCount);
    // The first page of the owned run that holds `address`.
    char* GetRunStart(const void* address) const
    {
        return PageRange::Base() + (uint64_t(EntryOf(address) & 0x3FFFFF) << PageRange::kPageShift);
    }

protected:
    bool PrepareTables(void* address, uint32_t pageCount) override;
    uint32_t ReadEntry(const void* address) const override;

private:
    friend class SingletonCreator;
    static PageManagerPageTable* CreateSingletonInstance();

    struct SecondLevel {
        uint32_t entries[1024];
        uint32_t count; // entries that belong to a metapage
    };

    template <class Visit>
    void ForEachEntry(void* address, uint32_t pageCount, Visit visit);

    // ReadEntry without the virtual call: the packed allocator reads it for
    // every block it frees.
    uint32_t EntryOf(const void* address) const
    {
        if (!PageRange::Contains(address))
            return kUnusedEntry;
        const uint32_t offset = PageRange::ToOffset(address);
        const SecondLevel* table = m_Tables[offset >> 22];
        return table ? table->entries[(offset >> 12) & 0x3FF] : kUnusedEntry;
    }

    SecondLevel* m_Tables[1024] = {};

    static PageManagerPageTable* ms_SingletonInstance;
};

} // namespace oxa
