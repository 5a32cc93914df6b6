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

// The viewport over `width` x `height`, every buffer cleared, no lighting, a
// less-or-equal depth test, unit 0 textured and modulated by the colour, and
// a 90 degree perspective with the eye looking along -z.
void BeginPerspectiveFrame(uint32_t width, uint32_t height);

} // namespace gl_bench
