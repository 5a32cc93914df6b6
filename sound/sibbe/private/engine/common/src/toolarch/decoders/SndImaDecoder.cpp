/*
 * Decodes IMA-ADPCM one block at a time into a buffer and copies frames out of it on request.
 * Process calls DecodeBlock whenever the buffer is used up, and DecodeBlock restarts each channel
 * from the block's header, which is what lets Skip pass whole blocks unread. Two counters track
 * the place inside the block, and a third counts frames since the start, to enforce the optional
 * frame limit. All three must move together in Process, Skip and Rewind.
 */
#include "toolarch/decoders/SndImaDecoder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

// Small magnitudes (0 to 3) lower the step index by one and large ones raise it; the sign bit
// makes no difference, so the second half repeats the first.
constexpr int8_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

constexpr uint32_t kMaxStepIndex = 88;

// Each step index and nibble give the signed change of the predictor and the
// next step index. The change is the IMA sum the encoders model: step / 8,
// plus step, step / 2 and step / 4 for the magnitude's three bits, each term
// truncated on its own. (2 × magnitude + 1) × step / 8 rounds once instead
// and drifts from what the encoder predicted by a few units per sample.
// Tables keep the per-sample work to two loads, an add and a clamp.
struct ExpandTables {
    int32_t a_lDiff[kMaxStepIndex + 1][16];
    uint8_t a_ucNext[kMaxStepIndex + 1][16];

    constexpr ExpandTables() : a_lDiff{}, a_ucNext{}
    {
        for (uint32_t ulIndex = 0; ulIndex <= kMaxStepIndex; ++ulIndex)
            for (uint32_t ulNibble = 0; ulNibble < 16; ++ulNibble) {
                const int32_t lStep = kStepTable[ulIndex];
                // For step 7 and nibble 7 the terms are 0 + 7 + 3 + 1 = 11, where a single
                // rounding of 15 × 7 / 8 would give 13. Nibble 15 is the same with the sign bit,
                // -11.
                int32_t lDiff = lStep >> 3;
                if (ulNibble & 4)
                    lDiff += lStep;
                if (ulNibble & 2)
                    lDiff += lStep >> 1;
                if (ulNibble & 1)
                    lDiff += lStep >> 2;
                a_lDiff[ulIndex][ulNibble] = ulNibble & 8 ? -lDiff : lDiff;
                const int32_t lNext = static_cast<int32_t>(ulIndex) + kIndexTable[ulNibble];
                // Clamping here keeps every stored index usable as a row of both tables: index 87
                // with nibble 7 would reach 95 and is stored as 88.
                a_ucNext[ulIndex][ulNibble] =
                    static_cast<uint8_t>(lNext < 0 ? 0 : lNext > static_cast<int32_t>(kMaxStepIndex) ? kMaxStepIndex : lNext);
            }
    }
};

constexpr ExpandTables kExpand;

struct ChannelState {
    int32_t lPredictor;
    uint32_t ulStepIndex;

    int16_t Expand(uint32_t ulNibble)
    {
        // The clamped value is kept as the predictor, so the next change starts from what was
        // actually output.
        lPredictor = std::clamp(lPredictor + kExpand.a_lDiff[ulStepIndex][ulNibble], -32768, 32767);
        ulStepIndex = kExpand.a_ucNext[ulStepIndex][ulNibble];
        return static_cast<int16_t>(lPredictor);
    }
};

} // namespace

bool SndImaDecoder::IsBlockSizeValid(uint32_t ulBlockSize, uint32_t ulNbChannels)
{
    if (ulNbChannels < 1 || ulNbChannels > 2 || ulBlockSize > kMaxBlockSize)
        return false;
    const uint32_t ulHeader = 4 * ulNbChannels;
    // At least one group must follow the headers, with no bytes left over. For stereo, 256 passes
    // (248 is 31 groups of 8), while 260 leaves 4 bytes and is refused.
    return ulBlockSize > ulHeader && (ulBlockSize - ulHeader) % (4 * ulNbChannels) == 0;
}

uint32_t SndImaDecoder::GetFramesPerBlock(uint32_t ulBlockSize, uint32_t ulNbChannels)
{
    // The leading 1 is the sample in the header. A mono block of 256 bytes holds 1 + 63 × 8 = 505
    // frames. The size must have passed IsBlockSizeValid, or the subtraction may wrap.
    return 1 + (ulBlockSize - 4 * ulNbChannels) / (4 * ulNbChannels) * 8;
}

SndImaDecoder::SndImaDecoder(std::unique_ptr<SndByteSource> pSource, uint32_t ulBlockSize, uint32_t ulNbChannels,
                             uint32_t ulRate, uint32_t ulNbFrames)
    : SndFrameTool(ulNbChannels, ulRate), m_pSource(std::move(pSource)), m_ulBlockSize(ulBlockSize),
      m_ulFramesPerBlock(GetFramesPerBlock(ulBlockSize, ulNbChannels)), m_ulNbFrames(ulNbFrames)
{
    m_aucBlock.resize(ulBlockSize);
    m_awDecoded.resize(static_cast<size_t>(m_ulFramesPerBlock) * ulNbChannels);
}

bool SndImaDecoder::DecodeBlock()
{
    // Cleared before reading, so that a failed call leaves an empty block rather than frames that
    // were already handed out.
    m_ulDecodedFrames = 0;
    m_ulNextFrame = 0;
    const uint32_t ulNbChannels = GetNbChannels();
    const uint32_t ulRead = m_pSource->Read(m_aucBlock.data(), m_ulBlockSize);
    const uint32_t ulHeader = 4 * ulNbChannels;
    // A block too short for its headers holds nothing to play.
    if (ulRead < ulHeader)
        return false;
    const uint8_t* pBlock = m_aucBlock.data();
    int16_t* pOut = m_awDecoded.data();
    ChannelState a_stState[2]{};
    for (uint32_t ulChannel = 0; ulChannel < ulNbChannels; ++ulChannel) {
        const uint8_t* pHeader = pBlock + 4 * ulChannel;
        const auto wFirst = static_cast<int16_t>(pHeader[0] | (pHeader[1] << 8));
        // The step index and the byte after it, which must be zero.
        const uint32_t ulStepIndex = pHeader[2] | (pHeader[3] << 8);
        // Both bytes are tested as one number: a nonzero last byte makes it at least 256, so it is
        // refused along with a bad index. This check also keeps the lookups in Expand inside the
        // tables.
        if (ulStepIndex > kMaxStepIndex) {
            Fail("an IMA-ADPCM block has a step index out of range");
            return false;
        }
        a_stState[ulChannel] = ChannelState{wFirst, ulStepIndex};
        pOut[ulChannel] = wFirst;
    }
    const uint32_t ulGroupBytes = 4 * ulNbChannels;
    // A short last block is cut to whole groups: 103 bytes of mono give 24 groups and 193 frames,
    // and the 3 spare bytes are dropped.
    const uint32_t ulGroups = (ulRead - ulHeader) / ulGroupBytes;
    for (uint32_t ulGroup = 0; ulGroup < ulGroups; ++ulGroup) {
        const uint8_t* pGroup = pBlock + ulHeader + ulGroup * ulGroupBytes;
        for (uint32_t ulChannel = 0; ulChannel < ulNbChannels; ++ulChannel) {
            ChannelState& rState = a_stState[ulChannel];
            // Skips the header's frame and the earlier groups, then steps to the channel. For
            // stereo, group 1 of channel 1 starts at (1 + 8) × 2 + 1 = 19.
            int16_t* pSamples = pOut + (1 + 8 * static_cast<size_t>(ulGroup)) * ulNbChannels + ulChannel;
            for (uint32_t ulByte = 0; ulByte < 4; ++ulByte) {
                const uint8_t ucByte = pGroup[4 * ulChannel + ulByte];
                // The two Expand calls must stay in this order, because each one changes the state
                // the next starts from.
                pSamples[(2 * ulByte) * ulNbChannels] = rState.Expand(ucByte & 0x0Fu);
                pSamples[(2 * ulByte + 1) * ulNbChannels] = rState.Expand(ucByte >> 4);
            }
        }
    }
    m_ulDecodedFrames = 1 + 8 * ulGroups;
    return true;
}

int32_t SndImaDecoder::Process(const SndToolRequest& stRequest, uint32_t* pulNbFramesProduced, CAudioRenderer*)
{
    *pulNbFramesProduced = 0;
    if (HasFailed())
        return C_TOOL_FAILED;
    auto* pOut = static_cast<int16_t*>(stRequest.pvBuffer);
    const uint32_t ulNbChannels = GetNbChannels();
    uint32_t ulDone = 0;
    while (ulDone < stRequest.ulNbFrames) {
        if (m_ulNbFrames && m_ullFramesOut >= m_ulNbFrames)
            break;
        // Equal counters mean the block is used up; they are both 0 at the start, so the first
        // call reads a block. A successful DecodeBlock yields at least one frame, so the loop
        // always advances.
        if (m_ulNextFrame == m_ulDecodedFrames && !DecodeBlock())
            break;
        uint32_t ulFrames = std::min(m_ulDecodedFrames - m_ulNextFrame, stRequest.ulNbFrames - ulDone);
        // Cuts off what the last block holds beyond the limit: with 1000 frames in mono blocks of
        // 505, the second block gives 495.
        if (m_ulNbFrames)
            ulFrames = static_cast<uint32_t>(std::min<uint64_t>(ulFrames, m_ulNbFrames - m_ullFramesOut));
        std::memcpy(pOut + static_cast<size_t>(ulDone) * ulNbChannels,
                    m_awDecoded.data() + static_cast<size_t>(m_ulNextFrame) * ulNbChannels,
                    static_cast<size_t>(ulFrames) * ulNbChannels * sizeof(int16_t));
        m_ulNextFrame += ulFrames;
        m_ullFramesOut += ulFrames;
        ulDone += ulFrames;
    }
    *pulNbFramesProduced = ulDone;
    // When a later block is damaged, the frames copied before it are still reported along with the
    // failure.
    if (HasFailed())
        return C_TOOL_FAILED;
    return ulDone == stRequest.ulNbFrames ? C_TOOL_OK : C_END_OF_STREAM;
}

bool SndImaDecoder::Rewind()
{
    m_ulDecodedFrames = 0;
    m_ulNextFrame = 0;
    m_ullFramesOut = 0;
    if (m_pSource->Rewind())
        return true;
    Fail("its data cannot be read again");
    return false;
}

uint32_t SndImaDecoder::Skip(uint32_t ulFrames)
{
    if (HasFailed())
        return 0;
    // The inner minimum keeps the subtraction from wrapping should the count have reached past the
    // limit.
    if (m_ulNbFrames)
        ulFrames = static_cast<uint32_t>(std::min<uint64_t>(ulFrames, m_ulNbFrames - std::min<uint64_t>(m_ullFramesOut, m_ulNbFrames)));
    uint32_t ulDone = 0;
    // What is left of the current block, then whole blocks without decoding
    // them (each block starts from its own header), then the rest decoded.
    const uint32_t ulInBlock = std::min(m_ulDecodedFrames - m_ulNextFrame, ulFrames);
    m_ulNextFrame += ulInBlock;
    ulDone += ulInBlock;
    // From the start of mono blocks of 505 frames, skipping 1200 passes two blocks (1010 frames)
    // and leaves 190 to decode. A remainder of exactly one block is decoded too.
    while (ulFrames - ulDone > m_ulFramesPerBlock) {
        const uint32_t ulSkipped = m_pSource->Skip(m_ulBlockSize);
        if (ulSkipped < m_ulBlockSize) {
            // A short last block: what it held is unknown without decoding.
            if (ulSkipped > 4 * GetNbChannels())
                ulDone += 1 + (ulSkipped - 4 * GetNbChannels()) / (4 * GetNbChannels()) * 8;
            m_ullFramesOut += ulDone;
            return ulDone;
        }
        ulDone += m_ulFramesPerBlock;
    }
    // Adds only the frames passed so far: the base Skip below goes through Process, which counts
    // its own frames and tests the limit against this total.
    m_ullFramesOut += ulDone;
    return ulDone + SndFrameTool::Skip(ulFrames - ulDone);
}
