#pragma once

#include <volmactor/GeometricObject.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

namespace VOLMActor {

// A named slot of an actor that holds the host's geometry by count. Its
// changed flag tells the renderer showing it that the geometry was replaced.
class GraphicObject {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    explicit GraphicObject(const oxa::BasicString& name) : m_Name(name) {}
    GraphicObject(const GraphicObject&) = delete;
    GraphicObject& operator=(const GraphicObject&) = delete;

    const oxa::BasicString& GetName() const { return m_Name; }
    GeometricObject* GetGeometric() const { return m_Geometric.Get(); }

    bool HasChanged() const { return m_Changed; }
    void Changed() { m_Changed = true; }
    void ResetChanged() { m_Changed = false; }

    // Holds `geometric` instead of the current geometry, which is told of
    // its successor through Exchange first. Returns the replaced pointer, or
    // null when `geometric` is already held (then nothing changes). The
    // replaced object may have been released by the call: the result only
    // tells whether something was replaced and is not to be dereferenced.
    GeometricObject* SetGeometric(GeometricObject* geometric);

private:
    oxa::RefPtr<GeometricObject> m_Geometric;
    bool m_Changed = false;
    oxa::BasicString m_Name;
};

} // namespace VOLMActor
