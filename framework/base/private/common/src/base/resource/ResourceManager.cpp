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
} // namespace

uint32_t ResourceManager::Insert(void* handle)
{
    ResourceManager& self = Instance();
    ScopedLock guard(self.m_lock);
    const auto known = self.m_indexByHandle.find(Key(handle));
    if (known != self.m_indexByHandle.end())
        return known->second;
    const bool reuse = !self.m_freeIndices.empty();
    const uint32_t index = reuse ? self.m_freeIndices.back() : static_cast<uint32_t>(self.m_handleByIndex.size());
    // The slot first (the only step of the two that may fail and leave
    // something behind is the map's, which takes nothing on failure): a
    // new index's slot is added unused and marked once the map holds it.
    if (!reuse)
        self.m_handleByIndex.emplace_back();
    try {
        self.m_indexByHandle.emplace(Key(handle), index);
    } catch (...) {
        if (!reuse)
            self.m_handleByIndex.pop_back();
        throw;
    }
    self.m_handleByIndex[index] = Slot{handle, true};
    if (reuse)
        self.m_freeIndices.pop_back();
    return index;
}

uint32_t ResourceManager::Remove(void* handle)
{
    ResourceManager& self = Instance();
    ScopedLock guard(self.m_lock);
    const auto found = self.m_indexByHandle.find(Key(handle));
    if (found == self.m_indexByHandle.end())
        throw Exception("This resource handle isn't valid!");
    const uint32_t index = found->second;
    // Allocate first, so that nothing can fail once the entries are gone. An
    // archive may unregister itself from inside its notice, so the archives
    // are called from a copy of the list.
    // Room grows by doubling: reserving one more each time would move the
    // whole list at every removal.
    if (self.m_freeIndices.size() == self.m_freeIndices.capacity())
        self.m_freeIndices.reserve(self.m_freeIndices.empty() ? 16 : self.m_freeIndices.capacity() * 2);
    const Vector<Archive*> archives(self.m_archives);
    self.m_handleByIndex[index] = Slot{};
    self.m_indexByHandle.erase(found);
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
    const auto found = self.m_indexByHandle.find(Key(handle));
    if (found == self.m_indexByHandle.end())
        throw Exception("This resource handle isn't valid!");
    return found->second;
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
