#pragma once

// A video decoder that plays a script, for the logic over the codec.

#include <ozm_tavik/VideoIO.h>
#include <ozm_tavik/VideoSource.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tavik_test {

// A decoder that plays a script: a number of frames with a keyframe every
// `m_KeyInterval` frames from frame 1, pictures of 8 x 4 unless told, and an
// alpha plane whose byte at (x, row) is x + 16 * row; the luminance plane is
// the same bytes.
struct ScriptedHandle : tavik::VideoHandle {
    uint32_t m_Width = 8;
    uint32_t m_Height = 4;
    // The picture's rows told apart: each pixel's red byte is its row.
    bool m_ShadeRows = false;
    uint32_t m_Frames = 10;
    uint32_t m_KeyInterval = 4;
    uint32_t m_Current = 1;
    uint32_t m_Decoded = 0;
    int32_t m_VideoOn = 1;
    int32_t m_Volume = 0;
    uint32_t m_CopyType = 0;
    std::vector<uint8_t> m_Alpha;
    // The frames decoded with pictures, and those copied out, in order.
    std::vector<uint32_t> m_Pictures;
    std::vector<uint32_t> m_Copies;
    // Frames whose decoding fails: they leave no picture.
    std::vector<uint32_t> m_Failing;
    bool m_Failed = false;

    void SetVolume(uint32_t, int32_t volume) override { m_Volume = volume; }
    void GetSummary(tavik::VideoSourceSummary& summary) const override
    {
        summary.m_Width = m_Width;
        summary.m_Height = m_Height;
        summary.m_FrameRate = 30000;
        summary.m_FrameRateDiv = 1001;
        summary.m_Frames = m_Frames;
    }
    void DoFrame() override
    {
        m_Failed = m_VideoOn && std::find(m_Failing.begin(), m_Failing.end(), m_Current) != m_Failing.end();
        m_Decoded = m_Failed ? 0 : m_Current;
        if (m_VideoOn && !m_Failed)
            m_Pictures.push_back(m_Current);
    }
    const char* FrameError() const override { return m_Failed ? "scripted damage" : nullptr; }
    void NextFrame() override { ++m_Current; }
    void Goto(uint32_t frame, uint32_t) override { m_Current = frame; }
    uint32_t GetKeyFrame(uint32_t frame, uint32_t direction) const override
    {
        if (frame < 1 || frame > m_Frames)
            return 0;
        const uint32_t before = (frame - 1) / m_KeyInterval * m_KeyInterval + 1;
        if (direction == kKeyframePrevious || before == frame)
            return before;
        const uint32_t after = before + m_KeyInterval;
        return after <= m_Frames ? after : 0;
    }
    void SetVideoOnOff(int32_t on) override { m_VideoOn = on; }
    // Every pixel: 0x00RRGGBB with the frame number in blue, red 0x10 or
    // the row, alpha 0x80 for the alpha format.
    void CopyToBuffer(void* destination, uint32_t pitch, uint32_t height, uint32_t, uint32_t,
                      uint32_t surfaceType) override
    {
        m_CopyType = surfaceType;
        m_Copies.push_back(m_Decoded);
        const uint32_t alpha = (surfaceType & ~kCopyAll) == kSurface32Alpha ? 0x80000000u : 0u;
        for (uint32_t row = 0; row < height && row < m_Height; ++row) {
            const uint32_t red = m_ShadeRows ? (row & 0xffu) << 16 : 0x00100000u;
            for (uint32_t x = 0; x < m_Width; ++x) {
                const uint32_t word = alpha | red | 0x00002000u | m_Decoded;
                std::memcpy(static_cast<uint8_t*>(destination) + row * pitch + x * 4, &word, 4);
            }
        }
    }
    uint32_t FrameNum() const override { return m_Current; }
    tavik::VideoPlane Luminance() const override { return {m_Alpha.data(), 8, 4}; }
    tavik::VideoPlane AlphaPlane() const override { return {m_Alpha.data(), 8, 4}; }
};

struct ScriptedSource : tavik::VideoSource {
    OpenCallback m_OpenCallback = nullptr;
    bool m_UseInput = false;
    bool m_Fail = false;
    uint32_t m_Flags = 0;
    uint32_t m_Opens = 0;
    // What the next handle plays.
    uint32_t m_Frames = 10;
    uint32_t m_KeyInterval = 4;
    uint32_t m_Width = 8;
    uint32_t m_Height = 4;
    bool m_ShadeRows = false;
    ScriptedHandle* m_Last = nullptr;

    void SetIO(OpenCallback open) override { m_OpenCallback = open; }
    std::unique_ptr<tavik::VideoHandle> Open(tavik::Video* video, uint32_t flags) override
    {
        ++m_Opens;
        m_Flags = flags;
        if (m_Fail)
            return nullptr;
        if (m_UseInput) {
            tavik::VideoIO io;
            if (!m_OpenCallback || !m_OpenCallback(io, video))
                return nullptr;
        }
        auto handle = std::make_unique<ScriptedHandle>();
        handle->m_Frames = m_Frames;
        handle->m_KeyInterval = m_KeyInterval;
        handle->m_Width = m_Width;
        handle->m_Height = m_Height;
        handle->m_ShadeRows = m_ShadeRows;
        // Copied whole: the logic benches open a handle for every video of
        // every node they load.
        handle->m_Alpha = AlphaBytes();
        m_Last = handle.get();
        return handle;
    }
    std::string GetError() const override { return "scripted failure"; }

private:
    static const std::vector<uint8_t>& AlphaBytes()
    {
        static const std::vector<uint8_t> plane = [] {
            std::vector<uint8_t> bytes(32);
            for (uint32_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<uint8_t>(i % 8 + 16 * (i / 8));
            return bytes;
        }();
        return plane;
    }
};

} // namespace tavik_test
