/*
 * Maps names to creators and makes objects through them; an unknown name yields null.
 */
#include <base/Factory.h>
#include <base/InstanceManager.h>

namespace oxa {

Factory* Factory::ms_SingletonInstance = nullptr;

Factory* Factory::CreateSingletonInstance() { return SingletonCreator::CreateHeap<Factory, &Mem::GetGeneralAlloc>(); }

// An entry already present under the name is kept, and the new creator is ignored.
void Factory::Register(const char* name, CreatorBase* creator) { m_Creators.emplace(name, creator); }

void Factory::Unregister(const char* name) { m_Creators.erase(name); }

CreatorBase* Factory::Find(const char* name) const
{
    const auto found = m_Creators.find(name);
    return found == m_Creators.end() ? nullptr : found->second;
}

Interface* Factory::Create(const char* name) const
{
    const CreatorBase* creator = Find(name);
    return creator ? creator->Create() : nullptr;
}

} // namespace oxa
