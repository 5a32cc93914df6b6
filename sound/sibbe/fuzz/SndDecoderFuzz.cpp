// Feeds arbitrary bytes to the sample decoders (PCM, IMA-ADPCM, Ogg Vorbis)
// as a sample's data in memory, and through the ring a streamed sample plays
// from: every frame is pulled in chunks of varying sizes, then the decoder is
// rewound, skipped and pulled again. A decoder may refuse its data or fail
// on it with a reason; anything else (a crash, a read outside the bytes, a
// frame count that does not add up) is a bug.
//
// Input: byte 0 picks the compression (bits 0-1: 8-bit PCM, 16-bit PCM,
// IMA-ADPCM, Ogg Vorbis), the channel count (bit 2), whether the sample is
// streamed (bit 3) and looped (bit 4); byte 1 picks the IMA block size (in
// steps of 4 bytes a channel past the block's header) and the chunk sizes;
// the rest is the sample's data.
//
// Build and run (clang with libFuzzer), from the top of the tree:
//   CC=clang CXX=clang++ tools/build build-fuzz -DOXA_FUZZ=ON -DOXA_BUILD_TESTS=OFF -DOXA_BUILD_BENCHMARKS=OFF
//   build-fuzz/sound/sibbe/fuzz_sibbe_SndDecoderFuzz -max_total_time=300 sound/sibbe/fuzz/seeds/fuzz_sibbe_SndDecoderFuzz

#include "toolarch/decoders/SndDecoders.h"
#include "toolarch/streams/SndStreamedSample.h"

#include <sibbe/SndBankRecords.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kCompressions[] = {SAMPLE_PCM, SAMPLE_PCM, SAMPLE_IMAADPCM, SAMPLE_OGG};
constexpr uint32_t kBits[] = {8, 16, 4, 16};
// A limit on the frames pulled from one input, so that a looped stream ends.
constexpr uint64_t kMostFrames = 1u << 18;

// Pulls frames until the tool ends, fails or the limit is reached; the
// frames it produced.
uint64_t Pull(SndFrameTool& rTool, uint32_t ulChunk)
{
    std::vector<int16_t> awChunk(size_t(ulChunk) * rTool.GetNbChannels());
    uint64_t ullFrames = 0;
    while (ullFrames < kMostFrames) {
        uint32_t ulProduced = 0;
        const int32_t lResult = rTool.Process(SndToolRequest{ulChunk, awChunk.data()}, &ulProduced, nullptr);
        if (ulProduced > ulChunk)
            __builtin_trap();
        ullFrames += ulProduced;
        if (lResult != C_TOOL_OK)
            break;
    }
    return ullFrames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > (1u << 20))
        return 0;
    const uint32_t ulKind = data[0] & 3;
    const uint32_t ulNbChannels = (data[0] & 4) ? 2 : 1;
    const bool bStreamed = data[0] & 8;
    const bool bLoop = data[0] & 16;
    const uint32_t ulNibbleBytes = 4 * ulNbChannels * (1 + (data[1] & 0x3F));
    const uint32_t ulChunk = 1 + (data[1] >> 6) * 300;

    _SND_tdstBlockResourceMem stSample{};
    stSample.Id = 1;
    stSample.eType = TYPE_SAMPLE;
    stSample.bTool = 1;
    stSample.eZip = kCompressions[ulKind];
    stSample.ulBitsPerSample = kBits[ulKind];
    stSample.ulNbChannels = ulNbChannels;
    stSample.ulFrequency = 22050;
    stSample.ulDiskWord16 = 4 * ulNbChannels + ulNibbleBytes; // a block's header, then its nibbles
    stSample.pData = data + 2;
    stSample.ulDataSize = static_cast<uint32_t>(size - 2);

    const char* szWhy = nullptr;
    std::unique_ptr<SndFrameTool> pDecoder = SndDecoders::Create(
        stSample, std::make_unique<SndMemorySource>(stSample.pData, stSample.ulDataSize), &szWhy);
    if (!pDecoder) {
        if (!szWhy)
            __builtin_trap(); // every refusal says why
        return 0;
    }
    if (bStreamed) {
        // The ring of a streamed sample, filled and drained by turns as the
        // engine's synchronisation and the mixing thread do.
        SndStreamedSample stStream(std::move(pDecoder), bLoop, 4096);
        std::vector<int16_t> awChunk(size_t(ulChunk) * stStream.GetNbChannels());
        uint64_t ullFrames = 0;
        for (int iTurn = 0; iTurn < 64 && ullFrames < kMostFrames; ++iTurn) {
            stStream.Fill();
            uint32_t ulProduced = 0;
            const int32_t lResult = stStream.Process(SndToolRequest{ulChunk, awChunk.data()}, &ulProduced, nullptr);
            ullFrames += ulProduced;
            stStream.TakeDry();
            if (lResult != C_TOOL_OK)
                break;
        }
        if (stStream.HasFailed() && !stStream.GetFailure())
            __builtin_trap();
        return 0;
    }
    const uint64_t ullFirst = Pull(*pDecoder, ulChunk);
    if (pDecoder->HasFailed() && !pDecoder->GetFailure())
        __builtin_trap();
    if (pDecoder->Rewind()) {
        const uint32_t ulSkipped = pDecoder->Skip(static_cast<uint32_t>(ullFirst / 2));
        if (ulSkipped > ullFirst)
            __builtin_trap();
        Pull(*pDecoder, 1 + ulChunk / 2);
    }
    return 0;
}
