/*
 * Supplies decoder tests with input and with something to compare the output against. Signal makes
 * samples, Bytes turns them into little-endian data, and MakeSample wraps encoded or raw bytes in
 * a memory record that a decoder can be opened on. DecodeAll then pulls a tool until it stops,
 * while DecodeWithVorbisfile decodes a file without the engine as a reference. The record only
 * points to its bytes, so the vector has to outlive both the record and the tool reading from it.
 */
#pragma once

#include "toolarch/decoders/SndDecoders.h"

#include <sibbe/SndBankRecords.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Helpers of the decoder tests: sample records, test signals, files.
namespace DecoderSupport {

// The Ogg Vorbis files of the platform, with their layout and length.
struct OggFile {
    const char* szPath;
    uint32_t ulNbChannels;
    uint32_t ulRate;
    uint32_t ulNbFrames;
};
// These files come from the machine the tests run on. Where one is missing, ReadFile and
// DecodeWithVorbisfile both return an empty vector instead of failing.
inline constexpr OggFile kOggFiles[] = {
    {"/usr/share/sounds/freedesktop/stereo/bell.oga", 2, 44100, 6151},
    {"/usr/share/sounds/freedesktop/stereo/complete.oga", 2, 44100, 48022},
    {"/usr/share/sounds/freedesktop/stereo/dialog-warning.oga", 2, 44100, 22009},
    {"/usr/share/sounds/freedesktop/stereo/audio-channel-front-left.oga", 1, 48000, 71042},
};

inline std::vector<uint8_t> ReadFile(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    // Stream buffer iterators copy the raw bytes; formatted reading would skip those that look
    // like white space.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The whole file through vorbisfile alone, interleaved 16-bit.
inline std::vector<int16_t> DecodeWithVorbisfile(const char* szPath)
{
    std::vector<int16_t> awOut;
    OggVorbis_File stFile;
    if (ov_fopen(szPath, &stFile) != 0)
        return awOut;
    char a_cBuffer[4096];
    int iLink = 0;
    long lRead;
    // The arguments 0, 2, 1 ask for little-endian, two-byte, signed samples. The loop ends at 0,
    // the end of the file, and also at a negative error code, keeping what was decoded until then.
    while ((lRead = ov_read(&stFile, a_cBuffer, sizeof(a_cBuffer), 0, 2, 1, &iLink)) > 0) {
        const size_t ulOld = awOut.size();
        // lRead counts bytes, so a full buffer of 4096 adds 2048 values. The old size is taken
        // first because it is where the new values start.
        awOut.resize(ulOld + static_cast<size_t>(lRead) / 2);
        std::memcpy(awOut.data() + ulOld, a_cBuffer, static_cast<size_t>(lRead));
    }
    ov_clear(&stFile);
    return awOut;
}

// A sample record as the renderer's conversion leaves it, over memory data.
inline _SND_tdstBlockResourceMem MakeSample(uint32_t ulZip, uint32_t ulBits, uint32_t ulNbChannels, uint32_t ulRate,
                                            const std::vector<uint8_t>& aucData, uint32_t ulBlockSize = 0,
                                            uint32_t ulId = 1)
{
    // Fields not set below stay zero, so the sample is neither streamed nor looped and its decoded
    // length is 0.
    _SND_tdstBlockResourceMem stSample{};
    stSample.Id = ulId;
    stSample.eType = TYPE_SAMPLE;
    stSample.bTool = 1;
    stSample.eZip = ulZip;
    stSample.ulBitsPerSample = ulBits;
    stSample.ulNbChannels = ulNbChannels;
    stSample.ulFrequency = ulRate;
    stSample.ulDiskWord16 = ulBlockSize;
    stSample.pData = aucData.data();
    stSample.ulDataSize = static_cast<uint32_t>(aucData.size());
    return stSample;
}

// A tone with some noise: every IMA step size gets used.
inline std::vector<int16_t> Signal(size_t ulFrames, uint32_t ulNbChannels)
{
    std::vector<int16_t> awSamples(ulFrames * ulNbChannels);
    // A fixed seed gives the same signal on every run, so a failure can be repeated.
    uint32_t ulNoise = 12345;
    for (size_t ulFrame = 0; ulFrame < ulFrames; ++ulFrame)
        for (uint32_t ulChannel = 0; ulChannel < ulNbChannels; ++ulChannel) {
            ulNoise = ulNoise * 1103515245u + 12345u;
            // Each channel has its own pitch, 0.01 radians per frame for the first and 0.03 for
            // the second, so swapped channels are noticed. The slow second sine moves the level
            // between silence and 20000.
            const double dTone = std::sin(static_cast<double>(ulFrame) * (0.01 + 0.02 * ulChannel)) * 20000.0 *
                                 std::sin(static_cast<double>(ulFrame) * 0.0003);
            // The upper 16 bits, 0 to 65535, become -4096 to just under 4096. With the tone's
            // 20000 the sum stays within 16 bits.
            const double dNoise = static_cast<double>(static_cast<int32_t>(ulNoise >> 16) - 32768) / 8.0;
            awSamples[ulFrame * ulNbChannels + ulChannel] =
                static_cast<int16_t>(std::clamp(dTone + dNoise, -32768.0, 32767.0));
        }
    return awSamples;
}

inline std::vector<uint8_t> Bytes(const std::vector<int16_t>& awSamples)
{
    std::vector<uint8_t> aucBytes;
    for (const int16_t wSample : awSamples) {
        // The low byte goes first whatever the host's byte order: -2, or 0xFFFE, becomes FE FF.
        aucBytes.push_back(static_cast<uint8_t>(wSample & 0xFF));
        aucBytes.push_back(static_cast<uint8_t>((wSample >> 8) & 0xFF));
    }
    return aucBytes;
}

// Every frame the tool gives, pulled ulChunk frames at a time; the result
// that ended it.
inline std::vector<int16_t> DecodeAll(SndFrameTool& rTool, uint32_t ulChunk, int32_t* plLastResult = nullptr)
{
    std::vector<int16_t> awOut;
    std::vector<int16_t> awChunk(static_cast<size_t>(ulChunk) * rTool.GetNbChannels());
    for (;;) {
        uint32_t ulProduced = 0;
        const int32_t lResult = rTool.Process(SndToolRequest{ulChunk, awChunk.data()}, &ulProduced, nullptr);
        // Only the frames produced are kept, and they are added before the result is looked at,
        // because the call that ends the stream may still deliver some.
        awOut.insert(awOut.end(), awChunk.begin(),
                     awChunk.begin() + static_cast<std::ptrdiff_t>(ulProduced * rTool.GetNbChannels()));
        // This is the only way out of the loop, so the tool must sooner or later answer something
        // other than C_TOOL_OK.
        if (lResult != C_TOOL_OK) {
            if (plLastResult)
                *plLastResult = lResult;
            return awOut;
        }
    }
}

} // namespace DecoderSupport
