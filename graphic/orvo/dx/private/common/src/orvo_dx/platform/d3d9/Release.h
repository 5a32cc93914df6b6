#pragma once

namespace orvo_api {

// Drops the reference a pointer holds to a platform object and clears it.
template <class T>
void ReleaseAndClear(T*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}

} // namespace orvo_api
