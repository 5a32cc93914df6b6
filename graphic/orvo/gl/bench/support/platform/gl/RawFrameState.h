#pragma once

// What the hand-written peers of the drawing benchmarks share: their one
// texture colour each and the frame they draw into, set up as the back end
// would set it.

#include <cstdint>

namespace gl_bench {

// Fills the texture `name` with 4 x 4 texels of one colour (0xAARRGGBB),
// filtered linearly.
void MakeSolidTexture(uint32_t name, uint32_t argb);

// Saves every state, client state and matrix a hand-written frame may set and
// puts them back when it goes, so the back end's caches stay true.
class SavedFrameState {
public:
    SavedFrameState();
    SavedFrameState(const SavedFrameState&) = delete;
    SavedFrameState& operator=(const SavedFrameState&) = delete;
    ~SavedFrameState();
};

// How a frame's draws are coloured: unit 0's texture modulated by the vertex
// colour, or the vertex colour alone.
enum class Texturing { Modulated, None };

// How a frame projects, the eye looking along -z from 0.1 to 100 units: a 90
// degree perspective, or a box 2 units wide.
enum class Projection { Perspective, Orthogonal };

// The viewport over `width` x `height`, every buffer cleared, no lighting, a
// less-or-equal depth test and the projection. Modulated, unit 0 is textured;
// untextured, the frame has the back end's other states as well: the alpha
// test passing all but alpha 0, no culling, no blending.
void BeginFrame(uint32_t width, uint32_t height, Texturing texturing = Texturing::Modulated,
                Projection projection = Projection::Perspective);

} // namespace gl_bench
