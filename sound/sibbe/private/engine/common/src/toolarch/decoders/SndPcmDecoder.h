#pragma once

#include "toolarch/decoders/SndByteSource.h"
#include "toolarch/decoders/SndFrameTool.h"

#include <memory>

// Plain samples: 8-bit unsigned or 16-bit signed little-endian PCM, 1 or 2
// interleaved channels. A trailing partial frame is not played.
class SndPcmDecoder final : public SndFrameTool {
public:
    SndPcmDecoder(std::unique_ptr<SndByteSource> pSource, uint32_t ulBitsPerSample, uint32_t ulNbChannels,
                  uint32_t ulRate);

    int32_t Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer* pRenderer) override;
    bool Rewind() override;
    uint32_t Skip(uint32_t ulFrames) override;
    const int16_t* GetFramesInPlace(uint64_t& rullFrames) const override;

private:
    std::unique_ptr<SndByteSource> m_pSource;
    uint32_t m_ulBitsPerSample;
    uint32_t m_ulBytesPerFrame;
};
