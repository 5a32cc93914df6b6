/*
 * Keeps cube texture pixels in plain memory and logs creation and the modify calls to the
 * Recorder. CubeTexture::Create is the way in; callers then ask for a face's address and write
 * straight into its vector, so ModifyEnd has nothing to upload.
 */
#include <orvo/Texture.h>
#include <orvo_recording/Recorder.h>

#include <vector>

namespace orvo_recording {

namespace {

// Six faces of one level, kept in memory.
class RecordingCubeTexture : public orvo::CubeTexture {
public:
    RecordingCubeTexture(gfx_tools::EnumPixelFormat format, uint16_t size) : CubeTexture(format, size)
    {
        const uint8_t bits = orvo::Texture::ComputeBitsPerPixel(format);
        // Rounds a row up to whole bytes: 3 pixels of 4 bits are 12 bits, and (12 + 7) / 8 gives
        // 2.
        m_pitch = (static_cast<uint32_t>(size) * bits + 7) / 8;
        for (std::vector<uint8_t>& face : m_faces)
            face.assign(static_cast<std::size_t>(m_pitch) * size, uint8_t{0});
        Recorder::Get().Record("CubeTexture::Create %d %u", static_cast<int>(format), size);
    }

    void ModifyBegin() override { Recorder::Get().Record("CubeTexture::ModifyBegin"); }
    void GetFaceAddress(uint32_t face, uint32_t level, void*& address, uint32_t& pitch) override
    {
        // Level 0 alone is stored: for another level or a face past 5, the caller's address and
        // pitch stay as they were.
        if (face >= 6 || level != 0)
            return;
        address = m_faces[face].data();
        pitch = m_pitch;
    }
    void ModifyEnd() override { Recorder::Get().Record("CubeTexture::ModifyEnd"); }

    static void* operator new(std::size_t size) noexcept { return CubeTexture::operator new(size); }
    static void operator delete(void* block) noexcept { CubeTexture::operator delete(block); }

private:
    uint32_t m_pitch = 0;
    std::vector<uint8_t> m_faces[6];
};

} // namespace

} // namespace orvo_recording

namespace orvo {

CubeTexture* CubeTexture::Create(gfx_tools::EnumPixelFormat format, uint16_t size)
{
    return new orvo_recording::RecordingCubeTexture(format, size);
}

} // namespace orvo
