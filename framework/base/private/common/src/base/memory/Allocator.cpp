#include <base/Allocator.h>
#include <base/DebuggerStream.h>
#include <base/ErrorManager.h>
#include <base/HybridAllocator.h>
#include <base/Mem.h>
#include <base/PageManager.h>

#include "common/src/base/memory/HybridAllocatorPaths.h"

namespace oxa {

namespace {
// The memory error category, registered once by the first allocator built.
uint32_t g_MemoryErrorCategory = 0xFFFFFFFFu;
} // namespace

Allocator::Allocator()
{
    DebuggerStream::GetDefaultInstance();
    if (g_MemoryErrorCategory == 0xFFFFFFFFu)
        g_MemoryErrorCategory = MEM_InitErrorCategory(2, "Memory");
}

Allocator::~Allocator() = default;

void Allocator::FillStatMarker(AllocatorStatMarker&) {}
void Allocator::AddContext(const char*) {}
void Allocator::RemoveContext() {}
void Allocator::FillTagManagerForHTMLStatistics(MemoryTagsManager&, char*) {}

void* Allocator::Malloc(uint32_t size)
{
    // The general allocator's own path directly, without its virtual table,
    // while it is the registry's hybrid (see ClassAllocation::GeneralNew).
    HybridAllocator* general = Mem::m_generalHybrid;
    void* block = general == this ? general->MallocInline(size) : MallocNoThrow(size);
    if (!block)
        vError(kMallocFailed);
    return block;
}

void* Allocator::MallocDebug(uint32_t size, const char* tag, const char* file, int32_t line)
{
    void* block = MallocDebugNoThrow(size, tag, file, line);
    if (!block)
        vError(kMallocFailed);
    return block;
}

void* Allocator::ReAlloc(void* block, uint32_t size)
{
    void* result = ReAllocNoThrow(block, size);
    if (!result)
        vError(kMallocFailed);
    return result;
}

void* Allocator::ReAllocDebug(void* block, uint32_t size, const char* tag, const char* file, int32_t line)
{
    void* result = ReAllocDebugNoThrow(block, size, tag, file, line);
    if (!result)
        vError(kMallocFailed);
    return result;
}

Allocator* Allocator::GetOwner(const void* block)
{
    // Without a page manager no block has an owner, so the lookup never
    // creates one: a delete must not wait for the global lock, which an exit
    // handler may hold while it waits for the deleting thread.
    PageManagerPageTable* pageManager = PageManagerPageTable::GetSingletonInstanceFast();
    return pageManager ? pageManager->GetOwner(block) : nullptr;
}

void MEM_ExitErrorCategory(uint32_t index)
{
    // Never creates the error manager: at exit it may be gone already.
    if (index == 0xFFFFFFFFu)
        return;
    if (ErrorManager* manager = ErrorManager::GetSingletonInstanceFast())
        manager->UnRegisterCategory(index);
}

uint32_t Mem::GetErrorCategory() { return g_MemoryErrorCategory; }

} // namespace oxa
