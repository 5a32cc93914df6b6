#pragma once

#include <base/AllocationOperators.h>

#include <cstdint>

namespace tavik {

class Video;
class VideoTexture;

// The decoder of one video file, held by value inside its video. While it
// is closed it has no picture, no alpha plane and no texture.
class VideoCodec {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // The video's streaming budget when nothing else was stored.
    static constexpr uint32_t kDefaultDataRate = 409600;

    VideoCodec() = default;
    VideoCodec(const VideoCodec&) = delete;
    VideoCodec& operator=(const VideoCodec&) = delete;

    bool IsOpened() const { return m_Opened; }
    // The data rate (bytes per second) of the open video, as the video gave
    // it when it was opened.
    uint32_t DataRate() const { return m_DataRate; }
    // The alpha of the current frame at texture position (u, v), both in
    // 0..1, into `alpha`. False, and `alpha` untouched, when it cannot be
    // read: a closed codec or a video without an alpha plane.
    bool GetAlpha(uint8_t& alpha, float u, float v) const;
    // The texture the current frame is decoded into; null while closed.
    VideoTexture* Texture() const { return m_Texture; }
    Video* GetVideo() const { return m_Video; }

private:
    VideoTexture* m_Texture = nullptr;
    Video* m_Video = nullptr;
    uint32_t m_DataRate = kDefaultDataRate;
    bool m_Opened = false;
};

} // namespace tavik
