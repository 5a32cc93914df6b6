/*
 * Keeps a table from class name to descriptor. A descriptor enters itself when constructed and
 * takes itself out when destroyed, and lookups by name go through the same registry singleton,
 * which is created on first use. Where no registry can be had, descriptors stay unregistered and
 * lookups give null.
 */
#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/InstanceManager.h>

namespace oxa {

ClassDescriptorRegistry* ClassDescriptorRegistry::ms_SingletonInstance = nullptr;

ClassDescriptorRegistry* GetClassDescriptorRegistry()
{
    ClassDescriptorRegistry* registry = ClassDescriptorRegistry::ms_SingletonInstance;
    return registry ? registry : SingletonCreator::CreateHeap<ClassDescriptorRegistry, &Mem::GetGeneralAlloc>();
}

void ClassDescriptorRegistry::Register(ClassDescriptor& descriptor)
{
    BasicString name(descriptor.GetClassName());
    // Names are unique: a second descriptor with a name already in the table throws from its own
    // constructor, and the first entry stays.
    if (m_Descriptors.find(name) != m_Descriptors.end())
        throw Exception("ClassDescriptor is already registered!");
    m_Descriptors.emplace(std::move(name), &descriptor);
}

void ClassDescriptorRegistry::Unregister(const ClassDescriptor& descriptor)
{
    if (m_Descriptors.erase(BasicString(descriptor.GetClassName())) == 0)
        throw Exception("ClassDescriptor isn't currently registered!");
}

ClassDescriptor* ClassDescriptorRegistry::Find(const char* className) const
{
    const auto found = m_Descriptors.find(BasicString(className));
    return found == m_Descriptors.end() ? nullptr : found->second;
}

ClassDescriptor::ClassDescriptor(const char* className) : m_ClassName(className)
{
    if (ClassDescriptorRegistry* registry = GetClassDescriptorRegistry())
        registry->Register(*this);
}

ClassDescriptor::~ClassDescriptor()
{
    ClassDescriptorRegistry* registry = GetClassDescriptorRegistry();
    if (!registry)
        return;
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    try {
        registry->Unregister(*this);
    } catch (const Exception&) {
        // Already gone (a copy of this descriptor was destroyed first).
    }
}

ClassDescriptor* ClassDescriptor::Find(const char* className)
{
    ClassDescriptorRegistry* registry = GetClassDescriptorRegistry();
    return registry ? registry->Find(className) : nullptr;
}

} // namespace oxa
