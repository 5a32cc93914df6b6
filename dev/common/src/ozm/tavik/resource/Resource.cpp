/*
 * Keeps a tree of named resources: a parent owns its children through its ResourceHolder,
 * activation, pausing and unloading run down the tree, and full names are built from the root. A
 * resource has one parent at most; adding it to a second one files a ResourceRef there in its
 * place. m_Parent and the holder's entry under the resource's name describe the same link, so
 * adding, removing, renaming and destroying have to keep the two in step.
 */
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceRef.h>

#include <ozm_base/EncryptedString.h>

#include <base/Serializer.h>

namespace tavik {

const ozm_base::Class Resource::ms_class("Resource", &ozm_base::Object::ms_class, 0, nullptr);

Resource::Resource() = default;

Resource::~Resource()
{
    // Listeners (references, logic) let go of this resource first. A
    // listener's failure must not leave a destructor: the resource goes on
    // being destroyed.
    try {
        m_DeleteSignal.Emit(this);
    } catch (...) {
    }
    // The holder finds the entry by name and identity, so this runs while m_Name still exists. A
    // child deleted by ClearResources has no parent any more and skips it.
    if (m_Parent)
        m_Parent->m_Holder.RemoveResource(this);
    ClearResources();
}

void Resource::ClearResources()
{
    // The index is taken whole first, so that a child's destructor never
    // walks a map that is being emptied.
    ResourceHolder::Map children = m_Holder.Release();
    for (auto& entry : children) {
        Resource* child = entry.second;
        child->m_Parent = nullptr;
        delete child;
    }
}

void Resource::Activate()
{
    for (auto it = m_Holder.Begin(); it != m_Holder.End(); ++it)
        it->second->Activate();
}

void Resource::Deactivate()
{
    for (auto it = m_Holder.Begin(); it != m_Holder.End(); ++it)
        it->second->Deactivate();
}

// Stores a word that is not used, then the name in its own block; WriteResourceFields has to keep
// the same order. Reading goes through SetName rather than m_Name because a parent's holder files
// the resource by name.
void Resource::Serialize(oxa::Serializer& serializer)
{
    uint32_t unused = 0;
    serializer.Serialize(unused);
    serializer.Begin();
    if (serializer.IsReading()) {
        ozm_base::EncryptedString name;
        name.Serialize(serializer);
        SetName(name.c_str());
    } else {
        ozm_base::EncryptedString name(m_Name);
        name.Serialize(serializer);
    }
    serializer.End();
}

bool Resource::Load(oxa::ParsedEntry*, Context*)
{
    return true;
}

void Resource::Unload()
{
    m_Holder.Unload();
}

// Uses one part per level: with the parts "level" and "door" and start 0, the child "level" is
// asked again with start 1 and answers its child "door". A start past the end gives null.
Resource* Resource::FindResource(const NameList& parts, uint32_t start)
{
    if (start >= parts.size())
        return nullptr;
    Resource* child = m_Holder.FindResource(parts[start]);
    if (!child || start + 1 == parts.size())
        return child;
    return child->FindResource(parts, start + 1);
}

Resource* Resource::FindResourcePath(std::string_view path)
{
    // Every separator starts a new part, empty parts included, as
    // CStringUtil::Split cuts a path.
    const size_t separator = path.find(Token());
    // Without a separator, substr(0, npos) is the whole path. An empty path looks for a child
    // whose name is empty.
    Resource* child = m_Holder.FindResource(path.substr(0, separator));
    if (!child || separator == std::string_view::npos)
        return child;
    return child->FindResourcePath(path.substr(separator + 1));
}

void Resource::ToString(oxa::BasicString& out)
{
    out += GetType()->GetName();
    out += ' ';
    GetFullPathName(out);
}

Resource* Resource::FindResourceInHolder(const char* name)
{
    return m_Holder.FindResource(name);
}

bool Resource::IsSelfOrAncestor(const Resource* resource) const
{
    for (const Resource* walk = this; walk; walk = walk->m_Parent) {
        if (walk == resource)
            return true;
    }
    return false;
}

// False leaves the resource where it was. Adding the resource itself or one of its ancestors is
// refused, since such a loop would make walks through the tree endless.
bool Resource::AddResource(Resource* resource)
{
    if (!resource || IsSelfOrAncestor(resource))
        return false;
    if (resource->m_Parent == this)
        return m_Holder.FindResource(resource->m_Name) == resource || m_Holder.AddResource(resource);
    // A resource held elsewhere stays there: adding "door" files a reference "door_ref" here, and
    // is refused when that name is taken.
    if (resource->m_Parent) {
        oxa::BasicString name;
        ResourceRef::BuildReferenceName(resource->m_Name, name);
        if (m_Holder.FindResource(name))
            return false;
        ResourceRef* reference = new ResourceRef(name.c_str(), resource);
        if (!reference)
            return false;
        reference->m_Parent = this;
        return m_Holder.AddResource(reference);
    }
    if (!m_Holder.AddResource(resource))
        return false;
    resource->m_Parent = this;
    return true;
}

// Undoes either form of AddResource. A child is let go but not deleted, so the caller must look
// after it; for a resource held elsewhere, only the reference to it is destroyed.
bool Resource::RemoveResource(Resource* resource)
{
    if (!resource)
        return false;
    if (resource->m_Parent == this && m_Holder.RemoveResource(resource)) {
        resource->m_Parent = nullptr;
        return true;
    }
    oxa::BasicString name;
    ResourceRef::BuildReferenceName(resource->m_Name, name);
    Resource* held = m_Holder.FindResource(name);
    // The name alone proves nothing: an ordinary child may be called "door_ref" too, or the
    // reference may point at another resource.
    if (!held || !held->IsInstanceOf(ResourceRef::GetStaticType()) ||
        static_cast<ResourceRef*>(held)->GetReferencedResource() != resource)
        return false;
    delete held; // leaves the holder through its destructor
    return true;
}

void Resource::ResPause()
{
    for (auto it = m_Holder.Begin(); it != m_Holder.End(); ++it)
        it->second->Pause();
}

void Resource::ResResume()
{
    for (auto it = m_Holder.Begin(); it != m_Holder.End(); ++it)
        it->second->Resume();
}

// An ignored pause does not reach the children and leaves m_Paused as it was. m_IgnoreNextPause
// serves one call, and is used up even when m_IgnoreAllPauses is set.
void Resource::Pause()
{
    if (m_IgnoreNextPause) {
        m_IgnoreNextPause = false;
        return;
    }
    if (m_IgnoreAllPauses)
        return;
    ResPause();
    m_Paused = true;
}

// Pauses are not counted: after two calls of Pause, one Resume clears the state.
void Resource::Resume()
{
    if (!m_Paused)
        return;
    ResResume();
    m_Paused = false;
}

// Appends to `out` without clearing it; ToString relies on this to put the class name first.
void Resource::GetFullPathName(oxa::BasicString& out) const
{
    if (m_Parent) {
        m_Parent->GetFullPathName(out);
        out += Token();
    }
    out += m_Name;
}

// False when a sibling already has the new name; the old name then stays.
bool Resource::SetName(const char* name)
{
    const oxa::BasicString newName(name ? name : "");
    if (newName == m_Name)
        return true;
    ResourceHolder* holder = m_Parent ? &m_Parent->m_Holder : nullptr;
    if (holder && holder->FindResource(m_Name) == this) {
        if (holder->FindResource(newName))
            return false;
        // The holder finds its entry by the current name, so the resource is taken out before
        // m_Name changes and filed again afterwards.
        holder->RemoveResource(this);
        m_Name = newName;
        holder->AddResource(this);
        return true;
    }
    m_Name = newName;
    return true;
}

Resource* Resource::CreateResource(oxa::ParsedEntry*)
{
    return new Resource();
}

void SerializeString(oxa::BasicString& text, oxa::Serializer& serializer)
{
    oxa::SerializeString(text, serializer);
}

} // namespace tavik
