/*
 * Fills a request in passes of at most 256 frames: each clears the float buffer, lets the source
 * add its voices and converts the sums to 16-bit samples. A request of 600 frames runs as 256, 256
 * and 88.
 */
#include "toolarch/tools/SndAdderTool.h"

#include "toolarch/renderers/rmac/RMAC.h"
#include "toolarch/tools/SndGain.h"

#include <algorithm>
#include <cstring>

int32_t SndAdderTool::Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer*)
{
    auto* pOut = static_cast<uint8_t*>(stRequest.pvBuffer);
    uint32_t ulDone = 0;
    while (ulDone < stRequest.ulNbFrames) {
        const uint32_t ulFrames = std::min(kFramesPerPass, stRequest.ulNbFrames - ulDone);
        std::fill_n(m_afMix, 2 * ulFrames, 0.0f);
        m_rSource.MixVoices(m_afMix, ulFrames);
        for (uint32_t ulSample = 0; ulSample < 2 * ulFrames; ++ulSample) {
            const int16_t wSample = SndGain::ToSample(m_afMix[ulSample]);
            // Copied as bytes, so the output buffer need not be aligned for int16_t.
            std::memcpy(pOut + (static_cast<size_t>(ulDone) * 2 + ulSample) * sizeof(int16_t), &wSample,
                        sizeof(wSample));
        }
        ulDone += ulFrames;
    }
    if (pulNbFramesProduced)
        *pulNbFramesProduced = ulDone;
    return C_TOOL_OK;
}

void SndAdderTool::GetOutputFormat(SndFormat* pFormat) const
{
    if (pFormat)
        *pFormat = RMAC::kFormat;
}
