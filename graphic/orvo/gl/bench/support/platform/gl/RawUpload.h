#pragma once

// The peer of the upload benchmark: OpenGL called directly, on a texture
// object of its own, with the arguments the back end would use.

#include <cstdint>

namespace gl_bench {

// Chooses SDL's offscreen driver unless the environment chose one.
void ChooseHeadlessVideo();

class RawTexture {
public:
    RawTexture();
    RawTexture(const RawTexture&) = delete;
    RawTexture& operator=(const RawTexture&) = delete;
    ~RawTexture();

    // One level of BGRA bytes, as glTexImage2D takes it.
    void UploadBgra(uint32_t width, uint32_t height, const void* pixels);
    // A chain of DXT1 levels, each halving down to 1, laid one after another.
    void UploadDxt1Chain(uint32_t width, uint32_t height, uint32_t levels, const uint8_t* blocks);

private:
    uint32_t m_name = 0;
};

} // namespace gl_bench
