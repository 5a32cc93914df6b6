#pragma once

// A video decoder for tests that need a video's frames and no pictures: ten
// frames at 30 a second, every one a keyframe.

#include <ozm_tavik/VideoSource.h>

#include <memory>
#include <string>

namespace ai_test {

// A decoder of ten frames that keeps no pictures.
struct CountedFrames : tavik::VideoHandle {
    uint32_t m_Current = 1;
    void SetVolume(uint32_t, int32_t) override {}
    void GetSummary(tavik::VideoSourceSummary& summary) const override
    {
        summary.m_Width = 8;
        summary.m_Height = 4;
        summary.m_FrameRate = 30;
        summary.m_FrameRateDiv = 1;
        summary.m_Frames = 10;
    }
    void DoFrame() override {}
    void NextFrame() override { ++m_Current; }
    void Goto(uint32_t frame, uint32_t) override { m_Current = frame; }
    uint32_t GetKeyFrame(uint32_t frame, uint32_t) const override { return frame; }
    void SetVideoOnOff(int32_t) override {}
    void CopyToBuffer(void*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override {}
    uint32_t FrameNum() const override { return m_Current; }
    tavik::VideoPlane Luminance() const override { return {}; }
    tavik::VideoPlane AlphaPlane() const override { return {}; }
};

struct CountedVideoSource : tavik::VideoSource {
    void SetIO(OpenCallback) override {}
    std::unique_ptr<tavik::VideoHandle> Open(tavik::Video*, uint32_t) override
    {
        return std::make_unique<CountedFrames>();
    }
    std::string GetError() const override { return {}; }
};

// Installed for the object's life.
struct InstalledVideoSource {
    InstalledVideoSource() { tavik::VideoSource::Install(&m_Source); }
    ~InstalledVideoSource() { tavik::VideoSource::Install(nullptr); }
    InstalledVideoSource(const InstalledVideoSource&) = delete;
    InstalledVideoSource& operator=(const InstalledVideoSource&) = delete;
    CountedVideoSource m_Source;
};

} // namespace ai_test
