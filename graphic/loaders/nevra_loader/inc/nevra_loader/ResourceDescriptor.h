#pragma once

#include <orvo_loader/ResourceDescriptor.h>

namespace nevra_loader {

// The scene classes are stored with the same frame as the rendering
// resources: a descriptor over a description record, the instance name first.
template <class Helper>
using ResourceDescriptor = orvo_loader::ResourceDescriptor<Helper>;

using orvo_loader::CreatedResource;
using orvo_loader::NewResource;
using orvo_loader::ResourceRecord;

} // namespace nevra_loader
