#pragma once

#include "D3D9.h"

#include <orvo_api/Primitives.h>

#include <base/AllocationOperators.h>

#include <cstdint>
#include <memory>

namespace orvo_api {

// What a screen sprite list adds to its body: the static buffers it made
// from its rectangles (which the body's streams name) and the transforms
// its draws replace and put back.
struct ScreenSprites {
    OXA_GENERAL_ALLOCATION_OPERATORS

    // Releases the buffers and the list's hold on the shared index buffer.
    ~ScreenSprites();

    static constexpr uint32_t kMaxBuffers = 4;

    IDirect3DVertexBuffer9* buffers[kMaxBuffers] = {};
    uint32_t spriteCount = 0;
    D3DMATRIX savedWorld{};
    D3DMATRIX savedView{};
    D3DMATRIX world{};
};

// The material sources of a draw with vertex colours: the diffuse colour
// from the first colour element, the emitted one from the next (the first
// without a diffuse colour); and the states back to the material's.
void SetColourMaterialStates(IDirect3DDevice9& d3d, bool diffuse, bool emitted);
void RestoreColourMaterialStates(IDirect3DDevice9& d3d);

// Forgets the index buffer every screen sprite list shares, for a new
// device or a fresh test.
void ResetScreenSpriteIndices();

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
    std::unique_ptr<ScreenSprites> screen;    // a screen sprite list's only
};

} // namespace orvo_api
