// Arbitrary bytes as a video file, read through the framework's streamed
// input into the FFmpeg decoder: as they stand, or (first byte odd) behind a
// header of the game's own format, so that its frame table and frame blocks
// are what the bytes give. The file is named without an extension, so that
// its bytes are probed as whatever they look like, or (first byte's bit 3)
// as the game names its videos, ".avi" (the demo's panels) or ".bik" (its
// own format), which picks the demuxer by the name. An input that opens is
// summarised, and frames are reached by goto, decoded and copied.

#include "VideoFuzzSetup.h"

#include <tavik_video/FfmpegVideoSource.h>

#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoIO.h>
#include <ozm_tavik/VideoManager.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// The largest picture the fuzzer copies.
constexpr uint32_t kLargestSide = 2048;

void PutU32(std::string& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(char(value >> (8 * i) & 0xFF));
}

// A header of the game's format that its probe accepts, then the input.
std::string GameFormat(const uint8_t* data, size_t size)
{
    const uint32_t frames = 1 + (size > 1 ? data[1] % 16 : 0);
    const uint32_t tracks = size > 2 ? data[2] % 3 : 0;
    std::string bytes = "BIKi";
    PutU32(bytes, uint32_t(44 + size - 8));
    PutU32(bytes, frames);
    PutU32(bytes, uint32_t(size));
    PutU32(bytes, frames);
    PutU32(bytes, 16);
    PutU32(bytes, 16);
    PutU32(bytes, 25);
    PutU32(bytes, 1);
    PutU32(bytes, size > 3 ? uint32_t(data[3]) << 16 : 0); // alpha and grey flags
    PutU32(bytes, tracks);
    bytes.append(reinterpret_cast<const char*>(data), size);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const video_fuzz::Setup setup("tavik-video-fuzz");
    static tavik::FfmpegVideoSource source;
    if (size < 1 || size > (1u << 20))
        return 0;
    const uint8_t mode = data[0];
    const std::string bytes = (mode & 1) ? GameFormat(data + 1, size - 1)
                                         : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string name = !(mode & 8) ? "clip" : (mode & 1) ? "clip.bik" : "clip.avi";
    setup.Write(bytes, name);

    tavik::Video video;
    video.FileName(setup.Virtual(name).c_str());
    uint32_t flags = tavik::VideoSource::kUseInstalledIO | tavik::VideoSource::kStreamed;
    flags |= (mode & 2) ? tavik::VideoSource::kPreload : tavik::VideoSource::kBuffered;
    const uint32_t surface = (mode & 4) ? tavik::VideoHandle::kSurface32Alpha : tavik::VideoHandle::kSurface32;
    source.SetIO(&tavik::VideoStreamIO::Open);
    {
        std::unique_ptr<tavik::VideoHandle> handle = source.Open(&video, flags);
        if (handle) {
            tavik::VideoSourceSummary summary;
            handle->GetSummary(summary);
            std::vector<uint32_t> pixels;
            if (summary.m_Width <= kLargestSide && summary.m_Height <= kLargestSide)
                pixels.resize(size_t(summary.m_Width) * summary.m_Height + 1);
            const uint32_t count = summary.m_Frames + 2;
            for (size_t i = 1; i < size && i < 9; ++i) {
                handle->SetVideoOnOff((data[i] & 0x80) ? 0 : 1);
                handle->Goto(data[i] % count, 0);
                handle->GetKeyFrame(data[i] % count, data[i] & 1);
                handle->DoFrame();
                if (!pixels.empty())
                    handle->CopyToBuffer(pixels.data(), summary.m_Width * 4, summary.m_Height, 0, 0,
                                         surface | tavik::VideoHandle::kCopyAll);
                for (const tavik::VideoPlane plane : {handle->Luminance(), handle->AlphaPlane()}) {
                    if (plane.m_Data && plane.m_Rows > 0 && plane.m_Pitch > 0)
                        (void)plane.m_Data[size_t(plane.m_Rows - 1) * plane.m_Pitch + plane.m_Pitch - 1];
                }
                handle->NextFrame();
            }
        }
    }
    // Whatever happened, the input let go of its request.
    if (tavik::VideoManager::GetSingletonInstance()->Count() != 0)
        __builtin_trap();
    tavik::VideoManager::DestroySingletonInstance();
    return 0;
}
