#pragma once

#include <ozm_tavik/Resource.h>

namespace tavik {

// A child resource standing for a resource that another parent owns. It
// follows its target's deletion signal, so once the target is destroyed it
// stands for nothing (null) instead of a freed object.
class ResourceRef : public Resource {
public:
    static const ozm_base::Class ms_class;

    ResourceRef(const char* name, Resource* target);
    ~ResourceRef() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    // Lookups below a reference go on below its target.
    using Resource::FindResource;
    Resource* FindResource(const NameList& parts, uint32_t start) override;
    Resource* FindResourcePath(std::string_view path) override;
    Resource* FindResourceInHolder(const char* name) override;

    // The resource this reference stands for; null once it was destroyed.
    Resource* GetReferencedResource() const { return m_Target; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static const char* ResourceName() { return "resource_ref"; }
    // Follows references until a resource that is not one (null stays null).
    static Resource* GetTarget(Resource* resource);
    // `name` followed by "_ref".
    static void BuildReferenceName(const oxa::BasicString& name, oxa::BasicString& out);

private:
    void OnTargetDeleted(Resource* target);

    Resource* m_Target;
    DeleteSignal::Descriptor::FunctionMember<ResourceRef> m_TargetDeleted;
};

} // namespace tavik
