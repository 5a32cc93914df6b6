#pragma once

#include <ozm_tavik/GeometryResource.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace oxa {
class FileArchive;
class ParsedEntry;
class Serializer;
} // namespace oxa

namespace tavik {

class ContainerResource;
class Context;

// An invisible clickable shape of a node: a geometry picked triangle by
// triangle, hung on the geometry layer type, drawn at alpha 0.3 when shown
// for debugging. A hotspot named "h_to_w<world>_z<zone>_n<node>" leads to
// that node. A context's hotspots come together from one bundle: the
// binary file of class 13 names it, and every file of its hierarchy folder
// becomes a hotspot (SerializeHotspots).
class HotspotResource : public GeometryResource {
public:
    // (the hotspot, active, and the destination's world, zone and node,
    // which a listener may read; nothing reads them back)
    using QuerySignal = oxa::Signal<oxa::DescArg5<void, Resource*, bool&, int32_t&, int32_t&, int32_t&>, 1>;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 13;
    // Where the bundle is mounted while its hotspots are read.
    static constexpr const char* kMountPoint = "/hotspots/";
    // The folder of the bundle holding one file per hotspot.
    static constexpr const char* kHierarchyFolder = "notshared/hotspots/hierarchy/";
    static constexpr float kDebugAlpha = 0.3f;
    static constexpr uint32_t kMaxDestinationLength = 255;

    HotspotResource();

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t ID() const override { return ms_id; }
    // Text entry: the node named by the entry's resource name, from the
    // context's "hotspots" bundle.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;

    // The node stored under `path` in the archive; the name is what follows
    // the path's last '/' (the whole path when it has none). False, with a
    // warning, when the entry holds no scene node; a corrupt entry raises
    // the archive's exception.
    bool FromArchive(oxa::FileArchive& archive, const char* path);

    // The container record of a class-13 file: an unused u32, then the
    // bundle path as a plain string inside Begin/End. The bundle is mounted
    // at kMountPoint for the read, and each file of its hierarchy folder
    // becomes a hotspot added to the context (which owns it) and to the
    // container. A bundle that cannot be opened or mounted gives no hotspot
    // and a warning naming it; an entry that cannot be read is skipped
    // with a warning.
    static void SerializeHotspots(oxa::Serializer& serializer, Context* context, ContainerResource* container);

    // The navigation rule of the node logic: a name beginning with exactly
    // "h_to_" followed by "w%d_z%d_n%d" leads to that node's context.
    void RefreshDestination();
    // Whether the name gives a destination (worked out once).
    bool GetDestination();
    // Without a destination false; otherwise true unless a listener of the
    // query signal vetoes.
    bool IsActive();
    const oxa::BasicString& GetDestinationPath() const { return m_Destination; }

    QuerySignal& GetQuerySignal() { return m_QuerySignal; }

    // Emitted with the hotspot whenever its contextual cursor is set or
    // removed, for every hotspot alike. The contextual cursor is the logic's
    // (its user controls decide which hand a hotspot shows), so the framework
    // only carries these for whoever sets it.
    static CursorSignal SignalContextualSet;
    static CursorSignal SignalContextualRemove;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static const char* ResourceName() { return "hotspot"; }
    static HotspotResource* Create() { return new HotspotResource(); }
    static Resource* CreateResource() { return Create(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    // One hotspot stored with the geometry's fields.
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    // What both ways of loading do with the node.
    void SetUp(nevra::Node* node);

    QuerySignal m_QuerySignal;
    bool m_DestinationDirty = true;
    bool m_HasDestination = false;
    oxa::BasicString m_Destination;
    int32_t m_World = 0;
    int32_t m_Zone = 0;
    int32_t m_Node = 0;
};

} // namespace tavik
