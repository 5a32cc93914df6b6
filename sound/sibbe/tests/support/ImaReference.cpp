/*
 * Decodes IMA-ADPCM WAV blocks into interleaved 16-bit samples, one nibble at a time. Decode walks
 * the blocks, loads a Channel from each four-byte header, then feeds that channel's nibbles to
 * Expand in stream order. Expand updates the predictor and step index that the next nibble depends
 * on, so no nibble may be skipped or read out of turn. The state is loaded anew at each block,
 * which lets a block decode without its predecessors.
 */
#include "support/ImaReference.h"

#include <algorithm>

namespace {

// The recommendation's tables, kept apart from the decoder's on purpose: this
// is what the decoder is checked against.
constexpr int32_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Indexed by the three magnitude bits only: small codes 0 to 3 shrink the step by one entry, codes
// 4 to 7 grow it by 2 to 8.
constexpr int32_t kIndexTable[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

struct Channel {
    int32_t lPredictor = 0;
    int32_t lIndex = 0;

    // One nibble, as the recommendation reads it: an eighth of the step, and
    // for each magnitude bit from the highest the step halved once more.
    int16_t Expand(uint32_t ulNibble)
    {
        // Each shift truncates by itself, so the sum can't be folded into one multiplication. At
        // index 0 the step is 7 and nibble 7 gives 0 + 7 + 3 + 1 = 11, where 7 * 15 / 8 would give
        // 13.
        const int32_t lStep = kStepTable[lIndex];
        int32_t lDiff = lStep >> 3;
        for (uint32_t ulBit = 0; ulBit < 3; ++ulBit)
            if (ulNibble & (4u >> ulBit))
                lDiff += lStep >> ulBit;
        lPredictor += ulNibble & 8 ? -lDiff : lDiff;
        // The sum is held in 32 bits, so it saturates here instead of wrapping, and the next
        // nibble builds on the saturated value.
        lPredictor = std::clamp(lPredictor, -32768, 32767);
        // The index moves only after the old step has been used; the limits keep it inside the 89
        // entries of kStepTable.
        lIndex = std::clamp(lIndex + kIndexTable[ulNibble & 7], 0, 88);
        return static_cast<int16_t>(lPredictor);
    }
};

} // namespace

namespace ImaReference {

// Takes one or two channels, the size of the state and group arrays below.
std::vector<int16_t> Decode(const std::vector<uint8_t>& aucData, uint32_t ulBlockSize, uint32_t ulNbChannels)
{
    std::vector<int16_t> awSamples;
    const uint32_t ulHeader = 4 * ulNbChannels;
    // A tail too short to hold the headers ends the loop and adds no samples.
    for (size_t ulStart = 0; ulStart + ulHeader <= aucData.size(); ulStart += ulBlockSize) {
        const uint8_t* pBlock = aucData.data() + ulStart;
        const size_t ulSize = std::min<size_t>(ulBlockSize, aucData.size() - ulStart);
        Channel a_stChannel[2];
        for (uint32_t ulChannel = 0; ulChannel < ulNbChannels; ++ulChannel) {
            const uint8_t* pHeader = pBlock + 4 * ulChannel;
            // The predictor is little-endian and signed: bytes FF FF make 65535, which the cast
            // turns into -1.
            a_stChannel[ulChannel].lPredictor = static_cast<int16_t>(pHeader[0] | (pHeader[1] << 8));
            a_stChannel[ulChannel].lIndex = pHeader[2];
            // An index above 88 would read past kStepTable. Samples of earlier blocks are
            // discarded too.
            if (pHeader[2] > 88 || pHeader[3] != 0)
                return {};
            // The header's predictor is itself the block's first sample, so a block yields 1 + 8 *
            // groups frames: 1024 mono bytes hold 255 groups and give 2041.
            awSamples.push_back(static_cast<int16_t>(a_stChannel[ulChannel].lPredictor));
        }
        // Groups of four bytes per channel, eight samples each, low nibble first.
        const size_t ulGroups = (ulSize - ulHeader) / ulHeader;
        for (size_t ulGroup = 0; ulGroup < ulGroups; ++ulGroup) {
            // A channel's eight samples arrive together, so they are gathered here before being
            // written out frame by frame.
            int16_t a_wGroup[8][2];
            for (uint32_t ulChannel = 0; ulChannel < ulNbChannels; ++ulChannel) {
                // In stereo, the second channel's bytes of group 1 start at 8 + 8 + 4 = 20.
                const uint8_t* pBytes = pBlock + ulHeader + ulGroup * ulHeader + 4 * ulChannel;
                for (uint32_t ulByte = 0; ulByte < 4; ++ulByte) {
                    a_wGroup[2 * ulByte][ulChannel] = a_stChannel[ulChannel].Expand(pBytes[ulByte] & 0x0Fu);
                    a_wGroup[2 * ulByte + 1][ulChannel] = a_stChannel[ulChannel].Expand(pBytes[ulByte] >> 4);
                }
            }
            for (const auto& a_wFrame : a_wGroup)
                awSamples.insert(awSamples.end(), a_wFrame, a_wFrame + ulNbChannels);
        }
    }
    return awSamples;
}

} // namespace ImaReference
