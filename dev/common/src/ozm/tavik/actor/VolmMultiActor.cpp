/*
 * Fills a multi-geometry with actors that share one actor model. The model is looked up by the
 * path in the serialized data, and MakeActors builds the stored number of actors from it, each
 * held as a child resource and then registered as a clone. If the path leads to no actor model, a
 * warning is given and no actors are made.
 */
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/VolmActor.h>
#include <ozm_tavik/VolmModel.h>
#include <ozm_tavik/VolmMultiActor.h>

#include "core/Warning.h"
#include "resource/SerializedResource.h"

#include <memory>
#include <string>

namespace tavik {

const ozm_base::Class VolmMultiActor::ms_class("tavik::VolmMultiActor", &MultiGeometry::ms_class, 0, nullptr);

void VolmMultiActor::OnSerialize(SerializerData& data)
{
    Resource* found = ResourceManager::GetSingletonInstance()->GetResource(data.m_ModelPath.c_str());
    if (!found || !found->IsInstanceOf(VolmModel::GetStaticType())) {
        TAVIK_WARNING("The multi-actor \"%s\": no actor model \"%s\".", GetName(), data.m_ModelPath.c_str());
        return;
    }
    MakeActors(static_cast<VolmModel*>(found), data);
}

void VolmMultiActor::MakeActors(VolmModel* model, const SerializerData& data)
{
    // The stored count is bounded where the record is read.
    for (uint32_t i = 0; i < data.m_CloneCount; ++i) {
        auto actor = std::make_unique<VolmActor>();
        // Names are the loop index, so a failed actor leaves a gap: with three wanted and the
        // second failing, the names are "0" and "2".
        actor->SetName(std::to_string(i).c_str());
        actor->SetModel(model);
        if (!actor->CreateActor())
            continue;
        actor->SetAnimate(true);
        actor->SetLayerNodeType(Node::LAYER_NODE_GEOMETRY);
        actor->CreatePixelEffects();
        if (data.m_CloneEffects)
            actor->CloneOrvoEffects();
        // Ownership is let go after the holder accepts the actor; a refused one is deleted at the
        // end of the round.
        if (!AddResource(actor.get())) {
            TAVIK_WARNING("The multi-actor \"%s\" cannot hold actor %u.", GetName(), i);
            continue;
        }
        AddClone(actor.release());
    }
}

Resource* VolmMultiActor::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<VolmMultiActor>(serializer);
}

} // namespace tavik
