#pragma once

#include <base/AllocationOperators.h>
#include <base/RefPtr.h>
#include <base/Vector2.h>

#include <loaders/PixelFormat.h>

#include <cstdint>

namespace tavik {

class TextureResource;
class Video;
class VideoTextureUpdater;

// Where a locked video texture's pixels are written.
struct TextureDesc {
    uint8_t* m_Bits = nullptr;
    gfx_tools::EnumPixelFormat m_PixelFormat = gfx_tools::PIXELFORMAT_UNKNOWN;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    uint32_t m_Pitch = 0;
    // The copy leaves the alpha byte open: it is set opaque after.
    bool m_OpaqueFill = false;
};

// The texture a video decodes into. The rendering texture is wrapped in a
// texture resource (null until the codec makes it); the picture may fill
// only part of the texture, and the two scaling factors (u, v) give that
// used part, so that whoever shows the video maps only what was decoded.
class VideoTexture {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    VideoTexture();
    ~VideoTexture();
    VideoTexture(const VideoTexture&) = delete;
    VideoTexture& operator=(const VideoTexture&) = delete;

    // The texture resource holding the rendering texture; null until made
    // (the codec makes it when it opens).
    TextureResource* Texture() const { return m_Texture; }
    // The used part of the texture in u and v, 1.0 each when the picture
    // fills the texture.
    const oxa::Vector2& Scaling() const { return m_Scaling; }

    Video* GetVideo() const { return m_Video; }
    void SetVideo(Video* video) { m_Video = video; }
    uint32_t Width() const { return m_Width; }
    uint32_t Height() const { return m_Height; }

    // Makes the rendering texture from the video's summary, cleared.
    void Create();
    // Opens the pixels for writing into `desc`; nothing when already locked
    // or without a texture (`desc` is then left as it was).
    void Lock(TextureDesc& desc);
    void Unlock();
    bool TextureLocked() const { return m_Locked; }
    // Transparent black, or opaque black for textures that fill alpha.
    void Clear();
    const TextureDesc& Description() const { return m_Desc; }

private:
    TextureResource* m_Texture = nullptr;
    oxa::Vector2 m_Scaling{1.0f, 1.0f};
    Video* m_Video = nullptr;
    TextureDesc m_Desc;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    bool m_Locked = false;
    oxa::RefPtr<VideoTextureUpdater> m_Updater;
};

} // namespace tavik
