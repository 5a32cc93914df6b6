#pragma once

// The peer of the frame benchmark: the same textured geometry drawn by
// OpenGL calls written by hand, with the states the back end would set.

#include <cstdint>

namespace gl_bench {

class RawFrame {
public:
    // `wallArgb` and `whiteArgb`: the two textures' one colour, 0xAARRGGBB.
    RawFrame(uint32_t wallArgb, uint32_t whiteArgb);
    RawFrame(const RawFrame&) = delete;
    RawFrame& operator=(const RawFrame&) = delete;
    ~RawFrame();

    // Clears, then draws the wall, the blended sprite and the screen sprite.
    void Draw(uint32_t width, uint32_t height);

private:
    uint32_t m_textures[2] = {0, 0};
};

// Waits until OpenGL has drawn everything asked of it.
void Finish();

// How many pixels of the bottom-left `width` x `height` of the frame drawn
// last are opaque white.
uint32_t CountWhitePixels(uint32_t width, uint32_t height);

} // namespace gl_bench
