#pragma once

#include <orvo_gl/RadixSort.h>

#include <orvo/ArraySpriteInfo.h>
#include <orvo_api/Primitives.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>

namespace orvo_api {

class TransformState;

// A camera-facing sprite list as OpenGL draws it: what the last update
// copied from the core, and the quads of the last build.
struct SpriteList::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    // Sort modes 0 and 1 keep the array order.
    static bool SortsIn(uint32_t mode) { return mode > 1; }

    // Copies the sprites' data and makes their texture coordinates.
    void Update(uint32_t spriteCount, const orvo::ArrayVertexPos* positions, const orvo::ArrayVertexColor* emitted,
                const orvo::ArrayVertexColor* diffuse, const orvo::ArraySpriteInfo* spriteInfo, float width,
                float height, bool rotation, const bool* texCoordEnabled, uint32_t sortMode, bool cylindrical);
    // The four corners of every sprite facing the camera of `state`, and
    // their depth order when the list sorts.
    void Build(const TransformState& state);
    // The order of the last build, or null to draw in array order.
    const uint32_t* GetDrawOrder() const;

    uint32_t spriteCount = 0;
    bool colorIsEmissive = false;
    bool sortEnabled = false;
    bool rotationEnabled = false;
    bool cylindrical = false;
    uint32_t sortMode = 1;
    float spriteWidth = 1.0f;
    float spriteHeight = 1.0f;
    oxa::Vector<oxa::Vector3> centres;
    oxa::Vector<orvo::SpriteInfo> spriteInfos;
    oxa::Vector<oxa::Vector3> vertices;
    // Four copies of each sprite's colour as the bytes red, green, blue,
    // alpha; empty without colours.
    oxa::Vector<uint32_t> vertexColors;
    oxa::Vector<oxa::Vector2> texCoordSets[2];
    RadixSort sorter;
    // True once the quads of the current sprites were built.
    bool built = false;
    // True once the sorter ordered the quads of the current vertices.
    bool sorted = false;
};

} // namespace orvo_api
