#pragma once

// A short clip decoded whole when it opened: every picture in memory, its
// decoder and its input closed. A counter's digit or a button's two frames
// stay open for as long as their node (the interface bar's for the whole
// game); held this way they keep no decoder, and the decoder's libraries
// can go while no other video plays. It answers as the decoder it was taken
// from: the same pictures, planes and keyframes for the same calls.

#include <ozm_tavik/VideoSource.h>

#include <cstdint>
#include <vector>

namespace tavik {

class HeldClip final : public VideoHandle {
public:
    // One frame as the decoder gave it.
    struct Picture {
        uint32_t m_Width = 0;
        uint32_t m_Height = 0;
        // 0xAARRGGBB words, m_Width a row, the alpha as decoded (0xFF
        // without an alpha plane).
        std::vector<uint32_t> m_Colour;
        // The decoder's first plane and its alpha plane, rows as it laid
        // them out; an empty alpha plane when the clip has none.
        std::vector<uint8_t> m_Luminance;
        uint32_t m_LuminancePitch = 0;
        std::vector<uint8_t> m_Alpha;
        uint32_t m_AlphaPitch = 0;
    };

    // `keyframes[f - 1]` says whether frame f is one; one picture a frame.
    HeldClip(const VideoSourceSummary& summary, std::vector<Picture> pictures, std::vector<bool> keyframes);

    void SetVolume(uint32_t, int32_t) override {}
    void GetSummary(VideoSourceSummary& summary) const override { summary = m_Summary; }
    void DoFrame() override;
    void NextFrame() override { ++m_Current; }
    void Goto(uint32_t frame, uint32_t) override { m_Current = frame; }
    uint32_t GetKeyFrame(uint32_t frame, uint32_t direction) const override;
    void SetVideoOnOff(int32_t on) override { m_VideoOn = on != 0; }
    void CopyToBuffer(void* destination, uint32_t pitch, uint32_t height, uint32_t x, uint32_t y,
                      uint32_t surfaceType) override;
    uint32_t FrameNum() const override { return m_Current; }
    VideoPlane Luminance() const override;
    VideoPlane AlphaPlane() const override;

private:
    // The picture of the frame last decoded, or null before the first.
    const Picture* Shown() const { return m_Shown != 0 ? &m_Pictures[m_Shown - 1] : nullptr; }

    VideoSourceSummary m_Summary;
    std::vector<Picture> m_Pictures;
    std::vector<bool> m_Keyframes;
    uint32_t m_Current = 1;
    // The frame whose picture a copy gives, 0 for none yet.
    uint32_t m_Shown = 0;
    bool m_VideoOn = true;
};

} // namespace tavik
