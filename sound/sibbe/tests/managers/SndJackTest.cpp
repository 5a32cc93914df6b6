#include "support/JackDummyServer.h"
#include "support/SndReports.h"
#include "toolarch/managers/SndManager.h"

#include <sibbe/SndThread.h>

#include <sibbe/SndInterface.h>

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using std::chrono_literals::operator""ms, std::chrono_literals::operator""s;

using SndJackTest = JackServerTest;

void GetInfo(SND_tdhSoundObject, intptr_t, float* pfPitch, int32_t* plPan, float* pfVolume)
{
    *pfPitch = 1.0f;
    *plPan = 64;
    *pfVolume = 0.0f;
}

// One request played to its end on a real, paced stream: the JACK dummy
// server stands in for a sound card.
TEST_F(SndJackTest, ARequestPlaysToItsEndOnTheDevice)
{
    SndReports::Clear();

    // PortAudio's probing of the other host APIs talks on standard error.
    testing::internal::CaptureStderr();
    const int32_t lStarted = SND_fn_eInitSound(nullptr);
    const std::string strOpening = testing::internal::GetCapturedStderr();
    ASSERT_EQ(lStarted, 1);
    EXPECT_EQ(strOpening.find("An error occured while using the portaudio stream"), std::string::npos) << strOpening;

    const int32_t lLine = SND_fn_lAddSoundVolumeLine();
    _SND_tdstAllRetSoundObject stCallbacks{};
    stCallbacks.pfnGetInfo = &GetInfo;
    const int32_t lType = SND_fn_lAddSoundObjectType(&stCallbacks, lLine);

    // A tenth of a second of a quiet tone.
    std::vector<int16_t> aData(4410);
    for (size_t ulFrame = 0; ulFrame < aData.size(); ++ulFrame)
        aData[ulFrame] = static_cast<int16_t>(ulFrame % 100 * 10);
    _SND_tdstBlockResourceMem stSample{};
    stSample.Id = 1;
    stSample.eType = TYPE_SAMPLE;
    stSample.pData = reinterpret_cast<const uint8_t*>(aData.data());
    stSample.ulDataSize = static_cast<uint32_t>(aData.size() * 2);
    stSample.ulFrequency = 44100;
    stSample.ulBitsPerSample = 16;
    stSample.ulNbChannels = 1;
    stSample.eZip = SAMPLE_PCM;
    _SND_tdstBlockEvent stEvent{};
    stEvent.a_ulWord[0] = 1;
    stEvent.a_ulWord[1] = 1;
    stEvent.a_ulWord[2] = 1;
    stEvent.a_ulWord[5] = std::bit_cast<uint32_t>(1.0f);
    {
        // The tables are the engine's; a bank loader fills them under the
        // sound region.
        SndSoundRegionLock soundRegion;
        SndManager::Get()->AddSampleMemory(&stSample);
        SndManager::Get()->AddLoadedEvent(&stEvent);
    }

    // The clock starts before the request exists, so that what it measures
    // holds the whole play however late this thread gets to run.
    const auto start = std::chrono::steady_clock::now();
    const int32_t lRequest = SND_fn_lSendSoundRequest(0x10, lType, &stEvent, 0, 0.0f, SND_kFadeLinear, 0);
    ASSERT_GT(lRequest, 0);
    // Until the device ends the request (generous: a loaded machine may
    // starve the dummy server). No synchro runs meanwhile: a memory sample
    // plays without one, and a synchro lets an ended request go, so one that
    // came between a read of the position and the next read of the state could
    // drop the request before its end position was seen. With none, an ended
    // request keeps its end position, and reading the position after the state
    // sees it however seldom this thread runs.
    float fLastPosition = 0.0f;
    bool bPlaying = true;
    while (bPlaying && std::chrono::steady_clock::now() - start < 30s) {
        bPlaying = SND_fn_bIsSoundRequestPlaying(lRequest) != 0;
        fLastPosition = std::max(fLastPosition, SND_fn_fGetPosSoundRequest(lRequest));
        if (bPlaying)
            std::this_thread::sleep_for(5ms);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(SND_fn_bIsSoundRequestPlaying(lRequest), 0);
    EXPECT_GE(elapsed, 50ms) << "the request follows the device's time";
    EXPECT_GT(fLastPosition, 0.0f);
    EXPECT_FLOAT_EQ(fLastPosition, 0.1f) << "the whole sample was played";
    SND_fn_vSynchroSound();
    EXPECT_EQ(SND_fn_fGetPosSoundRequest(lRequest), -2.0f);

    testing::internal::CaptureStderr();
    SND_fn_vDesInitSound();
    const std::string strClosing = testing::internal::GetCapturedStderr();
    EXPECT_EQ(strClosing.find("An error occured"), std::string::npos) << strClosing;
    EXPECT_TRUE(SndReports::Take().empty());
}

} // namespace
