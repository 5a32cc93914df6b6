#pragma once

#include <selk_forcelib/PlacedForce.h>

namespace selk_forcelib {

// The base of the wind, orbital and ray-repulsor forces: each has a default
// node at the identity from its construction on.
class FPositional : public PlacedForce {
protected:
    FPositional() { MakeDefaultNode(); }
};

} // namespace selk_forcelib
