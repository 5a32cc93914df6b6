/*
 * Loads a subtree of light nodes from a bundle and keeps its brightness in step with a light set.
 * The bundle, node name, visibility and space come either from a description file or from a
 * serialized stream, and both ways end in Build, which installs the subtree and records each
 * light's base colour beside it. Once connected to a light set, the resource takes over the
 * current intensity and then follows the set's signal. Each intensity is applied to the recorded
 * base colours, so Build has to come before the first intensity.
 */
#include <ozm_tavik/LightResource.h>
#include <ozm_tavik/LightsetResource.h>
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/ResourceLoader.h>

#include "core/Warning.h"
#include "light/DescriptionEntries.h"
#include "light/LightVisitors.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <ozm_base/Any.h>

#include <nevra/Node.h>

#include <base/Exception.h>
#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/Serializer.h>
#include <base/UnknownFormat.h>

#include <cstring>

namespace tavik {

const ozm_base::Class LightResource::ms_class("LightResource", &NevraNodeResource::ms_class, 0, nullptr);

namespace {

// The text of a string-typed description entry; false for any other value.
bool ReadText(oxa::ParsedEntry* entry, oxa::BasicString& text)
{
    // `text` is written only at the very end, so a failed read leaves it as it was.
    ozm_base::Any value;
    if (!ParameterFactory::GetSingletonInstance()->LoadParameter(value, entry))
        return false;
    const oxa::BasicString* read = value.Get<oxa::BasicString>();
    if (!read)
        return false;
    text = *read;
    return true;
}

float Channel(uint32_t packed, uint32_t shift)
{
    return static_cast<float>((packed >> shift) & 0xFFu) / 255.0f;
}

} // namespace

LightResource::LightResource()
{
    // Only binds the slot to its handler; the connection is made in ConnectToLightset.
    m_LightsetSlot.Set(this, &LightResource::OnLSIntensityChanged);
}

void LightResource::Activate()
{
    // The base class goes first: detaching afterwards leaves a disabled light out of the scene
    // whatever the base call attached.
    NevraNodeResource::Activate();
    if (!m_Enabled)
        DetachFromParent();
}

void LightResource::SetLayerIndex(uint32_t)
{
}

// Judges by whether the node has a father at this moment, so asking twice for the same state does
// nothing the second time.
void LightResource::Enable(bool on)
{
    const bool attached = GetNode() && GetNode()->GetFather();
    if (on && !attached)
        AttachToParent();
    else if (!on && attached)
        DetachFromParent();
}

// Reading and writing share this sequence, so the order of the fields is the stream's format.
void LightResource::Serialize(oxa::Serializer& serializer)
{
    NevraNodeResource::Serialize(serializer);
    SerializeScrambledBlock(serializer, m_BundleName);
    SerializeScrambledBlock(serializer, m_NodeName);
    // On writing, the locals carry the present state out. On reading they are overwritten and
    // handed to Build, which sets the members itself.
    bool enabled = m_Enabled;
    serializer.Serialize(enabled);
    uint32_t space = IsWorldSpace() ? kWorldSpace : 0;
    serializer.Serialize(space);
    // This method has no result to report a failure with, so it leaves a warning and the resource
    // stays without lights.
    if (serializer.IsReading() && !Build(enabled, space == kWorldSpace))
        TAVIK_WARNING("LightResource \"%s\": the lights \"%s\" of \"%s\" could not be loaded; the light has none.",
                      GetName(), m_NodeName.c_str(), m_BundleName.c_str());
}

// The description's file name is the entry's parameter 2, hence the test for more than two
// parameters.
bool LightResource::Load(oxa::ParsedEntry* entry, Context*)
{
    const char* fileName = entry && entry->GetParameterCount() > 2 ? entry->GetParameter(2) : nullptr;
    if (!fileName) {
        TAVIK_WARNING("LightResource \"%s\": the entry names no description file.", GetName());
        return false;
    }
    oxa::ParsedFile* file = ResourceLoader::GetFile(fileName);
    if (!file) {
        TAVIK_WARNING("LightResource \"%s\": the description \"%s\" cannot be read.", GetName(), fileName);
        return false;
    }
    // version(u32, 1), then bundle, node name, visibility and space words.
    const DescriptionEntries entries(*file);
    ozm_base::Any version;
    const bool versionRead = entries.Count() > 0 &&
                             ParameterFactory::GetSingletonInstance()->LoadParameter(version, entries[0]) &&
                             version.IsType<uint32_t>();
    const bool isVersion1 = versionRead && *version.Get<uint32_t>() == 1;
    oxa::BasicString visibility;
    oxa::BasicString space;
    // The count is tested before entries 1 to 4 are touched, as the index operator does no check
    // of its own. The chain stops at the first text that cannot be read.
    const bool read = isVersion1 && entries.Count() >= 5 && ReadText(entries[1], m_BundleName) &&
                      ReadText(entries[2], m_NodeName) && ReadText(entries[3], visibility) &&
                      ReadText(entries[4], space);
    // `entries` points into the file, so everything needed is copied out before this release, and
    // `entries` must not be used after it. Releasing before the test covers the failure path too.
    oxa::Loader::ReleaseCachedFiles(file);
    if (!read) {
        TAVIK_WARNING("LightResource \"%s\": the description \"%s\" is not a version 1 light description "
                      "(version, bundle, node, visibility, space).",
                      GetName(), fileName);
        return false;
    }
    // Any other visibility word means disabled, and any other space word means not world space;
    // neither is reported.
    if (!Build(visibility == "visible", space == "world")) {
        TAVIK_WARNING("LightResource \"%s\": the lights \"%s\" of \"%s\" could not be loaded.", GetName(),
                      m_NodeName.c_str(), m_BundleName.c_str());
        return false;
    }
    return true;
}

// Returns false only when loading raised an exception. A missing bundle or entry gives true and
// installs no new subtree. The layer type and the enabled flag are set in all cases.
bool LightResource::Build(bool enabled, bool world)
{
    bool loaded = true;
    try {
        // A bundle or entry that is missing gives no subtree (the loader
        // says why); a corrupt one raises.
        if (oxa::RefPtr<nevra::Node> subtree = LoadFromBigFileMultiExport(nullptr, m_BundleName.c_str(),
                                                                          m_NodeName.c_str()))
            Set(subtree.Get());
    } catch (const oxa::Exception&) {
        loaded = false;
    } catch (const UnknownFormat&) {
        // An entry that is no archive at all.
        loaded = false;
    }
    SetLayerNodeType(world ? Node::LAYER_NODE_LIGHT_WORLD : Node::LAYER_NODE_LIGHT);
    m_Enabled = enabled;
    // Must follow Set, because it walks the node installed there.
    InitExternalData();
    return loaded;
}

void LightResource::ConnectToLightset(LightsetResource* lightset)
{
    if (!lightset)
        return;
    // Leaves the former light set first, so that the slot follows one set at a time.
    m_LightsetSlot.Disconnect();
    lightset->GetSignalIntensityChanged().Connect(m_LightsetSlot);
    // The signal tells only of later changes, so the present intensity is fetched and applied at
    // once.
    oxa::Vector4 intensity;
    lightset->GetCurrentIntensity(intensity);
    SetIntensity(intensity);
}

// The lights keep the intensity they were last given.
void LightResource::DisconnectFromLightset()
{
    m_LightsetSlot.Disconnect();
}

void LightResource::SetIntensity(const oxa::Vector4& intensity)
{
    if (!GetNode())
        return;
    NodeVisitorSetLightIntensity visitor(intensity);
    GetNode()->Accept(&visitor);
}

// Red sits in the top byte: 0xFF7F0000 gives 1.0, 127 / 255 = 0.498 and 0. The lowest byte lands
// in w, which the visitor does not read, and the packed complement is not needed for lights.
void LightResource::OnLSIntensityChanged(Resource*, uint32_t packed, uint32_t)
{
    SetIntensity(oxa::Vector4(Channel(packed, 24), Channel(packed, 16), Channel(packed, 8), Channel(packed, 0)));
}

void LightResource::InitExternalData()
{
    if (!GetNode())
        return;
    NodeVisitorCreateLightExternalData visitor;
    GetNode()->Accept(&visitor);
}

Resource* LightResource::FromEntry(oxa::ParsedEntry*)
{
    // The entry is not read here; Load takes the description's name from it.
    return CreateResource();
}

Resource* LightResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<LightResource>(serializer);
}

} // namespace tavik
