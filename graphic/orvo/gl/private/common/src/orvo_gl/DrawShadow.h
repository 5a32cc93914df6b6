#pragma once

#include <cstdint>

namespace orvo_api {

// What the draws of a frame last gave OpenGL of the vertex arrays, the
// colour material, blending and its equation and the matrix mode, so that a draw
// sends only what differs from the draw before. Between BeginRendering and
// EndRendering only the back end's own draws touch these states, so the
// shadow is trusted there; draw objects of other kinds, another context made
// current and the end of the frame first send what the frame still owes and
// let the shadow forget. Outside a frame it is not trusted and every draw
// sends its states in full, correcting whatever other code left.
struct DrawShadow {
    static constexpr uint32_t kUnitCount = 8;
    static constexpr uint32_t kUnknown = 0xFFFFFFFFu;

    enum class Switch : uint8_t { Unknown, Off, On };

    bool trusted = false;
    Switch colorMaterial = Switch::Unknown;
    // The colour-material mode, kUnknown until sent.
    uint32_t colorMaterialMode = kUnknown;
    Switch colorArray = Switch::Unknown;
    Switch normalArray = Switch::Unknown;
    // The current normal is (0, 0, 0), as the last draw without normals set it.
    bool normalZero = false;
    Switch vertexArray = Switch::Unknown;
    Switch texCoordArrays[kUnitCount] = {};
    // Bit i: texCoordArrays[i] is not Off (unknown or on).
    uint32_t texCoordArraysLive = (1u << kUnitCount) - 1u;
    // The client-active texture unit OpenGL has, and the one the draws are
    // meant to leave (the last unit), sent when the frame hands out.
    uint32_t clientUnit = kUnknown;
    uint32_t clientUnitLeft = kUnknown;
    // A restoring draw turns the colour material (and its array) off again;
    // within a frame that is sent only once something could see it: a draw
    // without colours, a material, a hand-out. The next coloured draw of the
    // same mode finds them on as it wants them.
    bool owesColorMaterialOff = false;
    bool owesColorArrayOff = false;
    // Blending as a render command last switched it, and the blend equation
    // it last sent, kUnknown until one did.
    Switch blend = Switch::Unknown;
    uint32_t blendEquation = kUnknown;
    // The model-view stack is the current matrix stack: a vertex command
    // selected it, and every back-end operation that selects another stack
    // selects it again before it returns.
    bool modelViewSelected = false;
};

} // namespace orvo_api
