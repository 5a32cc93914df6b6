#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Resource.h>

#include <base/Exception.h>

#include <cstdio>

namespace ai {

// The resolved resource as an interface that is a second base of the
// resource classes having it (the user-data mix-in, the button interface):
// such a part is reached by a cross cast, not through the resource's own
// class. A resource without it raises the handle's cast error.
template <class T>
T& CrossCast(const ResPtr& resource)
{
    ResPtr& handle = const_cast<ResPtr&>(resource); // resolving only caches
    tavik::Resource* found = handle.GetPtr();
    T* part = dynamic_cast<T*>(found);
    if (!part) {
        char message[oxa::Exception::kSize];
        std::snprintf(message, sizeof message, "ResPtr::Cast Error: \n%s is not a base class of %s\n\nResource name: %s",
                      found->GetType()->GetName(), T::ms_class.GetName(), handle.GetName());
        throw oxa::Exception(message);
    }
    return *part;
}

} // namespace ai
