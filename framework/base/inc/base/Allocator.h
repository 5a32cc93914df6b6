#pragma once

#include <base/AllocatorStatistics.h>

#include <cstdint>

namespace oxa {

class OutputStream;
class MemoryTagsManager;

// The allocator interface. Every byte the system allocates for its own objects
// goes through one of these. No operation throws: an allocation that cannot be
// served returns null (the non-virtual Malloc family also calls the error hook).
class Allocator {
public:
    Allocator();
    virtual ~Allocator();

    Allocator(const Allocator&) = delete;
    Allocator& operator=(const Allocator&) = delete;

    virtual void* MallocNoThrow(uint32_t size) = 0;
    virtual void Free(const void* block) = 0;
    virtual void FreeAll() = 0;
    virtual void* ReAllocNoThrow(void* block, uint32_t size) = 0;
    virtual void DumpStatistics(uint32_t flags, AllocatorStatMarker* from, AllocatorStatMarker* to,
                                OutputStream* stream, char* header) = 0;
    virtual void FillStatMarker(AllocatorStatMarker& marker);
    virtual bool ValidateMemory() = 0;
    virtual bool IsValidPointer(const void* block) = 0;
    virtual uint32_t GetMaxSupportedAllocSize() const = 0;
    virtual uint32_t GetErrorCategory() const = 0;
    virtual void* MallocDebugNoThrow(uint32_t size, const char* tag, const char* file, int32_t line) = 0;
    virtual void* ReAllocDebugNoThrow(void* block, uint32_t size, const char* tag, const char* file,
                                      int32_t line) = 0;
    virtual void FreeDebug(const void* block, const char* file, int32_t line) = 0;
    virtual void* Transfert(Allocator* target, void* block, uint32_t size) = 0;
    virtual void* TransfertDebug(Allocator* target, void* block, uint32_t size, const char* tag,
                                 const char* file, int32_t line) = 0;
    virtual void AddContext(const char* name);
    virtual void RemoveContext();
    virtual void FillTagManagerForHTMLStatistics(MemoryTagsManager& manager, char* header);

    // The Malloc family: the NoThrow forms, and on failure the error hook.
    void* Malloc(uint32_t size);
    void* MallocDebug(uint32_t size, const char* tag, const char* file, int32_t line);
    void* ReAlloc(void* block, uint32_t size);
    void* ReAllocDebug(void* block, uint32_t size, const char* tag, const char* file, int32_t line);

    // The error hook of a failed allocation: it reports nothing and raises
    // nothing; callers check for null. Inline, so that a call of it costs
    // nothing, and the paths that end in it need keep nothing for it.
    void vError(const char*) {}

    // The allocator that owns a block, found from its address through the page
    // table; null for blocks outside the page manager's pages (native heap,
    // stack, null).
    static Allocator* GetOwner(const void* block);

    static constexpr const char* kMallocFailed = "Malloc failed: no more available memory";
};

// Registers the category `name` under `parent` with the error manager, with
// three user flags of which the first is set, and returns its index.
uint32_t MEM_InitErrorCategory(uint32_t parent, const char* name);
// Unregisters a category that an allocator registered for itself.
void MEM_ExitErrorCategory(uint32_t index);

} // namespace oxa
