#pragma once

#include "D3D9.h"

#include <orvo_api/Primitives.h>

#include <base/AllocationOperators.h>

#include <cstdint>

namespace orvo_api {

// What a draw object binds: one stream per array, described by one vertex
// declaration. Fourteen streams take every array a skinned primitive with
// both colours and eight coordinate sets can have.
struct PrimitiveArrays::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr uint32_t kMaxStreams = 14;

    ~Body();

    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DVertexBuffer9* streams[kMaxStreams] = {};
    UINT strides[kMaxStreams] = {};
    uint8_t streamCount = 0;
    bool hasDiffuse = false;
    bool hasEmitted = false;
    IDirect3DIndexBuffer9* indices = nullptr; // the index array's, not counted
};

} // namespace orvo_api
