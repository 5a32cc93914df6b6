/*
 * Handles find resources either by name or by pointer. A name is looked up on first use: the
 * accessors call Validate, which searches, caches the pointer through SetPtr and throws when
 * nothing is found. SetPtr is the one place that connects a handle to its resource's delete
 * signal, so a deleted resource empties the cache instead of leaving a dangling pointer, and a
 * later call searches by name again. A handle bound by pointer learns its full path name when
 * GetName first asks for it.
 */
#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceRef.h>

#include <base/Exception.h>

#include <cstdio>
#include <cstring>

namespace ai {

namespace {

// The name that stands for no resource: Exist and ResourceExist answer false for it without a
// search, while Validate searches for it like any other name.
constexpr const char* kNoResourceName = "NULL";

[[noreturn]] void ThrowNotFound(const oxa::BasicString& name)
{
    char message[oxa::Exception::kSize];
    std::snprintf(message, sizeof message, "Resource not found: %s", name.c_str());
    throw oxa::Exception(message);
}

} // namespace

ResPtr::ResPtr() : m_DeleteWatch(this, &ResPtr::OnDeleteResource) {}

// No search here: the resource may be created after the handle, since the name is looked up on
// first use. A null name is kept as an empty one.
ResPtr::ResPtr(const char* name)
    : m_DeleteWatch(this, &ResPtr::OnDeleteResource), m_Name(name ? name : ""), m_PointerBound(false)
{
}

ResPtr::ResPtr(const oxa::BasicString& name)
    : m_DeleteWatch(this, &ResPtr::OnDeleteResource), m_Name(name), m_PointerBound(false)
{
}

ResPtr::ResPtr(tavik::Resource* resource) : m_DeleteWatch(this, &ResPtr::OnDeleteResource)
{
    SetPtr(ResourceBridgeGetTarget(resource));
}

ResPtr::ResPtr(const ResPtr& other) : m_DeleteWatch(this, &ResPtr::OnDeleteResource)
{
    *this = other;
}

ResPtr::~ResPtr()
{
    // Without this the resource's delete signal would still hold a watch that points into a
    // destroyed handle.
    m_DeleteWatch.Disconnect();
}

ResPtr& ResPtr::operator=(const char* name)
{
    // The text may be this handle's own name.
    oxa::BasicString copy(name ? name : "");
    return *this = copy;
}

ResPtr& ResPtr::operator=(const oxa::BasicString& name)
{
    m_Name = name;
    m_PointerBound = false;
    SetPtr(nullptr);
    return *this;
}

ResPtr& ResPtr::operator=(tavik::Resource* resource)
{
    m_Name.clear();
    m_PointerBound = true;
    SetPtr(ResourceBridgeGetTarget(resource));
    return *this;
}

ResPtr& ResPtr::operator=(const ResPtr& other)
{
    if (this == &other)
        return *this;
    // A pointer-bound source gives no name: the copy learns the full name
    // from the resource, never a mix of an old name and a new resource.
    m_PointerBound = other.m_PointerBound;
    if (m_PointerBound)
        m_Name.clear();
    else
        m_Name = other.m_Name;
    // An unresolved source has a null pointer here, so the copy is unresolved too and searches by
    // the same name on its own.
    SetPtr(other.m_Ptr);
    return *this;
}

void ResPtr::SetPtr(tavik::Resource* resource)
{
    if (!resource) {
        m_DeleteWatch.Disconnect();
        m_Ptr = nullptr;
        return;
    }
    if (resource == m_Ptr)
        return;
    m_DeleteWatch.Disconnect();
    m_Ptr = resource;
    ResourceBridgeGetSignalOnDelete(resource).Connect(m_DeleteWatch);
}

// Runs from the resource's delete signal. The name stays, so a resource created later under the
// same name is found by the next call.
void ResPtr::OnDeleteResource(tavik::Resource*)
{
    m_DeleteWatch.Disconnect();
    m_Ptr = nullptr;
}

// Afterwards m_Ptr is not null, or an exception has left the function, which is why callers use
// m_Ptr without a check.
void ResPtr::Validate()
{
    if (m_Ptr)
        return;
    tavik::Resource* found = FindResource(m_Name.c_str());
    if (!found)
        ThrowNotFound(m_Name);
    SetPtr(found);
}

tavik::Resource* ResPtr::GetPtr()
{
    Validate();
    return m_Ptr;
}

// The question that does not throw: a miss gives false, and a hit is cached, so a following GetPtr
// needs no second search.
bool ResPtr::Exist()
{
    if (m_Ptr)
        return true;
    if (m_Name == kNoResourceName)
        return false;
    tavik::Resource* found = FindResource(m_Name.c_str());
    if (!found)
        return false;
    SetPtr(found);
    return true;
}

bool ResPtr::ResourceExist(const char* name)
{
    if (!name || std::strcmp(name, kNoResourceName) == 0)
        return false;
    return FindResource(name) != nullptr;
}

tavik::Resource* ResPtr::FindResource(const char* name)
{
    return name ? tavik::Resource::GetResource(name) : nullptr;
}

bool ResPtr::operator==(ResPtr& other)
{
    return GetPtr() == other.GetPtr();
}

bool ResPtr::operator==(tavik::Resource* resource)
{
    return GetPtr() == resource;
}

bool ResPtr::operator==(const char* name)
{
    return GetPtr() == FindResource(name);
}

bool ResPtr::operator==(const oxa::BasicString& name)
{
    return *this == name.c_str();
}

const char* ResPtr::GetName()
{
    // Done once: clearing the flag makes the name count as known, and copies made from now on take
    // it over. It is not refreshed if the resource is renamed or moved later.
    if (m_PointerBound && m_Ptr) {
        oxa::BasicString full;
        ResourceBridgeGetFullPathName(m_Ptr, full);
        m_Name = full;
        m_PointerBound = false;
    }
    return m_Name.c_str();
}

const char* ResPtr::GetShortName()
{
    const char* name = GetName();
    // "menu.page.title" gives "title"; a name without a dot is returned whole. The pointer reaches
    // into m_Name and is good until that string changes.
    const char* dot = std::strrchr(name, '.');
    return dot ? dot + 1 : name;
}

bool ResPtr::HasChild()
{
    Validate();
    return !m_Ptr->GetHolder().IsEmpty();
}

bool ResPtr::HasChild(const char* name)
{
    Validate();
    return ResourceBridgeFindResourceInHolder(m_Ptr, name) != nullptr;
}

void ResPtr::Child(ResPtr& out, const char* name)
{
    Validate();
    // The search ends before out is written, so out may be this same handle.
    out = ResourceBridgeGetTarget(ResourceBridgeFindResourceInHolder(m_Ptr, name));
}

bool ResPtr::HasParent()
{
    Validate();
    return ResourceBridgeGetParent(m_Ptr) != nullptr;
}

void ResPtr::Parent(ResPtr& out)
{
    Validate();
    out = ResourceBridgeGetTarget(ResourceBridgeGetParent(m_Ptr));
}

void ResPtr::GetChildren(ResPtrList& out, const ozm_base::Class* type)
{
    Validate();
    out.clear();
    CollectChildren(m_Ptr, out, type ? type : ResourceClass(), false);
}

void ResPtr::GetChildrenRecursive(ResPtrList& out, const ozm_base::Class* type)
{
    Validate();
    out.clear();
    CollectChildren(m_Ptr, out, type ? type : ResourceClass(), true);
}

void ResPtr::CollectChildren(tavik::Resource* parent, ResPtrList& out, const ozm_base::Class* type, bool recursive)
{
    for (auto it = parent->Begin(); it != parent->End(); ++it) {
        tavik::Resource* child = ResourceBridgeGetTarget(it->second);
        // With recursive set, a child of another type is passed over together with all that hangs
        // below it, so its matching descendants are not listed.
        if (!child || !ResourceBridgeIsInstanceOf(child, type))
            continue;
        out.emplace_back(child);
        if (recursive)
            CollectChildren(child, out, type, true);
    }
}

void ResPtr::CollectFanOut(ResPtrList& out, const ozm_base::Class* type)
{
    Validate();
    // One temporary handle per child, made without the list growing under
    // them.
    out.reserve(m_Ptr->GetHolder().GetCount());
    // The list is not cleared here, so it must come in empty for the reserved room to cover every
    // child.
    CollectChildren(m_Ptr, out, type ? type : ResourceClass(), false);
}

bool ResPtr::FirstChild(ResPtr& out, const ozm_base::Class* type)
{
    Validate();
    const ozm_base::Class* const wanted = type ? type : ResourceClass();
    for (auto it = m_Ptr->Begin(); it != m_Ptr->End(); ++it) {
        tavik::Resource* const child = ResourceBridgeGetTarget(it->second);
        if (child && ResourceBridgeIsInstanceOf(child, wanted)) {
            // Returning at once matters when out is this handle: the assignment changes m_Ptr,
            // which the loop condition reads.
            out = child;
            return true;
        }
    }
    return false;
}

bool ResPtr::IsTypeOf(const ozm_base::Class* type)
{
    Validate();
    return ResourceBridgeGetType(m_Ptr) == type;
}

bool ResPtr::IsInstanceOf(const ozm_base::Class* type)
{
    Validate();
    return ResourceBridgeIsInstanceOf(m_Ptr, type);
}

const ozm_base::Class* ResPtr::GetClass()
{
    Validate();
    return ResourceBridgeGetType(m_Ptr);
}

const ozm_base::Class* ResPtr::GetAiClass()
{
    Validate();
    if (ResourceBridgeGetType(m_Ptr) != AiClass())
        return nullptr;
    const Ai* object = static_cast<AiResource*>(m_Ptr)->GetAi();
    return object ? object->GetType() : nullptr;
}

bool ResPtr::IsAiInstance()
{
    return Ai::IsAiInstance(*this);
}

bool ResPtr::IsAiInstanceOf(const ozm_base::Class* type)
{
    return Ai::IsAiInstanceOf(*this, type);
}

void ResPtr::Pause()
{
    GetPtr()->Pause();
}

void ResPtr::Resume()
{
    GetPtr()->Resume();
}

// Nothing is searched for: a handle that has a name but no cached resource deletes nothing.
void ResPtr::Delete()
{
    // The resource leaves its parent and takes its children with it; its
    // deletion signal clears the cache.
    delete m_Ptr;
}

// Needs a resolved handle, since it reads m_Ptr directly. Being const it cannot learn the name as
// GetName does, so the name may be empty for a handle bound by pointer.
void ResPtr::ThrowCastError(const ozm_base::Class* requested) const
{
    char message[oxa::Exception::kSize];
    std::snprintf(message, sizeof message, "ResPtr::Cast Error: \n%s is not a base class of %s\n\nResource name: %s",
                  ResourceBridgeGetType(m_Ptr)->GetName(), requested->GetName(), m_Name.c_str());
    throw oxa::Exception(message);
}

tavik::Resource* ResPtr::ResourceBridgeGetTarget(tavik::Resource* resource)
{
    return tavik::ResourceRef::GetTarget(resource);
}

void ResPtr::ResourceBridgeGetFullPathName(const tavik::Resource* resource, oxa::BasicString& out)
{
    resource->GetFullPathName(out);
}

tavik::Resource* ResPtr::ResourceBridgeFindResourceInHolder(tavik::Resource* resource, const char* name)
{
    return resource->FindResourceInHolder(name ? name : "");
}

tavik::Resource* ResPtr::ResourceBridgeGetParent(const tavik::Resource* resource)
{
    return resource->GetParent();
}

const ozm_base::Class* ResPtr::ResourceBridgeGetType(const tavik::Resource* resource)
{
    return resource->GetType();
}

bool ResPtr::ResourceBridgeIsInstanceOf(const tavik::Resource* resource, const ozm_base::Class* type)
{
    return resource->IsInstanceOf(type);
}

oxa::Signal<oxa::DescArg1<void, tavik::Resource*>, 1>& ResPtr::ResourceBridgeGetSignalOnDelete(
    tavik::Resource* resource)
{
    return resource->GetDeleteSignal();
}

const ozm_base::Class* ResourceClass()
{
    return tavik::Resource::GetStaticType();
}

} // namespace ai
