#pragma once

#include <ozm_tavik/VideoSource.h>

#include <string>

namespace tavik {

// The video decoder of the Linux build: FFmpeg's demuxers and decoders fed
// through the installed open callback's IO record. Frames count from 1 and
// are found through an index of the video stream built at open; a goto
// decodes silently from the keyframe at or before its target.
class FfmpegVideoSource final : public VideoSource {
public:
    FfmpegVideoSource() = default;
    FfmpegVideoSource(const FfmpegVideoSource&) = delete;
    FfmpegVideoSource& operator=(const FfmpegVideoSource&) = delete;

    void SetIO(OpenCallback open) override { m_Open = open; }
    std::unique_ptr<VideoHandle> Open(Video* video, uint32_t flags) override;
    std::string GetError() const override { return m_Error; }

private:
    OpenCallback m_Open = nullptr;
    std::string m_Error;
};

} // namespace tavik
