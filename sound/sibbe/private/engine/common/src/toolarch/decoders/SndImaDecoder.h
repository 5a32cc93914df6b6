#pragma once

#include "toolarch/decoders/SndByteSource.h"
#include "toolarch/decoders/SndFrameTool.h"

#include <memory>

// IMA-ADPCM in WAV-style blocks of a fixed size: per channel a header of the
// first sample (16-bit), the step index (8-bit) and a zero byte, then groups
// of 4 bytes per channel in turn, each holding 8 samples of 4 bits, low
// nibble first. The last block may be shorter. A step index out of range
// is damaged data: the decoder fails.
class SndImaDecoder final : public SndFrameTool {
public:
    static constexpr uint32_t kMaxBlockSize = 0x10000;

    // Whether blocks of this size hold whole groups of every channel.
    static bool IsBlockSizeValid(uint32_t ulBlockSize, uint32_t ulNbChannels);
    // The frames a whole block holds.
    static uint32_t GetFramesPerBlock(uint32_t ulBlockSize, uint32_t ulNbChannels);

    // ulNbFrames limits the frames decoded (0: every frame the blocks hold).
    SndImaDecoder(std::unique_ptr<SndByteSource> pSource, uint32_t ulBlockSize, uint32_t ulNbChannels, uint32_t ulRate,
                  uint32_t ulNbFrames);

    int32_t Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer* pRenderer) override;
    bool Rewind() override;
    uint32_t Skip(uint32_t ulFrames) override;

private:
    // Reads and decodes the next block: false at the end or on a failure.
    bool DecodeBlock();

    std::unique_ptr<SndByteSource> m_pSource;
    uint32_t m_ulBlockSize;
    uint32_t m_ulFramesPerBlock;
    uint32_t m_ulNbFrames;
    SndVector<uint8_t> m_aucBlock;
    SndVector<int16_t> m_awDecoded;
    uint32_t m_ulDecodedFrames = 0; // frames of the current block
    uint32_t m_ulNextFrame = 0;     // next frame of the current block to hand out
    uint64_t m_ullFramesOut = 0;    // frames handed out or skipped since the start
};
