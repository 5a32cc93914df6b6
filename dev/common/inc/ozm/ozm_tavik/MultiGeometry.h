#pragma once

#include <ozm_tavik/Resource.h>

#include <base/ContainerAllocator.h>

#include <cstdint>
#include <vector>

namespace tavik {

class GeometryResource;

// A number of copies of one model geometry, each a geometry resource of its
// own (a child named by its index: "0", "1" ...), so that the logic can
// show, hide and fade them one by one. With cloned effects every copy draws
// with effects of its own, so that its colours and alpha change apart from
// the others'.
class MultiGeometry : public Resource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 64;
    static const uint32_t ms_version = 1;
    // More copies than this are taken for a corrupt record.
    static constexpr uint32_t kMaxClones = 1024;

    // What the binary form stores after the resource fields.
    struct SerializerData {
        uint32_t m_CloneCount = 0;
        // Dotted path of the model geometry.
        oxa::BasicString m_ModelPath;
        bool m_CloneEffects = false;
    };

    MultiGeometry();
    ~MultiGeometry() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The resource fields, then the stored data in a block; reading makes
    // the copies when the resource's quality value is 0.
    void Serialize(oxa::Serializer& serializer) override;

    // Makes the copies the data ask for, of the geometry at the model path;
    // none when the model is missing or is not a geometry. Derived
    // multi-object resources make their own kind of copies.
    virtual void OnSerialize(SerializerData& data);

    // Copy `index`, or null past the last.
    Resource* GetClone(uint32_t index) const;
    uint32_t GetNbrOfClones() const { return static_cast<uint32_t>(m_Clones.size()); }
    const char* GetModelName() const { return m_Data.m_ModelPath.c_str(); }
    const SerializerData& GetSerializerData() const { return m_Data; }
    // The data a writer stores.
    void SetSerializerData(const SerializerData& data) { m_Data = data; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "multi_geometry"; }
    // A description entry makes an empty multi-geometry.
    static Resource* CreateResource() { return new MultiGeometry(); }
    // The entry is not read.
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

protected:
    // Appends a copy the resource already holds as a child.
    void AddClone(Resource* clone) { m_Clones.push_back(clone); }

private:
    // The copies, held (and owned) as children.
    std::vector<Resource*> m_Clones;
    SerializerData m_Data;
};

} // namespace tavik
