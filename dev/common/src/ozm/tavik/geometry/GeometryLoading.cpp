// The loading of geometry resources: the binary record, the three text
// forms and the geometry description files of every version.

#include <ozm_tavik/GeometryResource.h>

#include "core/Warning.h"
#include "geometry/GeometryVisitors.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/ResourceLoader.h>

#include <ozm_base/Any.h>

#include <nevra/Node.h>

#include <base/Exception.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Serializer.h>

#include <cstring>
#include <vector>

namespace tavik {

namespace {

// The layer node types the kinds give.
constexpr uint32_t kTypeObjects = 5;
constexpr uint32_t kTypeObjectsWorld = 6;
constexpr uint32_t kTypeHotspots = 3;
constexpr uint32_t kTypeForeground = 8;
constexpr uint32_t kTypeForegroundWorld = 9;
// Replaces the type ApplyKind chose, both for geometry whose node comes from another resource and
// for Z-meshes read from a record.
constexpr uint32_t kTypeNotAttached = 17;
// Value of m_Space for world space. The text loader stores this or 0, and the record reader
// compares with it to get the world flag back.
constexpr uint32_t kSpaceWorld = 2;
constexpr uint32_t kKindZMesh = 1;
constexpr uint32_t kLastLayerIndex = 5;

Node::LayerNodeType LayerType(uint32_t type)
{
    return static_cast<Node::LayerNodeType>(type);
}

// --- Description-file values.

// The typed value of a description entry; empty when it does not read.
ozm_base::Any ReadValue(oxa::ParsedEntry* entry)
{
    ozm_base::Any value;
    if (entry)
        ParameterFactory::GetSingletonInstance()->LoadParameter(value, entry);
    return value;
}

// The three As helpers convert nothing: the value must already hold exactly the wanted type. On a
// mismatch or an empty value they return false and leave out as it was, so a default placed there
// beforehand survives.
bool AsU32(const ozm_base::Any& value, uint32_t& out)
{
    if (const uint32_t* held = value.Get<uint32_t>()) {
        out = *held;
        return true;
    }
    return false;
}

bool AsBool(const ozm_base::Any& value, bool& out)
{
    if (const bool* held = value.Get<bool>()) {
        out = *held;
        return true;
    }
    return false;
}

bool AsString(const ozm_base::Any& value, oxa::BasicString& out)
{
    if (const oxa::BasicString* held = value.Get<oxa::BasicString>()) {
        out = *held;
        return true;
    }
    return false;
}

// The entries of a description file, in order.
std::vector<oxa::ParsedEntry*> EntriesOf(oxa::ParsedRoot* root)
{
    std::vector<oxa::ParsedEntry*> entries;
    for (uint32_t i = 0; i < root->GetChildCount(); ++i) {
        // Null children and nodes that are not entries are skipped, so positions in the result
        // count entries only. The pointers lead into root's tree and are usable only while that
        // tree exists.
        oxa::ParsedNode* child = root->GetChild(i);
        if (child && child->GetType() == oxa::ParsedNode::kEntry)
            entries.push_back(static_cast<oxa::ParsedEntry*>(child));
    }
    return entries;
}

} // namespace

Resource* GeometryResource::FromEntry(oxa::ParsedEntry*)
{
    // The entry is ignored here: the new resource starts empty and is filled later through
    // LoadGeometry.
    return CreateResource();
}

Resource* GeometryResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<GeometryResource>(serializer);
}

bool GeometryResource::LoadGeometry(Resource* resource, oxa::ParsedEntry* entry, Context* context)
{
    return resource && resource->Load(entry, context);
}

// --- Loading.

void GeometryResource::ApplyKind(uint32_t kind, bool worldSpace)
{
    // Example: kind 3 gives type 8, and world space turns it into 9. Kind 2 stays 3 in either
    // space, having no world variant here. Kind 1 keeps type 5 or 6 and differs only by the Z-mesh
    // flag, which this method sets but never clears.
    uint32_t type = kTypeObjects;
    switch (kind) {
    case 0:
        break;
    case kKindZMesh:
        m_IsZMesh = true;
        break;
    case 2:
        type = kTypeHotspots;
        break;
    case 3:
        type = kTypeForeground;
        break;
    default:
        TAVIK_WARNING("Geometry \"%s\": unknown kind %u, loaded as an ordinary geometry", GetName(), kind);
        break;
    }
    if (worldSpace && type == kTypeObjects)
        type = kTypeObjectsWorld;
    else if (worldSpace && type == kTypeForeground)
        type = kTypeForegroundWorld;
    SetLayerNodeType(LayerType(type));
}

void GeometryResource::ApplyLayerIndex(uint32_t index)
{
    // The scene root has six layers: an index beyond them would place the
    // node nowhere, so the default layer stays.
    if (index > kLastLayerIndex) {
        TAVIK_WARNING("Geometry \"%s\": layer index %u out of range, layer %u kept", GetName(), index,
                      GetLayerIndex());
        return;
    }
    SetLayerIndex(index);
}

bool GeometryResource::Load(oxa::ParsedEntry* entry, Context*)
{
    // The parameter count alone selects the form: 3 for a description file, 4 for a node of
    // another geometry resource, 5 to 8 for a node named directly. A null entry counts as 0 and
    // falls through to the warning.
    const uint32_t count = entry ? entry->GetParameterCount() : 0;
    if (count == 3)
        LoadFromGeoFile(entry);
    else if (count == 4)
        LoadFromResource(entry);
    else if (count >= 5 && count <= 8)
        LoadMultiExport(entry);
    else
        TAVIK_WARNING("Geometry \"%s\": %u parameters, nothing loaded", GetName(), count);
    // Runs after each form, even one that set no node, and the result is true in all cases, so a
    // caller cannot tell from it whether anything was loaded.
    CreatePixelEffects();
    SetExternalData();
    return true;
}

void GeometryResource::LoadFromGeoFile(oxa::ParsedEntry* entry)
{
    const char* path = entry->GetParameter(2);
    oxa::ParsedFile* file = path ? ResourceLoader::GetFile(path) : nullptr;
    if (!file) {
        TAVIK_WARNING("Geometry \"%s\": description file \"%s\" cannot be read", GetName(), path ? path : "");
        return;
    }
    // Values are read by position. Version 3 expects ten entries: version, from-resource flag,
    // source name, file, node, visibility, space, intersectable, kind, layer index. Version 2
    // lacks the flag and the source name, so it has eight.
    const std::vector<oxa::ParsedEntry*> entries = EntriesOf(file);
    size_t next = 0;
    // Past the last entry this yields an empty value, which the As helpers reject, so a file that
    // is too short ends as malformed without a separate length check.
    auto nextValue = [&]() { return next < entries.size() ? ReadValue(entries[next++]) : ozm_base::Any(); };
    auto malformed = [&](const char* what) {
        TAVIK_WARNING("Geometry \"%s\": description file \"%s\" has no valid %s, nothing loaded", GetName(), path,
                      what);
    };

    LoadData data;
    // Only an entry identified as "version" is consumed here. Without one, next stays 0, the
    // version LoadData starts with applies, and the first entry is read as the next expected
    // value.
    const char* first = entries.empty() ? nullptr : entries[0]->GetIdentifier();
    if (first && std::strcmp(first, "version") == 0) {
        if (!AsU32(nextValue(), data.m_Version))
            return malformed("version");
    }
    if (data.m_Version < 1 || data.m_Version > 3)
        return malformed("version (1 to 3)");

    bool fromResource = false;
    oxa::BasicString sourceName;
    if (data.m_Version == 3) {
        if (!AsBool(nextValue(), fromResource))
            return malformed("from-resource flag");
        if (!AsString(nextValue(), sourceName))
            return malformed("source resource name");
    }
    oxa::BasicString visibleWord;
    oxa::BasicString worldWord;
    if (!AsString(nextValue(), data.m_FileName))
        return malformed("file name");
    if (!AsString(nextValue(), data.m_NodeName))
        return malformed("node name");
    if (!AsString(nextValue(), visibleWord))
        return malformed("visibility word");
    if (!AsString(nextValue(), worldWord))
        return malformed("space word");
    // Any word other than "visible" means hidden, and any word other than "world" means not world
    // space; neither is reported as malformed.
    data.m_Visible = visibleWord == "visible";
    const bool world = worldWord == "world";

    if (data.m_Version == 1) {
        SetLayerNodeType(LayerType(world ? kTypeObjectsWorld : kTypeObjects));
        // After the four fixed values, version 1 takes named options in any order and ignores
        // unknown names. A "background" that is false changes nothing; a true one selects layer 5.
        for (; next < entries.size(); ++next) {
            const char* id = entries[next]->GetIdentifier() ? entries[next]->GetIdentifier() : "";
            bool flag = false;
            if (std::strcmp(id, "intersectable") == 0 && AsBool(ReadValue(entries[next]), flag))
                data.m_Intersectable = flag;
            else if (std::strcmp(id, "background") == 0 && AsBool(ReadValue(entries[next]), flag) && flag)
                SetLayerIndex(kLastLayerIndex);
        }
    } else {
        uint32_t kind = 0;
        uint32_t layerIndex = 0;
        if (!AsBool(nextValue(), data.m_Intersectable))
            return malformed("intersectable flag");
        if (!AsU32(nextValue(), kind))
            return malformed("kind");
        if (!AsU32(nextValue(), layerIndex))
            return malformed("layer index");
        // All values have been checked by now, so a malformed file returns before any member of
        // the resource changes.
        ApplyKind(kind, world);
        ApplyLayerIndex(layerIndex);
        m_Kind = kind;
    }
    m_Space = world ? kSpaceWorld : 0;
    m_LoadData = data;

    if (fromResource) {
        m_FromResource = true;
        m_SourceResourceName = sourceName;
        m_SourceNodePath = data.m_NodeName;
        // Must follow ApplyKind, which would otherwise overwrite this type. No node is set on this
        // path: only the source's name and node path are kept.
        SetLayerNodeType(LayerType(kTypeNotAttached));
    } else {
        try {
            Set(LoadFromBigFileMultiExport(file, data.m_FileName.c_str(), data.m_NodeName.c_str()).Get());
        } catch (const oxa::Exception&) {
            // The load data, space and layer settings made above remain, but visibility and
            // collision are not applied.
            return;
        }
    }
    Visible(data.m_Visible);
    EnableCollisionEvents(data.m_Intersectable);
    if (m_IsZMesh)
        CreateZMeshBoundingVolumes();
}

void GeometryResource::LoadFromResource(oxa::ParsedEntry* entry)
{
    Resource* source = Resource::GetResource(entry->GetParameter(2));
    auto* geometry = source && source->IsInstanceOf(GeometryResource::GetStaticType())
                         ? static_cast<GeometryResource*>(source)
                         : nullptr;
    if (!geometry)
        return;
    // The node found is handed to Set directly, with no copy made here. If the source or the node
    // is missing, the resource stays without one and no warning is given.
    if (nevra::Node* node = FindNodeByName(geometry->GetNode(), entry->GetParameter(3)))
        Set(node);
}

void GeometryResource::LoadMultiExport(oxa::ParsedEntry* entry)
{
    const uint32_t count = entry->GetParameterCount();
    try {
        Set(LoadFromBigFileMultiExport(entry->GetRoot(), entry->GetParameter(2), entry->GetParameter(3)).Get());
    } catch (const oxa::Exception&) {
        return;
    }
    // An empty parameter is null: it is neither word.
    const auto is = [entry](uint32_t index, const char* word) {
        // Index 4 exists because Load sends at least 5 parameters here; index 6 needs the count
        // check below, and with 5 or 6 parameters the collision flag keeps its earlier value.
        const char* parameter = entry->GetParameter(index);
        return parameter && std::strcmp(parameter, word) == 0;
    };
    Visible(is(4, "visible"));
    // Parameters 5 and 7 are not used.
    if (count > 6)
        m_CollisionData.m_EventsEnabled = is(6, "true");
}

void GeometryResource::Serialize(oxa::Serializer& serializer)
{
    // The same calls read and write, so their order is the record's layout: moving, adding or
    // dropping one makes existing records unreadable.
    NevraNodeResource::Serialize(serializer);
    SerializeScrambledBlock(serializer, m_LoadData.m_FileName);
    SerializeScrambledBlock(serializer, m_LoadData.m_NodeName);
    serializer.Serialize(m_LoadData.m_Visible);
    serializer.Serialize(m_Space);
    serializer.Serialize(m_LoadData.m_Intersectable);
    serializer.Serialize(m_Kind);
    // A local carries the index so that a value read from a record passes the range check in
    // ApplyLayerIndex before it reaches the node.
    uint32_t layerIndex = GetLayerIndex();
    serializer.Serialize(layerIndex);
    serializer.Serialize(m_FromResource);
    SerializeScrambledBlock(serializer, m_SourceResourceName);
    if (!serializer.IsReading())
        return;

    m_LoadData.m_Version = ms_version;
    ApplyLayerIndex(layerIndex);
    // Has to come before OnSerialize, which relies on the Z-mesh flag set here and may replace the
    // layer type chosen here.
    ApplyKind(m_Kind, m_Space == kSpaceWorld);
    OnSerialize();
}

void GeometryResource::OnSerialize()
{
    if (m_FromResource) {
        SetLayerNodeType(LayerType(kTypeNotAttached));
        m_SourceNodePath = m_LoadData.m_NodeName;
    } else {
        try {
            Set(CreateFromBigFile(m_LoadData.m_FileName.c_str(), m_LoadData.m_NodeName.c_str()).Get());
        } catch (const oxa::Exception&) {
            return;
        }
    }
    if (m_IsZMesh) {
        CreateZMeshBoundingVolumes();
        SetLayerNodeType(LayerType(kTypeNotAttached));
    }
    // A quality value other than enabled hides the geometry and stops its collision events, while
    // m_LoadData keeps the recorded flags, so writing the resource again preserves them.
    if (GetQualityValue() != QUALITY_VALUE_ENABLED) {
        Visible(false);
        EnableCollisionEvents(false);
    } else {
        Visible(m_LoadData.m_Visible);
        EnableCollisionEvents(m_LoadData.m_Intersectable);
    }
    // Geometry that takes its node from another resource has been given none by this method, so
    // the steps that follow a loaded node are left out.
    if (!m_FromResource) {
        CreatePixelEffects();
        SetExternalData();
    }
}

} // namespace tavik
