#pragma once

#include <base/AllocatorLock.h>
#include <base/InstanceManager.h>

#include <cstdint>

namespace oxa {

// The operating-system page source of the page manager: it commits blocks of
// readable and writable memory and releases them again, all inside the one
// reserved page range (see PageRange). It is created on first use, inside the
// page manager's constructor, and destroyed after it.
class OSPageSource {
public:
    static OSPageSource* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static OSPageSource* GetSingletonInstanceFast() { return ms_SingletonInstance; }

    // Commits `size` bytes (rounded up to whole pages) of zero-filled memory
    // inside the range; null when the range or the system has no room.
    void* Commit(uint32_t size);
    // Commits as Commit does, except that pages kept from an earlier release
    // (see ReleaseForReuse) keep whatever they last held instead of being
    // cleared: for callers that write every byte before they read it.
    void* CommitAnyContents(uint32_t size);
    // Gives a committed block back: its memory returns to the system and its
    // addresses to the range.
    void Release(void* block, uint32_t size);
    // Gives a committed block back as Release does, but may keep its memory
    // for a while: a later commit that lands on the same addresses then finds
    // the pages in place (zeroed again) instead of faulting each of them in
    // anew. At most the kept limit is kept (kMaxKeptBytes unless set); the
    // longest kept go back first.
    void ReleaseForReuse(void* block, uint32_t size);

    static constexpr uint32_t kMaxKeptBytes = 64u << 20;
    // The most bytes ReleaseForReuse keeps, at most kMaxKeptBytes; what is
    // kept beyond a lowered limit goes back at once. 0 makes it a plain
    // Release: for a program that would rather hold less at its peak than
    // fault the pages of a structure built anew in again.
    void SetKeptLimit(uint32_t bytes);

    // The application address range: the page range's first and end address.
    char* GetLowestAddress() const;
    char* GetHighestAddress() const;

private:
    friend class SingletonCreator;

    OSPageSource();
    ~OSPageSource();
    static OSPageSource* CreateSingletonInstance();

    struct FreeRange {
        uint32_t firstPage;
        uint32_t pages;
    };

    struct KeptRange {
        uint32_t firstPage;
        uint32_t pages;
    };

    static constexpr uint32_t kMaxKept = 32;

    void* CommitLocked(uint32_t pages, bool clear);
    void ReleaseLocked(void* block, uint32_t pages, bool keep);
    bool ReturnRange(uint32_t firstPage, uint32_t pages);
    bool Reserve(uint32_t count);
    uint32_t KeptPagesIn(uint32_t firstPage, uint32_t pages) const;
    void ReuseKept(uint32_t firstPage, uint32_t pages, bool clear);
    void DropKept(uint32_t index);
    // Removes entry `index` from the kept list, its memory left as it is.
    void EraseKept(uint32_t index);

    AllocatorLock m_Lock;
    // Unused page ranges of the reservation, sorted by address, neighbours
    // merged. Kept in native memory, since the range's free pages are not
    // committed and cannot hold a list themselves.
    FreeRange* m_Free = nullptr;
    uint32_t m_FreeCount = 0;
    uint32_t m_FreeCapacity = 0;
    // Released blocks whose memory is still committed (their addresses are in
    // the free list too), oldest release first.
    KeptRange m_Kept[kMaxKept] = {};
    uint32_t m_KeptCount = 0;
    uint32_t m_KeptPages = 0;
    uint32_t m_KeptLimitPages = kMaxKeptBytes >> 12;

    static OSPageSource* ms_SingletonInstance;
};

} // namespace oxa
