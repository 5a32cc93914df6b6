#include <base/Archive.h>
#include <base/Exception.h>
#include <base/InstanceManager.h>
#include <base/ResourceManager.h>

#include <algorithm>

namespace oxa {

ResourceManager* ResourceManager::ms_SingletonInstance = nullptr;

ResourceManager* ResourceManager::CreateSingletonInstance()
{
    return SingletonCreator::CreateHeap<ResourceManager, &Mem::GetGeneralAlloc>();
}

ResourceManager& ResourceManager::Instance()
{
    ResourceManager* instance = GetSingletonInstance();
    if (!instance)
        throw Exception("The resource manager is not available.");
    return *instance;
}

namespace {

uintptr_t Key(void* handle)
{
    return reinterpret_cast<uintptr_t>(handle);
}

// Addresses differ mostly in their middle bits: a multiplicative hash moves
// them all into the top bits the table is indexed by.
size_t Home(uintptr_t handle, size_t mask)
{
    const uint64_t mixed = static_cast<uint64_t>(handle) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(mixed ^ (mixed >> 32)) & mask;
}

} // namespace

size_t ResourceManager::Probe(uintptr_t handle) const
{
    const size_t mask = m_indexByHandle.size() - 1;
    size_t at = Home(handle, mask);
    while (m_indexByHandle[at].index != kNoIndex && m_indexByHandle[at].handle != handle)
        at = (at + 1) & mask;
    return at;
}

void ResourceManager::ReserveHandle()
{
    if (2 * (m_handleCount + 1) <= m_indexByHandle.size())
        return;
    Vector<HandleEntry> grown(m_indexByHandle.empty() ? 64 : m_indexByHandle.size() * 2);
    const size_t mask = grown.size() - 1;
    for (const HandleEntry& entry : m_indexByHandle) {
        if (entry.index == kNoIndex)
            continue;
        size_t at = Home(entry.handle, mask);
        while (grown[at].index != kNoIndex)
            at = (at + 1) & mask;
        grown[at] = entry;
    }
    m_indexByHandle.swap(grown);
}

void ResourceManager::EraseHandleAt(size_t at)
{
    // Backward shift: each entry after the hole whose probe passed through
    // it moves into it, so that no later look-up stops early at the hole.
    const size_t mask = m_indexByHandle.size() - 1;
    for (size_t next = (at + 1) & mask; m_indexByHandle[next].index != kNoIndex; next = (next + 1) & mask) {
        const size_t home = Home(m_indexByHandle[next].handle, mask);
        if (((next - home) & mask) >= ((next - at) & mask)) {
            m_indexByHandle[at] = m_indexByHandle[next];
            at = next;
        }
    }
    m_indexByHandle[at] = HandleEntry{};
    --m_handleCount;
}

uint32_t ResourceManager::Insert(void* handle)
{
    ResourceManager& self = Instance();
    ScopedLock guard(self.m_lock);
    if (!self.m_indexByHandle.empty()) {
        const HandleEntry& known = self.m_indexByHandle[self.Probe(Key(handle))];
        if (known.index != kNoIndex)
            return known.index;
    }
    // Everything that may fail comes first and leaves the table as it was
    // (a grown table holds the same handles).
    self.ReserveHandle();
    const bool reuse = !self.m_freeIndices.empty();
    const uint32_t index = reuse ? self.m_freeIndices.back() : static_cast<uint32_t>(self.m_handleByIndex.size());
    if (!reuse)
        self.m_handleByIndex.emplace_back();
    self.m_indexByHandle[self.Probe(Key(handle))] = HandleEntry{Key(handle), index};
    ++self.m_handleCount;
    self.m_handleByIndex[index] = Slot{handle, true};
    if (reuse)
        self.m_freeIndices.pop_back();
    return index;
}

uint32_t ResourceManager::Remove(void* handle)
{
    ResourceManager& self = Instance();
    ScopedLock guard(self.m_lock);
    const size_t at = self.m_indexByHandle.empty() ? 0 : self.Probe(Key(handle));
    if (self.m_indexByHandle.empty() || self.m_indexByHandle[at].index == kNoIndex)
        throw Exception("This resource handle isn't valid!");
    const uint32_t index = self.m_indexByHandle[at].index;
    // Allocate first, so that nothing can fail once the entries are gone. An
    // archive may unregister itself from inside its notice, so the archives
    // are called from a copy of the list.
    // Room grows by doubling: reserving one more each time would move the
    // whole list at every removal.
    if (self.m_freeIndices.size() == self.m_freeIndices.capacity())
        self.m_freeIndices.reserve(self.m_freeIndices.empty() ? 16 : self.m_freeIndices.capacity() * 2);
    const Vector<Archive*> archives(self.m_archives);
    self.m_handleByIndex[index] = Slot{};
    self.EraseHandleAt(at);
    self.m_freeIndices.push_back(index);
    // A notice only: the index is already free.
    for (Archive* archive : archives)
        archive->TakeOwnership(index);
    return index;
}

void* ResourceManager::GetResource(uint32_t index)
{
    ResourceManager& self = Instance();
    ScopedLock guard(self.m_lock);
    if (index >= self.m_handleByIndex.size() || !self.m_handleByIndex[index].used)
        throw Exception("This resource index isn't valid!");
    return self.m_handleByIndex[index].handle;
}

uint32_t ResourceManager::GetResourceIndex(void* handle)
{
    ResourceManager& self = Instance();
    ScopedLock guard(self.m_lock);
    const uint32_t index = self.m_indexByHandle.empty() ? kNoIndex : self.m_indexByHandle[self.Probe(Key(handle))].index;
    if (index == kNoIndex)
        throw Exception("This resource handle isn't valid!");
    return index;
}

void ResourceManager::Register(Archive* archive)
{
    ResourceManager& self = Instance();
    ScopedLock guard(self.m_lock);
    self.m_archives.push_back(archive);
}

void ResourceManager::Unregister(Archive* archive)
{
    ResourceManager* self = GetSingletonInstance();
    if (!self)
        return; // after exit nothing is listed any more
    ScopedLock guard(self->m_lock);
    const auto found = std::find(self->m_archives.begin(), self->m_archives.end(), archive);
    if (found != self->m_archives.end())
        self->m_archives.erase(found);
}

} // namespace oxa
