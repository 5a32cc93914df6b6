/*
 * Holds what the decoders share: the output format, skipping by decoding into a scratch buffer,
 * and the lasting failure mark.
 */
#include "toolarch/decoders/SndFrameTool.h"

#include <algorithm>

void SndFrameTool::GetOutputFormat(SndFormat* pFormat) const
{
    if (pFormat)
        *pFormat = SndFormat{SND_C_FORMAT_PCM, 16, m_ulNbChannels, m_ulRate};
}

uint32_t SndFrameTool::Skip(uint32_t ulFrames)
{
    constexpr uint32_t kScratchFrames = 256;
    // Two samples per frame, enough for stereo; mono uses half.
    int16_t a_wScratch[kScratchFrames * 2];
    uint32_t ulDone = 0;
    while (ulDone < ulFrames && !HasFailed()) {
        const uint32_t ulPart = std::min(kScratchFrames, ulFrames - ulDone);
        uint32_t ulProduced = 0;
        const int32_t lResult = Process(SndToolRequest{ulPart, a_wScratch}, &ulProduced, nullptr);
        ulDone += std::min(ulProduced, ulPart);
        // A warning of an imminent end still lets the loop go on; an actual end or a failure stops
        // it.
        if (lResult != C_TOOL_OK && lResult != C_IMMINENT_END_OF_STREAM)
            break;
    }
    return ulDone;
}

int32_t SndFrameTool::Fail(const char* szWhy)
{
    if (!m_szFailure)
        m_szFailure = szWhy;
    return C_TOOL_FAILED;
}
