#pragma once

#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <cstdint>
#include <vector>

namespace orvo_api {

// What skinning on the processor reads for one primitive. Weights hold
// influences - 1 floats per vertex, the last influence taking what remains
// to 1; without weights every influence weighs 1. Each blending index holds
// a vertex's four palette indices, one byte each in memory order.
struct SkinningInput {
    const oxa::Vector3* positions = nullptr;
    const oxa::Vector3* normals = nullptr; // may be null
    uint32_t vertexCount = 0;
    const uint32_t* blendingIndices = nullptr;
    uint32_t blendingIndexCount = 0;
    const float* weights = nullptr; // may be null
    uint32_t weightCount = 0;
    uint32_t influences = 0;
};

// Skins every vertex with the palette's matrices (engine layout, column
// vectors). Only the four influences a blending index can name are used, the
// weights keeping their stride; a palette index beyond the palette, or
// missing for the vertex, stands for the identity. Normals turn with the
// upper 3 x 3 of each matrix's inverse transpose, so translations leave them
// alone. `normalsOut` is left empty without normals.
void SkinVertices(const SkinningInput& input, const std::vector<oxa::Matrix44>* palette,
                  oxa::Vector<oxa::Vector3>& positionsOut, oxa::Vector<oxa::Vector3>& normalsOut);

} // namespace orvo_api
