/*
 * Ties logic classes to the resource system: class names are mapped to creator functions, the
 * resource loader learns how to make logic resources, and handles lead back to the object a
 * resource holds. A class must be registered before a resource naming it is loaded, since
 * AiResource::FromEntry makes nothing for an unknown class.
 */
#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/AiResource.h>

#include "core/CreatorRegistry.h"
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/ResourceLoader.h>

namespace ai {

const ozm_base::Class* Ai::GetStaticType()
{
    // Built on first use: no order of static construction matters.
    static const ozm_base::Class record("Ai", ozm_base::Object::GetStaticType(), 0, nullptr);
    return &record;
}

void Ai::RegisterCreator(const char* className, Creator creator)
{
    oxa::BasicString lowered;
    if (!CreatorRegistry::LowerName(className, lowered)) {
        AI_WARNING("The logic class name \"%.64s...\" is longer than %u characters; it is not registered.",
                   className, CreatorRegistry::kMaxNameLength);
        return;
    }
    // Registering a name again, in whatever case, replaces the earlier creator.
    CreatorRegistry::Instance().Register(lowered, creator);
}

void Ai::RegisterLoader()
{
    tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
    // The same resource kind is registered twice: by its id for the serialized form and by its
    // name for parsed entries.
    loader.Register(AiResource::ResourceID(), &AiResource::SerializeResource);
    loader.Register(AiResource::ResourceName(), &AiResource::FromEntry);
}

const char* Ai::GetShortName() const
{
    // The owner is set by AiResource's constructor, so the name is still empty while the object
    // itself is being constructed.
    return m_Owner ? m_Owner->GetName() : "";
}

void Ai::AddResource(ResPtr& handle)
{
    tavik::Resource* resource = handle.GetPtr();
    if (m_Owner)
        m_Owner->AddResource(resource);
}

Ai* Ai::GetAiInstance(ResPtr& handle)
{
    return handle.Cast<AiResource>()->GetAi();
}

bool Ai::IsAiInstance(ResPtr& handle)
{
    return handle.GetPtr()->GetType() == AiClass();
}

bool Ai::IsAiInstanceOf(ResPtr& handle, const ozm_base::Class* type)
{
    tavik::Resource* resource = handle.GetPtr();
    // The exact type must be checked before the cast below, which checks nothing itself. A
    // resource holding no object answers false.
    if (resource->GetType() != AiClass())
        return false;
    const Ai* object = static_cast<AiResource*>(resource)->GetAi();
    return object && object->GetType()->IsInstanceOf(type);
}

const ozm_base::Class* AiClass()
{
    return AiResource::GetStaticType();
}

} // namespace ai
