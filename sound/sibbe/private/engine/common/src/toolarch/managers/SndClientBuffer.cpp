/*
 * Plays a queue of game-owned sample buffers as one continuous voice, adding it to a stereo float
 * mix. A fractional position inside the front buffer advances by a step derived from the format's
 * rate and the pitch factor, and each output frame is interpolated between two neighbouring source
 * frames, across a buffer boundary if need be. Buffers that the position has passed leave the
 * queue and go to the sink, which passes the report on.
 */
#include "toolarch/managers/SndClientBuffer.h"

#include "toolarch/tools/SndGain.h"


namespace {

constexpr uint32_t kMinRate = 8000;
constexpr uint32_t kMaxRate = 96000;

} // namespace

bool SndClientBuffer::IsFormatValid(const _SND_tdstClientBufferFormat* pFormat)
{
    return pFormat && pFormat->ulType == 1 && (pFormat->ulBitsPerSample == 8 || pFormat->ulBitsPerSample == 16) &&
           (pFormat->ulNbChannels == 1 || pFormat->ulNbChannels == 2) && pFormat->ulSamplesPerSecond >= kMinRate &&
           pFormat->ulSamplesPerSecond <= kMaxRate;
}

uint32_t SndClientBuffer::GetBufferingSize(const _SND_tdstClientBufferFormat& stFormat)
{
    // The tenth is taken in whole frames first: 44100 Hz 16-bit stereo gives 4410 * 2 * 2 = 17640
    // bytes, and 11025 Hz counts 1102 frames.
    return stFormat.ulSamplesPerSecond / 10 * stFormat.ulNbChannels * (stFormat.ulBitsPerSample / 8);
}

SndClientBuffer::SndClientBuffer(int32_t lHandle, const _SND_tdstClientBufferFormat& stFormat,
                                 const _SND_tdstClientBufferCallback* pCallback,
                                 const _SND_tdstClientBufferParam* pParam)
    : m_lHandle(lHandle), m_stFormat(stFormat), m_ulBytesPerFrame(stFormat.ulNbChannels * (stFormat.ulBitsPerSample / 8))
{
    // With another callback type m_pfnPlayed stays null, and ReleasePlayed then drops finished
    // buffers without a report.
    if (pCallback && pCallback->eType == SND_kClientBufferCallbackPlayed)
        m_pfnPlayed = pCallback->pfnPlayed;
    SetParam(pParam);
}

void SndClientBuffer::SetParam(const _SND_tdstClientBufferParam* pParam)
{
    const _SND_tdstClientBufferParam stDefault{1.0f, 0.0f, static_cast<uint8_t>(SndGain::kPanCentre)};
    const _SND_tdstClientBufferParam& stParam = pParam ? *pParam : stDefault;
    m_rFactor = SND_fn_rRealFromFloat(stParam.fFactor);
    // A negative factor would move the position backwards; zero holds it on one frame.
    if (m_rFactor < 0)
        m_rFactor = 0;
    m_rVolume = SND_fn_rRealFromFloat(stParam.fVolume);
    const float fGain = SndGain::FromDb(static_cast<float>(m_rVolume) / SND_C_REAL_ONE);
    SndGain::FromPan(stParam.ucPan, m_fLeft, m_fRight);
    m_fLeft *= fGain;
    m_fRight *= fGain;
    // Source frames per output frame: data at half the output rate with a factor of SND_C_REAL_ONE
    // steps by 0.5.
    m_dStep = static_cast<double>(m_stFormat.ulSamplesPerSecond) * m_rFactor / SND_C_REAL_ONE / SndGain::kOutputRate;
}

bool SndClientBuffer::Queue(const _SND_tdstClientBufferQueueBuffer& stBuffer, uintptr_t ulUserData)
{
    if (!stBuffer.pvData && stBuffer.ulSize != 0)
        return false;
    // Only the record is stored. The samples are read through pvData during the mix, so they must
    // stay valid until the buffer is played or flushed.
    m_aQueue.push_back(Entry{stBuffer, ulUserData, stBuffer.ulSize / m_ulBytesPerFrame});
    return true;
}

void SndClientBuffer::Flush()
{
    m_aQueue.clear();
    m_dPosition = 0.0;
}

bool SndClientBuffer::ReadFrame(size_t ulEntry, uint32_t ulFrame, float& fLeft, float& fRight) const
{
    // A frame past the front buffer is read from the buffers queued after it.
    while (ulEntry < m_aQueue.size() && ulFrame >= m_aQueue[ulEntry].ulNbFrames) {
        ulFrame -= m_aQueue[ulEntry].ulNbFrames;
        ++ulEntry;
    }
    if (ulEntry >= m_aQueue.size())
        return false;
    const auto* pFrame =
        static_cast<const uint8_t*>(m_aQueue[ulEntry].stBuffer.pvData) + static_cast<size_t>(ulFrame) * m_ulBytesPerFrame;
    SndGain::ReadFrame(pFrame, m_stFormat.ulBitsPerSample, m_stFormat.ulNbChannels, fLeft, fRight);
    return true;
}

void SndClientBuffer::ReleasePlayed(PlayedSink pfnSink)
{
    // One step may pass several short buffers, hence the loop. The overshoot carries over:
    // position 100.5 in a 100-frame buffer becomes 0.5 in the next. An empty buffer is released as
    // soon as it reaches the front.
    while (!m_aQueue.empty() && m_dPosition >= m_aQueue.front().ulNbFrames) {
        const Entry& stEntry = m_aQueue.front();
        m_dPosition -= stEntry.ulNbFrames;
        if (m_pfnPlayed && pfnSink)
            pfnSink(Played{m_pfnPlayed, m_lHandle, stEntry.stBuffer, stEntry.ulUserData});
        // Popped only after the report, because stEntry refers to the element in the queue.
        m_aQueue.pop_front();
    }
    // Overshoot past the last buffer is forgotten, so the next one queued starts at its first
    // frame.
    if (m_aQueue.empty())
        m_dPosition = 0.0;
}

void SndClientBuffer::Mix(float* pfOut, uint32_t ulNbFrames, PlayedSink pfnSink)
{
    if (m_bPaused)
        return;
    for (uint32_t ulFrame = 0; ulFrame < ulNbFrames; ++ulFrame) {
        // Puts the position inside the front buffer, so the first ReadFrame below is sure to fill
        // its outputs.
        ReleasePlayed(pfnSink);
        if (m_aQueue.empty())
            return;
        const auto ulIndex = static_cast<uint32_t>(m_dPosition);
        const auto fFraction = static_cast<float>(m_dPosition - ulIndex);
        float fLeftA, fRightA;
        ReadFrame(0, ulIndex, fLeftA, fRightA);
        // Preset to the current frame: ReadFrame leaves them alone when nothing follows, and the
        // last frame is then held.
        float fLeftB = fLeftA;
        float fRightB = fRightA;
        ReadFrame(0, ulIndex + 1, fLeftB, fRightB);
        // Adds to what other voices wrote. From 0.2 to 0.6 at fraction 0.25 the sample is 0.3,
        // before the gain.
        pfOut[2 * ulFrame] += (fLeftA + (fLeftB - fLeftA) * fFraction) * m_fLeft;
        pfOut[2 * ulFrame + 1] += (fRightA + (fRightB - fRightA) * fFraction) * m_fRight;
        m_dPosition += m_dStep;
    }
    // The last step may have finished a buffer; it is reported now instead of at the next mix.
    ReleasePlayed(pfnSink);
}
