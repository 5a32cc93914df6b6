/*
 * Checks the mixer by its output: a test registers samples and events, sets what the object
 * callback will answer, sends requests, renders blocks of interleaved 16-bit stereo and compares
 * single frames with computed levels. Constant samples make gains readable, and ramps show which
 * source frame is being heard. Object values are taken when a request is sent and again at a
 * synchronisation, which also forgets ended requests, so the order of setting, sending,
 * synchronising and rendering matters in each test.
 */
#include "support/EngineFixture.h"

#include <cmath>
#include <limits>

namespace {

constexpr SND_tdhSoundObject kObjectA = 0x1000;
constexpr SND_tdhSoundObject kObjectB = 0x2000;
// The length of one output frame in seconds, so that fades and positions can be written as counts
// of frames.
constexpr float kFrame = 1.0f / 44100.0f;

using SndMixTest = EngineFixture;

// Both sides of one output frame.
void ExpectFrame(const std::vector<int16_t>& aOut, size_t ulFrame, double dLeft, double dRight, double dTolerance = 1.0)
{
    EXPECT_NEAR(aOut[2 * ulFrame], dLeft, dTolerance) << "left of frame " << ulFrame;
    EXPECT_NEAR(aOut[2 * ulFrame + 1], dRight, dTolerance) << "right of frame " << ulFrame;
}

TEST_F(SndMixTest, GainsAddLineObjectAndEventVolumesAndPanOneSide)
{
    AddSample(1, Constant(10000, 1024));
    struct Case {
        float fLine;
        float fObject;
        float fEvent;
        int32_t lPan;
        double dLeft;
        double dRight;
    };
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    // The three volumes add up in decibels: -3 - 3 - 0.0206 = -6.0206 dB, a gain of one half. Pan
    // 64 leaves both sides full. Below it the right side is pan / 64, so 32 gives 5000; above it
    // the left side is (127 - pan) / 63, so 96 gives 10000 * 31 / 63, about 4921. A gain of 12 dB
    // would give about 39800 and stops at 32767. NaN counts as 0 dB.
    const Case a_stCases[] = {
        {0.0f, 0.0f, 0.0f, 64, 10000, 10000},
        {-3.0f, -3.0f, -0.0206f, 64, 5000, 5000},
        {0.0f, 0.0f, 0.0f, 32, 10000, 5000},
        {0.0f, 0.0f, 0.0f, 0, 10000, 0},
        {0.0f, 0.0f, 0.0f, 96, 10000.0 * 31 / 63, 10000},
        {0.0f, 0.0f, 0.0f, 127, 0, 10000},
        {0.0f, -96.0f, 0.0f, 64, 0, 0},
        {0.0f, 0.0f, 12.0f, 64, 32767, 32767}, // saturated
        // Game values outside the scale are clamped before the mix.
        {0.0f, 0.0f, 0.0f, 500, 0, 10000},
        {0.0f, 0.0f, 0.0f, -20, 10000, 0},
        {0.0f, fNaN, 0.0f, 64, 10000, 10000},
        {0.0f, 0.0f, fNaN, 64, 10000, 10000},
    };
    uint32_t ulEditorId = 100;
    for (const Case& stCase : a_stCases) {
        SCOPED_TRACE(testing::Message() << "line " << stCase.fLine << " object " << stCase.fObject << " event "
                                        << stCase.fEvent << " pan " << stCase.lPan);
        SND_fn_vSetSoundVolumeLine(m_lLine, stCase.fLine);
        // Set before the request is sent, since the mix does not ask for these values by itself.
        Info() = ObjectInfo{1.0f, stCase.lPan, stCase.fObject};
        _SND_tdstBlockEvent* pEvent = AddEvent(++ulEditorId, 1, 1, true, stCase.fEvent);
        ASSERT_GT(SND_fn_lSendSoundRequest(kObjectA, m_lType, pEvent, 0, 0.0f, SND_kFadeLinear, 4095), 0);
        const std::vector<int16_t> aOut = Render(256);
        ExpectFrame(aOut, 0, stCase.dLeft, stCase.dRight);
        // The last frame of the block shows that the gain does not drift within it.
        ExpectFrame(aOut, 255, stCase.dLeft, stCase.dRight);
        // The sample loops, so without this the voice would sound on into the next case.
        SND_fn_vKillSoundObject(kObjectA, m_lType);
        SND_fn_vSynchroSound();
    }
}

TEST_F(SndMixTest, SynchronisationTakesTheObjectsNewValues)
{
    AddSample(1, Constant(10000, 4096));
    const int32_t lRequest =
        SND_fn_lSendSoundRequest(kObjectA, m_lType, AddEvent(1, 1, 1, true), 0, 0.0f, SND_kFadeLinear, 0);
    ASSERT_GT(lRequest, 0);
    ExpectFrame(Render(256), 0, 10000, 10000);
    Info() = ObjectInfo{1.0f, 0, -6.0206f};
    // Still the old level: the changed values are not heard until the synchronisation below.
    ExpectFrame(Render(256), 0, 10000, 10000);
    SND_fn_vSynchroSound();
    // -6.0206 dB halves the left side to 5000, and pan 0 mutes the right.
    ExpectFrame(Render(256), 0, 5000, 0);
}

TEST_F(SndMixTest, SynchronisationAsksOnlyAboutTheObjectsOfVoicesStillPlaying)
{
    // The game deletes an object once it has seen its request end or has
    // stopped it: the engine must not call back about that object again,
    // even though the finished voice is only removed by this synchronisation.
    AddSample(1, Constant(10000, 4096));
    AddSample(2, Constant(10000, 64));
    const int32_t lStopped =
        SND_fn_lSendSoundRequest(kObjectA, m_lType, AddEvent(1, 1, 1, true), 0, 0.0f, SND_kFadeLinear, 0);
    const int32_t lPlaying =
        SND_fn_lSendSoundRequest(kObjectB, m_lType, AddEvent(2, 1, 1, true), 0, 0.0f, SND_kFadeLinear, 0);
    constexpr SND_tdhSoundObject kObjectC = 0x3000;
    const int32_t lEnded =
        SND_fn_lSendSoundRequest(kObjectC, m_lType, AddEvent(3, 2, 1, false), 0, 0.0f, SND_kFadeLinear, 0);
    ASSERT_GT(lStopped, 0);
    ASSERT_GT(lPlaying, 0);
    ASSERT_GT(lEnded, 0);
    Render(256); // the 64-frame sample ends
    ASSERT_FALSE(SND_fn_bIsSoundRequestPlaying(lEnded));
    SND_fn_vStopSoundRequest(lStopped);
    // Clears what was asked up to now, so that the list holds only the questions of the
    // synchronisation that follows.
    AskedObjects().clear();
    SND_fn_vSynchroSound();
    // The comparison is exact: object B is asked about once, and neither the stopped nor the ended
    // request leads to a question.
    EXPECT_EQ(AskedObjects(), std::vector<SND_tdhSoundObject>{kObjectB});
}

TEST_F(SndMixTest, PitchAndRateStepThroughTheSampleWithLinearInterpolation)
{
    struct Case {
        uint32_t ulRate;
        float fObjectPitch;
        float fEventPitch;
    };
    // Each row comes to half speed by another route: 1.0 * 0.5, 2.0 * 0.25, and 22050 / 44100.
    // That is why one expectation serves all three.
    const Case a_stCases[] = {{44100, 1.0f, 0.5f}, {44100, 2.0f, 0.25f}, {22050, 1.0f, 1.0f}};
    uint32_t ulId = 0;
    for (const Case& stCase : a_stCases) {
        SCOPED_TRACE(testing::Message() << "rate " << stCase.ulRate << " pitches " << stCase.fObjectPitch << " "
                                        << stCase.fEventPitch);
        ++ulId;
        AddSample(ulId, Ramp(100, 300), stCase.ulRate);
        Info() = ObjectInfo{stCase.fObjectPitch, 64, 0.0f};
        ASSERT_GT(SND_fn_lSendSoundRequest(kObjectA, m_lType, AddEvent(ulId, 1, ulId, false, 0.0f, stCase.fEventPitch), 0,
                                           0.0f, SND_kFadeLinear, 0),
                  0);
        const std::vector<int16_t> aOut = Render(256);
        // Output frame n reads source position n / 2 of a ramp with step 100, hence 50 * n. Frame
        // 3 lies at 1.5, between 100 and 200, and must give 150. Odd frames would miss their value
        // without interpolation.
        for (size_t ulFrame : {0u, 1u, 2u, 3u, 101u, 255u})
            ExpectFrame(aOut, ulFrame, 50.0 * ulFrame, 50.0 * ulFrame);
        SND_fn_vKillSoundObject(kObjectA, m_lType);
        SND_fn_vSynchroSound();
    }
}

TEST_F(SndMixTest, ASampleEndsAndIsForgottenAtTheNextSynchronisation)
{
    AddSample(1, Ramp(10, 300));
    const int32_t lRequest =
        SND_fn_lSendSoundRequest(kObjectA, m_lType, AddEvent(1, 1, 1), 0, 0.0f, SND_kFadeLinear, 0);
    ASSERT_GT(lRequest, 0);
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(lRequest), 1);
    EXPECT_FLOAT_EQ(SND_fn_fGetPosSoundRequest(lRequest), 0.0f);
    std::vector<int16_t> aOut = Render(256);
    ExpectFrame(aOut, 255, 2550, 2550);
    // The position is in seconds and moves with the mix: 256 frames are about 0.0058 s.
    EXPECT_FLOAT_EQ(SND_fn_fGetPosSoundRequest(lRequest), 256 * kFrame);
    aOut = Render(256);
    // The second block begins at source frame 256, so the last frame of the sample, 299, is at
    // index 43 and silence begins at 44.
    ExpectFrame(aOut, 299 - 256, 2990, 2990);
    ExpectFrame(aOut, 300 - 256, 0, 0);
    ExpectFrame(aOut, 255, 0, 0);
    // The request counts as ended as soon as the mix has used up the sample. The synchronisation
    // below is what makes its handle unknown, and the position then reads -2.
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(lRequest), 0);
    SND_fn_vSynchroSound();
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(lRequest), 0);
    EXPECT_EQ(SND_fn_fGetPosSoundRequest(lRequest), -2.0f);
    EXPECT_EQ(SND_fn_fGetPosSoundRequest(-1), -1.0f);
}

TEST_F(SndMixTest, ALoopWrapsToItsStartAndSoDoesItsPosition)
{
    AddSample(1, Ramp(10, 300));
    const int32_t lRequest =
        SND_fn_lSendSoundRequest(kObjectA, m_lType, AddEvent(1, 1, 1, true), 0, 0.0f, SND_kFadeLinear, 0);
    Render(256);
    const std::vector<int16_t> aOut = Render(256);
    ExpectFrame(aOut, 299 - 256, 2990, 2990);
    ExpectFrame(aOut, 300 - 256, 0, 0);
    // The ramp starts at 0, so the frame before this one could also be silence. The value 10 is
    // what proves that the sample began again.
    ExpectFrame(aOut, 301 - 256, 10, 10);
    // 512 frames were mixed from a loop of 300, so the position is 212 frames and not the total
    // time played.
    EXPECT_FLOAT_EQ(SND_fn_fGetPosSoundRequest(lRequest), (512 - 300) * kFrame);
    SND_fn_vSynchroSound();
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(lRequest), 1);
}

TEST_F(SndMixTest, FadesRampTheGainLinearly)
{
    AddSample(1, Constant(10000, 4096));
    _SND_tdstBlockEvent* pEvent = AddEvent(1, 1, 1, true);
    const int32_t lRequest = SND_fn_lSendSoundRequest(kObjectA, m_lType, pEvent, 0, 512 * kFrame, SND_kFadeLinear, 0);
    std::vector<int16_t> aOut = Render(512);
    // The gain at frame n is n / 512, so frame 128 is at 2500. Steps of about 20 per frame are the
    // reason for the wider tolerance.
    for (size_t ulFrame : {0u, 1u, 128u, 256u, 511u})
        ExpectFrame(aOut, ulFrame, 10000.0 * ulFrame / 512, 10000.0 * ulFrame / 512, 2.0);
    ExpectFrame(Render(256), 0, 10000, 10000);

    // Fade types other than the linear one act as it.
    SND_fn_vStopSoundRequestWithFade(lRequest, 256 * kFrame, static_cast<_SND_tdeFadeType>(7));
    aOut = Render(256);
    // The way down starts at full level: frame 64 is at 10000 * 192 / 256 = 7500, and frame 255 is
    // at about 39, not yet silent.
    for (size_t ulFrame : {0u, 64u, 128u, 255u})
        ExpectFrame(aOut, ulFrame, 10000.0 * (256 - ulFrame) / 256, 10000.0 * (256 - ulFrame) / 256, 2.0);
    ExpectFrame(Render(256), 0, 0, 0);
    // The end of the fade ends the request, with no synchronisation needed.
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(lRequest), 0);
}

TEST_F(SndMixTest, StopEventsAndKillEndTheObjectsRequests)
{
    AddSample(1, Constant(1000, 4096));
    AddSample(2, Constant(100, 4096));
    _SND_tdstBlockEvent* pFirst = AddEvent(11, 1, 1, true);
    _SND_tdstBlockEvent* pSecond = AddEvent(12, 1, 2, true);
    const int32_t lFirst = SND_fn_lSendSoundRequest(kObjectA, m_lType, pFirst, 0, 0.0f, SND_kFadeLinear, 0);
    const int32_t lSecond = SND_fn_lSendSoundRequest(kObjectA, m_lType, pSecond, 0, 0.0f, SND_kFadeLinear, 0);
    const int32_t lOther = SND_fn_lSendSoundRequest(kObjectB, m_lType, pFirst, 0, 0.0f, SND_kFadeLinear, 0);
    EXPECT_LT(lFirst, lSecond);
    // The levels tell who is playing: 1000 + 100 from object A and 1000 from object B.
    ExpectFrame(Render(256), 0, 2100, 2100);

    // The stop event names event 11 and is sent on object A. Object B plays the same event and
    // must go on, which leaves 100 + 1000 = 1100.
    EXPECT_GT(SND_fn_lSendSoundRequest(kObjectA, m_lType, AddEvent(13, EVT_SON_STOP, 11), 0, 0.0f, SND_kFadeLinear, 0), 0);
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(lFirst), 0);
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(lSecond), 1);
    ExpectFrame(Render(256), 0, 1100, 1100);

    // Ends what is left on object A whatever its event. Object B still sounds at 1000.
    EXPECT_GT(SND_fn_lSendSoundRequest(kObjectA, m_lType, AddEvent(14, EVT_SON_STOP_ALL, 0), 0, 0.0f, SND_kFadeLinear, 0), 0);
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(lSecond), 0);
    ExpectFrame(Render(256), 0, 1000, 1000);

    SND_fn_vKillSoundObject(kObjectB, m_lType);
    // The kill has already ended this request, and stopping it once more must do no harm.
    SND_fn_vStopSoundRequest(lOther);
    ExpectFrame(Render(256), 0, 0, 0);
    SND_fn_vSynchroSound();
    EXPECT_EQ(SND_fn_fGetPosSoundRequest(lOther), -2.0f);
}

TEST_F(SndMixTest, PausedObjectsAndTypesMixSilenceAndKeepTheirPlace)
{
    AddSample(1, Constant(1000, 8192));
    AddSample(2, Constant(100, 8192));
    const int32_t lA = SND_fn_lSendSoundRequest(kObjectA, m_lType, AddEvent(1, 1, 1, true), 0, 0.0f, SND_kFadeLinear, 0);
    SND_fn_lSendSoundRequest(kObjectB, m_lOtherType, AddEvent(2, 1, 2, true), 0, 0.0f, SND_kFadeLinear, 0);
    ExpectFrame(Render(256), 0, 1100, 1100);

    SND_fn_vPauseSoundObject(kObjectA, m_lType);
    ExpectFrame(Render(256), 0, 100, 100);
    // A whole block was mixed since the pause, yet the position is still at 256 frames. A paused
    // request also still counts as playing.
    EXPECT_FLOAT_EQ(SND_fn_fGetPosSoundRequest(lA), 256 * kFrame);
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(lA), 1);
    SND_fn_vResumeSoundObject(kObjectA, m_lType);
    ExpectFrame(Render(256), 0, 1100, 1100);
    EXPECT_FLOAT_EQ(SND_fn_fGetPosSoundRequest(lA), 512 * kFrame);

    struct Step {
        // The two types come in as arguments because lambdas that convert to plain function
        // pointers cannot capture the fixture.
        void (*pfnCall)(int32_t lType, int32_t lOtherType);
        double dExpected;
    };
    // The order matters: each resume undoes the pause before it and brings the level back to 1100,
    // from which the next pair starts. The calls that spare one type spare that of object B,
    // leaving its 100.
    const Step a_stSteps[] = {
        {[](int32_t lType, int32_t) { SND_fn_vPauseSoundObjectType(lType); }, 100},
        {[](int32_t lType, int32_t) { SND_fn_vResumeSoundObjectType(lType); }, 1100},
        {[](int32_t, int32_t lOther) { SND_fn_vPauseAllSoundObjectTypesButOne(lOther); }, 100},
        {[](int32_t, int32_t lOther) { SND_fn_vResumeAllSoundObjectTypesButOne(lOther); }, 1100},
        {[](int32_t, int32_t) { SND_fn_vPauseAllSoundObjectTypes(); }, 0},
        {[](int32_t, int32_t) { SND_fn_vResumeAllSoundObjectTypes(); }, 1100},
    };
    for (size_t ulStep = 0; ulStep < std::size(a_stSteps); ++ulStep) {
        SCOPED_TRACE(ulStep);
        a_stSteps[ulStep].pfnCall(m_lType, m_lOtherType);
        ExpectFrame(Render(256), 0, a_stSteps[ulStep].dExpected, a_stSteps[ulStep].dExpected);
    }
}

TEST_F(SndMixTest, FadingPausesFadeOutThenPauseAndFadingResumesFadeIn)
{
    AddSample(1, Constant(1000, 8192));
    AddSample(2, Constant(100, 8192));
    const int32_t lA = SND_fn_lSendSoundRequest(kObjectA, m_lType, AddEvent(1, 1, 1, true), 0, 0.0f, SND_kFadeLinear, 0);
    SND_fn_lSendSoundRequest(kObjectB, m_lOtherType, AddEvent(2, 1, 2, true), 0, 0.0f, SND_kFadeLinear, 0);

    // Only object A fades, and B adds a steady 100: at frame 256 the sum is 100 + 1000 * 256 / 512
    // = 600.
    SND_fn_vPauseAllSoundObjectTypesButOneWithFade(m_lOtherType, 512 * kFrame, SND_kFadeLinear);
    std::vector<int16_t> aOut = Render(512);
    for (size_t ulFrame : {0u, 128u, 256u, 511u})
        ExpectFrame(aOut, ulFrame, 100 + 1000.0 * (512 - ulFrame) / 512, 100 + 1000.0 * (512 - ulFrame) / 512, 2.0);
    ExpectFrame(Render(256), 0, 100, 100);
    const float fPaused = SND_fn_fGetPosSoundRequest(lA);
    ExpectFrame(Render(256), 0, 100, 100);
    // An unchanged position after another block shows that the request is truly paused and not
    // just running on at zero gain.
    EXPECT_FLOAT_EQ(SND_fn_fGetPosSoundRequest(lA), fPaused);

    SND_fn_vResumeSoundObjectTypeWithFade(m_lType, 256 * kFrame, SND_kFadeLinear);
    aOut = Render(256);
    for (size_t ulFrame : {0u, 128u, 255u})
        ExpectFrame(aOut, ulFrame, 100 + 1000.0 * ulFrame / 256, 100 + 1000.0 * ulFrame / 256, 2.0);
    ExpectFrame(Render(256), 0, 1100, 1100);

    SND_fn_vPauseAllSoundObjectTypesWithFade(256 * kFrame, SND_kFadeLinear);
    aOut = Render(256);
    // Halfway through the fade both objects are at half level, 1100 / 2 = 550.
    ExpectFrame(aOut, 128, 550, 550, 2.0);
    ExpectFrame(Render(256), 0, 0, 0);
    SND_fn_vResumeAllSoundObjectTypesWithFade(256 * kFrame, SND_kFadeLinear);
    aOut = Render(256);
    ExpectFrame(aOut, 128, 550, 550, 2.0);
    SND_fn_vPauseSoundObjectTypeWithFade(m_lOtherType, 256 * kFrame, SND_kFadeLinear);
    aOut = Render(256);
    // Object B alone is fading now, so half of its 100 is added to the full 1000 of object A.
    ExpectFrame(aOut, 128, 1050, 1050, 2.0);
    ExpectFrame(Render(256), 0, 1000, 1000);
}

TEST_F(SndMixTest, AudioModeZeroMixesBothSidesToTheirMean)
{
    AddSample(1, Constant(10000, 1024));
    // Pan 0 puts everything on the left, so the mean of both sides, (10000 + 0) / 2 = 5000,
    // differs clearly from the stereo result.
    Info() = ObjectInfo{1.0f, 0, 0.0f};
    SND_fn_lSendSoundRequest(kObjectA, m_lType, AddEvent(1, 1, 1, true), 0, 0.0f, SND_kFadeLinear, 0);
    EXPECT_EQ(SND_bSetAudioMode(SND_C_AUDIO_MODE_MONO), 1);
    EXPECT_EQ(SND_tdeGetAudioMode(), SND_C_AUDIO_MODE_MONO);
    ExpectFrame(Render(256), 0, 5000, 5000);
    EXPECT_EQ(SND_bSetAudioMode(SND_C_AUDIO_MODE_STEREO), 1);
    // The mode change reaches a request that is already playing, and the sides are separate again
    // from the next block.
    ExpectFrame(Render(256), 0, 10000, 0);
    // An unknown mode is refused with 0 and leaves the current one in place.
    EXPECT_EQ(SND_bSetAudioMode(static_cast<_SND_tdeAudioMode>(3)), 0);
    EXPECT_EQ(SND_tdeGetAudioMode(), SND_C_AUDIO_MODE_STEREO);
}

} // namespace
