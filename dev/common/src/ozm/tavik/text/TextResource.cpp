/*
 * Provides two factories: one makes a resource without reading its entry, the other fills a new
 * one from a serialiser.
 */
#include <ozm_tavik/TextResource.h>

#include "resource/SerializedResource.h"

namespace tavik {

const ozm_base::Class TextResource::ms_class("TextResource", &Text::ms_class, 0, nullptr);

Resource* TextResource::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* TextResource::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<TextResource>(serializer);
}

} // namespace tavik
