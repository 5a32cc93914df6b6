/*
 * Turns a sample's record into the tool that produces its frames. Create first puts the record
 * through IsDecodable, then picks a decoder by compression and hands it ownership of the byte
 * source. Refusals come back as null plus a constant reason text, which can be passed on to
 * ReportFailure.
 */
#include "toolarch/decoders/SndDecoders.h"

#include "toolarch/decoders/SndDecoderErrors.h"
#include "toolarch/decoders/SndImaDecoder.h"
#include "toolarch/decoders/SndOggDecoder.h"
#include "toolarch/decoders/SndPcmDecoder.h"
#include "toolarch/decoders/SndSilenceTool.h"

#include <sibbe/SndBankRecords.h>

#include <cstdio>

namespace SndDecoders {

namespace {

// The highest rate the voices resample from.
constexpr uint32_t kMaxRate = 192000;

} // namespace

bool IsDecodable(const _SND_tdstBlockResourceMem& stSample)
{
    // Silence has no coded data, so its rate, channels and compression are not looked at.
    if (stSample.eType == TYPE_SILENCE)
        return true;
    if (stSample.eType != TYPE_SAMPLE || stSample.ulFrequency == 0 || stSample.ulFrequency > kMaxRate ||
        (stSample.ulNbChannels != 1 && stSample.ulNbChannels != 2))
        return false;
    switch (stSample.eZip) {
    case SAMPLE_PCM:
        return stSample.ulBitsPerSample == 8 || stSample.ulBitsPerSample == 16;
    case SAMPLE_IMAADPCM:
        return SndImaDecoder::IsBlockSizeValid(stSample.ulDiskWord16, stSample.ulNbChannels);
    case SAMPLE_OGG:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<SndFrameTool> Create(const _SND_tdstBlockResourceMem& stSample, std::unique_ptr<SndByteSource> pSource,
                                     const char** pszWhy)
{
    const char* szUnused = nullptr;
    // Binding to a local when the caller passes null lets the refusals below write a reason
    // without testing the pointer each time.
    const char*& rszWhy = pszWhy ? *pszWhy : szUnused;
    // Must come before any decoder is built: SndImaDecoder sizes its buffers by subtracting the
    // headers from the block size, which would wrap for a block smaller than them.
    if (!IsDecodable(stSample)) {
        rszWhy = "its compression or format is not one the renderer decodes";
        return nullptr;
    }
    if (stSample.eType == TYPE_SILENCE)
        return std::make_unique<SndSilenceTool>(stSample.ulDecodedLength);
    if (!pSource) {
        rszWhy = "its data is missing";
        return nullptr;
    }
    const uint32_t ulChannels = stSample.ulNbChannels;
    const uint32_t ulRate = stSample.ulFrequency;
    switch (stSample.eZip) {
    case SAMPLE_PCM:
        return std::make_unique<SndPcmDecoder>(std::move(pSource), stSample.ulBitsPerSample, ulChannels, ulRate);
    case SAMPLE_IMAADPCM:
        return std::make_unique<SndImaDecoder>(std::move(pSource), stSample.ulDiskWord16, ulChannels, ulRate,
                                               stSample.ulDecodedLength);
    // Only SAMPLE_OGG gets here, since IsDecodable has refused the other values. Open tests pszWhy
    // for null itself.
    default:
        return SndOggDecoder::Open(std::move(pSource), ulChannels, ulRate, pszWhy);
    }
}

void ReportFailure(uint32_t ulSampleId, const char* szWhy)
{
    char szMessage[160];
    std::snprintf(szMessage, sizeof(szMessage), "Sample resource 0x%x cannot be played: %s.",
                  static_cast<unsigned>(ulSampleId), szWhy ? szWhy : "its data stopped decoding");
    SND_fn_vDisplayError(SndDecoderErrors::kCorruptData, szMessage);
}

} // namespace SndDecoders
