// Feeds arbitrary bytes to the sound bank reader, from memory, in both byte
// orders, and reads every byte of the data of each in-memory sample of a bank
// it accepts, and every event's resource. The reader may refuse the input
// with a reason; anything else (a crash, a read outside the bytes) is a bug.
//
// Build and run (clang with libFuzzer), from the top of the tree:
//   CC=clang CXX=clang++ tools/build build-fuzz -DOXA_FUZZ=ON -DOXA_BUILD_TESTS=OFF -DOXA_BUILD_BENCHMARKS=OFF
//   mkdir -p corpus && build-fuzz/sound/sibbe/fuzz_sibbe_SndBankFuzz -max_total_time=300 corpus

#include "data/SndBankImage.h"

#include <sibbe/SndDataFormat.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

volatile uint32_t g_ulSink;

void Walk(const SndBankImage& rImage)
{
    namespace W = SndSampleDisk;
    uint32_t ulSum = 0;
    for (uint32_t ulResource = 0; ulResource < rImage.GetNbResources(); ++ulResource) {
        const uint32_t* a_ulWord = rImage.GetResources()[ulResource].a_ulWord;
        if (a_ulWord[W::kType] != TYPE_SAMPLE)
            continue;
        if (a_ulWord[W::kStream]) {
            const auto* pName = reinterpret_cast<const char*>(a_ulWord) + W::kFileNameByte;
            if (!std::memchr(pName, 0, W::kFileNameSize))
                __builtin_trap();
            continue;
        }
        const uint32_t ulSize = a_ulWord[W::kDataSize] + (a_ulWord[W::kLoop] ? a_ulWord[W::kLoopSizeExtension] : 0);
        const uint8_t* pData = rImage.GetData() + a_ulWord[W::kDataOffset];
        for (uint32_t ulByte = 0; ulByte < ulSize; ++ulByte)
            ulSum += pData[ulByte];
    }
    g_ulSink = ulSum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const bool bSwap : {false, true}) {
        // The loader keeps banks in word-aligned memory and converts them in place.
        // An empty input has no words: copying nothing into no buffer is
        // still undefined, so it is not copied at all.
        std::vector<uint32_t> aWords((size + 3) / 4);
        if (size)
            std::memcpy(aWords.data(), data, size);
        SndBankImage stImage;
        SndDataFault stFault;
        if (stImage.Read(reinterpret_cast<uint8_t*>(aWords.data()), size, bSwap, stFault))
            Walk(stImage);
        else if (!stFault.szText[0])
            __builtin_trap(); // every refusal says why
    }
    return 0;
}
