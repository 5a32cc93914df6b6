#pragma once

#include "D3D9.h"

#include <orvo_api/Array.h>

#include <base/AllocationOperators.h>

#include <cstdint>
#include <vector>

namespace orvo_api {

// A vertex array's elements and their managed-pool copy: a vertex buffer,
// or a 16-bit index buffer for indices, made or refilled when the core
// array compiles. Managed buffers survive device resets.
struct ArrayVertex::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    ~Body();

    uint32_t allocationType = 0;
    std::vector<uint8_t> elements;
    IDirect3DVertexBuffer9* vertexBuffer = nullptr;
    IDirect3DIndexBuffer9* indexBuffer = nullptr;
};

} // namespace orvo_api
