#pragma once

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>

namespace VOLMActor {

// The host's geometry of one graphic object, shared by count between the
// models and graphic objects that use it.
class GeometricObject : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    GeometricObject() = default;
    GeometricObject(const GeometricObject&) = default;
    GeometricObject& operator=(const GeometricObject&) = default;
    ~GeometricObject() override = default;

    // Told when this object takes the place of `previous` in a graphic
    // object; `previous` is still alive during the call.
    virtual void Exchange(GeometricObject* previous) { static_cast<void>(previous); }
};

} // namespace VOLMActor
