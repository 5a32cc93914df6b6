#pragma once

#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <base/ContainerAllocator.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>

namespace orvo_tools {

// The vertices and indices of one shape while it is built.
struct ShapeMesh {
    // Indices are 16-bit: a shape has at most this many vertices.
    static constexpr uint64_t kMaxVertices = 0x10000;
    static constexpr uint64_t kMaxIndices = 0xFFFF;

    oxa::Vector<oxa::Vector3> positions;
    oxa::Vector<oxa::Vector3> normals; // empty for shapes without normals
    oxa::Vector<oxa::Vector2> texCoords;
    oxa::Vector<uint16_t> indices;

    // Carries every position and normal through the engine-to-user
    // conversion, as points.
    void ConvertToUserCoordinates();
};

// A task with no effect and no render state over a new primitive of kind
// `Primitive` (a triangle list or strip) made of the mesh's arrays; the
// primitive is also stored in `primitive` when given. Null when memory is out.
template <class Primitive>
orvo::RenderTask* CreateShapeTask(const ShapeMesh& mesh, orvo::EditablePrimitive** primitive = nullptr);

extern template orvo::RenderTask* CreateShapeTask<orvo::IndexedTriangleList>(const ShapeMesh&,
                                                                             orvo::EditablePrimitive**);
extern template orvo::RenderTask* CreateShapeTask<orvo::IndexedTriangleStrip>(const ShapeMesh&,
                                                                              orvo::EditablePrimitive**);

} // namespace orvo_tools
