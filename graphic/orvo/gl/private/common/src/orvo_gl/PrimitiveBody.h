#pragma once

#include <orvo_gl/ArrayBody.h>
#include <orvo_gl/DisplayLists.h>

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

    // Written by skinning on the processor, read by OpenGL until the next
    // skinned draw of this object.
    oxa::Vector<oxa::Vector3> skinnedPositions;
    oxa::Vector<oxa::Vector3> skinnedNormals;
    // How many vertices every held array can serve: OpenGL is never handed
    // an index, or a count, that would read past one of them.
    uint32_t vertexLimit = 0;
    // The largest index of the index copy, + 1 (0 without indices).
    uint32_t indexBound = 0;
    // Screen sprite lists: one display list per last texture unit.
    orvo_gl::DisplayLists displayLists;
};

// The OpenGL description of a core array's copy, or null when the array is
// missing or has no copy.
template <class CoreArray>
const GLArrayRecord* GLRecordOf(const CoreArray* array)
{
    if (!array || !array->GetImplementation())
        return nullptr;
    const GLArrayRecord& record = array->GetImplementation()->GetBody().gl;
    return record.address ? &record : nullptr;
}

template <class CoreArray>
uint32_t GLCountOf(const CoreArray* array)
{
    return array && array->GetImplementation() ? array->GetImplementation()->GetBody().glCount : 0;
}

} // namespace orvo_api
