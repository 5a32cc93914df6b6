#pragma once

#include <base/Serializer.h>

#include <memory>

namespace tavik {

class Resource;

// The binary factory every resource class shares: a new resource of class T
// reads itself inside Begin/End. Null when it cannot be allocated; a read
// that fails destroys it and lets the exception go on.
template <class T>
Resource* SerializeNewResource(oxa::Serializer& serializer)
{
    std::unique_ptr<T> resource(new T());
    if (!resource)
        return nullptr;
    serializer.Begin();
    resource->Serialize(serializer);
    serializer.End();
    return resource.release();
}

} // namespace tavik
