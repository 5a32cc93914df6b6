/*
 * Shows a mirrored copy of another scene resource, found by name. Load or Serialize supplies the
 * source name and fixes the layer; Activate then looks the source up, hangs a deep clone of its
 * node under this resource's node and sets the flipped matrix. The clone belongs to this object
 * and is removed on a successful reactivation and on destruction.
 */
#include <ozm_tavik/ParameterFactory.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/SkyReflectionResource.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <ozm_base/Any.h>

#include <nevra/Node.h>

#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>

namespace tavik {

const ozm_base::Class SkyReflectionResource::ms_class("SkyReflectionResource", &GeometryResource::ms_class, 0,
                                                      nullptr);

SkyReflectionResource::SkyReflectionResource() = default;

SkyReflectionResource::~SkyReflectionResource()
{
    RemoveClone();
}

void SkyReflectionResource::RemoveClone()
{
    // The father holds the clone as well, so dropping m_Clone alone would leave it hanging in the
    // scene.
    if (m_Clone && m_Clone->GetFather())
        m_Clone->GetFather()->RemoveChild(m_Clone.Get());
    m_Clone.Reset();
}

void SkyReflectionResource::Activate()
{
    GeometryResource::Activate();
    Resource* found = Resource::GetResource(m_SourceName.c_str());
    // The type is checked before the cast below; a resource of another type counts as not found.
    m_Source = found && found->IsInstanceOf(NevraNodeResource::GetStaticType()) ? found : nullptr;
    const NevraNodeResource* source = static_cast<const NevraNodeResource*>(m_Source);
    if (!source || !source->GetNode()) {
        TAVIK_WARNING("Sky reflection \"%s\": \"%s\" is no scene resource; nothing is reflected.", GetName(),
                      m_SourceName.c_str());
        EnableCollisionEvents(false);
        return;
    }
    // One reflection at a time: a clone from an earlier activation goes.
    RemoveClone();
    m_Clone = source->GetNode()->Clone(orvo::CLONE_DEEP);
    if (m_Clone)
        GetNode()->AddChild(m_Clone.Get());
    SetExternalData();
    oxa::Matrix44 mirrored = source->GetLocalMatrix();
    // Flips the z axis: with an identity source matrix, a point at z 3 lands at -3. The source's
    // matrix is read once here, so a later move shows only after another Activate.
    mirrored(2, 2) = -mirrored(2, 2);
    SetLocalMatrix(mirrored);
    EnableCollisionEvents(false);
}

// Both loading ways end here, so a reflection gets the same layer from text and from binary.
void SkyReflectionResource::PlaceOnLayer()
{
    SetLayerNodeType(Node::LAYER_NODE_RESERVED_4);
    SetLayerIndex(5);
}

void SkyReflectionResource::Serialize(oxa::Serializer& serializer)
{
    // The common header only: the geometry's own fields are not stored.
    NevraNodeResource::Serialize(serializer);
    SerializeScrambledBlock(serializer, m_SourceName);
    if (serializer.IsReading())
        PlaceOnLayer();
}

bool SkyReflectionResource::Load(oxa::ParsedEntry* entry, Context*)
{
    const char* path = entry && entry->GetParameterCount() > 2 ? entry->GetParameter(2) : nullptr;
    oxa::ParsedFile* file = path ? ResourceLoader::GetFile(path) : nullptr;
    oxa::ParsedEntry* first = nullptr;
    if (file)
        for (auto it = file->GetBegin(); it != file->GetEnd() && !first; ++it)
            if ((*it)->GetType() == oxa::ParsedNode::kEntry)
                first = static_cast<oxa::ParsedEntry*>(*it);
    ozm_base::Any value;
    const bool read = first && ParameterFactory::GetSingletonInstance()->LoadParameter(value, first) &&
                      value.Get<oxa::BasicString>();
    // The name is copied out before the file is released, as the entry it came from belongs to
    // that file. The path used in the warning comes from the caller's entry and outlives the
    // release.
    if (read)
        m_SourceName = *value.Get<oxa::BasicString>();
    if (file)
        oxa::Loader::ReleaseCachedFiles(file);
    if (!read) {
        TAVIK_WARNING("Sky reflection \"%s\": \"%s\" names no source.", GetName(), path ? path : "");
        return false;
    }
    PlaceOnLayer();
    return true;
}

Resource* SkyReflectionResource::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* SkyReflectionResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<SkyReflectionResource>(serializer);
}

} // namespace tavik
