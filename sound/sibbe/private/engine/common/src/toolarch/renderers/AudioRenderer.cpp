/*
 * Gives a renderer zero latency and a stored format limited to 16-bit mono or stereo.
 */
#include "system/SndCheck.h"

#include <sibbe/AudioRenderer.h>

SndReal CAudioRenderer::GetLatency() const { return 0; }

SndReal CAudioRenderer::GetStreamLatency() const { return GetLatency(); }

void CAudioRenderer::SetWindowHandle(void*) { SND_M_CHECK_TEXT(false, "0", "CRenderer", "Only for win32."); }

bool CAudioRenderer::SetFormat(const SndFormat* pFormat)
{
    // A refused format leaves m_stFormat as it was.
    if (!pFormat || pFormat->ulType == 0 || pFormat->ulBitsPerSample != 16 ||
        (pFormat->ulNbChannels != 1 && pFormat->ulNbChannels != 2))
        return false;
    m_stFormat = *pFormat;
    return true;
}
