#pragma once

#include <base/AllocationOperators.h>

namespace snd {

// The base of every sound description class: the objects that sound and
// sequence files hold.
class Loadable {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    Loadable() = default;
    Loadable(const Loadable&) = default;
    Loadable& operator=(const Loadable&) = default;
    virtual ~Loadable() = default;
};

} // namespace snd
