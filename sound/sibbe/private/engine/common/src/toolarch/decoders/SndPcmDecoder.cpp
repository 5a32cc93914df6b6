/*
 * Turns raw PCM bytes from a byte source into interleaved signed 16-bit frames. Process copies
 * them block by block into the caller's buffer, while GetFramesInPlace hands out the source's own
 * memory when the bytes already have the output's form. The decoder keeps no position itself:
 * Process, Skip and Rewind all move the one inside the source. Lengths are counted in whole frames
 * throughout.
 */
#include "toolarch/decoders/SndPcmDecoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Recentres unsigned bytes around zero and scales them to 16 bits: 0 gives -32768, 128 gives 0 and
// 255 gives 32512.
void Convert8(const uint8_t* pIn, int16_t* pOut, uint32_t ulSamples)
{
    for (uint32_t ulSample = 0; ulSample < ulSamples; ++ulSample)
        pOut[ulSample] = static_cast<int16_t>((static_cast<int32_t>(pIn[ulSample]) - 128) * 256);
}

void Convert16(const uint8_t* pIn, int16_t* pOut, uint32_t ulSamples)
{
    // The byte copy needs no alignment of pIn, so data at an odd address may come through here.
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(pOut, pIn, static_cast<size_t>(ulSamples) * 2);
    } else {
        // The low byte comes first: 0x34, 0x12 becomes 0x1234 whatever the machine's order.
        for (uint32_t ulSample = 0; ulSample < ulSamples; ++ulSample)
            pOut[ulSample] = static_cast<int16_t>(pIn[2 * ulSample] | (pIn[2 * ulSample + 1] << 8));
    }
}

} // namespace

SndPcmDecoder::SndPcmDecoder(std::unique_ptr<SndByteSource> pSource, uint32_t ulBitsPerSample, uint32_t ulNbChannels,
                             uint32_t ulRate)
    : SndFrameTool(ulNbChannels, ulRate), m_pSource(std::move(pSource)), m_ulBitsPerSample(ulBitsPerSample),
      m_ulBytesPerFrame(ulBitsPerSample / 8 * ulNbChannels)
{
}

int32_t SndPcmDecoder::Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer*)
{
    *pulNbFramesProduced = 0;
    if (HasFailed())
        return C_TOOL_FAILED;
    auto* pOut = static_cast<int16_t*>(stRequest.pvBuffer);
    const uint32_t ulNbChannels = GetNbChannels();
    // Read through a small block so that 8-bit data widens on the way.
    uint8_t a_ucBlock[2048];
    // For 16-bit stereo a frame takes 4 bytes and a block holds 512 frames. The format must give
    // at least one byte per frame, since it is a divisor here.
    const uint32_t ulBlockFrames = sizeof(a_ucBlock) / m_ulBytesPerFrame;
    uint32_t ulDone = 0;
    while (ulDone < stRequest.ulNbFrames) {
        const uint32_t ulFrames = std::min(ulBlockFrames, stRequest.ulNbFrames - ulDone);
        const uint32_t ulRead = m_pSource->Read(a_ucBlock, ulFrames * m_ulBytesPerFrame);
        const uint32_t ulWhole = ulRead / m_ulBytesPerFrame;
        int16_t* pFrames = pOut + static_cast<size_t>(ulDone) * ulNbChannels;
        if (m_ulBitsPerSample == 8)
            Convert8(a_ucBlock, pFrames, ulWhole * ulNbChannels);
        else
            Convert16(a_ucBlock, pFrames, ulWhole * ulNbChannels);
        ulDone += ulWhole;
        // A short read is taken as the end of the data; the frames converted so far are still
        // reported along with the end code.
        if (ulWhole < ulFrames) {
            *pulNbFramesProduced = ulDone;
            return C_END_OF_STREAM;
        }
    }
    *pulNbFramesProduced = ulDone;
    return C_TOOL_OK;
}

bool SndPcmDecoder::Rewind()
{
    if (m_pSource->Rewind())
        return true;
    Fail("its data cannot be read again");
    return false;
}

const int16_t* SndPcmDecoder::GetFramesInPlace(uint64_t& rullFrames) const
{
    rullFrames = 0;
    const uint8_t* pData = m_pSource->GetMemory();
    // Data of another byte order, or an odd address, goes through Convert16.
    if (std::endian::native != std::endian::little || m_ulBitsPerSample != 16 || !pData ||
        reinterpret_cast<uintptr_t>(pData) % alignof(int16_t) != 0)
        return nullptr;
    // The division drops a partial last frame: 10 bytes at 4 per frame give 2 frames.
    rullFrames = m_pSource->GetSize() / m_ulBytesPerFrame;
    return reinterpret_cast<const int16_t*>(pData);
}

uint32_t SndPcmDecoder::Skip(uint32_t ulFrames)
{
    // Widened first, since the byte count can pass 32 bits: 0x60000000 frames of 4 bytes do.
    const uint64_t ullBytes = static_cast<uint64_t>(ulFrames) * m_ulBytesPerFrame;
    uint64_t ullSkipped = 0;
    while (ullSkipped < ullBytes) {
        // The source takes a 32-bit count, so a long skip goes in several parts.
        const auto ulPart = static_cast<uint32_t>(std::min<uint64_t>(ullBytes - ullSkipped, 0x7FFFFFFFu));
        const uint32_t ulDone = m_pSource->Skip(ulPart);
        ullSkipped += ulDone;
        if (ulDone < ulPart)
            break;
    }
    return static_cast<uint32_t>(ullSkipped / m_ulBytesPerFrame);
}
