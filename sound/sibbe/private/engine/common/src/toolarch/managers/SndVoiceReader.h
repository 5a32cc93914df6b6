#pragma once

#include "system/SndAllocator.h"
#include "toolarch/decoders/SndFrameTool.h"

#include <cstdint>
#include <memory>

// The frames a voice plays, pulled from its tool (a decoder, or a streamed
// sample's ring) a window at a time. Frames are counted from the voice's
// start on, across the passes of a loop: a looping voice rewinds its tool at
// each end, so the frame after a pass's last is the next pass's first.
class SndVoiceReader {
public:
    SND_M_ALLOCATION_OPERATORS

    static constexpr uint32_t kWindowFrames = 512;

    SndVoiceReader(std::unique_ptr<SndFrameTool> pTool, bool bLoop);

    // Makes the frame and the one after it readable: false when the frame
    // lies past the end of a voice that does not loop, or the tool failed.
    bool Reach(uint64_t ullFrame)
    {
        if (ullFrame + 1 < m_ullFirst + m_ulCount && ullFrame >= m_ullFirst)
            return true;
        return Advance(ullFrame);
    }
    // A frame that Reach made readable, in 16-bit units; a mono frame feeds
    // both sides. The frame after the last of a voice that does not loop is
    // the last again.
    void ReadFrame(uint64_t ullFrame, float& fLeft, float& fRight) const
    {
        if (m_bEnded && ullFrame >= m_ullEnd)
            ullFrame = m_ullEnd - 1;
        const int16_t* pFrame = m_pFrames + (ullFrame - m_ullFirst) * m_ulNbChannels;
        fLeft = pFrame[0];
        fRight = pFrame[m_ulNbChannels - 1];
    }

    // The window's frames after Reach: the first frame's number, and the
    // frames from it whose next frame lies in the window too.
    const int16_t* GetFrames(uint64_t& rullFirst, uint64_t& rullLastWithNext) const
    {
        rullFirst = m_ullFirst;
        rullLastWithNext = m_ullFirst + m_ulCount - 2;
        if (m_ulCount < 2) {
            // No frame has its next one here: an empty range.
            rullFirst = 1;
            rullLastWithNext = 0;
        }
        return m_pFrames;
    }
    uint32_t GetNbChannels() const { return m_ulNbChannels; }

    // The frames of one pass, once known (a looping voice has met its end);
    // 0 before.
    uint64_t GetPassLength() const;
    bool HasFailed() const { return m_bFailed; }
    // Why the tool failed, or null.
    const char* GetFailure() const { return m_pTool->GetFailure(); }
    SndFrameTool& GetTool() { return *m_pTool; }

private:
    // Moves the window so that it starts at the frame, pulling and skipping.
    bool Advance(uint64_t ullFrame);
    // Advance over frames in place: the window is the frame's whole pass, or
    // at a loop's seam the pass's last frame and the next pass's first.
    bool AdvanceInPlace(uint64_t ullFrame);
    // Pulls frames after the window's until it is full or the voice ends.
    void Pull();
    // Passes over frames of the tool, counting across passes.
    void SkipFrames(uint64_t ullFrames);
    // The tool ended a pass: rewinds it or ends the voice.
    void EndPass();

    std::unique_ptr<SndFrameTool> m_pTool;
    bool m_bLoop;
    uint32_t m_ulNbChannels;
    uint64_t m_ullFirst = 0;      // the window's first frame
    uint32_t m_ulCount = 0;       // frames in the window
    uint64_t m_ullPassStart = 0;  // where the tool's current pass began
    uint64_t m_ullPassLength = 0; // frames of the first pass, once known
    uint64_t m_ullEnd = 0;        // the end of a voice that does not loop
    bool m_bEnded = false;
    bool m_bFailed = false;
    // The frames of one pass in memory, read in place, or null.
    const int16_t* m_pInPlace = nullptr;
    uint64_t m_ullInPlaceFrames = 0;
    // The window's frames: m_awFrames, or a pass in place.
    const int16_t* m_pFrames = m_awFrames;
    int16_t m_awFrames[kWindowFrames * 2];
};
