/*
 * Checks how the interface answers when it cannot do what is asked, and that it holds up under two
 * threads. The life test starts and stops the engine itself and runs one shared set of checks in
 * each state where none is running. The fixture tests work on an engine that is already up:
 * refused requests, settings that are kept, and a game thread making calls while another thread
 * runs the mix callback.
 */
#include "support/EngineFixture.h"

#include <sibbe/SndThread.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr SND_tdhSoundObject kInterfaceObject = 0x1000;

// Every call answers its failure value and touches nothing while no engine
// runs; no region is entered, so nothing is reported.
void ExpectEngineAbsent()
{
    _SND_tdstBlockEvent stEvent{};
    stEvent.a_ulWord[1] = 1;
    _SND_tdstAllRetSoundObject stCallbacks{};
    _SND_tdstClientBufferFormat stFormat{1, 16, 1, 22050};
    _SND_tdstClientBufferQueueBuffer stData{0, nullptr};
    // A value other than 0, so that the check below proves the failed create call wrote the size.
    uint32_t ulSize = 7;

    EXPECT_EQ(SND_fn_lCreateSoundMicro(), -1);
    EXPECT_EQ(SND_fn_lAddSoundVolumeLine(), -1);
    EXPECT_EQ(SND_fn_lAddSoundObjectType(&stCallbacks, 0), -1);
    EXPECT_EQ(SND_fn_lSendSoundRequest(kInterfaceObject, 0, &stEvent, 0, 0.0f, SND_kFadeLinear, 4095), -1);
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(1), 0);
    // The two failure values differ: -2 is for a handle that names no request, -1 for the handle
    // -1 itself. Both hold without an engine.
    EXPECT_EQ(SND_fn_fGetPosSoundRequest(1), -2.0f);
    EXPECT_EQ(SND_fn_fGetPosSoundRequest(-1), -1.0f);
    EXPECT_EQ(SND_bSetAudioMode(SND_C_AUDIO_MODE_MONO), 0);
    EXPECT_EQ(SND_tdeGetAudioMode(), SND_C_AUDIO_MODE_STEREO);
    EXPECT_EQ(SND_fn_lCreateClientBuffer(&stFormat, nullptr, nullptr, &ulSize), -1);
    EXPECT_EQ(ulSize, 0u);
    EXPECT_EQ(SND_fn_lFlushQueueClientBuffer(1), -1);
    EXPECT_EQ(SND_fn_lQueueDataClientBuffer(1, &stData, 0, 0), -1);
    EXPECT_EQ(SND_fn_ulGetNumberOfSoundEventGroup(), 0u);

    // These calls return nothing, so the check is that they come back at all and that the report
    // list is still empty at the end.
    SND_fn_vSynchroSound();
    SND_fn_vSetSoundVolumeLine(0, -3.0f);
    SND_fn_vStopSoundRequest(1);
    SND_fn_vStopSoundRequestWithFade(1, 1.0f, SND_kFadeLinear);
    SND_fn_vKillSoundObject(kInterfaceObject, 0);
    SND_fn_vPauseAllSoundObjectTypes();
    SND_fn_vResumeAllSoundObjectTypesWithFade(1.0f, SND_kFadeLinear);
    SND_fn_vSetSoundDopplerFactor(2.0f);
    SND_fn_vPauseClientBuffer(1);
    SND_fn_vDestroyClientBuffer(1);
    SND_fn_vDesInitSound();
    EXPECT_TRUE(SndReports::Take().empty());
}

TEST(SndLifeTest, CallsFailQuietlyBeforeStartAfterAFailedStartAndAfterShutdown)
{
    // Reports are collected across tests. Starting from an empty list makes the final check speak
    // for this test alone.
    SndReports::Clear();
    // The null output keeps the start-ups below off a real sound device. The previous factory is
    // put back at the end for the tests that follow.
    const SndAudioOutput::Factory pfnPrevious = SndAudioOutput::SetFactory(&SndAudioOutput::CreateNullOutput);
    {
        SCOPED_TRACE("before start-up");
        ExpectEngineAbsent();
    }
    {
        SCOPED_TRACE("after a failed start-up");
        // The one renderer exists already, so the engine cannot make its own.
        CAudioRenderer* pRenderer = nullptr;
        ASSERT_EQ(RMAC::Create(&pRenderer, &RMAC::kFormat), 0);
        // The renderer made above is what makes this fail, not the null argument: the last block
        // starts the engine with null and succeeds.
        EXPECT_EQ(SND_fn_eInitSound(nullptr), 0);
        ExpectEngineAbsent();
        // Must go before the next block, or the start-up there would fail for the same reason.
        RMAC::Destroy(pRenderer);
    }
    {
        SCOPED_TRACE("after shutdown");
        _SND_tdstInitStruct stInit{0, 0, "/data/"};
        ASSERT_EQ(SND_fn_eInitSound(&stInit), 1);
        EXPECT_NE(RMAC::GetCurrent(), nullptr);
        // Starting a running engine answers success but is not counted: the single shutdown below
        // is enough to remove the renderer.
        EXPECT_EQ(SND_fn_eInitSound(&stInit), 1);
        EXPECT_GE(SND_fn_lAddSoundVolumeLine(), 0);
        SND_fn_vDesInitSound();
        EXPECT_EQ(RMAC::GetCurrent(), nullptr);
        ExpectEngineAbsent();
    }
    {
        SCOPED_TRACE("a second start-up");
        ASSERT_EQ(SND_fn_eInitSound(nullptr), 1);
        EXPECT_EQ(SND_fn_lAddSoundVolumeLine(), 0) << "a new engine starts empty";
        SND_fn_vDesInitSound();
    }
    SndAudioOutput::SetFactory(pfnPrevious);
    EXPECT_TRUE(SndReports::Take().empty());
}

using SndInterfaceTest = EngineFixture;

TEST_F(SndInterfaceTest, RequestsOnMissingOrUnknownDataAnswerMinusOne)
{
    AddSample(1, Constant(100, 64));
    // Setting the type to 0 on the registered block makes it look released while its id can still
    // be found.
    const _SND_tdstBlockResourceMem* pReleased = AddSample(2, Constant(100, 64));
    const_cast<_SND_tdstBlockResourceMem*>(pReleased)->eType = 0;
    // A copy of a valid block under its own id, so that the stream flag is what sets it apart from
    // a playable sample.
    _SND_tdstBlockResourceMem stStreamed = *AddSample(3, Constant(100, 64));
    stStreamed.Id = 4;
    stStreamed.bStream = 1;
    SndManager::Get()->AddSampleMemory(&stStreamed);

    struct Case {
        const char* szWhat;
        _SND_tdstBlockEvent* pEvent;
        int32_t lType;
    };
    // Each row breaks one thing and leaves the rest valid. The second, for instance, names the
    // existing sample 1 but is not registered as loaded, and the last sends a good event to a type
    // that does not exist.
    const Case a_stCases[] = {
        {"null event", nullptr, m_lType},
        {"event of no loaded bank", AddEvent(1, 1, 1, false, 0.0f, 1.0f, false), m_lType},
        {"missing resource", AddEvent(2, 1, 99), m_lType},
        {"released resource", AddEvent(3, 1, 2), m_lType},
        {"streamed resource", AddEvent(4, 1, 4), m_lType},
        {"unknown object type", AddEvent(5, 1, 1), 57},
    };
    for (const Case& stCase : a_stCases) {
        SCOPED_TRACE(stCase.szWhat);
        EXPECT_EQ(SND_fn_lSendSoundRequest(kInterfaceObject, stCase.lType, stCase.pEvent, 0, 0.0f, SND_kFadeLinear, 0), -1);
    }
    // Drops whatever the refusals above reported, so the next check sees only the report about the
    // event type.
    SndReports::Take();

    EXPECT_EQ(SND_fn_lSendSoundRequest(kInterfaceObject, m_lType, AddEvent(6, 9, 1), 0, 0.0f, SND_kFadeLinear, 0), -1);
    EXPECT_FALSE(SndReports::Take().empty()) << "an unsupported event type is reported";

    // Handles count up from 1; -1 never names a request.
    const int32_t lFirst = SND_fn_lSendSoundRequest(kInterfaceObject, m_lType, AddEvent(7, 1, 1), 0, 0.0f, SND_kFadeLinear, 0);
    // Seven requests were refused before this one, and none of them used up a handle.
    EXPECT_EQ(lFirst, 1);
    EXPECT_EQ(SND_fn_lSendSoundRequest(kInterfaceObject, m_lType, AddEvent(8, 1, 1), 0, 0.0f, SND_kFadeLinear, 0), 2);

    // Removing a sample ends its voices before its memory goes.
    SndManager::Get()->RemoveSampleMemory(SndManager::Get()->FindSampleMemory(1));
    // No synchronisation or mix has run since the removal, so the request must have ended inside
    // that call.
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(lFirst), 0);
    // Both requests played sample 1. Silence in the first frame shows that the second one ended
    // too.
    EXPECT_EQ(Render(256)[0], 0);
}

TEST_F(SndInterfaceTest, LinesTypesMicrophoneAndSettingsAreKept)
{
    EXPECT_EQ(SND_fn_lAddSoundObjectType(nullptr, m_lLine), -1);
    _SND_tdstAllRetSoundObject stCallbacks{};
    EXPECT_EQ(SND_fn_lAddSoundObjectType(&stCallbacks, 42), -1);
    // The next number in sequence: the two refused object types above did not take up a line.
    EXPECT_EQ(SND_fn_lAddSoundVolumeLine(), m_lLine + 1);

    // Static, because a lambda without captures, which a plain function pointer needs, can still
    // name it. It is reset by hand since it keeps its value if the test is repeated in one
    // process.
    static std::atomic<int> s_iMicroCalls{0};
    s_iMicroCalls = 0;
    _SND_tdstAllRetSoundMicro stMicro{};
    stMicro.pfnGetPosition = [](int32_t, float* pfVector) {
        pfVector[0] = 0.0f;
        ++s_iMicroCalls;
    };
    // One function serves as both callbacks, so one synchronisation with one microphone counts 2.
    // After the microphone is destroyed the count must stay there.
    stMicro.pfnGetNormal = stMicro.pfnGetPosition;
    SND_fn_vSetRetSoundMicros(&stMicro);
    const int32_t lMicro = SND_fn_lCreateSoundMicro();
    EXPECT_GE(lMicro, 0);
    SND_fn_vSynchroSound();
    EXPECT_EQ(s_iMicroCalls.load(), 2);
    SND_fn_vDestroySoundMicro(lMicro);
    SND_fn_vSynchroSound();
    EXPECT_EQ(s_iMicroCalls.load(), 2);

    const _SND_tdstRollOffParam stRollOff{1.0f, 2.0f, 30.0f, -1.0f};
    SND_fn_vSetDefaultSoundRollOff(&stRollOff);
    EXPECT_EQ(SndManager::Get()->GetDefaultRollOff().fInaudibleDistance, 30.0f);
    SND_fn_vSetRetRollOffSoundObjectType(m_lType, [](SND_tdhSoundObject, _SND_tdstRollOffParam*) { return 0; });
    SND_fn_vSetSoundDopplerFactor(0.5f);
    SND_fn_vSetSoundEffect(3);
    EXPECT_EQ(SndManager::Get()->GetDopplerFactor(), 0.5f);
    EXPECT_EQ(SndManager::Get()->GetEffect(), 3);

    char a_szNames[2][65] = {};
    EXPECT_EQ(SND_fn_ulGetListOfSoundEventGroupName(a_szNames, 2), 0u);
    EXPECT_EQ(SND_fn_ulGetNumberOfSoundEventInGroup("group"), 0u);
    EXPECT_EQ(SND_fn_ulGetListOfSoundEventNameInGroup("group", a_szNames, 2), 0u);
    char szName[8] = "kept";
    EXPECT_EQ(SND_fn_bGetSoundEventNameFromEditorId(1, szName, sizeof(szName)), 0);
    // A failed lookup leaves the caller's buffer as it was.
    EXPECT_STREQ(szName, "kept");
}

// The game calls the interface on its thread while the mixing thread runs the
// callback; the regions keep both consistent.
TEST_F(SndInterfaceTest, TheGameThreadCallsWhileTheMixRuns)
{
    AddSample(1, Constant(1000, 2000));
    _SND_tdstBlockEvent* pEvent = AddEvent(1, 1, 1);
    _SND_tdstClientBufferFormat stFormat{1, 16, 1, 44100};
    static std::atomic<int> s_iPlayed{0};
    s_iPlayed = 0;
    _SND_tdstClientBufferCallback stCallback{
        SND_kClientBufferCallbackPlayed,
        [](int32_t lBuffer, _SND_tdstClientBufferQueueBuffer* pData, uintptr_t) {
            ++s_iPlayed;
            // The callback may queue again: it runs under the sound region only.
            SND_fn_lQueueDataClientBuffer(lBuffer, pData, 0, 0);
        },
        0, 0};
    const int32_t lBuffer = SND_fn_lCreateClientBuffer(&stFormat, &stCallback, nullptr, nullptr);
    // Samples, block and counters are used from the mixing thread, so they must outlive it. The
    // join at the end comes before any of them is destroyed. 300 frames are less than one mix of
    // 2560, so the first mix can already play the block out.
    const std::vector<int16_t> aData(300, 10);
    _SND_tdstClientBufferQueueBuffer stData{600, aData.data()};
    SND_fn_lQueueDataClientBuffer(lBuffer, &stData, 0, 0);

    std::atomic<bool> bStop{false};
    std::atomic<int> iMixes{0};
    std::thread mixer([&] {
        std::vector<int16_t> aOut(2 * 2560);
        while (!bStop.load()) {
            // The callback is called directly with the engine's renderer, in place of a device
            // stream. The thread must therefore be joined before the fixture takes the engine
            // down.
            RMAC::OutputCallback(nullptr, aOut.data(), 2560, 0.0, RMAC::GetCurrent());
            ++iMixes;
        }
    });
    // At least as long as it takes both threads to meet many times over.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // 300 rounds run in any case. More follow only until there have been 50 mixes and one played
    // block, and the deadline bounds that extra part, so a starved mixing thread ends in failed
    // checks below and not in a hang.
    for (int iRound = 0; iRound < 300 || ((iMixes < 50 || s_iPlayed == 0) && std::chrono::steady_clock::now() < deadline);
         ++iRound) {
        const int32_t lRequest = SND_fn_lSendSoundRequest(kInterfaceObject + iRound % 4, m_lType, pEvent, 0, 0.01f, SND_kFadeLinear, 0);
        // Not an ASSERT: that would return with the thread still joinable, and its destructor
        // would then end the whole program.
        EXPECT_GT(lRequest, 0);
        SND_fn_vSetSoundVolumeLine(m_lLine, -static_cast<float>(iRound % 10));
        if (iRound % 3 == 0)
            SND_fn_vStopSoundRequestWithFade(lRequest, 0.001f, SND_kFadeLinear);
        // Paused on rounds 0, 7, 14 and resumed on 3, 10, 17, so requests are sent both to a
        // paused type and to a running one.
        if (iRound % 7 == 0)
            SND_fn_vPauseSoundObjectTypeWithFade(m_lType, 0.001f, SND_kFadeLinear);
        if (iRound % 7 == 3)
            SND_fn_vResumeSoundObjectType(m_lType);
        // The answer depends on how far the other thread has come, so it is not checked. The call
        // is here to read the position during a mix.
        SND_fn_fGetPosSoundRequest(lRequest);
        SND_fn_vSynchroSound();
    }
    bStop = true;
    mixer.join();
    EXPECT_GE(iMixes.load(), 50);
    EXPECT_GT(s_iPlayed.load(), 0);
}

} // namespace
