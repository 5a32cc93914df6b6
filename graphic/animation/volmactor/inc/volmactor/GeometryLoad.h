#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

namespace VOLMActor {

class GeometricObject;

// The host's loader of a model's geometry, used for one model at a time:
// OpenFile, then GetObject per graphic object, then ReleaseFile.
class GeometryLoad {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    GeometryLoad() = default;
    GeometryLoad(const GeometryLoad&) = default;
    GeometryLoad& operator=(const GeometryLoad&) = default;
    virtual ~GeometryLoad() = default;

    // Whether the geometry of the model (its name without the extension)
    // can be asked for; a loader that cannot open anything refuses all.
    virtual bool OpenFile(const oxa::BasicString& baseName, const char* path)
    {
        static_cast<void>(baseName);
        static_cast<void>(path);
        return false;
    }
    // The geometry of that name, or null when there is none.
    virtual GeometricObject* GetObject(const oxa::BasicString& name) = 0;
    // Called after the last GetObject, only when OpenFile succeeded.
    virtual void ReleaseFile() {}
};

} // namespace VOLMActor
