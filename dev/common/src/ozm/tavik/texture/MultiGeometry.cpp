/*
 * Makes numbered copies of a model geometry when its record is read. Serialize moves the copy
 * count, the model path and the effects flag, then hands them to OnSerialize, which looks the
 * model up, clones its node for each copy and adds the copies as children. The model has to be
 * findable by its path, with its node set, at that moment.
 */
#include <ozm_tavik/MultiGeometry.h>

#include "core/Warning.h"
#include "resource/SerializedResource.h"
#include "resource/SerializedFields.h"

#include <ozm_tavik/GeometryResource.h>

#include <nevra/Node.h>

#include <base/RefPtr.h>
#include <base/Serializer.h>

#include <cstdio>

namespace tavik {

const ozm_base::Class MultiGeometry::ms_class("MultiGeometry", &Resource::ms_class, 0, nullptr);

MultiGeometry::MultiGeometry() = default;

// The copies are children: the holder destroys them.
MultiGeometry::~MultiGeometry() = default;

Resource* MultiGeometry::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* MultiGeometry::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<MultiGeometry>(serializer);
}

// Copies are counted from 0, and an index past the last one gives null.
Resource* MultiGeometry::GetClone(uint32_t index) const
{
    return index < m_Clones.size() ? m_Clones[index] : nullptr;
}

void MultiGeometry::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    serializer.Begin();
    serializer.Serialize(m_Data.m_CloneCount);
    SerializeScrambledBlock(serializer, m_Data.m_ModelPath);
    serializer.Serialize(m_Data.m_CloneEffects);
    serializer.End();
    // Writing makes no copies, and neither does reading at a quality value other than 0, though
    // the fields are still consumed from the stream.
    if (serializer.IsReading() && GetQualityValue() == 0)
        OnSerialize(m_Data);
}

void MultiGeometry::OnSerialize(SerializerData& data)
{
    // Too large a count is refused as a whole, not cut down to the limit.
    if (data.m_CloneCount > kMaxClones) {
        TAVIK_WARNING("Multi-geometry \"%s\": %u copies asked, more than %u: none made", GetName(),
                      data.m_CloneCount, kMaxClones);
        return;
    }
    Resource* found = Resource::GetResource(data.m_ModelPath.c_str());
    // A path can name a resource of another type, so the type is checked before the static cast.
    auto* model = found && found->IsInstanceOf(GeometryResource::GetStaticType())
                      ? static_cast<GeometryResource*>(found)
                      : nullptr;
    if (!model || !model->GetNode()) {
        TAVIK_WARNING("Multi-geometry \"%s\": no model geometry \"%s\", no copies made", GetName(),
                      data.m_ModelPath.c_str());
        return;
    }
    for (uint32_t i = 0; i < data.m_CloneCount; ++i) {
        char name[16];
        // Children are named by index, the third one "2"; ten digits and the terminator fit the
        // buffer.
        std::snprintf(name, sizeof(name), "%u", i);
        GeometryResource* clone = GeometryResource::Create();
        clone->SetName(name);
        if (!AddResource(clone)) {
            TAVIK_WARNING("Multi-geometry \"%s\": a child \"%s\" exists already, copy not made", GetName(), name);
            // A refused copy has no owner yet, so it is deleted here; an accepted one belongs to
            // this resource.
            delete clone;
            continue;
        }
        AddClone(clone);
        // Hung where the model hangs, and picked as the model is.
        clone->SetLayerIndex(model->GetLayerIndex());
        clone->SetLayerNodeType(model->GetLayerNodeType());
        clone->EnableCollisionEvents(model->AreCollisionEventsEnabled());
        // The copy's render tasks are its own; their effects are shared
        // until they are cloned.
        const oxa::RefPtr<nevra::Node> node(model->GetNode()->Clone(orvo::CLONE_SHARED));
        clone->Set(node.Get());
        clone->CreatePixelEffects();
        if (data.m_CloneEffects)
            clone->CloneOrvoEffects();
    }
}

} // namespace tavik
