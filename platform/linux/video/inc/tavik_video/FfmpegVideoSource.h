#pragma once

#include <ozm_tavik/VideoSource.h>

#include <cstddef>
#include <string>

namespace tavik {

// The video decoder of the Linux build: FFmpeg's demuxers and decoders fed
// through the installed open callback's IO record. Frames count from 1 and
// are found through an index of the video stream built at open; a goto
// decodes silently from the keyframe at or before its target.
//
// The decoder's libraries are loaded while a video may open (see Prepare)
// or a decoder is open, and unloaded a while after neither is the case.
//
// A clip whose pictures fit the hold limit (a counter's digits, a button's
// frames) is decoded whole at open and held in memory with its decoder
// closed: it plays the same pictures, and the libraries are not kept
// loaded for the whole time it stays open.
class FfmpegVideoSource final : public VideoSource {
public:
    // The hold limit unless set: the pictures of a 128 x 96 clip of a dozen
    // frames, colour and planes.
    static constexpr size_t kDefaultHoldLimit = 1024 * 1024;

    FfmpegVideoSource() = default;
    FfmpegVideoSource(const FfmpegVideoSource&) = delete;
    FfmpegVideoSource& operator=(const FfmpegVideoSource&) = delete;

    void SetIO(OpenCallback open) override { m_Open = open; }
    std::unique_ptr<VideoHandle> Open(Video* video, uint32_t flags) override;
    std::string GetError() const override { return m_Error; }
    // Loads the decoder's libraries on a thread of their own, and keeps them.
    std::unique_ptr<Readiness> Prepare() override;

    // Clips whose pictures take at most `bytes` are held; 0 streams every one.
    void SetHoldLimit(size_t bytes) { m_HoldLimit = bytes; }
    // Decoders open now, across every source; a held clip has none.
    static uint32_t OpenDecoders();
    // True while the decoder's libraries are loaded.
    static bool LibrariesLoaded();

private:
    OpenCallback m_Open = nullptr;
    size_t m_HoldLimit = kDefaultHoldLimit;
    std::string m_Error;
};

} // namespace tavik
