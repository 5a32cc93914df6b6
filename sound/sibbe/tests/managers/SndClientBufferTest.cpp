/*
 * Drives client buffers through the C interface: a test creates one for a PCM format, queues
 * blocks of samples on it, renders, and compares the mixed output with values worked out by hand.
 * Blocks that have been played come back through a callback, which appends a record to a list
 * guarded by a mutex. That list outlives a single test, so tests that judge it empty it first.
 * Calls on destroyed handles and with missing data are covered as well.
 */
#include "support/EngineFixture.h"

#include <limits>
#include <mutex>

namespace {

using SndClientBufferTest = EngineFixture;

// A copy of what one callback was given. The data pointer is kept only to compare its address with
// the block that was queued.
struct PlayedCall {
    int32_t lBuffer;
    uint32_t ulSize;
    const void* pvData;
    uintptr_t ulUserData;
};

std::mutex g_PlayedMutex;
std::vector<PlayedCall> g_aPlayed;

void OnPlayed(int32_t lBuffer, _SND_tdstClientBufferQueueBuffer* pData, uintptr_t ulUserData)
{
    std::lock_guard<std::mutex> lock(g_PlayedMutex);
    g_aPlayed.push_back(PlayedCall{lBuffer, pData->ulSize, pData->pvData, ulUserData});
}

std::vector<PlayedCall> TakePlayed()
{
    std::lock_guard<std::mutex> lock(g_PlayedMutex);
    std::vector<PlayedCall> aPlayed;
    // Swapping under the lock hands over the records and leaves the shared list empty in one step,
    // so no record is returned twice.
    aPlayed.swap(g_aPlayed);
    return aPlayed;
}

TEST_F(SndClientBufferTest, FormatsAreCheckedAndSizedAtOneTenthOfASecond)
{
    struct Case {
        _SND_tdstClientBufferFormat stFormat;
        bool bValid;
        uint32_t ulSize;
    };
    // The size is rate * channels * bytes per sample / 10: 22050 * 1 * 2 / 10 = 4410 bytes, and
    // 96000 * 2 * 1 / 10 = 19200. The rates 7999 and 96001 lie one step outside the accepted range
    // of 8000 to 96000.
    const Case a_stCases[] = {
        {{1, 16, 1, 22050}, true, 4410},
        {{1, 16, 2, 44100}, true, 17640},
        {{1, 8, 1, 8000}, true, 800},
        {{1, 8, 2, 96000}, true, 19200},
        // A zero in the format would divide by zero when it is sized.
        {{1, 16, 0, 22050}, false, 0},
        {{1, 0, 1, 22050}, false, 0},
        {{1, 16, 1, 0}, false, 0},
        {{1, 16, 1, 7999}, false, 0},
        {{1, 16, 1, 96001}, false, 0},
        {{1, 24, 1, 22050}, false, 0},
        {{1, 16, 3, 22050}, false, 0},
        {{2, 16, 1, 22050}, false, 0},
    };
    for (const Case& stCase : a_stCases) {
        _SND_tdstClientBufferFormat stFormat = stCase.stFormat;
        SCOPED_TRACE(testing::Message() << stFormat.ulType << " " << stFormat.ulBitsPerSample << " "
                                        << stFormat.ulNbChannels << " " << stFormat.ulSamplesPerSecond);
        // No case expects 99, so a create call that leaves the size unwritten fails the check,
        // also when it refuses the format.
        uint32_t ulSize = 99;
        const int32_t lBuffer = SND_fn_lCreateClientBuffer(&stFormat, nullptr, nullptr, &ulSize);
        EXPECT_EQ(lBuffer > 0, stCase.bValid);
        if (!stCase.bValid) {
            EXPECT_EQ(lBuffer, -1);
        }
        EXPECT_EQ(ulSize, stCase.ulSize);
        // For refused formats this passes -1, which destroy has to tolerate.
        SND_fn_vDestroyClientBuffer(lBuffer);
    }
    uint32_t ulSize = 99;
    EXPECT_EQ(SND_fn_lCreateClientBuffer(nullptr, nullptr, nullptr, &ulSize), -1);
    EXPECT_EQ(ulSize, 0u);
}

TEST_F(SndClientBufferTest, MonoAt22050IsResampledAndReportedPlayedInOrder)
{
    TakePlayed();
    _SND_tdstClientBufferFormat stFormat{1, 16, 1, 22050};
    _SND_tdstClientBufferCallback stCallback{SND_kClientBufferCallbackPlayed, &OnPlayed, 0, 0};
    uint32_t ulSize = 0;
    const int32_t lBuffer = SND_fn_lCreateClientBuffer(&stFormat, &stCallback, nullptr, &ulSize);
    ASSERT_GT(lBuffer, 0);
    // The values rise by 1000 through both blocks, so a gap or a swap at the seam would break the
    // straight line in the output.
    const int16_t a_wFirst[4] = {0, 1000, 2000, 3000};
    const int16_t a_wSecond[4] = {4000, 5000, 6000, 7000};
    _SND_tdstClientBufferQueueBuffer stFirst{sizeof(a_wFirst), a_wFirst};
    _SND_tdstClientBufferQueueBuffer stSecond{sizeof(a_wSecond), a_wSecond};
    EXPECT_EQ(SND_fn_lQueueDataClientBuffer(lBuffer, &stFirst, 11, 0), 0);
    EXPECT_EQ(SND_fn_lQueueDataClientBuffer(lBuffer, &stSecond, 22, 0), 0);

    const std::vector<int16_t> aOut = Render(256);
    // At 22050 Hz each source frame spans two output frames, so the output climbs by 500. Frame 7
    // is 3500, halfway between the last 3000 of the first block and the first 4000 of the second,
    // which shows that interpolation reaches across blocks.
    for (size_t ulFrame = 0; ulFrame < 15; ++ulFrame) {
        EXPECT_EQ(aOut[2 * ulFrame], 500 * static_cast<int32_t>(ulFrame)) << ulFrame;
        EXPECT_EQ(aOut[2 * ulFrame + 1], 500 * static_cast<int32_t>(ulFrame)) << ulFrame;
    }
    // The last frame holds while nothing follows it; then the queue is dry.
    EXPECT_EQ(aOut[2 * 15], 7000);
    EXPECT_EQ(aOut[2 * 16], 0);
    EXPECT_EQ(aOut[2 * 255], 0);
    const std::vector<PlayedCall> aPlayed = TakePlayed();
    ASSERT_EQ(aPlayed.size(), 2u);
    EXPECT_EQ(aPlayed[0].lBuffer, lBuffer);
    EXPECT_EQ(aPlayed[0].ulSize, sizeof(a_wFirst));
    EXPECT_EQ(aPlayed[0].pvData, a_wFirst);
    // The user value given when queueing returns with its own block, and 11 before 22 proves the
    // order.
    EXPECT_EQ(aPlayed[0].ulUserData, 11u);
    EXPECT_EQ(aPlayed[1].ulUserData, 22u);
}

TEST_F(SndClientBufferTest, ParametersSetVolumePanAndFactor)
{
    _SND_tdstClientBufferFormat stFormat{1, 16, 2, 44100};
    _SND_tdstClientBufferParam stParam{0.5f, -6.0206f, 127};
    const int32_t lBuffer = SND_fn_lCreateClientBuffer(&stFormat, nullptr, &stParam, nullptr);
    ASSERT_GT(lBuffer, 0);
    const int16_t a_wFrames[8] = {0, 0, 2000, 4000, 4000, 8000, 6000, 12000};
    _SND_tdstClientBufferQueueBuffer stData{sizeof(a_wFrames), a_wFrames};
    ASSERT_EQ(SND_fn_lQueueDataClientBuffer(lBuffer, &stData, 0, 0), 0);
    std::vector<int16_t> aOut = Render(256);
    // Factor 0.5 halves the rate; -6 dB halves the gain; pan 127 mutes the left.
    EXPECT_EQ(aOut[2 * 1], 0);
    EXPECT_EQ(aOut[2 * 1 + 1], 1000);
    EXPECT_EQ(aOut[2 * 3 + 1], 3000);

    // 16.16 conversion holds at its limits.
    _SND_tdstClientBufferParam stHuge{1.0e9f, -1.0e9f, 64};
    SND_fn_vSetParamClientBuffer(lBuffer, &stHuge);
    const SndClientBuffer* pBuffer = SndManager::Get()->FindClientBuffer(lBuffer);
    ASSERT_NE(pBuffer, nullptr);
    EXPECT_EQ(pBuffer->GetFactor(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(pBuffer->GetVolume(), std::numeric_limits<int32_t>::min());
    // A null parameter block brings back the defaults, factor one and 0 dB, instead of keeping the
    // old values.
    SND_fn_vSetParamClientBuffer(lBuffer, nullptr);
    EXPECT_EQ(pBuffer->GetFactor(), SND_C_REAL_ONE);
    EXPECT_EQ(pBuffer->GetVolume(), 0);
}

TEST_F(SndClientBufferTest, PauseFlushAndDestroyDropWithoutCallbacks)
{
    TakePlayed();
    _SND_tdstClientBufferFormat stFormat{1, 16, 1, 44100};
    _SND_tdstClientBufferCallback stCallback{SND_kClientBufferCallbackPlayed, &OnPlayed, 0, 0};
    const int32_t lBuffer = SND_fn_lCreateClientBuffer(&stFormat, &stCallback, nullptr, nullptr);
    const std::vector<int16_t> aData(1000, 3000);
    _SND_tdstClientBufferQueueBuffer stData{static_cast<uint32_t>(aData.size() * 2), aData.data()};
    ASSERT_EQ(SND_fn_lQueueDataClientBuffer(lBuffer, &stData, 1, 0), 0);

    SND_fn_vPauseClientBuffer(lBuffer);
    EXPECT_EQ(Render(256)[0], 0);
    SND_fn_vResumeClientBuffer(lBuffer);
    EXPECT_EQ(Render(256)[0], 3000);

    // Only 256 of the 1000 frames were heard after the resume, so the flush drops a block that is
    // partly played.
    EXPECT_EQ(SND_fn_lFlushQueueClientBuffer(lBuffer), 0);
    EXPECT_EQ(Render(256)[0], 0);
    ASSERT_EQ(SND_fn_lQueueDataClientBuffer(lBuffer, &stData, 2, 0), 0);
    EXPECT_EQ(Render(256)[0], 3000);
    SND_fn_vDestroyClientBuffer(lBuffer);
    // 1024 frames are more than the block had left, so a buffer that was still playing would have
    // run out here and made its callback.
    EXPECT_EQ(Render(1024)[0], 0);
    EXPECT_TRUE(TakePlayed().empty());

    // A handle that names no voice.
    EXPECT_EQ(SND_fn_lFlushQueueClientBuffer(lBuffer), -1);
    EXPECT_EQ(SND_fn_lQueueDataClientBuffer(lBuffer, &stData, 3, 0), -1);
    SND_fn_vPauseClientBuffer(lBuffer);
    SND_fn_vSetParamClientBuffer(lBuffer, nullptr);
    SND_fn_vDestroyClientBuffer(lBuffer);
    // This buffer is alive, so the two refusals below come from the data and not from the handle.
    const int32_t lOther = SND_fn_lCreateClientBuffer(&stFormat, nullptr, nullptr, nullptr);
    EXPECT_EQ(SND_fn_lQueueDataClientBuffer(lOther, nullptr, 3, 0), -1);
    _SND_tdstClientBufferQueueBuffer stNoData{64, nullptr};
    EXPECT_EQ(SND_fn_lQueueDataClientBuffer(lOther, &stNoData, 3, 0), -1);
}

} // namespace
