/*
 * Plays sound samples, above all streamed ones, through a running engine and compares the mixed
 * output sample by sample with data decoded separately. A test writes its data into a temporary
 * folder, registers a record that points into that file, sends a play request and renders.
 * Rendering takes frames out of a stream's ring, while synchronising gets the ring refilled and
 * brings out reports, so the balance of the two decides whether a stream runs dry. The base
 * fixture renders by hand; the two derived ones use an output that keeps time itself, so that the
 * mix runs while the test's thread synchronises or stalls.
 */
#include "support/DecoderSupport.h"
#include "support/EngineFixture.h"
#include "support/ImaReference.h"

#include "toolarch/decoders/SndDecoderErrors.h"
#include "toolarch/renderers/rmac/PacedNullAudioOutput.h"
#include "toolarch/streams/SndStreamedFile.h"

#include <sibbe/SndThread.h>

#include <test_support/TempFolder.h>
#include <test_support/WaitUntil.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

namespace {


constexpr SND_tdhSoundObject kObject = 0x1000;
// The filler put before the data. It is not zero, so that a reader ignoring ulDataOffset would
// play or parse the filler and fail the comparison.
constexpr uint32_t kHeaderBytes = 100;

// A ramp in which neighbouring frames differ, so that a lost, repeated or shifted frame shows. The
// cast wraps: frame 10922 gives 32767 and frame 10923 gives -32766. Since 3 and 65536 have no
// common factor, a value comes back only after 65536 frames. One frame in each such run is 0
// (frame 21845), which matters to tests that look for silence.
std::vector<int16_t> Counting(size_t ulFrames)
{
    std::vector<int16_t> awValues(ulFrames);
    for (size_t ulFrame = 0; ulFrame < ulFrames; ++ulFrame)
        awValues[ulFrame] = static_cast<int16_t>(ulFrame * 3 + 1);
    return awValues;
}

// The engine with streamed samples whose files lie in a folder of the test:
// the opener finds the names there, as the sound data's search would.
class SndStreamedSampleTest : public EngineFixture {
protected:
    // Static because SetOpener takes a plain function; the folder comes back through the context
    // pointer, which must be the TempFolder given in SetUp.
    static SND_tdhSndStreamHandle OpenInFolder(const char* szFileName, int32_t lBufferSize, void* pvContext)
    {
        const std::string strPath = static_cast<oxa::test::TempFolder*>(pvContext)->Virtual(szFileName);
        // The path is copied into a buffer that can be written to, with its own terminator,
        // because a vector built from the string's range does not include one.
        std::vector<char> acPath(strPath.begin(), strPath.end());
        acPath.push_back('\0');
        return SND_fn_hCreateStreamAsyncSnd(acPath.data(), lBufferSize);
    }

    void SetUp() override
    {
        EngineFixture::SetUp();
        // The context points at a member of the fixture, so TearDown has to take the opener away
        // before the fixture is destroyed.
        SndStreamedFile::SetOpener(&OpenInFolder, &m_Folder);
    }

    void TearDown() override
    {
        SndStreamedFile::SetOpener(nullptr, nullptr);
        EngineFixture::TearDown();
    }

    // Writes the data after a header of its own, as a bank or a music file
    // would hold it.
    void WriteData(const std::string& strName, const std::vector<uint8_t>& aucData)
    {
        std::string strContent(kHeaderBytes, 'H');
        strContent.append(aucData.begin(), aucData.end());
        m_Folder.WriteText(strName, strContent);
    }

    // Registers a record whose data lies in a file written by WriteData. ulSize counts the data
    // alone, without the header, in bytes: 1000 mono frames of 16 bits are 2000. The block size
    // matters to IMA samples; the PCM and Ogg callers leave it at 0.
    _SND_tdstBlockResourceMem* AddStreamed(uint32_t ulId, const std::string& strName, uint32_t ulZip, uint32_t ulBits,
                                           uint32_t ulNbChannels, uint32_t ulRate, uint32_t ulSize,
                                           uint32_t ulBlockSize = 0)
    {
        // The manager is given the address of this element. A deque keeps its elements in place
        // when it grows at the end, whereas a vector could move them and leave the earlier
        // addresses dangling.
        _SND_tdstBlockResourceMem& stSample = m_aStreamed.emplace_back();
        stSample = DecoderSupport::MakeSample(ulZip, ulBits, ulNbChannels, ulRate, {}, ulBlockSize, ulId);
        // MakeSample got no data; the null pointer and the stream flag make the record name a file
        // instead of memory.
        stSample.pData = nullptr;
        stSample.bStream = 1;
        std::strncpy(stSample.szFileName, strName.c_str(), sizeof(stSample.szFileName) - 1);
        stSample.ulDataOffset = kHeaderBytes;
        stSample.ulDataSize = ulSize;
        SndManager::Get()->AddSampleMemory(&stSample);
        return &stSample;
    }

    // Copies the record into the fixture before registering it, so that callers may pass a
    // temporary: the registered address is that of the copy.
    _SND_tdstBlockResourceMem* AddMemory(const _SND_tdstBlockResourceMem& stRecord)
    {
        _SND_tdstBlockResourceMem& stSample = m_aStreamed.emplace_back(stRecord);
        SndManager::Get()->AddSampleMemory(&stSample);
        return &stSample;
    }

    // Returns the request's number, above 0 when it was accepted, or -1 when it was refused. The
    // event is added anew at each call, so callers give a different editor id for each sound.
    int32_t Play(uint32_t ulEditorId, uint32_t ulSampleId, bool bLoop = false)
    {
        _SND_tdstBlockEvent* pEvent = AddEvent(ulEditorId, 1, ulSampleId, bLoop);
        return SND_fn_lSendSoundRequest(kObject, m_lType, pEvent, 0, 0.0f, SND_kFadeLinear, 4095);
    }

    // Renders and synchronises in steps of a buffer, as the game and the
    // output would; the left side, or both sides interleaved.
    std::vector<int16_t> RenderSynchronised(uint32_t ulFrames, bool bStereo = false)
    {
        std::vector<int16_t> awOut;
        // Whole buffers are rendered even when ulFrames is not a multiple of one; the surplus is
        // cut from the result below, but the engine has already moved past it. A check of an exact
        // position therefore needs a whole number of buffers.
        for (uint32_t ulDone = 0; ulDone < ulFrames; ulDone += RMAC::kFramesPerBuffer) {
            const std::vector<int16_t> awChunk = Render(RMAC::kFramesPerBuffer);
            for (size_t ulFrame = 0; ulFrame < RMAC::kFramesPerBuffer; ++ulFrame) {
                awOut.push_back(awChunk[2 * ulFrame]);
                if (bStereo)
                    awOut.push_back(awChunk[2 * ulFrame + 1]);
            }
            // Synchronising after each buffer keeps the ring ahead of the mix. Rendering the whole
            // length first would drain it, as the dry ring test does on purpose.
            SND_fn_vSynchroSound();
        }
        awOut.resize(static_cast<size_t>(ulFrames) * (bStereo ? 2 : 1));
        return awOut;
    }

    oxa::test::TempFolder m_Folder{"sibbe-streamed"};
    // Holds the records whose addresses the manager was given. As a member it outlives TearDown,
    // which runs before the fixture is destroyed.
    std::deque<_SND_tdstBlockResourceMem> m_aStreamed;
};

TEST_F(SndStreamedSampleTest, StreamedPcmPlaysFromItsOffsetThroughTheMix)
{
    // 60000 frames are about 2.7 times the 22050 that are ready at the start, so the ring has to
    // be refilled on the way. Fewer than 65536 frames also means that no value occurs twice.
    const std::vector<int16_t> awValues = Counting(60000);
    WriteData("voice.raw", DecoderSupport::Bytes(awValues));
    AddStreamed(7, "voice.raw", SAMPLE_PCM, 16, 1, 44100, static_cast<uint32_t>(awValues.size() * 2));
    const int32_t lRequest = Play(70, 7);
    ASSERT_GT(lRequest, 0);
    const std::vector<int16_t> awOut = RenderSynchronised(64000);
    EXPECT_EQ(std::vector<int16_t>(awOut.begin(), awOut.begin() + 60000), awValues);
    // The 4000 frames left of the 64000 must be silent: bytes read past ulDataSize or a ring
    // played again would show here.
    EXPECT_EQ(std::vector<int16_t>(awOut.begin() + 60000, awOut.end()), std::vector<int16_t>(4000, 0));
    EXPECT_FALSE(SND_fn_bIsSoundRequestPlaying(lRequest));
}

TEST_F(SndStreamedSampleTest, EveryCompressionPlaysStreamedAsDecodedAlone)
{
    // IMA blocks made by FFmpeg's encoder, and an Ogg Vorbis file.
    const ImaReference::Encoded stIma = ImaReference::Encode(DecoderSupport::Signal(30000, 2), 2, 44100);
    ASSERT_FALSE(stIma.aucData.empty());
    const std::vector<int16_t> awIma = ImaReference::Decode(stIma.aucData, stIma.ulBlockSize, 2);
    WriteData("music.ima", stIma.aucData);
    const DecoderSupport::OggFile& stOgg = DecoderSupport::kOggFiles[2];
    const std::vector<uint8_t> aucOgg = DecoderSupport::ReadFile(stOgg.szPath);
    const std::vector<int16_t> awOgg = DecoderSupport::DecodeWithVorbisfile(stOgg.szPath);
    // An empty reference would make the comparison below pass without checking anything.
    ASSERT_FALSE(awOgg.empty());
    WriteData("music.ogg", aucOgg);

    AddStreamed(1, "music.ima", SAMPLE_IMAADPCM, 4, 2, 44100, static_cast<uint32_t>(stIma.aucData.size()),
                stIma.ulBlockSize);
    AddStreamed(2, "music.ogg", SAMPLE_OGG, 16, 2, 44100, static_cast<uint32_t>(aucOgg.size()));
    struct Case {
        uint32_t ulSampleId;
        const std::vector<int16_t>* pReference;
    };
    for (const Case& stCase : {Case{1, &awIma}, Case{2, &awOgg}}) {
        SCOPED_TRACE(testing::Message() << "sample " << stCase.ulSampleId);
        const int32_t lRequest = Play(10 + stCase.ulSampleId, stCase.ulSampleId);
        ASSERT_GT(lRequest, 0);
        // The references are interleaved stereo, so a frame is two values. The 3000 frames beyond
        // the end leave time for the request to finish, and it must have finished before the next
        // case, or the two sounds would be mixed.
        const size_t ulFrames = stCase.pReference->size() / 2;
        const std::vector<int16_t> awOut = RenderSynchronised(static_cast<uint32_t>(ulFrames) + 3000, true);
        EXPECT_EQ(std::vector<int16_t>(awOut.begin(), awOut.begin() + static_cast<std::ptrdiff_t>(2 * ulFrames)),
                  *stCase.pReference);
        EXPECT_FALSE(SND_fn_bIsSoundRequestPlaying(lRequest));
    }
}

TEST_F(SndStreamedSampleTest, LoopingStreamedSamplesStartTheirFileAgain)
{
    const std::vector<int16_t> awValues = Counting(1000);
    WriteData("loop.raw", DecoderSupport::Bytes(awValues));
    AddStreamed(3, "loop.raw", SAMPLE_PCM, 16, 1, 44100, 2000);
    // An Ogg stream cannot seek: it is opened again at each pass.
    const DecoderSupport::OggFile& stBell = DecoderSupport::kOggFiles[0];
    const std::vector<int16_t> awBell = DecoderSupport::DecodeWithVorbisfile(stBell.szPath);
    const std::vector<uint8_t> aucBell = DecoderSupport::ReadFile(stBell.szPath);
    WriteData("bell.ogg", aucBell);
    AddStreamed(4, "bell.ogg", SAMPLE_OGG, 16, 2, 44100, static_cast<uint32_t>(aucBell.size()));

    const int32_t lRequest = Play(30, 3, true);
    ASSERT_GT(lRequest, 0);
    // 2560 frames are two whole passes of 1000 and 560 frames of a third. Frame 2000, for example,
    // must be value 0 of the ramp again, with no gap at the seam.
    std::vector<int16_t> awOut = RenderSynchronised(2560);
    for (size_t ulFrame = 0; ulFrame < awOut.size(); ++ulFrame)
        ASSERT_EQ(awOut[ulFrame], awValues[ulFrame % 1000]) << "frame " << ulFrame;
    // The position starts again with each pass: 2560 - 2 * 1000 = 560 frames, or about 0.0127
    // seconds, not the 0.058 seconds rendered since the start.
    EXPECT_NEAR(SND_fn_fGetPosSoundRequest(lRequest), 560.0f / 44100.0f, 1e-6f) << "the position within a pass";
    // The loop would go on for ever and be mixed into the bell, so it is stopped and the stop is
    // synchronised before the next request.
    SND_fn_vStopSoundRequest(lRequest);
    SND_fn_vSynchroSound();

    ASSERT_GT(Play(40, 4, true), 0);
    awOut = RenderSynchronised(6151 * 3, true);
    // The index runs over interleaved values, and the reference holds whole stereo frames, so the
    // wrap keeps left on left and right on right.
    for (size_t ulSample = 0; ulSample < awOut.size(); ++ulSample)
        ASSERT_EQ(awOut[ulSample], awBell[ulSample % awBell.size()]) << "sample " << ulSample;
}

TEST_F(SndStreamedSampleTest, DryRingPlaysSilenceReportedOnceAndGoesOnWhenFilled)
{
    // Long enough that the two fillings used here, 44100 frames together, do not reach the end: a
    // silence can then only come from a dry ring.
    const std::vector<int16_t> awValues = Counting(80000);
    WriteData("long.raw", DecoderSupport::Bytes(awValues));
    AddStreamed(5, "long.raw", SAMPLE_PCM, 16, 1, 44100, static_cast<uint32_t>(awValues.size() * 2));
    ASSERT_GT(Play(50, 5), 0);
    // Half a second of the sample is ready; the game does not synchronise.
    std::vector<int16_t> awOut = Render(25600);
    for (size_t ulFrame = 0; ulFrame < 22050; ++ulFrame)
        ASSERT_EQ(awOut[2 * ulFrame], awValues[ulFrame]) << "frame " << ulFrame;
    // The last 3550 frames of the render find nothing in the ring. They must be zeros, not old
    // data.
    for (size_t ulFrame = 22050; ulFrame < 25600; ++ulFrame)
        ASSERT_EQ(awOut[2 * ulFrame], 0) << "frame " << ulFrame;
    EXPECT_TRUE(SndReports::Take().empty()) << "the mixing thread reports nothing itself";
    // The dry ring was met while mixing, but the report comes out here, on the synchronising
    // thread; the same call has the ring filled again.
    SND_fn_vSynchroSound();
    std::vector<SndReport> aReports = SndReports::Take();
    ASSERT_EQ(aReports.size(), 1u);
    EXPECT_EQ(aReports[0].lCode, SndDecoderErrors::kStreamDry);
    EXPECT_EQ(aReports[0].strText, "Streamed sample resource 0x5 ran dry: it plays silence until its data arrives.");

    // Filled again, the data goes on where it stopped (after the silence the
    // voice had already taken); dry again, it is not reported again.
    awOut = Render(25600);
    size_t ulStart = 0;
    // The silence before the data may last up to 2560 frames. The scan stops at the right frame
    // because the first value due is not zero: 22050 * 3 + 1 = 66151, which wraps to 615. The
    // bound also keeps the loop below inside the render, as 2560 + 22050 = 24610 is less than
    // 25600.
    while (ulStart < 2560 && awOut[2 * ulStart] == 0)
        ++ulStart;
    ASSERT_LT(ulStart, 2560u);
    for (size_t ulFrame = 0; ulFrame < 22050; ++ulFrame)
        ASSERT_EQ(awOut[2 * (ulStart + ulFrame)], awValues[22050 + ulFrame]) << "frame " << ulFrame;
    SND_fn_vSynchroSound();
    // The second render also outlasts its 22050 frames, so the ring has run dry again; an empty
    // list shows that the report is made once for a voice and not once for each gap.
    EXPECT_TRUE(SndReports::Take().empty());
}

TEST_F(SndStreamedSampleTest, NamesOutsideTheSoundDataAndMissingFilesAreRefused)
{
    // Without the folder's opener the names meet the rules that hold when none is set.
    SndStreamedFile::SetOpener(nullptr, nullptr);
    struct Case {
        const char* szName;
        const char* szWhy;
    };
    // Both kinds of slash count as separators, and a ".." is refused where it is a whole part of
    // the path. Dots inside a part are allowed, so "music/a..b.raw" passes the name check and
    // fails later, at opening, with a different reason.
    const Case a_stCases[] = {
        {"/etc/passwd", "its file name is not a relative name inside the sound data"},
        {"\\music\\a.raw", "its file name is not a relative name inside the sound data"},
        {"c:a.raw", "its file name is not a relative name inside the sound data"},
        {"../a.raw", "its file name is not a relative name inside the sound data"},
        {"music/../../a.raw", "its file name is not a relative name inside the sound data"},
        {"music\\..", "its file name is not a relative name inside the sound data"},
        {"music/a..b.raw", "its file cannot be opened"},
    };
    // Each case gets an id of its own, printed in hexadecimal in the report: the first is 101,
    // shown as 0x65.
    uint32_t ulId = 100;
    for (const Case& stCase : a_stCases) {
        SCOPED_TRACE(stCase.szName);
        AddStreamed(++ulId, stCase.szName, SAMPLE_PCM, 16, 1, 44100, 100);
        EXPECT_EQ(Play(ulId, ulId), -1);
        char szExpected[160];
        std::snprintf(szExpected, sizeof(szExpected), "Sample resource 0x%x cannot be played: %s.", ulId, stCase.szWhy);
        EXPECT_TRUE(SndReports::HasError(SndReports::Take(), SndDecoderErrors::kCorruptData, szExpected));
    }
    EXPECT_TRUE(SndStreamedFile::IsNameAllowed("music/theme..ogg"));
    EXPECT_TRUE(SndStreamedFile::IsNameAllowed("a.raw"));
    EXPECT_FALSE(SndStreamedFile::IsNameAllowed(""));
    EXPECT_FALSE(SndStreamedFile::IsNameAllowed(".."));
}

TEST_F(SndStreamedSampleTest, DamagedDataEndsItsVoiceWithAReportAndTheMixGoesOn)
{
    // A steady sample plays beside each damaged one.
    AddSample(9, Constant(1000, 200000));
    // Looped, so that it sounds through both cases, which render more than 50000 frames each.
    ASSERT_GT(Play(90, 9, true), 0);

    const ImaReference::Encoded stIma = ImaReference::Encode(DecoderSupport::Signal(20000, 1), 1, 44100);
    std::vector<uint8_t> aucIma = stIma.aucData;
    // A mono IMA block begins with a 16-bit sample, then the step index, for which 0 to 88 are
    // valid. The two blocks before it are sound, so the request is accepted and the error comes up
    // while playing.
    aucIma[2 * stIma.ulBlockSize + 2] = 200; // the third block's step index
    const std::vector<uint8_t> aucOgg = [] {
        std::vector<uint8_t> aucData = DecoderSupport::ReadFile(DecoderSupport::kOggFiles[1].szPath);
        // The damage starts in the middle, leaving the Ogg headers at the front whole, so the
        // stream opens and fails during decoding. XOR with a value other than zero changes each
        // byte it touches. The file must have at least 6000 bytes for the range to fit.
        for (size_t ulByte = aucData.size() / 2; ulByte < aucData.size() / 2 + 3000; ++ulByte)
            aucData[ulByte] ^= 0xA5;
        return aucData;
    }();
    AddMemory(DecoderSupport::MakeSample(SAMPLE_IMAADPCM, 4, 1, 44100, aucIma, stIma.ulBlockSize, 0x21));
    WriteData("damaged.ogg", aucOgg);
    AddStreamed(0x22, "damaged.ogg", SAMPLE_OGG, 16, 2, 44100, static_cast<uint32_t>(aucOgg.size()));
    struct Case {
        uint32_t ulSampleId;
        const char* szReport;
    };
    const Case a_stCases[] = {
        {0x21, "Sample resource 0x21 cannot be played: an IMA-ADPCM block has a step index out of range."},
        {0x22, "Sample resource 0x22 cannot be played: its Ogg Vorbis data is damaged."},
    };
    for (const Case& stCase : a_stCases) {
        SCOPED_TRACE(stCase.szReport);
        const int32_t lRequest = Play(stCase.ulSampleId + 100, stCase.ulSampleId);
        ASSERT_GT(lRequest, 0);
        RenderSynchronised(50000);
        EXPECT_FALSE(SND_fn_bIsSoundRequestPlaying(lRequest));
        const std::vector<SndReport> aReports = SndReports::Take();
        // Exactly one report: a voice that tried its broken data again at each buffer would add
        // more.
        EXPECT_EQ(aReports.size(), 1u);
        EXPECT_TRUE(SndReports::HasError(aReports, SndDecoderErrors::kCorruptData, stCase.szReport));
        // The steady sample alone.
        const std::vector<int16_t> awOut = Render(256);
        EXPECT_EQ(awOut[0], 1000);
        // 256 stereo frames are 512 values, so this is the right side of the last frame.
        EXPECT_EQ(awOut[511], 1000);
    }
}

TEST_F(SndStreamedSampleTest, MemorySamplesOfEveryCompressionPlayAsDecodedAlone)
{
    const std::vector<uint8_t> aucEight = {0, 64, 128, 192, 255};
    const ImaReference::Encoded stIma = ImaReference::Encode(DecoderSupport::Signal(10000, 1), 1, 44100);
    const std::vector<int16_t> awIma = ImaReference::Decode(stIma.aucData, stIma.ulBlockSize, 1);
    const std::vector<uint8_t> aucBell = DecoderSupport::ReadFile(DecoderSupport::kOggFiles[0].szPath);
    const std::vector<int16_t> awBell = DecoderSupport::DecodeWithVorbisfile(DecoderSupport::kOggFiles[0].szPath);
    AddMemory(DecoderSupport::MakeSample(SAMPLE_PCM, 8, 1, 44100, aucEight, 0, 1));
    AddMemory(DecoderSupport::MakeSample(SAMPLE_IMAADPCM, 4, 1, 44100, stIma.aucData, stIma.ulBlockSize, 2));
    AddMemory(DecoderSupport::MakeSample(SAMPLE_OGG, 16, 2, 44100, aucBell, 0, 3));
    AddMemory(DecoderSupport::MakeSample(SAMPLE_ADPCM, 4, 1, 44100, stIma.aucData, stIma.ulBlockSize, 4));

    // Mono feeds both sides.
    std::vector<int16_t> awEight;
    // Unsigned 8-bit samples are centred on 128: 0 becomes -32768, 64 becomes -16384, 128 becomes
    // 0 and 255 becomes 32512. Each value is put in twice, for left and right.
    for (const uint8_t ucValue : aucEight)
        awEight.insert(awEight.end(), 2, static_cast<int16_t>((ucValue - 128) * 256));
    std::vector<int16_t> awImaStereo;
    for (const int16_t wValue : awIma)
        awImaStereo.insert(awImaStereo.end(), 2, wValue);
    struct Case {
        uint32_t ulSampleId;
        const std::vector<int16_t>* pExpected;
    };
    // The expected data is interleaved stereo in all three cases, the mono ones having been
    // doubled above, so half its size is the number of frames to render.
    for (const Case& stCase : {Case{1, &awEight}, Case{2, &awImaStereo}, Case{3, &awBell}}) {
        SCOPED_TRACE(testing::Message() << "sample " << stCase.ulSampleId);
        ASSERT_GT(Play(stCase.ulSampleId, stCase.ulSampleId), 0);
        const std::vector<int16_t> awOut = RenderSynchronised(static_cast<uint32_t>(stCase.pExpected->size() / 2) + 256, true);
        EXPECT_EQ(std::vector<int16_t>(awOut.begin(), awOut.begin() + static_cast<std::ptrdiff_t>(stCase.pExpected->size())),
                  *stCase.pExpected);
    }
    // ADPCM (2) is not decoded here.
    EXPECT_EQ(Play(4, 4), -1);
    EXPECT_TRUE(SndReports::HasError(SndReports::Take(), 16, "Resource of the event is not loaded."));
}

TEST_F(SndStreamedSampleTest, HighPitchesSkipDecodedFramesAcrossBlocksAndLoops)
{
    const ImaReference::Encoded stIma = ImaReference::Encode(DecoderSupport::Signal(12000, 1), 1, 44100);
    const std::vector<int16_t> awIma = ImaReference::Decode(stIma.aucData, stIma.ulBlockSize, 1);
    ASSERT_FALSE(awIma.empty());
    AddMemory(DecoderSupport::MakeSample(SAMPLE_IMAADPCM, 4, 1, 44100, stIma.aucData, stIma.ulBlockSize, 0x40));
    // Each output frame passes over whole blocks, and over the end of a pass.
    constexpr double kStep = 1000.5;
    _SND_tdstBlockEvent* pEvent = AddEvent(0x140, 1, 0x40, true, 0.0f, static_cast<float>(kStep));
    ASSERT_GT(SND_fn_lSendSoundRequest(kObject, m_lType, pEvent, 0, 0.0f, SND_kFadeLinear, 4095), 0);
    const std::vector<int16_t> awOut = Render(256);
    const size_t ulLength = awIma.size();
    for (size_t ulFrame = 0; ulFrame < 256; ++ulFrame) {
        // The position is computed from the start, not added up. Frame 1 is at 1000.5, halfway
        // between decoded frames 1000 and 1001; frame 2 is at 2001, with no blending.
        const double dPosition = kStep * static_cast<double>(ulFrame);
        const auto ulIndex = static_cast<size_t>(dPosition);
        const auto fFraction = static_cast<float>(dPosition - static_cast<double>(ulIndex));
        float fValue = awIma[ulIndex % ulLength];
        if (fFraction != 0.0f)
            fValue += (static_cast<float>(awIma[(ulIndex + 1) % ulLength]) - fValue) * fFraction;
        // Halves occur here, and lrint rounds them to the even number in the default rounding
        // mode: between 3 and 6 the value 4.5 becomes 4. The mix has to round in the same way for
        // the values to be equal.
        ASSERT_EQ(awOut[2 * ulFrame], static_cast<int16_t>(std::lrint(fValue))) << "frame " << ulFrame;
    }
}

TEST_F(SndStreamedSampleTest, SilenceResourcesLastTheirLengthAndPlayNothing)
{
    _SND_tdstBlockResourceDisk stDisk{};
    // The disk record is filled by word: the id that Play uses below, the type, and the length.
    stDisk.a_ulWord[0] = 0x30;
    stDisk.a_ulWord[1] = TYPE_SILENCE;
    stDisk.a_ulWord[6] = 3000; // frames at 44100 Hz
    _SND_tdstBlockResourceMem& stSilence = m_aStreamed.emplace_back();
    ASSERT_GE(RMAC::GetCurrent()->LoadResource(&stDisk, &stSilence, nullptr), 0);
    EXPECT_EQ(stSilence.eType, TYPE_SILENCE);
    EXPECT_EQ(RMAC::GetCurrent()->GetResourceDuration(&stSilence), SND_fn_rRealFromFloat(3000.0f / 44100.0f));
    SndManager::Get()->AddSampleMemory(&stSilence);

    // At 20000 frames it outlasts the 5120 rendered here, so a change in the output could only
    // come from the silence.
    AddSample(9, Constant(1000, 20000));
    ASSERT_GT(Play(90, 9), 0);
    const int32_t lRequest = Play(0x130, 0x30);
    ASSERT_GT(lRequest, 0);
    std::vector<int16_t> awOut = RenderSynchronised(2560);
    EXPECT_EQ(awOut, std::vector<int16_t>(2560, 1000)) << "silence adds nothing";
    // 2560 of the 3000 frames have passed, so 440 remain; the next 2560 carry the request over its
    // end.
    EXPECT_TRUE(SND_fn_bIsSoundRequestPlaying(lRequest));
    RenderSynchronised(2560);
    EXPECT_FALSE(SND_fn_bIsSoundRequestPlaying(lRequest)) << "over after 3000 frames";
}

// The engine on an output that keeps real time, its mixing thread reading the
// ring while the test's thread synchronises as a game's frames would.
class SndStreamedRunningMixTest : public SndStreamedSampleTest {
protected:
    // Chosen in the constructor, which runs before SetUp, so that the choice stands when the
    // engine is started.
    SndStreamedRunningMixTest() { m_pfnOutput = &SndAudioOutput::CreatePacedNullOutput; }
};

TEST_F(SndStreamedRunningMixTest, StreamedSamplePlaysToItsEndWithoutRunningDry)
{
    // One second of sound, twice what is ready at the start, so it can end without a gap only if
    // the ring is refilled while the mix reads it.
    const std::vector<int16_t> awValues = Counting(44100);
    WriteData("running.raw", DecoderSupport::Bytes(awValues));
    AddStreamed(6, "running.raw", SAMPLE_PCM, 16, 1, 44100, static_cast<uint32_t>(awValues.size() * 2));
    const int32_t lRequest = Play(60, 6);
    ASSERT_GT(lRequest, 0);
    const auto tStart = std::chrono::steady_clock::now();
    // The limit of 20 seconds turns a request that does not end into a failed check instead of a
    // test that hangs.
    while (SND_fn_bIsSoundRequestPlaying(lRequest) && std::chrono::steady_clock::now() - tStart < std::chrono::seconds(20)) {
        SND_fn_vSynchroSound();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(SND_fn_bIsSoundRequestPlaying(lRequest));
    // The paced output catches up after the machine stalls it, so a loaded
    // machine plays the second in less wall time; it never plays it at once.
    EXPECT_GE(std::chrono::steady_clock::now() - tStart, std::chrono::milliseconds(500)) << "a second of sound";
    EXPECT_TRUE(SndReports::Take().empty()) << "the ring never ran dry";
}

// The same on a paced output the test can ask how often the mix ran late.
class SndStreamedStallTest : public SndStreamedSampleTest {
protected:
    // A static slot for the output last created, because the factory is a plain function and
    // cannot reach the fixture. The pointer does not own the output: it may be used only while the
    // engine keeps the object alive.
    static SndPacedNullAudioOutput*& Output()
    {
        static SndPacedNullAudioOutput* s_pOutput = nullptr;
        return s_pOutput;
    }
    static std::unique_ptr<SndAudioOutput> CreateCountedOutput()
    {
        auto pOutput = std::make_unique<SndPacedNullAudioOutput>();
        // The address is noted before ownership passes to the caller with the return.
        Output() = pOutput.get();
        return pOutput;
    }

    SndStreamedStallTest() { m_pfnOutput = &CreateCountedOutput; }

    // The game's frames: a synchronisation every few milliseconds.
    static void SynchroniseFor(std::chrono::milliseconds duration)
    {
        const auto tEnd = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < tEnd) {
            SND_fn_vSynchroSound();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

TEST_F(SndStreamedStallTest, AStalledGameThreadNeitherHoldsUpTheMixNorStarvesAStream)
{
    // Three seconds, looped, so the sample cannot end during a stall.
    const std::vector<int16_t> awValues = Counting(3 * 44100);
    WriteData("music.raw", DecoderSupport::Bytes(awValues));
    AddStreamed(8, "music.raw", SAMPLE_PCM, 16, 1, 44100, static_cast<uint32_t>(awValues.size() * 2));
    struct Stall {
        const char* szName;
        bool bHoldsSoundRegion;
    };
    // Each stall lasts more than twice what a ring holds.
    const Stall a_stStalls[] = {{"a long decoding or project load under the sound region", true},
                                {"a node change loading its data without synchronising", false}};
    uint32_t ulEditorId = 80;
    for (const Stall& stStall : a_stStalls) {
        SCOPED_TRACE(stStall.szName);
        const int32_t lRequest = Play(ulEditorId++, 8, true);
        ASSERT_GT(lRequest, 0);
        SynchroniseFor(std::chrono::milliseconds(100));
        // Counted after a short run, so that a late start of the output is not blamed on the
        // stall.
        const uint32_t ulUnderruns = Output()->GetNbUnderruns();
        // Between entering and leaving the region there is no assertion that could return early
        // and leave it held.
        if (stStall.bHoldsSoundRegion)
            SND_fn_vEnterCriticalSectionThreadSnd_();
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        if (stStall.bHoldsSoundRegion)
            SND_fn_vQuitCriticalSectionThreadSnd();
        // Synchronising comes before the checks because a ring that ran dry is reported only then;
        // without it the empty list would prove nothing.
        SynchroniseFor(std::chrono::milliseconds(100));
        EXPECT_EQ(Output()->GetNbUnderruns(), ulUnderruns) << "the mix waited for the game's thread";
        EXPECT_TRUE(SndReports::Take().empty()) << "the ring ran dry";
        EXPECT_TRUE(SND_fn_bIsSoundRequestPlaying(lRequest));
        // Ends the looping voice so that the next stall starts with a single stream.
        SND_fn_vStopSoundRequest(lRequest);
        SND_fn_vSynchroSound();
    }
}

} // namespace
