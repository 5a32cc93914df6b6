/*
 * Decodes a streamed sample ahead of the mix into a ring that one producer (Fill) and one consumer
 * (Process) share without a lock. Each side advances a 64-bit frame count that only grows: the
 * difference of the two is the fill level, and a count modulo the ring size is its slot. A count
 * is released after the samples are written or copied out, so neither side touches frames the
 * other still uses. End and failure reach the mixing thread as flags, and a dry ring is told back
 * the same way.
 */
#include "toolarch/streams/SndStreamedSample.h"

#include "toolarch/decoders/SndDecoders.h"
#include "toolarch/streams/SndStreamSource.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<SndStreamedSample> SndStreamedSample::Open(const _SND_tdstBlockResourceMem& stSample, bool bLoop,
                                                           const char** pszWhy)
{
    if (!SndDecoders::IsDecodable(stSample)) {
        if (pszWhy)
            *pszWhy = "its compression or format is not one the renderer decodes";
        return nullptr;
    }
    std::unique_ptr<SndByteSource> pSource =
        SndStreamSource::Open(stSample.szFileName, stSample.ulDataOffset, stSample.ulDataSize, pszWhy);
    if (!pSource)
        return nullptr;
    std::unique_ptr<SndFrameTool> pDecoder = SndDecoders::Create(stSample, std::move(pSource), pszWhy);
    if (!pDecoder)
        return nullptr;
    // About half a second of the sample.
    const uint32_t ulRingFrames = std::max<uint32_t>(stSample.ulFrequency / 2, 1024);
    // At 44100 Hz the ring holds 22050 frames. Below 2048 Hz the floor of 1024 applies, so the
    // size is never zero and the modulo by it stays valid.
    auto pStreamed = std::make_unique<SndStreamedSample>(std::move(pDecoder), bLoop, ulRingFrames);
    // Filled before the voice gets the sample, so that its first Process finds frames instead of a
    // dry ring.
    pStreamed->Fill();
    return pStreamed;
}

// The base class is initialised before the members, so pDecoder still holds the decoder when its
// channels and rate are read; only then is it moved into m_pDecoder.
SndStreamedSample::SndStreamedSample(std::unique_ptr<SndFrameTool> pDecoder, bool bLoop, uint32_t ulRingFrames)
    : SndFrameTool(pDecoder->GetNbChannels(), pDecoder->GetRate()), m_pDecoder(std::move(pDecoder)), m_bLoop(bLoop),
      m_ulRingFrames(ulRingFrames)
{
    m_awRing.resize(static_cast<size_t>(ulRingFrames) * GetNbChannels());
}

void SndStreamedSample::Fill()
{
    // Both states are final: once either is set, the decoder is not asked again.
    if (m_bEnded.load(std::memory_order_relaxed) || m_bFailed.load(std::memory_order_relaxed))
        return;
    const uint32_t ulNbChannels = GetNbChannels();
    uint64_t ullWritten = m_ullWritten.load(std::memory_order_relaxed);
    for (;;) {
        // The acquire pairs with the release in Process: a slot counts as free only after its
        // frames were copied out.
        const uint64_t ullFree = m_ulRingFrames - (ullWritten - m_ullRead.load(std::memory_order_acquire));
        if (ullFree == 0)
            return;
        // Up to the end of the ring's storage, then round again.
        const auto ulSlot = static_cast<uint32_t>(ullWritten % m_ulRingFrames);
        // With a ring of 22050, 40000 written and 30000 read, 12050 frames are free from slot
        // 17950 on. This pass decodes the 4100 up to the end of the storage, the next one the
        // other 7950 from slot 0.
        const auto ulFrames = static_cast<uint32_t>(std::min<uint64_t>(ullFree, m_ulRingFrames - ulSlot));
        uint32_t ulProduced = 0;
        const int32_t lResult = m_pDecoder->Process(
            SndToolRequest{ulFrames, m_awRing.data() + static_cast<size_t>(ulSlot) * ulNbChannels}, &ulProduced, nullptr);
        ulProduced = std::min(ulProduced, ulFrames);
        ullWritten += ulProduced;
        m_ullPassFrames += ulProduced;
        // Published before the result is looked at, so frames that come along with an end or a
        // failure are still played.
        m_ullWritten.store(ullWritten, std::memory_order_release);
        if (lResult == C_TOOL_OK || lResult == C_IMMINENT_END_OF_STREAM)
            continue;
        if (lResult == C_END_OF_STREAM) {
            // A pass without a frame would loop for ever.
            if (!m_bLoop || m_ullPassFrames == 0) {
                m_bEnded.store(true, std::memory_order_release);
                return;
            }
            // The first complete pass sets the length and later ones leave it. A sample that does
            // not loop returns above, so its length stays 0.
            if (m_ullPassLength.load(std::memory_order_relaxed) == 0)
                m_ullPassLength.store(m_ullPassFrames, std::memory_order_release);
            m_ullPassFrames = 0;
            // A refused rewind falls through to the failure below, as does any result not handled
            // above.
            if (m_pDecoder->Rewind())
                continue;
        }
        m_bFailed.store(true, std::memory_order_release);
        return;
    }
}

bool SndStreamedSample::TakeDry()
{
    // The exchange clears the flag on each call, while m_bDryReported keeps later dry spells quiet
    // for the life of the sample.
    if (!m_bDry.exchange(false, std::memory_order_relaxed) || m_bDryReported)
        return false;
    m_bDryReported = true;
    return true;
}

const char* SndStreamedSample::GetFailure() const
{
    if (!HasFailed())
        return nullptr;
    const char* szWhy = m_pDecoder->GetFailure();
    return szWhy ? szWhy : "its data stopped decoding";
}

uint32_t SndStreamedSample::GetBufferedFrames() const
{
    return static_cast<uint32_t>(m_ullWritten.load(std::memory_order_acquire) -
                                 m_ullRead.load(std::memory_order_acquire));
}

int32_t SndStreamedSample::Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer*)
{
    // The producer's flags first: once set, every frame it wrote is visible.
    const bool bFailed = m_bFailed.load(std::memory_order_acquire);
    const bool bEnded = m_bEnded.load(std::memory_order_acquire);
    const uint64_t ullWritten = m_ullWritten.load(std::memory_order_acquire);
    uint64_t ullRead = m_ullRead.load(std::memory_order_relaxed);
    const uint32_t ulNbChannels = GetNbChannels();
    auto* pOut = static_cast<int16_t*>(stRequest.pvBuffer);

    const auto ulTake = static_cast<uint32_t>(std::min<uint64_t>(ullWritten - ullRead, stRequest.ulNbFrames));
    uint32_t ulDone = 0;
    // Runs at most twice, since the ring never holds more than its size: up to the end of the
    // storage, then from its start.
    while (ulDone < ulTake) {
        const auto ulSlot = static_cast<uint32_t>(ullRead % m_ulRingFrames);
        const uint32_t ulFrames = std::min(ulTake - ulDone, m_ulRingFrames - ulSlot);
        std::memcpy(pOut + static_cast<size_t>(ulDone) * ulNbChannels,
                    m_awRing.data() + static_cast<size_t>(ulSlot) * ulNbChannels,
                    static_cast<size_t>(ulFrames) * ulNbChannels * sizeof(int16_t));
        ulDone += ulFrames;
        ullRead += ulFrames;
    }
    m_ullRead.store(ullRead, std::memory_order_release);

    // A full request answers C_TOOL_OK even when the end or a failure is already flagged. The
    // first request that comes up short tells it, so everything buffered is played out.
    if (ulDone == stRequest.ulNbFrames) {
        *pulNbFramesProduced = ulDone;
        return C_TOOL_OK;
    }
    if (bFailed || bEnded) {
        *pulNbFramesProduced = ulDone;
        return bFailed ? C_TOOL_FAILED : C_END_OF_STREAM;
    }
    // Dry: the rest plays silent, and the voice goes on.
    std::memset(pOut + static_cast<size_t>(ulDone) * ulNbChannels, 0,
                static_cast<size_t>(stRequest.ulNbFrames - ulDone) * ulNbChannels * sizeof(int16_t));
    m_bDry.store(true, std::memory_order_relaxed);
    *pulNbFramesProduced = stRequest.ulNbFrames;
    return C_TOOL_OK;
}
