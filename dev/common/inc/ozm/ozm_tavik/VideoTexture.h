#pragma once

#include <base/AllocationOperators.h>
#include <base/Vector2.h>

namespace tavik {

class TextureResource;
class Video;

// The texture a video decodes into. The rendering texture is wrapped in a
// texture resource (null until the codec makes it); the picture may fill
// only part of the texture, and the two scaling factors (u, v) give that
// used part, so that whoever shows the video maps only what was decoded.
class VideoTexture {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    VideoTexture() = default;
    VideoTexture(const VideoTexture&) = delete;
    VideoTexture& operator=(const VideoTexture&) = delete;

    // The texture resource holding the rendering texture; null until made.
    TextureResource* Texture() const { return m_Texture; }
    // The used part of the texture in u and v, 1.0 each when the picture
    // fills the texture.
    const oxa::Vector2& Scaling() const { return m_Scaling; }

    Video* GetVideo() const { return m_Video; }
    void SetVideo(Video* video) { m_Video = video; }

private:
    TextureResource* m_Texture = nullptr;
    oxa::Vector2 m_Scaling{1.0f, 1.0f};
    Video* m_Video = nullptr;
};

} // namespace tavik
