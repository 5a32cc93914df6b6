// The engine's decoders against their peers: an Ogg Vorbis file decoded
// through the engine's decoder tool against vorbisfile alone on the same
// bytes, and IMA-ADPCM blocks decoded against a plain copy of as many bytes
// as the decoder writes. Both sides work on memory, one frame per unit.

#include "toolarch/decoders/SndDecoders.h"
#include "toolarch/decoders/SndImaDecoder.h"

#include <sibbe/SndBankRecords.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <RatioBenchmark.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr const char* kOggFile = "/usr/share/sounds/freedesktop/stereo/complete.oga";
// Both sides of each comparison work through buffers of this many frames, so the buffer size does
// not favour either one. For 16-bit stereo it comes to 512 samples, or 1024 bytes.
constexpr uint32_t kChunkFrames = 256;

// The record only points at the bytes of `aucData`, so that vector must outlive it and must not be
// resized while it is in use.
_SND_tdstBlockResourceMem MakeSample(uint32_t ulZip, uint32_t ulNbChannels, const std::vector<uint8_t>& aucData,
                                     uint32_t ulBlockSize)
{
    _SND_tdstBlockResourceMem stSample{};
    stSample.Id = 1;
    stSample.eType = TYPE_SAMPLE;
    stSample.bTool = 1;
    stSample.eZip = ulZip;
    stSample.ulBitsPerSample = 16;
    stSample.ulNbChannels = ulNbChannels;
    stSample.ulFrequency = 44100;
    // The block size travels in this field; the Ogg caller passes 0 and the IMA caller 2048.
    stSample.ulDiskWord16 = ulBlockSize;
    stSample.pData = aucData.data();
    stSample.ulDataSize = static_cast<uint32_t>(aucData.size());
    return stSample;
}

// Decodes the whole sample from its start, a chunk at a time, as a voice
// pulls it; the frames decoded.
uint64_t DecodeAll(const _SND_tdstBlockResourceMem& stSample, std::vector<int16_t>& awChunk)
{
    // A new decoder for every call is what makes each pass start at the first frame, so its
    // creation is part of the measured time.
    auto pDecoder =
        SndDecoders::Create(stSample, std::make_unique<SndMemorySource>(stSample.pData, stSample.ulDataSize), nullptr);
    if (!pDecoder)
        return 0;
    uint64_t ullFrames = 0;
    for (;;) {
        uint32_t ulProduced = 0;
        const int32_t lResult = pDecoder->Process(SndToolRequest{kChunkFrames, awChunk.data()}, &ulProduced, nullptr);
        // Added before the result is tested, so frames delivered together with the result that
        // ends the loop still count.
        ullFrames += ulProduced;
        benchmark::DoNotOptimize(awChunk.data());
        if (lResult != C_TOOL_OK)
            return ullFrames;
    }
}

// vorbisfile alone over the same bytes in memory.
struct MemoryFile {
    const std::vector<uint8_t>* pData;
    size_t ulPosition;
};

size_t ReadMemory(void* pvBuffer, size_t ulSize, size_t ulCount, void* pvFile)
{
    auto* pFile = static_cast<MemoryFile*>(pvFile);
    // The subtraction is unsigned and relies on `ulPosition` never passing the size, which
    // `SeekMemory` also upholds. At the end it gives 0 bytes, which vorbisfile takes as the end of
    // the file.
    const size_t ulBytes = std::min(ulSize * ulCount, pFile->pData->size() - pFile->ulPosition);
    std::memcpy(pvBuffer, pFile->pData->data() + pFile->ulPosition, ulBytes);
    pFile->ulPosition += ulBytes;
    return ulSize ? ulBytes / ulSize : 0;
}

int SeekMemory(void* pvFile, ogg_int64_t llOffset, int iWhence)
{
    auto* pFile = static_cast<MemoryFile*>(pvFile);
    const int64_t llBase = iWhence == SEEK_SET ? 0
                           : iWhence == SEEK_CUR ? static_cast<int64_t>(pFile->ulPosition)
                                                 : static_cast<int64_t>(pFile->pData->size());
    const int64_t llTarget = llBase + llOffset;
    // A target equal to the size is accepted, because vorbisfile seeks to the very end to learn
    // the stream's length. A refused seek leaves the position as it was.
    if (llTarget < 0 || llTarget > static_cast<int64_t>(pFile->pData->size()))
        return -1;
    pFile->ulPosition = static_cast<size_t>(llTarget);
    return 0;
}

long TellMemory(void* pvFile) { return static_cast<long>(static_cast<MemoryFile*>(pvFile)->ulPosition); }

uint64_t DecodeWithVorbisfile(const std::vector<uint8_t>& aucData, std::vector<int16_t>& awChunk, uint32_t ulNbChannels)
{
    MemoryFile stFile{&aucData, 0};
    OggVorbis_File stVorbis;
    // The null close callback leaves the bytes alone when `ov_clear` runs; they belong to the
    // caller.
    const ov_callbacks stCallbacks{&ReadMemory, &SeekMemory, nullptr, &TellMemory};
    if (ov_open_callbacks(&stFile, &stVorbis, nullptr, 0, stCallbacks) != 0)
        return 0;
    uint64_t ullBytes = 0;
    int iLink = 0;
    long lRead;
    const int iChunkBytes = static_cast<int>(kChunkFrames * 2 * ulNbChannels);
    // `ov_read` may return fewer bytes than requested, so the sum uses what it returned. The
    // arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples. Both 0 at the end and a
    // negative error stop the loop.
    while ((lRead = ov_read(&stVorbis, reinterpret_cast<char*>(awChunk.data()), iChunkBytes, 0, 2, 1, &iLink)) > 0) {
        ullBytes += static_cast<uint64_t>(lRead);
        benchmark::DoNotOptimize(awChunk.data());
    }
    ov_clear(&stVorbis);
    // Bytes become frames: with two channels, 1024 bytes are 256 frames.
    return ullBytes / (2 * ulNbChannels);
}

std::vector<uint8_t> ReadFile(const char* szPath)
{
    // A file that cannot be opened yields an empty vector, which the caller tests for.
    std::ifstream file(szPath, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void BM_OggAgainstVorbisfile(benchmark::State& state)
{
    const std::vector<uint8_t> aucData = ReadFile(kOggFile);
    if (aucData.empty()) {
        // `SkipWithError` does not leave the function by itself, hence the return.
        state.SkipWithError("the Ogg Vorbis file is missing");
        return;
    }
    std::vector<int16_t> awChunk(kChunkFrames * 2);
    const _SND_tdstBlockResourceMem stSample = MakeSample(SAMPLE_OGG, 2, aucData, 0);
    // An untimed pass that supplies the frame count by which the comparison is scaled.
    const uint64_t ullFrames = DecodeWithVorbisfile(aucData, awChunk, 2);
    oxa::bench::CompareWithPeer(
        state, 0.95, [&] { DecodeAll(stSample, awChunk); }, [&] { DecodeWithVorbisfile(aucData, awChunk, 2); },
        ullFrames);
}
BENCHMARK(BM_OggAgainstVorbisfile)->Name("Ratio/SndDecoder/OggStereoFrame/Vorbisfile")->Iterations(20);

// IMA blocks of a stereo minute: any nibbles decode alike, so the blocks are
// noise under valid headers.
std::vector<uint8_t> MakeImaBlocks(uint32_t ulBlockSize, uint32_t ulNbChannels, uint32_t ulBlocks)
{
    std::vector<uint8_t> aucData(static_cast<size_t>(ulBlockSize) * ulBlocks);
    uint32_t ulNoise = 1;
    for (uint8_t& ucByte : aucData) {
        // The fixed seed gives the same blocks on every run. The top byte is used because the low
        // bits of such a generator repeat after short periods; the first byte is 1103527590 >> 24
        // = 65.
        ulNoise = ulNoise * 1103515245u + 12345u;
        ucByte = static_cast<uint8_t>(ulNoise >> 24);
    }
    for (uint32_t ulBlock = 0; ulBlock < ulBlocks; ++ulBlock)
        for (uint32_t ulChannel = 0; ulChannel < ulNbChannels; ++ulChannel) {
            // Each block opens with four bytes per channel, so channel 1 of block 1 has its header
            // at 2048 + 4 = 2052.
            uint8_t* pHeader = aucData.data() + static_cast<size_t>(ulBlock) * ulBlockSize + 4 * ulChannel;
            // The step index must stay within 0 to 88, the IMA step table having 89 entries; a
            // noise byte of 200 becomes 22. The two bytes before it, the starting sample, may hold
            // any value.
            pHeader[2] = static_cast<uint8_t>(pHeader[2] % 89);
            pHeader[3] = 0;
        }
    return aucData;
}

void BM_ImaAgainstCopy(benchmark::State& state)
{
    constexpr uint32_t kBlockSize = 2048;
    constexpr uint32_t kNbChannels = 2;
    const uint32_t ulFramesPerBlock = SndImaDecoder::GetFramesPerBlock(kBlockSize, kNbChannels);
    // The division rounds down to whole blocks, so the data lasts a minute at most, and the frame
    // count below is taken from the blocks rather than from the minute.
    const uint32_t ulBlocks = 44100 * 60 / ulFramesPerBlock;
    const std::vector<uint8_t> aucData = MakeImaBlocks(kBlockSize, kNbChannels, ulBlocks);
    const _SND_tdstBlockResourceMem stSample = MakeSample(SAMPLE_IMAADPCM, kNbChannels, aucData, kBlockSize);
    std::vector<int16_t> awChunk(kChunkFrames * kNbChannels);
    const uint64_t ullFrames = static_cast<uint64_t>(ulFramesPerBlock) * ulBlocks;
    // The peer copies as many bytes as the decoder writes, a chunk at a time.
    const std::vector<int16_t> awDecoded(ullFrames * kNbChannels, 1);
    auto copy = [&] {
        for (uint64_t ullFrame = 0; ullFrame < ullFrames; ullFrame += kChunkFrames) {
            // The last chunk may be shorter than the others; without the minimum the copy would
            // read past the end of `awDecoded`.
            const size_t ulFrames = static_cast<size_t>(std::min<uint64_t>(kChunkFrames, ullFrames - ullFrame));
            std::memcpy(awChunk.data(), awDecoded.data() + ullFrame * kNbChannels, ulFrames * kNbChannels * 2);
            // Keeps the compiler from dropping copies whose result is never read.
            benchmark::DoNotOptimize(awChunk.data());
        }
    };
    oxa::bench::CompareWithPeer(state, 0.02, [&] { DecodeAll(stSample, awChunk); }, copy, ullFrames);
}
BENCHMARK(BM_ImaAgainstCopy)->Name("Ratio/SndDecoder/ImaStereoFrame/Memcpy")->Iterations(20);

} // namespace
