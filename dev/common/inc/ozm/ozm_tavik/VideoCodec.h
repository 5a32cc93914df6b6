#pragma once

#include <ozm_tavik/VideoSource.h>

#include <base/AllocationOperators.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavik {

class Video;
class VideoTexture;

// The decoder of one video file, held by value inside its video: a thin
// owner of the installed source's handle, reading through the framework's
// streamed input. While it is closed it has no picture, no alpha plane and
// no texture, and reads as a single frame standing on frame 1, so that a
// play of a video that failed to open still ends.
class VideoCodec {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // The video's streaming budget when nothing else was stored.
    static constexpr uint32_t kDefaultDataRate = 409600;
    // Copy formats; the luminance one copies plane 0 byte by byte.
    static constexpr uint32_t kSurfaceColour = VideoHandle::kSurface32;
    static constexpr uint32_t kSurfaceAlpha = VideoHandle::kSurface32Alpha;
    static constexpr uint32_t kSurfaceLuminance = VideoSource::kLuminanceOnly;

    struct Summary {
        float m_FrameRate = 0.0f;
        uint32_t m_Width = 0;
        uint32_t m_Height = 0;
        uint32_t m_FrameCount = 0;
    };

    VideoCodec();
    ~VideoCodec();
    VideoCodec(const VideoCodec&) = delete;
    VideoCodec& operator=(const VideoCodec&) = delete;

    // Opens the video's file through the installed source; nothing when
    // already open. A failure is reported and leaves the codec closed.
    void Open(Video* video);
    void Close();

    // Decodes the current frame; advances to the next one. The first frame
    // of an open that fails to decode is reported, with its reason; the
    // texture then keeps the last picture that did decode.
    void DoFrame();
    void NextFrame();
    // The frame becomes current, ready for DoFrame.
    void Goto(uint32_t frame);
    // To the keyframe at or after the current frame, or at or before it.
    void GotoNextKF();
    void GotoPrevKF();
    // The keyframe after `frame` (-1 when there is none), or before it.
    int32_t NextKeyframe(uint32_t frame) const;
    int32_t PrevKeyframe(uint32_t frame) const;
    uint32_t CurrentFrame() const;
    bool IsKeyframe() const;
    // While on, frames advance without pictures being decoded.
    void Simulate(bool on);
    bool Simulate() const { return false; }

    // Copies the decoded picture into the texture (the luminance plane for
    // monochrome videos), scaled to the texture's size when the device made
    // the texture in another size than the picture's. The argument does not
    // change the copy.
    void Blit(bool force);

    // Fills `summary` when open, leaves it untouched otherwise.
    void GetSummary(Summary& summary) const;
    uint32_t Length() const { return m_Opened ? m_FrameCount : 1; }
    float FrameRate() const { return m_FrameRate; }
    uint32_t Width() const { return m_Width; }
    uint32_t Height() const { return m_Height; }
    uint32_t SurfaceType() const { return m_SurfaceType; }
    const std::string& FileName() const { return m_FileName; }

    bool IsOpened() const { return m_Opened; }
    // The data rate (bytes per second) of the open video, as the video gave
    // it when it was opened.
    uint32_t DataRate() const { return m_DataRate; }
    // The alpha of the current frame at texture position (u, v), both in
    // 0..1, into `alpha`. False, and `alpha` untouched, when it cannot be
    // read: a closed codec or a video without an alpha plane.
    bool GetAlpha(uint8_t& alpha, float u, float v) const;
    // The texture the current frame is decoded into; null while closed.
    VideoTexture* Texture() const { return m_Texture.get(); }
    Video* GetVideo() const { return m_Video; }
    // The open handle, or null.
    VideoHandle* Handle() const { return m_Handle.get(); }

private:
    // The picture at its own size into `bits`, `rows` rows `pitch` bytes
    // apart, opaque where the texture wants it.
    void CopyPicture(uint8_t* bits, uint32_t pitch, uint32_t rows, bool opaqueFill);

    std::unique_ptr<VideoHandle> m_Handle;
    std::unique_ptr<VideoTexture> m_Texture;
    std::string m_FileName;
    Video* m_Video = nullptr;
    float m_FrameRate = 0.0f;
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    uint32_t m_FrameCount = 0;
    uint32_t m_SurfaceType = kSurfaceColour;
    uint32_t m_DataRate = kDefaultDataRate;
    bool m_Opened = false;
    // The last DoFrame left no picture: a blit would show none.
    bool m_FrameFailed = false;
    // A failed frame was reported since the open.
    bool m_FailureReported = false;
    // The picture at its own size, kept between frames, for a texture of
    // another size.
    std::vector<uint8_t> m_Picture;
};

} // namespace tavik
