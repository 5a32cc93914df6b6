#include <ozm_tavik/ContainerResource.h>

#include "resource/SerializedResource.h"

namespace tavik {

const ozm_base::Class ContainerResource::ms_class("ContainerResource", &Resource::ms_class, 0, nullptr);

Resource* ContainerResource::FromEntry(oxa::ParsedEntry*)
{
    return Create();
}

Resource* ContainerResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<ContainerResource>(serializer);
}

} // namespace tavik
