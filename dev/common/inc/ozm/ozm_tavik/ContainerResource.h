#pragma once

#include <ozm_tavik/Resource.h>

namespace oxa {
class ParsedSection;
}

namespace tavik {

// A resource that only holds children.
class ContainerResource : public Resource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 7;
    static const uint32_t ms_version = 1;

    ContainerResource() = default;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }

    // Adds a child (AddResource).
    bool AddChild(Resource* child) { return AddResource(child); }
    // Reads the body of a "resource_holder" section: each entry becomes a
    // child resource, each "resource_holder" section a child container read
    // the same way. A child that cannot be made, or whose name is taken, is
    // dropped with a warning.
    void LoadChildren(const oxa::ParsedSection* section);
    // The container a "resource_holder" section describes, named by its
    // header ("{resource_holder:name ...}"); null when the section is of
    // another kind.
    static ContainerResource* FromSection(const oxa::ParsedSection* section);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "resource_holder"; }
    // An empty container, or null when it cannot be allocated.
    static ContainerResource* Create() { return new ContainerResource(); }
    static Resource* CreateResource() { return Create(); }
    // The entry is not read.
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    // An empty container read from the stream inside Begin/End.
    static Resource* SerializeResource(oxa::Serializer& serializer);
};

} // namespace tavik
