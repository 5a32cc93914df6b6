/*
 * Writes a project, a bank and a stream file to the fixture's storage, loads them through the
 * engine's public calls, plays one event per kind of sample and compares the mixed output exactly
 * with the same data decoded alone. The files must be written and the master directory set before
 * the project is initialised, and the set must be loaded before anything plays. Rendering
 * alternates with synchronisation, one buffer at a time.
 */
#include "support/DataFixture.h"
#include "support/DecoderSupport.h"
#include "support/ImaReference.h"

namespace {


// The stream file starts with this many filler bytes, so playing from the file's start instead of
// the sample's offset would show up in the output.
constexpr uint32_t kStreamOffset = 100;

// Mono output feeds both sides.
std::vector<int16_t> BothSides(const std::vector<int16_t>& awMono)
{
    // Repeats each value for left and right: 5, 9 becomes 5, 5, 9, 9.
    std::vector<int16_t> awOut;
    for (const int16_t wValue : awMono)
        awOut.insert(awOut.end(), 2, wValue);
    return awOut;
}

class SndProjectPlayTest : public DataFixture {
protected:
    // Renders and synchronises a buffer at a time, as the output and the
    // game would; both sides interleaved.
    std::vector<int16_t> RenderSynchronised(uint32_t ulFrames)
    {
        // Whole buffers are rendered until at least ulFrames frames exist, and the surplus is cut
        // off at the end. The engine may therefore have advanced further than the returned samples
        // show: one frame more than a buffer renders two buffers.
        std::vector<int16_t> awOut;
        for (uint32_t ulDone = 0; ulDone < ulFrames; ulDone += RMAC::kFramesPerBuffer) {
            const std::vector<int16_t> awChunk = Render(RMAC::kFramesPerBuffer);
            awOut.insert(awOut.end(), awChunk.begin(), awChunk.end());
            // Synchronising after each buffer gives the engine its regular turn during a long
            // sound, rather than once after the whole of it.
            SND_fn_vSynchroSound();
        }
        awOut.resize(static_cast<size_t>(ulFrames) * 2);
        return awOut;
    }
};

// A project written by the writer, every compression in one bank: each event
// plays through the mix as its data decodes alone.
TEST_F(SndProjectPlayTest, AWrittenProjectPlaysEveryCompressionThroughTheMix)
{
    // Covers both extremes, the middle value 128 and its neighbour 127.
    const std::vector<uint8_t> aucEight = {0, 64, 128, 192, 255, 1, 127};
    const std::vector<int16_t> awSixteen = Ramp(-77, 3000);
    const ImaReference::Encoded stIma = ImaReference::Encode(DecoderSupport::Signal(9000, 1), 1, 44100);
    ASSERT_FALSE(stIma.aucData.empty());
    const std::vector<int16_t> awIma = ImaReference::Decode(stIma.aucData, stIma.ulBlockSize, 1);
    const std::vector<uint8_t> aucBell = DecoderSupport::ReadFile(DecoderSupport::kOggFiles[0].szPath);
    const std::vector<int16_t> awBell = DecoderSupport::DecodeWithVorbisfile(DecoderSupport::kOggFiles[0].szPath);
    ASSERT_FALSE(awBell.empty());
    const std::vector<int16_t> awStreamed = Ramp(5, 30000);

    SndBankWriter stBank;
    // Adds a sample and the event that plays it, numbered 0x100 plus the sample's id. Calls must
    // go in id order, because the project refers to events by their position in the bank.
    const auto Add = [&](uint32_t ulId, uint32_t ulZip, uint32_t ulBits, uint32_t ulChannels,
                         const std::vector<uint8_t>& aucData, uint32_t ulBlockSize = 0) {
        SndSampleSpec stSample;
        stSample.ulId = ulId;
        stSample.ulCompression = ulZip;
        stSample.ulBitsPerSample = ulBits;
        stSample.ulNbChannels = ulChannels;
        stSample.ulImaBlockSize = ulBlockSize;
        stSample.aData = aucData;
        stBank.AddSample(stSample);
        stBank.AddPlayEvent(0x100 + ulId, ulId);
    };
    Add(1, SAMPLE_PCM, 8, 1, aucEight);
    Add(2, SAMPLE_PCM, 16, 1, DecoderSupport::Bytes(awSixteen));
    Add(3, SAMPLE_IMAADPCM, 4, 1, stIma.aucData, stIma.ulBlockSize);
    Add(4, SAMPLE_OGG, 16, 2, aucBell);
    SndSampleSpec stStreamed;
    stStreamed.ulId = 5;
    stStreamed.strStreamFile = "stream/voice.raw";
    stStreamed.ulStreamOffset = kStreamOffset;
    // The size is in bytes, two for each 16-bit sample, and does not count the filler before the
    // offset.
    stStreamed.ulStreamSize = static_cast<uint32_t>(awStreamed.size() * 2);
    stBank.AddSample(stStreamed);
    stBank.AddPlayEvent(0x105, 5);
    stBank.AddSilence(6, 1000);
    stBank.AddPlayEvent(0x106, 6);

    SndProjectWriter stProject;
    stProject.AddBank("banks/all.bnk");
    stProject.AddBankSet("all", 0, 1);
    // Event 0x101 + n maps to index n of bank 0, which matches the order of the AddPlayEvent calls
    // above. A sample inserted in the middle would shift the later indices.
    for (uint16_t uwEvent = 0; uwEvent < 6; ++uwEvent)
        stProject.AddEvent(0x101 + uwEvent, 0, uwEvent);
    Write("data/game.prj", stProject.Bytes());
    Write("data/banks/all.bnk", stBank.Bytes());
    std::vector<uint8_t> aucStreamFile(kStreamOffset, 'H');
    const std::vector<uint8_t> aucStreamed = DecoderSupport::Bytes(awStreamed);
    aucStreamFile.insert(aucStreamFile.end(), aucStreamed.begin(), aucStreamed.end());
    Write("data/stream/voice.raw", aucStreamFile);

    SND_fn_vSetMasterDirectory("data/");
    ASSERT_EQ(SND_fn_bInitDataLoadSnd("game"), 1);
    ASSERT_EQ(LoadSet("all"), 0);

    std::vector<int16_t> awEight;
    // The expected 16-bit value is worked out here rather than taken from the decoder: 0 gives
    // -32768, 128 gives 0 and 255 gives 32512.
    for (const uint8_t ucValue : aucEight)
        awEight.push_back(static_cast<int16_t>((ucValue - 128) * 256));
    struct Case {
        uint32_t ulEditorId;
        std::vector<int16_t> awExpected; // both sides
    };
    // The Ogg sample is stereo, so its reference is already interleaved. The silence of 1000
    // frames becomes 2000 zero values.
    const Case a_stCases[] = {
        {0x101, BothSides(awEight)},    {0x102, BothSides(awSixteen)},  {0x103, BothSides(awIma)},
        {0x104, awBell},                {0x105, BothSides(awStreamed)}, {0x106, std::vector<int16_t>(2000, 0)},
    };
    for (const Case& rCase : a_stCases) {
        SCOPED_TRACE(testing::Message() << "event 0x" << std::hex << rCase.ulEditorId);
        const SND_tdhSoundRequest hRequest = Play(rCase.ulEditorId);
        ASSERT_GE(hRequest, 0);
        const auto ulFrames = static_cast<uint32_t>(rCase.awExpected.size() / 2);
        // The extra buffer carries rendering and synchronisation past the end of the sound, so
        // that the request can be seen as finished below.
        const std::vector<int16_t> awOut =
            RenderSynchronised(ulFrames + RMAC::kFramesPerBuffer);
        // An exact comparison, so a change of gain, a shift by one frame or a gap between buffers
        // fails the test.
        EXPECT_EQ(std::vector<int16_t>(awOut.begin(), awOut.begin() + static_cast<std::ptrdiff_t>(rCase.awExpected.size())),
                  rCase.awExpected);
        EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(hRequest), 0);
    }
    EXPECT_EQ(UnloadSet("all"), 0);
}

} // namespace
