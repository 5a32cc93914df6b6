#pragma once

#include <sibbe/Tool.h>

#include <atomic>
#include <cstdint>

// The final adder: sums every voice in float and writes 16-bit stereo at the
// output rate, held at the 16-bit limits.
class SndAdderTool final : public CTool {
public:
    // Adds its voices' next frames to a stereo float buffer that starts silent.
    class Source {
    public:
        virtual void MixVoices(float* pfOut, uint32_t ulNbFrames) = 0;

    protected:
        ~Source() = default;
    };

    static constexpr uint32_t kFramesPerPass = 256;

    explicit SndAdderTool(Source& rSource) : m_rSource(rSource) {}

    void SetAudioMode(uint8_t ucMode) { m_ucAudioMode.store(ucMode, std::memory_order_relaxed); }
    uint8_t GetAudioMode() const { return m_ucAudioMode.load(std::memory_order_relaxed); }

    int32_t Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer* pRenderer) override;
    void GetOutputFormat(SndFormat* pFormat) const override;

private:
    Source& m_rSource;
    std::atomic<uint8_t> m_ucAudioMode{1};
    float m_afMix[2 * kFramesPerPass];
};
