#include <ozm_snd/Loadable.h>

#include <base/ResourceManager.h>

#include <unordered_set>

namespace snd {
namespace {

// The live description objects, so that an archive handle can be told apart
// from objects of other libraries before it is used as one of ours.
std::unordered_set<const void*>& LiveHandles()
{
    static std::unordered_set<const void*>* handles = new std::unordered_set<const void*>;
    return *handles;
}

} // namespace

Loadable::Loadable()
{
    LiveHandles().insert(GetHandle());
    oxa::ResourceManager::Insert(GetHandle());
}

Loadable::Loadable(const Loadable&) : Loadable() {}

Loadable::~Loadable()
{
    oxa::ResourceManager::Remove(GetHandle());
    LiveHandles().erase(GetHandle());
}

void Loadable::Serialize(oxa::Serializer&) {}

Loadable* Loadable::FromHandle(void* handle)
{
    return handle && LiveHandles().count(handle) ? static_cast<Loadable*>(handle) : nullptr;
}

} // namespace snd
