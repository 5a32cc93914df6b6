#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RefCounted.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace VOLM {

// A timed event of an event track, shared by counted references between the
// track and whoever collected it.
class KeyEvent : public oxa::RefCounted {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    KeyEvent() = default;
    KeyEvent(float time, uint32_t value, const oxa::BasicString& userData = oxa::BasicString())
        : Time(time), Value(value), UserDataString(userData)
    {
    }
    // A copy holds the same further reference; its own count starts at 0.
    KeyEvent(const KeyEvent&) = default;
    KeyEvent& operator=(const KeyEvent&) = default;

    float Time = 0.0f;
    // The event number the receiver dispatches on.
    uint32_t Value = 0;
    oxa::BasicString UserDataString;
    // An object that travels with the event in memory; never stored in files.
    oxa::RefPtr<oxa::RefCounted> Reference;
};

} // namespace VOLM
