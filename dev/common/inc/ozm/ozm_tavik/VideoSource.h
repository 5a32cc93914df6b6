#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tavik {

class Video;
struct VideoIO;

// What an open decoder reports of its file.
struct VideoSourceSummary {
    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    uint32_t m_FrameRate = 0;
    uint32_t m_FrameRateDiv = 1;
    uint32_t m_Frames = 0;
};

// One plane of the current frame: rows of bytes `m_Pitch` apart.
struct VideoPlane {
    const uint8_t* m_Data = nullptr;
    uint32_t m_Pitch = 0;
    uint32_t m_Rows = 0;
};

// An open video file inside a decoder. Frames count from 1; the decoder
// reads its file only through the IO record its source's open callback
// filled. Destroying it closes it: the IO record's close callback runs
// before the handle goes.
class VideoHandle {
public:
    // Copy formats: 32-bit colour words 0x00RRGGBB, or 0xAARRGGBB with the
    // alpha plane; the copy flag says the whole picture is wanted.
    static constexpr uint32_t kSurface32 = 3;
    static constexpr uint32_t kSurface32Alpha = 5;
    static constexpr uint32_t kCopyAll = 0x80000000u;
    static constexpr uint32_t kKeyframeNext = 1;
    static constexpr uint32_t kKeyframePrevious = 0;

    virtual ~VideoHandle() = default;

    virtual void SetVolume(uint32_t track, int32_t volume) = 0;
    virtual void GetSummary(VideoSourceSummary& summary) const = 0;
    // Decodes the current frame into the handle's frame buffers.
    virtual void DoFrame() = 0;
    // Why the last DoFrame left no picture of the current frame (its bytes
    // cannot be read, the decoder refuses them), or null when it decoded it
    // or had nothing to decode. Valid until the next call on the handle.
    virtual const char* FrameError() const { return nullptr; }
    // The current frame number grows by one.
    virtual void NextFrame() = 0;
    // The given frame becomes current, ready for DoFrame.
    virtual void Goto(uint32_t frame, uint32_t flags) = 0;
    // The keyframe at or after (kKeyframeNext) or at or before the frame; 0
    // when there is none in that direction.
    virtual uint32_t GetKeyFrame(uint32_t frame, uint32_t direction) const = 0;
    // With 0, frames advance without decoding pictures.
    virtual void SetVideoOnOff(int32_t on) = 0;
    // The whole current picture in the surface format, `height` rows
    // `pitch` bytes apart.
    virtual void CopyToBuffer(void* destination, uint32_t pitch, uint32_t height, uint32_t x, uint32_t y,
                              uint32_t surfaceType) = 0;

    virtual uint32_t FrameNum() const = 0;
    // The luminance and alpha planes of the current frame (null data when
    // the file has none).
    virtual VideoPlane Luminance() const = 0;
    virtual VideoPlane AlphaPlane() const = 0;
};

// The decoder behind every video. It never opens files itself: the open
// callback installed with SetIO gives each open its input over the
// framework's streaming requests. One source is installed at a time (by the
// application's platform back end, or by a test); with none every open fails.
class VideoSource {
public:
    // Open flags.
    static constexpr uint32_t kUseInstalledIO = 0x2000000;
    static constexpr uint32_t kStreamed = 0x80000;
    static constexpr uint32_t kBuffered = 0x200000;
    static constexpr uint32_t kPreload = 0x2000;
    static constexpr uint32_t kAlphaPlane = 0x100000;
    static constexpr uint32_t kLuminanceOnly = 0x20000;

    // Clears and fills the IO record for the video; 1 on success.
    using OpenCallback = int32_t (*)(VideoIO& io, Video* video);

    virtual ~VideoSource() = default;

    // The next Open gets its input through `open`.
    virtual void SetIO(OpenCallback open) = 0;
    // The video object stands in for a file name. Null on failure, with the
    // reason in GetError.
    virtual std::unique_ptr<VideoHandle> Open(Video* video, uint32_t flags) = 0;
    virtual std::string GetError() const = 0;

    // Kept by a video while it may open (its node is active). A source
    // whose decoder takes long to get ready gets ready in the background
    // when the first is made, without holding up the caller, and stays
    // ready while one lives; it may outlive the source. Null when the source
    // is always ready.
    class Readiness {
    public:
        virtual ~Readiness() = default;
    };
    virtual std::unique_ptr<Readiness> Prepare() { return nullptr; }

    // The installed source, or null. Installing replaces the earlier one,
    // which stays its owner's; null uninstalls.
    static VideoSource* Installed();
    static void Install(VideoSource* source);
};

} // namespace tavik
