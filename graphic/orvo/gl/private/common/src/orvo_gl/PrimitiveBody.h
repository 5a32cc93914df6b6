#pragma once

#include <orvo_gl/ArrayBody.h>

#include <orvo_api/Primitives.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Vector3.h>

#include <cstdint>

namespace orvo_api {

// The OpenGL draw object's own data beside the arrays it holds.
struct PrimitiveArrays::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    Body() = default;
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    // Where the held arrays' OpenGL copies are described, null for a missing
    // array. Each record lives in its array's own data, which the draw
    // object keeps alive by holding the array, and is read at every draw, so
    // a copy that moved is drawn from where it is now. Kept here so that a
    // draw reaches every stream without walking array and back-end object
    // of each, scattered over memory.
    const GLArrayRecord* positions = nullptr;
    const GLArrayRecord* normals = nullptr;
    const GLArrayRecord* colors = nullptr;
    const GLArrayRecord* texCoords[PrimitiveArrays::kTexCoordSets] = {};
    const GLArrayRecord* indices = nullptr;
    // Given emitted colours, the vertex colours feed the emissive material
    // colour as well.
    bool emissive = false;
    // How many vertices every held array can serve: OpenGL is never handed
    // an index, or a count, that would read past one of them.
    uint32_t vertexLimit = 0;
    // The largest index of the index copy, + 1 (0 without indices).
    uint32_t indexBound = 0;
    // What a draw reads above lies together, from the start; the rest is
    // read by skinned draws only.

    // Written by skinning on the processor, read by OpenGL until the next
    // skinned draw of this object.
    oxa::Vector<oxa::Vector3> skinnedPositions;
    oxa::Vector<oxa::Vector3> skinnedNormals;
};

// Where a core array's OpenGL copy is described, or null when the array is
// missing; the record's address is null while the array has no copy.
template <class CoreArray>
const GLArrayRecord* GLRecordSlotOf(const CoreArray* array)
{
    return array && array->GetImplementation() ? &array->GetImplementation()->GetBody().gl : nullptr;
}

// The record when it describes a copy, null otherwise.
inline const GLArrayRecord* LiveRecord(const GLArrayRecord* record)
{
    return record && record->address ? record : nullptr;
}

// The OpenGL description of a core array's copy, or null when the array is
// missing or has no copy.
template <class CoreArray>
const GLArrayRecord* GLRecordOf(const CoreArray* array)
{
    return LiveRecord(GLRecordSlotOf(array));
}

template <class CoreArray>
uint32_t GLCountOf(const CoreArray* array)
{
    return array && array->GetImplementation() ? array->GetImplementation()->GetBody().glCount : 0;
}

} // namespace orvo_api
