/*
 * Creates hotspots, which are hidden geometries whose names can encode a destination, and works
 * out where each one leads. They are loaded singly from an entry or in bulk by SerializeHotspots,
 * which mounts a bundle, reads each listed file and hands the results to a context and optionally
 * a container. Both ways end in SetUp, which gives the geometry its common settings. The
 * destination is parsed from the name on first demand and then cached, and IsActive lets the
 * listeners of a signal decide whether it may be used.
 */
#include <ozm_tavik/HotspotResource.h>

#include "core/Guarded.h"
#include "core/Warning.h"
#include "resource/SerializedResource.h"

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/Node.h>

#include <bigfile/DiskDrive_BigFile.h>
#include <nevra/Node.h>
#include <orvo_loader/ResourceDescriptor.h>

#include <base/Exception.h>
#include <base/FileArchive.h>
#include <base/FileManager.h>
#include <base/ParsedEntry.h>
#include <base/PathObject.h>
#include <base/Serializer.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace tavik {

const ozm_base::Class HotspotResource::ms_class("HotspotResource", &GeometryResource::ms_class, 0, nullptr);

// Both signals are static, so a single pair serves all hotspots.
GeometryResource::CursorSignal HotspotResource::SignalContextualSet;
GeometryResource::CursorSignal HotspotResource::SignalContextualRemove;

namespace {

constexpr const char* kNamePrefix = "h_to_";

// The hotspot bundle mounted at the hotspot mount point while it lives. A
// bundle that cannot be opened, or a mount point already served, mounts
// nothing (and nothing is unmounted later: such a mount is not ours).
class BundleMount {
public:
    // Opening can fail by exception or by a null drive, and each is handled on its own. All
    // failures end with a warning and m_Mounted false, so callers have to ask IsMounted.
    explicit BundleMount(const char* bundle)
    {
        oxa::RefPtr<oxa::DiskDrive> drive;
        try {
            drive = oxa::DiskDrive_BigFile::Create(bundle);
        } catch (const oxa::Exception& error) {
            TAVIK_WARNING("The hotspot bundle \"%s\" cannot be opened (%s); no hotspot is made from it.", bundle,
                          error.GetReason());
            return;
        }
        if (!drive) {
            TAVIK_WARNING("The hotspot bundle \"%s\" cannot be opened; no hotspot is made from it.", bundle);
            return;
        }
        const auto result = oxa::FileManager::Instance().Mount(HotspotResource::kMountPoint, drive);
        if (result != oxa::FileManager::MountOk) {
            TAVIK_WARNING("The hotspot bundle \"%s\" cannot be mounted at \"%s\" (code %d); no hotspot is made "
                          "from it.",
                          bundle, HotspotResource::kMountPoint, static_cast<int>(result));
            return;
        }
        m_Mounted = true;
    }
    ~BundleMount()
    {
        if (m_Mounted)
            oxa::FileManager::Instance().Unmount(HotspotResource::kMountPoint);
    }
    // A copy would unmount the same mount point a second time.
    BundleMount(const BundleMount&) = delete;
    BundleMount& operator=(const BundleMount&) = delete;

    bool IsMounted() const { return m_Mounted; }

private:
    bool m_Mounted = false;
};

// The listed file name up to its last '.'.
std::string Stem(const char* file)
{
    std::string name = file ? file : "";
    // Only the last extension goes: "a.b.c" becomes "a.b", and a name without a dot stays whole.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

HotspotResource::HotspotResource()
{
    SetCollisionPrecision(COLLISION_PRECISION_TRIANGLE);
}

// The entry's content is not used here; Load reads it.
Resource* HotspotResource::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* HotspotResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<HotspotResource>(serializer);
}

// The hotspot starts invisible; the debug alpha shows only if something makes it visible later.
void HotspotResource::SetUp(nevra::Node* node)
{
    Set(node);
    SetBlendAlpha(kDebugAlpha);
    SetLayerNodeType(Node::LAYER_NODE_GEOMETRY);
    Visible(false);
}

// The entry's parameter 1 names the node to load. A missing entry or name is passed on as null or
// an empty string, and the result is true in each case.
bool HotspotResource::Load(oxa::ParsedEntry* entry, Context*)
{
    const char* name = entry ? entry->GetParameter(1) : nullptr;
    SetUp(LoadFromBigFileMultiExport(entry ? entry->GetRoot() : nullptr, "hotspots", name ? name : "").Get());
    return true;
}

bool HotspotResource::FromArchive(oxa::FileArchive& archive, const char* path)
{
    const char* text = path ? path : "";
    oxa::RefPtr<orvo::Resource> loaded(orvo_loader::ToResource(archive.Load(text)));
    // The dynamic_cast yields null both for a failed load and for a resource that is not a node,
    // so one test covers both.
    oxa::RefPtr<nevra::Node> node(dynamic_cast<nevra::Node*>(loaded.Get()));
    if (!node) {
        TAVIK_WARNING("The hotspot \"%s\" holds no scene node; it is skipped.", text);
        return false;
    }
    // The resource is named after the last part of the path: "folder/h_to_w1_z2_n3" gives
    // "h_to_w1_z2_n3", the form RefreshDestination parses.
    const char* slash = std::strrchr(text, '/');
    SetName(slash ? slash + 1 : text);
    SetUp(node.Get());
    return true;
}

void HotspotResource::SerializeHotspots(oxa::Serializer& serializer, Context* context, ContainerResource* container)
{
    uint32_t unused = 0;
    // The value is not needed, but it has to be read to bring the serializer to the bundle name
    // that follows.
    serializer.Serialize(unused);
    oxa::BasicString bundle;
    serializer.Begin();
    tavik::SerializeString(bundle, serializer);
    serializer.End();

    // Declared before the archive so that it is destroyed after it: the bundle stays mounted for
    // all the loading below and is unmounted on leaving the function.
    const BundleMount mount(bundle.c_str());
    if (!mount.IsMounted())
        return;
    oxa::List<oxa::PathObject> files;
    std::string folder(kMountPoint);
    folder += kHierarchyFolder;
    oxa::FileManager::Instance().GetFileList(folder.c_str(), files);
    oxa::FileArchive archive(ARCHIVE_DEFAULT_VERSION, kMountPoint, nullptr);
    for (const oxa::PathObject& file : files) {
        // The archive already starts at the mount point, so this path leaves it out, unlike the
        // folder used for listing.
        const std::string path = kHierarchyFolder + Stem(file.GetVirtualPath());
        std::unique_ptr<HotspotResource> hotspot(Create());
        bool loaded = false;
        std::string failure;
        // A failure while reading one file costs only that hotspot; the unique_ptr deletes the
        // partly loaded object and the loop goes on.
        if (!RunGuarded([&] { loaded = hotspot->FromArchive(archive, path.c_str()); }, failure)) {
            TAVIK_WARNING("The hotspot \"%s\" of \"%s\" cannot be read (%s); it is skipped.", path.c_str(),
                          bundle.c_str(), failure.c_str());
            continue;
        }
        if (!loaded)
            continue;
        if (!context || !context->AddResource(hotspot.get())) {
            TAVIK_WARNING("The hotspot \"%s\" of \"%s\" cannot join its context (is the name used twice?).",
                          hotspot->GetName(), bundle.c_str());
            continue;
        }
        // Ownership is given up only after the context has accepted the hotspot; on the refusal
        // above, the unique_ptr still deletes it.
        HotspotResource* added = hotspot.release();
        if (container)
            container->AddChild(added);
    }
}

void HotspotResource::RefreshDestination()
{
    if (!m_DestinationDirty)
        return;
    // Cleared before parsing, so a name that gives no destination is not parsed again on each
    // call.
    m_DestinationDirty = false;
    const char* name = GetName();
    const size_t prefix = std::strlen(kNamePrefix);
    if (std::strncmp(name, kNamePrefix, prefix) != 0)
        return;
    // Text after the third number is ignored, so "h_to_w1_z2_n3_b" leads to the same place as
    // "h_to_w1_z2_n3".
    int world = 0;
    int zone = 0;
    int node = 0;
    // A name that does not give all three numbers leads nowhere.
    if (std::sscanf(name + prefix, "w%d_z%d_n%d", &world, &zone, &node) != 3)
        return;
    char path[kMaxDestinationLength + 1];
    // Zone and node are padded with zeros: "h_to_w1_z2_n3" becomes
    // "/gamedata/global/w1/z02/n003/w1_z02_n003". A longer result is cut at kMaxDestinationLength
    // characters.
    std::snprintf(path, sizeof path, "/gamedata/global/w%1d/z%02d/n%03d/w%d_z%02d_n%03d", world, zone, node, world,
                  zone, node);
    m_World = world;
    m_Zone = zone;
    m_Node = node;
    m_Destination = path;
    m_HasDestination = true;
}

bool HotspotResource::GetDestination()
{
    RefreshDestination();
    return m_HasDestination;
}

bool HotspotResource::IsActive()
{
    RefreshDestination();
    if (!m_HasDestination)
        return false;
    // A hotspot with a destination counts as active unless a listener says otherwise. The numbers
    // are passed as local copies, so nothing done to them can alter the cached destination.
    bool active = true;
    int32_t world = m_World;
    int32_t zone = m_Zone;
    int32_t node = m_Node;
    m_QuerySignal.Emit(this, active, world, zone, node);
    return active;
}

} // namespace tavik
