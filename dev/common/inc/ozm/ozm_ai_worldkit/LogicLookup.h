#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

namespace ai {

namespace detail {

// Whatever logic object the handle names, or null (the reason reported).
Ai* FindAnyLogic(ResPtr& handle);
void ReportNotOfClass(ResPtr& handle, const char* expected);

} // namespace detail

// The logic object behind the handle as a T, found by the object itself
// (dynamic_cast), so that it also tells apart classes that keep the logic
// base's class record. A name that finds nothing, a resource that is no
// logic object, or an object of another class is reported with `expected`
// and gives null: what needs the object is skipped, the node goes on.
template <class T>
T* FindLogic(ResPtr& handle, const char* expected)
{
    Ai* const object = detail::FindAnyLogic(handle);
    if (!object)
        return nullptr;
    T* const typed = dynamic_cast<T*>(object);
    if (!typed)
        detail::ReportNotOfClass(handle, expected);
    return typed;
}

} // namespace ai
