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

// The viewport over `width` x `height`, every buffer cleared, no lighting, a
// less-or-equal depth test and a 90 degree perspective with the eye looking
// along -z. Modulated, unit 0 is textured; untextured, the frame has the back
// end's other states as well: the alpha test passing all but alpha 0, no
// culling, no blending.
void BeginPerspectiveFrame(uint32_t width, uint32_t height, Texturing texturing = Texturing::Modulated);

} // namespace gl_bench
