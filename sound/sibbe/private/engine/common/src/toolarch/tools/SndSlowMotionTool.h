#pragma once

#include <sibbe/Tool.h>

#include <atomic>
#include <cstdint>

// The tool above the final adder that would slow the whole mix down; at the
// speed of 1, the only one the engine uses, it passes its child's frames on.
class SndSlowMotionTool final : public CTool {
public:
    void SetChild(CTool* pChild) { m_pChild = pChild; }
    void SetAudioMode(uint8_t ucMode) { m_ucAudioMode.store(ucMode, std::memory_order_relaxed); }
    uint8_t GetAudioMode() const { return m_ucAudioMode.load(std::memory_order_relaxed); }

    int32_t Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer* pRenderer) override;
    void GetOutputFormat(SndFormat* pFormat) const override;

private:
    CTool* m_pChild = nullptr;
    std::atomic<uint8_t> m_ucAudioMode{1};
};
