#pragma once

#include <ozm_tavik/GeometryResource.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace tavik {

// A mirrored copy of another scene-node resource (typically a sky), seen
// reflected in a water surface below it. At activation its node receives a
// clone of the source's node, and takes the source's local matrix mirrored
// along the z axis. It never answers the cursor.
class SkyReflectionResource : public GeometryResource {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 33;
    static const uint32_t ms_version = 1;

    SkyReflectionResource();
    ~SkyReflectionResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    // Clones the source again, replacing the clone of an earlier activation.
    void Activate() override;
    void Serialize(oxa::Serializer& serializer) override;
    bool Load(oxa::ParsedEntry* entry, Context* context) override;
    uint32_t ID() const override { return ms_id; }

    const oxa::BasicString& GetSourceName() const { return m_SourceName; }
    void SetSourceName(const char* name) { m_SourceName = name ? name : ""; }
    Resource* GetSource() const { return m_Source; }
    nevra::Node* GetClone() const { return m_Clone.Get(); }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "sky_reflection"; }
    static Resource* CreateResource() { return new SkyReflectionResource(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    void PlaceOnLayer();
    void RemoveClone();

    oxa::BasicString m_SourceName;
    Resource* m_Source = nullptr;
    oxa::RefPtr<nevra::Node> m_Clone;
};

} // namespace tavik
