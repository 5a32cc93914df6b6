#pragma once

#include <orvo/Texture.h>

#include <cstdint>
#include <vector>

namespace orvo_gl {

// A cube texture on OpenGL: the six faces of its one level kept in memory
// as the loaders fill them, and the cube-map texture object they are
// uploaded to. The sampler binds GetName().
class CubeTextureGL : public orvo::CubeTexture {
public:
    static constexpr uint32_t kFaceCount = 6;

    CubeTextureGL(gfx_tools::EnumPixelFormat format, uint16_t size);
    ~CubeTextureGL() override;

    void ModifyBegin() override;
    void GetFaceAddress(uint32_t face, uint32_t level, void*& address, uint32_t& pitch) override;
    // Uploads the six faces (nothing without a current context).
    void ModifyEnd() override;

    // The cube-map texture object, 0 before the first upload.
    uint32_t GetName() const { return m_name; }

    static void* operator new(std::size_t size) noexcept { return CubeTexture::operator new(size); }
    static void operator delete(void* block) noexcept { CubeTexture::operator delete(block); }

private:
    // Deletes the object if its context is current.
    void DeleteObject();

    uint32_t m_pitch = 0;
    uint32_t m_faceSize = 0;
    std::vector<uint8_t> m_faces[kFaceCount];
    uint32_t m_name = 0;
    uint32_t m_nameContext = 0;
};

} // namespace orvo_gl
