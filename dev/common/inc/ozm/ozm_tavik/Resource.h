#pragma once

#include <ozm_tavik/ResourceHolder.h>

#include <ozm_base/CStringUtil.h>
#include <ozm_base/Object.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <string_view>

namespace oxa {
class ParsedEntry;
class Serializer;
} // namespace oxa

namespace tavik {

class Context;

// A framework object that a context loads: named, holding named children,
// activated, deactivated, paused and resumed with its parent.
//
// Ownership: a resource owns the children it holds. A resource added to a
// second parent stays with its first one; the second parent holds (and owns)
// only a ResourceRef standing for it. Destroying a resource emits its
// deletion signal, takes it out of its parent and destroys its children.
class Resource : public ozm_base::Object {
public:
    using DeleteSignal = oxa::Signal<oxa::DescArg1<void, Resource*>, 1>;
    using NameList = ozm_base::StringList;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_version = 0;

    Resource();
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    // The virtual operations, in this order.
    ~Resource() override;
    const ozm_base::Class* GetType() const override { return &ms_class; }
    virtual uint32_t GetVersion() const { return ms_version; }
    // Activates, respectively deactivates, every child held.
    virtual void Activate();
    virtual void Deactivate();
    // Reads or writes the fields every resource has: an unused u32, then the
    // name as a scrambled string inside Begin/End. Subclasses write theirs
    // after these.
    virtual void Serialize(oxa::Serializer& serializer);
    // Reads the resource's description entry (its type name, its name, then
    // its own parameters) in the context being loaded. False when the entry
    // does not describe a usable resource; the base accepts every entry.
    virtual bool Load(oxa::ParsedEntry* entry, Context* context);
    // Unloads every child held.
    virtual void Unload();
    // The resource below this one whose names are parts[start], parts[start
    // + 1], ... down to the last part; null when one of them is missing.
    virtual Resource* FindResource(const NameList& parts, uint32_t start);
    // Appends a description of the resource: its class and full name.
    virtual void ToString(oxa::BasicString& out);
    virtual uint32_t ID() const { return 0; }
    // The child held under the name, or null.
    virtual Resource* FindResourceInHolder(const char* name);
    // Adds a child. A resource without a parent (or already a child of this
    // one) becomes a child that this resource owns; one that has another
    // parent is held through a ResourceRef named after it, which this
    // resource owns. False when nothing was added: a null resource, this
    // resource or one of its ancestors, or a name already held here.
    virtual bool AddResource(Resource* resource);
    // Pause, respectively resume, every child held.
    virtual void ResPause();
    virtual void ResResume();

    // The dotted form of FindResource: "a.b.c" below this resource.
    Resource* FindResource(const char* path) { return FindResourcePath(path ? path : ""); }
    // The same walk over the dotted text itself, each part looked up where it
    // stands (nothing is split off into strings).
    virtual Resource* FindResourcePath(std::string_view path);

    // Takes a child out of the holder without destroying it: a child of
    // this resource is handed back to the caller (no parent any more); a
    // reference standing for the resource is destroyed. False when the
    // resource is held in neither way.
    bool RemoveResource(Resource* resource);
    // Destroys every child held.
    void ClearResources();

    // Pause: once ignored after IgnoreNextPause, always while all pauses are
    // ignored; otherwise ResPause and the paused mark. Resume undoes a pause.
    void Pause();
    void Resume();
    bool IsPaused() const { return m_Paused; }
    void IgnoreNextPause() { m_IgnoreNextPause = true; }
    void IgnoreAllPauses(bool ignore) { m_IgnoreAllPauses = ignore; }
    bool IsNextPauseIgnored() const { return m_IgnoreNextPause || m_IgnoreAllPauses; }

    // Appends the parent's full name and "." (when there is a parent), then
    // the own name: pass an empty text to get the dotted full name.
    void GetFullPathName(oxa::BasicString& out) const;

    const char* GetName() const { return m_Name.c_str(); }
    const oxa::BasicString& GetNameString() const { return m_Name; }
    // A held child is re-indexed under its new name in its parent; when the
    // parent already holds another resource of that name the name stays.
    bool SetName(const char* name);
    Resource* GetParent() const { return m_Parent; }
    ResourceHolder& GetHolder() { return m_Holder; }
    const ResourceHolder& GetHolder() const { return m_Holder; }
    ResourceHolder::Iterator Begin() const { return m_Holder.Begin(); }
    ResourceHolder::Iterator End() const { return m_Holder.End(); }

    // Emitted with the resource when it is destroyed, before its children go.
    DeleteSignal& GetDeleteSignal() { return m_DeleteSignal; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t Version() { return ms_version; }
    static char Token() { return '.'; }
    static const char* ResourceName() { return "resource"; }
    static oxa::BasicString This() { return oxa::BasicString("this"); }
    // A bare resource (empty name, no children); the entry is not read.
    static Resource* CreateResource(oxa::ParsedEntry* entry);

    // The resource at a dotted path of the loaded contexts ("global.a.b"),
    // through the resource manager; null when nothing resolves.
    static Resource* GetResource(const char* path);
    // The resource's value in the quality database at the engine's quality
    // level (0 full, 1 frozen, 2 disabled), looked up once; 0 without a
    // database or an entry for the resource's full name.
    uint32_t GetQualityValue() const;

    // Whether the resource's class is `type` or derives from it.
    bool IsInstanceOf(const ozm_base::Class* type) const { return GetType()->IsInstanceOf(type); }

private:
    bool IsSelfOrAncestor(const Resource* resource) const;

    oxa::BasicString m_Name;
    Resource* m_Parent = nullptr;
    ResourceHolder m_Holder;
    DeleteSignal m_DeleteSignal;
    bool m_Paused = false;
    bool m_IgnoreNextPause = false;
    bool m_IgnoreAllPauses = false;
    mutable bool m_QualityKnown = false;
    mutable uint32_t m_QualityValue = 0;
};

// Plain text serialisation: the label "Size" and the u32 length, then, when
// not empty, the label "String" and the characters inside Begin/End. A
// length beyond what the stream holds raises the serialiser's exception.
void SerializeString(oxa::BasicString& text, oxa::Serializer& serializer);

} // namespace tavik
