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
    // Gives a committed block back: its memory returns to the system and its
    // addresses to the range.
    void Release(void* block, uint32_t size);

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

    void ReturnRange(uint32_t firstPage, uint32_t pages);
    bool Reserve(uint32_t count);

    AllocatorLock m_Lock;
    // Unused page ranges of the reservation, sorted by address, neighbours
    // merged. Kept in native memory, since the range's free pages are not
    // committed and cannot hold a list themselves.
    FreeRange* m_Free = nullptr;
    uint32_t m_FreeCount = 0;
    uint32_t m_FreeCapacity = 0;

    static OSPageSource* ms_SingletonInstance;
};

} // namespace oxa
