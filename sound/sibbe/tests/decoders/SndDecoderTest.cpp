/*
 * Decodes PCM, IMA-ADPCM and Ogg Vorbis samples from memory and compares the result with values
 * worked by hand, a separate IMA reference or vorbisfile. Each test builds a sample record, gets a
 * decoder through MakeDecoder and pulls frames until the decoder reports an end or a failure.
 * Chunk sizes, rewinding and skipping are varied because none of them may change the samples.
 * Other tests expect bad records to get no decoder, and damaged data to stop one partway.
 */
#include "support/DecoderSupport.h"
#include "support/ImaReference.h"

#include "toolarch/decoders/SndImaDecoder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {


// Gives the decoder a memory source over the sample's own data. The result is null when the record
// or its data is refused, and pszWhy, if given, then receives the reason.
std::unique_ptr<SndFrameTool> MakeDecoder(const _SND_tdstBlockResourceMem& stSample, const char** pszWhy = nullptr)
{
    return SndDecoders::Create(stSample, std::make_unique<SndMemorySource>(stSample.pData, stSample.ulDataSize),
                               pszWhy);
}

TEST(SndDecoderTest, PcmDecodesEightBitUnsignedAndSixteenBitSignedExactly)
{
    // 8-bit: unsigned, 128 is silence; each step is 256 in 16-bit units.
    const std::vector<uint8_t> aucEight = {0, 1, 127, 128, 129, 255, 7};
    const std::vector<int16_t> awSixteen = {-32768, 32767, 0, -1, 1234, -4321};
    struct Case {
        uint32_t ulBits;
        uint32_t ulNbChannels;
        std::vector<uint8_t> aucData;
        std::vector<int16_t> awExpected;
    };
    // Seven 8-bit bytes make seven mono frames but three stereo ones, so the last byte, 7, is
    // dropped. The final case adds one odd byte to 16-bit data, half a sample, which must not be
    // played either.
    const Case a_stCases[] = {
        {8, 1, aucEight, {-32768, -32512, -256, 0, 256, 32512, -30976}},
        // A trailing partial frame is not played.
        {8, 2, aucEight, {-32768, -32512, -256, 0, 256, 32512}},
        {16, 2, DecoderSupport::Bytes(awSixteen), awSixteen},
        {16, 1, [&] { auto a = DecoderSupport::Bytes(awSixteen); a.push_back(9); return a; }(), awSixteen},
    };
    for (const Case& stCase : a_stCases) {
        SCOPED_TRACE(testing::Message() << stCase.ulBits << " bits, " << stCase.ulNbChannels << " channels");
        const auto stSample = DecoderSupport::MakeSample(SAMPLE_PCM, stCase.ulBits, stCase.ulNbChannels, 22050, stCase.aucData);
        auto pDecoder = MakeDecoder(stSample);
        ASSERT_TRUE(pDecoder);
        SndFormat stFormat{};
        pDecoder->GetOutputFormat(&stFormat);
        // Output is 16-bit whatever the width of the source; channels and rate are kept.
        EXPECT_EQ(stFormat, (SndFormat{SND_C_FORMAT_PCM, 16, stCase.ulNbChannels, 22050}));
        // One frame at a time, two, and more than the whole sample, so that the end falls both on
        // and inside a request.
        for (const uint32_t ulChunk : {1u, 2u, 1000u}) {
            int32_t lLast = 0;
            EXPECT_EQ(DecoderSupport::DecodeAll(*pDecoder, ulChunk, &lLast), stCase.awExpected) << "chunks of " << ulChunk;
            EXPECT_EQ(lLast, C_END_OF_STREAM);
            // Each round needs the start again, and the last rewind also prepares the skip below.
            ASSERT_TRUE(pDecoder->Rewind());
        }
        // Skipping a frame lands on the second one.
        EXPECT_EQ(pDecoder->Skip(1), 1u);
        const std::vector<int16_t> awRest = DecoderSupport::DecodeAll(*pDecoder, 64);
        // Skip counts frames while the vector holds interleaved values, so one frame is
        // ulNbChannels entries.
        EXPECT_EQ(awRest, std::vector<int16_t>(stCase.awExpected.begin() + stCase.ulNbChannels, stCase.awExpected.end()));
        // Skip returns the number of frames it really passed, which is 0 at the end.
        EXPECT_EQ(pDecoder->Skip(5), 0u) << "nothing is left to skip";
    }
}

TEST(SndDecoderTest, RecordsOfUnknownCompressionOrLayoutGetNoDecoder)
{
    const std::vector<uint8_t> aucData(64, 0);
    struct Case {
        uint32_t ulZip;
        uint32_t ulBits;
        uint32_t ulNbChannels;
        uint32_t ulRate;
        uint32_t ulBlockSize;
    };
    // The records differ from playable ones in compression, width, channels, rate or block size.
    // In the last, a stereo IMA block of 36 bytes leaves 28 after its 8 header bytes, which is
    // three and a half groups.
    const Case a_stCases[] = {
        {SAMPLE_ADPCM, 16, 1, 44100, 0}, {5, 16, 1, 44100, 0},          {SAMPLE_PCM, 12, 1, 44100, 0},
        {SAMPLE_PCM, 16, 3, 44100, 0},   {SAMPLE_PCM, 16, 0, 44100, 0}, {SAMPLE_PCM, 16, 1, 0, 0},
        {SAMPLE_IMAADPCM, 4, 1, 44100, 0}, {SAMPLE_IMAADPCM, 4, 2, 44100, 36},
    };
    for (const Case& stCase : a_stCases) {
        const auto stSample =
            DecoderSupport::MakeSample(stCase.ulZip, stCase.ulBits, stCase.ulNbChannels, stCase.ulRate, aucData, stCase.ulBlockSize);
        // IsDecodable has to agree with what Create does for the same record.
        EXPECT_FALSE(SndDecoders::IsDecodable(stSample)) << "compression " << stCase.ulZip;
        const char* szWhy = nullptr;
        EXPECT_FALSE(MakeDecoder(stSample, &szWhy));
        EXPECT_NE(szWhy, nullptr);
    }
}

TEST(SndDecoderTest, ImaBlockSizesHoldWholeGroupsOfEveryChannel)
{
    EXPECT_TRUE(SndImaDecoder::IsBlockSizeValid(1024, 1));
    EXPECT_TRUE(SndImaDecoder::IsBlockSizeValid(1024, 2));
    // The smallest mono block: a 4-byte header and one 4-byte group.
    EXPECT_TRUE(SndImaDecoder::IsBlockSizeValid(8, 1));
    EXPECT_FALSE(SndImaDecoder::IsBlockSizeValid(4, 1)) << "a header alone";
    EXPECT_FALSE(SndImaDecoder::IsBlockSizeValid(0, 1));
    EXPECT_FALSE(SndImaDecoder::IsBlockSizeValid(1022, 1));
    // 1020 - 8 = 1012 bytes, which does not divide by the 8 bytes that a group for both channels
    // takes.
    EXPECT_FALSE(SndImaDecoder::IsBlockSizeValid(1020, 2)) << "not whole groups of both channels";
    // Its 65540 bytes after the header are whole groups, so the size alone is what gets it
    // refused.
    EXPECT_FALSE(SndImaDecoder::IsBlockSizeValid(0x10008, 1));
    // The header holds one frame and each later byte two: 1 + 2 × 1020 = 2041. In stereo each
    // channel has 508 bytes, giving 1 + 2 × 508 = 1017.
    EXPECT_EQ(SndImaDecoder::GetFramesPerBlock(1024, 1), 2041u);
    EXPECT_EQ(SndImaDecoder::GetFramesPerBlock(1024, 2), 1017u);
}

TEST(SndDecoderTest, ImaExpandsNibblesAsTheEncodersModelThem)
{
    // One mono block: sample 0 at step index 30 (step 130), then the nibbles
    // 5 1 1 3 9 9 1 1, low nibble of each byte first. Worked by hand, each
    // term truncated on its own: 16 + 130 + 32 = 178; at step 190, 23 + 47 = 70
    // gives 248; at 173, 21 + 43 gives 312; at 157, 19 + 78 + 39 gives 448;
    // at 143, -(17 + 35) gives 396; at 130, -(16 + 32) gives 348; at 118,
    // 14 + 29 gives 391; at 107, 13 + 26 gives 430. Rounding (2m + 1) × step / 8
    // once instead ends 3 higher after eight samples.
    const std::vector<uint8_t> aucBlock = {0x00, 0x00, 30, 0x00, 0x15, 0x31, 0x99, 0x11};
    // Nine values from eight nibbles, because the header's own sample is played first.
    const std::vector<int16_t> awByHand = {0, 178, 248, 312, 448, 396, 348, 391, 430};
    // The reference is held to the hand-worked values as well, since later tests trust it to judge
    // the decoder.
    EXPECT_EQ(ImaReference::Decode(aucBlock, 8, 1), awByHand);
    const auto stSample = DecoderSupport::MakeSample(SAMPLE_IMAADPCM, 4, 1, 44100, aucBlock, 8);
    auto pDecoder = MakeDecoder(stSample);
    ASSERT_TRUE(pDecoder);
    EXPECT_EQ(DecoderSupport::DecodeAll(*pDecoder, 64), awByHand);
}

TEST(SndDecoderTest, ImaMatchesTheReferenceOnBlocksOfAnEncoder)
{
    for (const uint32_t ulNbChannels : {1u, 2u}) {
        SCOPED_TRACE(testing::Message() << ulNbChannels << " channels");
        // Encoded once per channel count; the reference decoding of these same bytes is what each
        // check below compares with.
        const ImaReference::Encoded stEncoded = ImaReference::Encode(DecoderSupport::Signal(20000, ulNbChannels), ulNbChannels, 44100);
        ASSERT_FALSE(stEncoded.aucData.empty());
        const std::vector<int16_t> awReference =
            ImaReference::Decode(stEncoded.aucData, stEncoded.ulBlockSize, ulNbChannels);
        ASSERT_FALSE(awReference.empty());
        auto stSample = DecoderSupport::MakeSample(SAMPLE_IMAADPCM, 4, ulNbChannels, 44100, stEncoded.aucData, stEncoded.ulBlockSize);
        auto pDecoder = MakeDecoder(stSample);
        ASSERT_TRUE(pDecoder);
        // Pulls of odd sizes cross the blocks anywhere.
        EXPECT_EQ(DecoderSupport::DecodeAll(*pDecoder, 333), awReference);
        ASSERT_TRUE(pDecoder->Rewind());
        EXPECT_EQ(DecoderSupport::DecodeAll(*pDecoder, 4096), awReference);

        // Skipping whole blocks without decoding them lands on the same frame.
        ASSERT_TRUE(pDecoder->Rewind());
        // Three whole blocks and 17 frames of the fourth, so both ways of skipping are needed:
        // passing over blocks, and moving within one.
        const uint32_t ulSkip = stEncoded.ulFramesPerBlock * 3 + 17;
        EXPECT_EQ(pDecoder->Skip(ulSkip), ulSkip);
        EXPECT_EQ(DecoderSupport::DecodeAll(*pDecoder, 500),
                  std::vector<int16_t>(awReference.begin() + static_cast<std::ptrdiff_t>(ulSkip * ulNbChannels),
                                       awReference.end()));

        // The record's length ends the sample inside its last block.
        stSample.ulDecodedLength = stEncoded.ulFramesPerBlock * 2 + 5;
        // The decoder is made anew from the changed record; the data is the same, yet playback
        // must stop five frames into the third block.
        pDecoder = MakeDecoder(stSample);
        EXPECT_EQ(DecoderSupport::DecodeAll(*pDecoder, 1000).size(), static_cast<size_t>(stSample.ulDecodedLength) * ulNbChannels);

        // A short last block plays the groups it holds.
        std::vector<uint8_t> aucShort(stEncoded.aucData.begin(),
                                      stEncoded.aucData.begin() + stEncoded.ulBlockSize + 4 * ulNbChannels * 3);
        stSample = DecoderSupport::MakeSample(SAMPLE_IMAADPCM, 4, ulNbChannels, 44100, aucShort, stEncoded.ulBlockSize);
        pDecoder = MakeDecoder(stSample);
        // After one full block, the short one has three 4-byte units per channel: one header and
        // two groups. That gives 1 + 2 × 8 = 17 more frames.
        EXPECT_EQ(DecoderSupport::DecodeAll(*pDecoder, 1000),
                  std::vector<int16_t>(awReference.begin(),
                                       awReference.begin() +
                                           static_cast<std::ptrdiff_t>((stEncoded.ulFramesPerBlock + 1 + 16) *
                                                                       ulNbChannels)));
    }
}

TEST(SndDecoderTest, DamagedImaBlockFailsTheDecoderAfterTheGoodBlocks)
{
    const ImaReference::Encoded stEncoded = ImaReference::Encode(DecoderSupport::Signal(10000, 1), 1, 44100);
    // Makes sure that the second block, the one to be damaged, is complete.
    ASSERT_GT(stEncoded.aucData.size(), 2u * stEncoded.ulBlockSize);
    // Byte 2 of a block header is the step index, whose table ends at 88, so 89 is the first value
    // out of range. Byte 3 must be zero. Both faults give the same failure text.
    for (const uint8_t ucBadByte : {uint8_t{2}, uint8_t{3}}) {
        std::vector<uint8_t> aucData = stEncoded.aucData;
        // The second block's step index out of range, or its zero byte set.
        aucData[stEncoded.ulBlockSize + ucBadByte] = 89;
        const auto stSample = DecoderSupport::MakeSample(SAMPLE_IMAADPCM, 4, 1, 44100, aucData, stEncoded.ulBlockSize);
        auto pDecoder = MakeDecoder(stSample);
        int32_t lLast = 0;
        // The first block is still delivered in full, although 300-frame pulls do not line up with
        // its end, and nothing from the damaged block follows.
        EXPECT_EQ(DecoderSupport::DecodeAll(*pDecoder, 300, &lLast).size(), stEncoded.ulFramesPerBlock);
        EXPECT_EQ(lLast, C_TOOL_FAILED);
        EXPECT_TRUE(pDecoder->HasFailed());
        EXPECT_STREQ(pDecoder->GetFailure(), "an IMA-ADPCM block has a step index out of range");
        // Starts at a value other than 0, so the check below proves that Process wrote the count.
        uint32_t ulProduced = 7;
        int16_t a_wFrame[2];
        EXPECT_EQ(pDecoder->Process(SndToolRequest{1, a_wFrame}, &ulProduced, nullptr), C_TOOL_FAILED)
            << "a failed decoder stays failed";
        EXPECT_EQ(ulProduced, 0u);
    }
}

TEST(SndDecoderTest, OggMatchesVorbisfileAloneOnThePlatformFiles)
{
    for (const DecoderSupport::OggFile& stFile : DecoderSupport::kOggFiles) {
        SCOPED_TRACE(stFile.szPath);
        const std::vector<uint8_t> aucData = DecoderSupport::ReadFile(stFile.szPath);
        ASSERT_FALSE(aucData.empty());
        const std::vector<int16_t> awReference = DecoderSupport::DecodeWithVorbisfile(stFile.szPath);
        // Checks the reference against the known frame count first, so a file cut short cannot
        // pass by matching itself.
        ASSERT_EQ(awReference.size(), static_cast<size_t>(stFile.ulNbFrames) * stFile.ulNbChannels);
        const auto stSample = DecoderSupport::MakeSample(SAMPLE_OGG, 16, stFile.ulNbChannels, stFile.ulRate, aucData);
        auto pDecoder = MakeDecoder(stSample);
        ASSERT_TRUE(pDecoder);
        int32_t lLast = 0;
        EXPECT_EQ(DecoderSupport::DecodeAll(*pDecoder, 700, &lLast), awReference);
        EXPECT_EQ(lLast, C_END_OF_STREAM);
        // Again from the start, and from a frame reached by skipping.
        ASSERT_TRUE(pDecoder->Rewind());
        // A second pass with another chunk size shows that rewinding leaves no state behind from
        // the first.
        EXPECT_EQ(DecoderSupport::DecodeAll(*pDecoder, 256), awReference);
        ASSERT_TRUE(pDecoder->Rewind());
        EXPECT_EQ(pDecoder->Skip(1000), 1000u);
        // The skip must land on the exact frame, so the rest is compared from value 1000 ×
        // channels on.
        EXPECT_EQ(DecoderSupport::DecodeAll(*pDecoder, 256),
                  std::vector<int16_t>(awReference.begin() + 1000 * stFile.ulNbChannels, awReference.end()));
    }
}

TEST(SndDecoderTest, OggThatDoesNotOpenOrMatchItsRecordGetsNoDecoder)
{
    const std::vector<uint8_t> aucBell = DecoderSupport::ReadFile(DecoderSupport::kOggFiles[0].szPath);
    ASSERT_FALSE(aucBell.empty());
    const std::vector<uint8_t> aucGarbage(4096, 0x5A);
    // Keeps the start of a real file but stops after 200 bytes, so the data begins correctly and
    // still cannot be opened.
    const std::vector<uint8_t> aucTruncated(aucBell.begin(), aucBell.begin() + 200);
    struct Case {
        const std::vector<uint8_t>* pData;
        uint32_t ulNbChannels;
        uint32_t ulRate;
        const char* szWhy;
    };
    // The last two cases use intact data and change one field of the record each, first the
    // channels and then the rate.
    const Case a_stCases[] = {
        {&aucGarbage, 2, 44100, "its data is not an Ogg Vorbis file"},
        {&aucTruncated, 2, 44100, "its data is not an Ogg Vorbis file"},
        {&aucBell, 1, 44100, "its Ogg Vorbis channels or rate differ from its record"},
        {&aucBell, 2, 48000, "its Ogg Vorbis channels or rate differ from its record"},
    };
    for (const Case& stCase : a_stCases) {
        const auto stSample = DecoderSupport::MakeSample(SAMPLE_OGG, 16, stCase.ulNbChannels, stCase.ulRate, *stCase.pData);
        const char* szWhy = nullptr;
        EXPECT_FALSE(MakeDecoder(stSample, &szWhy));
        // The exact text matters here: it separates data that does not open from data that
        // contradicts its record.
        EXPECT_STREQ(szWhy, stCase.szWhy);
    }
}

TEST(SndDecoderTest, DamagedOggDataFailsTheDecoder)
{
    std::vector<uint8_t> aucData = DecoderSupport::ReadFile(DecoderSupport::kOggFiles[1].szPath);
    // Large enough for 3000 damaged bytes from the middle on to lie inside the file, well away
    // from the headers at its start.
    ASSERT_GT(aucData.size(), 20000u);
    // Audio pages in the middle lose their bytes: their checksums fail and
    // vorbisfile reports a hole.
    for (size_t ulByte = aucData.size() / 2; ulByte < aucData.size() / 2 + 3000; ++ulByte)
        aucData[ulByte] ^= 0xA5;
    const auto stSample = DecoderSupport::MakeSample(SAMPLE_OGG, 16, 2, 44100, aucData);
    auto pDecoder = MakeDecoder(stSample);
    // The headers are intact, so the decoder is created, and the damage is met while decoding.
    ASSERT_TRUE(pDecoder);
    int32_t lLast = 0;
    const std::vector<int16_t> awOut = DecoderSupport::DecodeAll(*pDecoder, 512, &lLast);
    // The damage must end decoding as a failure, neither skipped over nor reported as a normal end
    // of stream.
    EXPECT_EQ(lLast, C_TOOL_FAILED);
    // Fewer values than 48022 stereo frames, so output stopped early.
    EXPECT_LT(awOut.size(), 48022u * 2);
    EXPECT_STREQ(pDecoder->GetFailure(), "its Ogg Vorbis data is damaged");
}

} // namespace
