#pragma once

#include "system/SndAllocator.h"
#include "toolarch/decoders/SndFrameTool.h"

#include <sibbe/SndResourceMemory.h>

#include <atomic>
#include <memory>

// A streamed sample as a voice plays it: its decoder reads the file through
// the system layer's streams, never in the mix (Fill, from the per-frame
// synchronisation or the stream feeder's thread, one at a time), into a ring
// of about half a second, and the mixing thread only reads that ring
// (Process). A looping sample loops here, so the voice sees one endless
// stream. A ring that runs dry plays silence until it is filled again;
// TakeDry tells it once.
class SndStreamedSample final : public SndFrameTool {
public:
    // Opens the sample's file, makes its decoder and fills the ring: null,
    // and why, when any of it fails.
    static std::unique_ptr<SndStreamedSample> Open(const _SND_tdstBlockResourceMem& stSample, bool bLoop,
                                                   const char** pszWhy);

    SndStreamedSample(std::unique_ptr<SndFrameTool> pDecoder, bool bLoop, uint32_t ulRingFrames);

    // The producer's side: decodes until the ring is full, the sample ends
    // or its data fails.
    void Fill();
    // True once after the ring ran dry while the sample was still going.
    bool TakeDry();

    // The mixing thread's side.
    int32_t Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer* pRenderer) override;
    // The stream loops by itself; the voice never rewinds it.
    bool Rewind() override { return false; }
    uint64_t GetPassLength() const override { return m_ullPassLength.load(std::memory_order_acquire); }
    bool HasFailed() const override { return m_bFailed.load(std::memory_order_acquire); }
    const char* GetFailure() const override;

    uint32_t GetRingFrames() const { return m_ulRingFrames; }
    // Frames decoded and not yet played.
    uint32_t GetBufferedFrames() const;

private:
    std::unique_ptr<SndFrameTool> m_pDecoder;
    bool m_bLoop;
    uint32_t m_ulRingFrames;
    SndVector<int16_t> m_awRing;
    uint64_t m_ullPassFrames = 0; // frames of the pass being decoded
    bool m_bDryReported = false;

    // Frames written and read since the start; each side writes its own.
    std::atomic<uint64_t> m_ullWritten{0};
    std::atomic<uint64_t> m_ullRead{0};
    std::atomic<uint64_t> m_ullPassLength{0};
    std::atomic<bool> m_bEnded{false};
    std::atomic<bool> m_bFailed{false};
    std::atomic<bool> m_bDry{false};
};
