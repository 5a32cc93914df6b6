#pragma once

#include <base/Exception.h>

#include <memory>
#include <utility>

namespace ozm_base {

// Allocates through the class's own operator new (which answers null when
// memory is exhausted) and hands the object to a unique_ptr.
template <class T, class... Args>
std::unique_ptr<T> NewOwned(Args&&... args)
{
    T* object = new T(std::forward<Args>(args)...);
    if (!object)
        throw oxa::MemoryException();
    return std::unique_ptr<T>(object);
}

} // namespace ozm_base
