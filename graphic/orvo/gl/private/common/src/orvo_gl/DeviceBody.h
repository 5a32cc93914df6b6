#pragma once

#include <orvo_gl/DrawShadow.h>
#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <orvo_api/Device.h>

#include <base/Matrix44.h>

#include <cstdint>
#include <vector>

namespace orvo_api {

class PBuffer;

// The OpenGL device's own data: its window and context, and the small
// caches the render-state entries and the commands compare with before
// they call OpenGL.
struct Device::Body {
    OXA_GENERAL_ALLOCATION_OPERATORS

    static constexpr uint32_t kUnitCount = 8;
    static constexpr uint32_t kUnset = 0xFFFFFFFFu;
    static constexpr uint64_t kNoCombinerKey = ~uint64_t(0);

    // The last texture-environment and texture state set on one unit.
    // kUnset matches no real setting, so the first command on a unit sets
    // everything.
    struct TextureUnitCache {
        uint32_t colorSource[3] = {kUnset, kUnset, kUnset};
        uint32_t colorOperand[3] = {kUnset, kUnset, kUnset};
        uint32_t colorMode = kUnset;
        uint32_t alphaSource[3] = {kUnset, kUnset, kUnset};
        uint32_t alphaOperand[3] = {kUnset, kUnset, kUnset};
        uint32_t alphaMode = kUnset;
        // The engine operations, arguments and modifiers, packed, of the
        // last stage whose combiners were compared with the words above
        // (which then hold what they give); kNoCombinerKey while none was,
        // or when the stage's values had no packed form.
        uint64_t combinerKey = kNoCombinerKey;
        uint32_t texGenMode = kUnset;
        uint32_t enabledTarget = kUnset;
        // The texture object last bound through gl_draw::BindTexture, and
        // to which target; target 0 while unknown.
        uint32_t boundTarget = 0;
        uint32_t boundName = 0;
        // The texture matrix last loaded, once one was.
        bool textureMatrixKnown = false;
        oxa::Matrix44 textureMatrix = oxa::Matrix44::Identity;
    };

    TextureUnitCache textureUnits[kUnitCount];
    // One past the highest unit whose enabled target may be set: the units
    // from it on texture nothing, and a last stage need not look at them.
    uint32_t enabledUnitLimit = 0;
    // Bit i: unit i's texture matrix is known (textureMatrixKnown) and is
    // the identity, bit for bit.
    uint32_t identityTextureMatrices = 0;
    orvo_gl::WindowHandle window = nullptr;
    uint32_t backBufferWidth = 640;
    uint32_t backBufferHeight = 480;
    // Last glBlendFunc arguments.
    uint32_t blendSource = 0;
    uint32_t blendDestination = 0;
    // Last glColorMask (red, green, blue, alpha), glDepthMask and lighting
    // switch given by the render-state entries.
    bool colorWriteMask[4] = {false, false, false, false};
    bool depthWriteMask = false;
    bool lightingEnabled = false;
    bool windowHasDepth = false;
    bool windowHasStencil = false;
    // GL_STENCIL_TEST as the stencil state entry last set it.
    bool stencilTest = false;
    // Within a frame, whether the window's depth and its stencil still hold
    // what the last clear of each wrote: nothing drawn into the window since
    // could have written them, and the clear values are the same. Clearing a
    // buffer in that state changes nothing, so the clear is left out: on a
    // software rasteriser a clear in the middle of a frame writes the whole
    // buffer once more. Outside a frame nothing is known.
    bool windowDepthCleared = false;
    bool windowStencilCleared = false;
    // As last given to SetRenderTarget; not counted.
    orvo::Texture* colorTarget = nullptr;
    orvo::Texture* depthTarget = nullptr;
    // Left by the vertex-processing command for the primitives.
    bool skinningActive = false;
    const std::vector<oxa::Matrix44>* skinningPalette = nullptr;
    int32_t textureUnitCount = 0;
    uint32_t textureCoordinateSet[kUnitCount] = {0, 1, 2, 3, 4, 5, 6, 7};
    // Bit i: unit i's coordinate set is not kUnset. A draw binds arrays for
    // these units and for those whose array may still be on, and looks at
    // no other: most units of most passes have neither.
    uint32_t coordinateUnits = (1u << kUnitCount) - 1u;
    // The one way the coordinate sets change, keeping coordinateUnits.
    void SetCoordinateSet(uint32_t unit, uint32_t set)
    {
        textureCoordinateSet[unit] = set;
        if (set == kUnset)
            coordinateUnits &= ~(1u << unit);
        else
            coordinateUnits |= 1u << unit;
    }
    uint32_t lastTextureUnit = 0;
    // The unit OpenGL has active, as SelectTextureUnit last chose it;
    // kUnset until then.
    uint32_t activeTextureUnit = kUnset;
    // The off-screen target drawn into; null while drawing into the window.
    PBuffer* currentTarget = nullptr;
    orvo_gl::ContextHandle context = nullptr;
    // The fence (an OpenGL sync object) set at the end of the last batch of
    // drawing, a swap or a change of render target, and whether the context
    // has fences (see Device::SwapBuffers).
    void* batchFence = nullptr;
    bool hasFences = false;
    // The vertex-array and colour-material states of the frame
    // being drawn (see gl_draw::BeginFrameDraws).
    DrawShadow shadow;
};

} // namespace orvo_api
