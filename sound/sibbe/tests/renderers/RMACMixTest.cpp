/*
 * Calls the renderer's output callback by hand, with buffers of chosen sizes, and checks the
 * 16-bit stereo samples it leaves. Most tests connect a tool as the child, run the callback and
 * compare each frame with the tool's predictable pattern, with zero, or with a stale value that
 * marks a frame as unwritten. The rest check when deferred callbacks run, and what happens when
 * another thread holds a region or the child throws. The callback's answer matters as well: 0 in
 * normal running and even after an exception, 1 during shutdown.
 */
#include "support/RendererFixture.h"
#include "support/RegionHolder.h"
#include "support/TestTool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using std::chrono_literals::operator""s;

// Not zero, so a frame the callback silenced can be told from one it never wrote.
constexpr int16_t kStale = 0x5A5A;
constexpr uint32_t kGuardFrames = 16;

// An output buffer of frame count stereo frames, filled with stale samples and
// followed by guard frames that nothing may touch.
struct Buffer {
    // Two samples a frame: 100 frames give 2 * (100 + 16) = 232 samples, the last 32 of them
    // guard. A count of 0 still leaves those 32, so an empty buffer can be checked for overruns
    // too.
    explicit Buffer(uint32_t ulFrames) : ulFrameCount(ulFrames), aSamples(2 * (ulFrames + kGuardFrames), kStale) {}

    int16_t Left(uint32_t ulFrame) const { return aSamples[2 * ulFrame]; }
    int16_t Right(uint32_t ulFrame) const { return aSamples[2 * ulFrame + 1]; }
    bool GuardIntact() const
    {
        for (uint32_t i = 2 * ulFrameCount; i < aSamples.size(); ++i)
            if (aSamples[i] != kStale)
                return false;
        return true;
    }

    uint32_t ulFrameCount;
    std::vector<int16_t> aSamples;
};

using RMACMixTest = RendererFixture;

TEST_F(RMACMixTest, WithoutAChildEveryChunkIsSilent)
{
    Buffer buffer(RMAC::kFramesPerBuffer);
    EXPECT_EQ(Callback(buffer.aSamples.data(), buffer.ulFrameCount), 0);
    for (uint32_t ulFrame = 0; ulFrame < buffer.ulFrameCount; ++ulFrame) {
        ASSERT_EQ(buffer.Left(ulFrame), 0) << ulFrame;
        ASSERT_EQ(buffer.Right(ulFrame), 0) << ulFrame;
    }
    EXPECT_TRUE(buffer.GuardIntact());
}

TEST_F(RMACMixTest, TheChildFillsTenChunksInOrder)
{
    TestTool tool;
    ASSERT_EQ(Connect(tool), 0);
    Buffer buffer(RMAC::kFramesPerBuffer);
    EXPECT_EQ(Callback(buffer.aSamples.data(), buffer.ulFrameCount), 0);
    EXPECT_EQ(tool.GetCalls(), 10u);
    for (uint32_t ulChunk = 0; ulChunk < 10; ++ulChunk) {
        for (uint32_t ulFrame = 0; ulFrame < RMAC::kFramesPerChunk; ++ulFrame) {
            // The chunk's index is also the tool's call number, so a chunk filled twice or out of
            // order fails the comparison.
            const uint32_t ulAt = ulChunk * RMAC::kFramesPerChunk + ulFrame;
            ASSERT_EQ(buffer.Left(ulAt), TestTool::Left(ulChunk, ulFrame)) << ulAt;
            ASSERT_EQ(buffer.Right(ulAt), TestTool::Right(ulChunk, ulFrame)) << ulAt;
        }
    }
    EXPECT_TRUE(buffer.GuardIntact());
    EXPECT_TRUE(SndReports::Take().empty());
}

TEST_F(RMACMixTest, EachResultCodeKeepsOrSilencesItsChunk)
{
    // Expected content of a chunk: the first `ulKept` frames are the child's,
    // the rest silent.
    struct Case {
        int32_t lResult;
        uint32_t ulProduced;
        uint32_t ulKept;
        const char* szCheck;
    };
    // Ending codes keep what was produced, at most the chunk: 100 of 256 frames leaves 156 silent,
    // and a claim of 1000 counts as 256. Code 6 is treated the same way. The paused and failed
    // codes, 2 and 3 lose the whole chunk although the tool reported 256 frames. Unknown codes,
    // positive or negative, keep the frames but raise one report.
    const Case aCases[] = {
        {C_TOOL_OK, 256, 256, nullptr},
        {C_IMMINENT_END_OF_STREAM, 256, 256, nullptr},
        {C_END_OF_STREAM, 100, 100, nullptr},
        {6, 100, 100, nullptr},
        {C_END_OF_STREAM, 0, 0, nullptr},
        {C_END_OF_STREAM, 256, 256, nullptr},
        {C_END_OF_STREAM, 1000, 256, nullptr}, // claims more than asked: nothing is written past the chunk
        {C_TOOL_PAUSED, 256, 0, nullptr},
        {2, 256, 0, nullptr},
        {3, 256, 0, nullptr},
        {C_TOOL_FAILED, 256, 0, nullptr},
        {7, 256, 256, "Invalid return code."},
        {-2, 256, 256, "Invalid return code."},
    };
    for (const Case& stCase : aCases) {
        SCOPED_TRACE(std::to_string(stCase.lResult) + " after " + std::to_string(stCase.ulProduced));
        // A new tool for each row restarts the call number at 0, which is why the expected samples
        // below come from call 0.
        TestTool tool(stCase.lResult, stCase.ulProduced);
        ASSERT_EQ(Connect(tool), 0);
        Buffer buffer(RMAC::kFramesPerChunk);
        EXPECT_EQ(Callback(buffer.aSamples.data(), buffer.ulFrameCount), 0);
        for (uint32_t ulFrame = 0; ulFrame < RMAC::kFramesPerChunk; ++ulFrame) {
            const bool bKept = ulFrame < stCase.ulKept;
            ASSERT_EQ(buffer.Left(ulFrame), bKept ? TestTool::Left(0, ulFrame) : 0) << ulFrame;
            ASSERT_EQ(buffer.Right(ulFrame), bKept ? TestTool::Right(0, ulFrame) : 0) << ulFrame;
        }
        EXPECT_TRUE(buffer.GuardIntact());
        // Taken in every row, so that the count of 0 or 1 belongs to this row alone.
        const std::vector<SndReport> aReports = SndReports::Take();
        EXPECT_EQ(aReports.size(), stCase.szCheck ? 1u : 0u);
        if (stCase.szCheck) {
            EXPECT_TRUE(SndReports::HasCheck(aReports, stCase.szCheck));
        }
        // Disconnected before the row's tool goes out of scope, so the renderer keeps no link to
        // it and the next row starts without a child.
        ASSERT_TRUE(m_pRenderer->DisconnectChild(0));
    }
}

TEST_F(RMACMixTest, FramesAfterTheLastWholeChunkAreZeroed)
{
    TestTool tool;
    ASSERT_EQ(Connect(tool), 0);
    // With chunks of 256 frames, 600 holds two whole chunks (512 frames) and a rest of 88 to be
    // zeroed; 100 is all rest; 0 has nothing to write at all.
    for (const uint32_t ulFrameCount : {600u, 100u, 0u}) {
        SCOPED_TRACE(ulFrameCount);
        Buffer buffer(ulFrameCount);
        EXPECT_EQ(Callback(buffer.aSamples.data(), ulFrameCount), 0);
        const uint32_t ulWhole = ulFrameCount / RMAC::kFramesPerChunk * RMAC::kFramesPerChunk;
        // Shows only that these frames were written; their exact values are the concern of the
        // ten-chunk test.
        for (uint32_t ulFrame = 0; ulFrame < ulWhole; ++ulFrame)
            ASSERT_NE(buffer.Right(ulFrame), kStale) << ulFrame;
        for (uint32_t ulFrame = ulWhole; ulFrame < ulFrameCount; ++ulFrame) {
            ASSERT_EQ(buffer.Left(ulFrame), 0) << ulFrame;
            ASSERT_EQ(buffer.Right(ulFrame), 0) << ulFrame;
        }
        EXPECT_TRUE(buffer.GuardIntact());
    }
    // Both calls come from the 600-frame buffer: the child is not asked for a partial chunk, so
    // 100 and 0 add none.
    EXPECT_EQ(tool.GetCalls(), 2u);
}

TEST_F(RMACMixTest, MonoModeGivesBothChannelsTheMeanOfLeftAndRight)
{
    struct MonoTool : TestTool {
        int32_t Process(const SndToolRequest& stRequest, uint32_t* pulProduced, CAudioRenderer*) override
        {
            // The pairs probe rounding and range. 1 + 2 halves to 1 and -3 + 0 to -1, so the mean
            // drops its fraction towards zero; -32768 + 32767 gives 0, where an arithmetic shift
            // would give -1. Two samples of 32767 add up to 65534, so the sum must be formed in
            // more than 16 bits.
            const int16_t aFrames[][2] = {{1000, -3000}, {1, 2}, {-3, 0}, {32767, 32767}, {-32768, -32768}, {-32768, 32767}};
            auto* pBuffer = static_cast<int16_t*>(stRequest.pvBuffer);
            for (uint32_t ulFrame = 0; ulFrame < stRequest.ulNbFrames; ++ulFrame) {
                pBuffer[2 * ulFrame] = aFrames[ulFrame % 6][0];
                pBuffer[2 * ulFrame + 1] = aFrames[ulFrame % 6][1];
            }
            *pulProduced = stRequest.ulNbFrames;
            return C_TOOL_OK;
        }
    } tool;
    ASSERT_EQ(Connect(tool), 0);
    ASSERT_TRUE(m_pRenderer->SetAudioMode(SND_C_AUDIO_MODE_MONO));
    Buffer buffer(RMAC::kFramesPerChunk);
    EXPECT_EQ(Callback(buffer.aSamples.data(), buffer.ulFrameCount), 0);
    const int16_t aMeans[] = {-1000, 1, -1, 32767, -32768, 0};
    // Twelve frames run through the six pairs twice.
    for (uint32_t ulFrame = 0; ulFrame < 12; ++ulFrame) {
        EXPECT_EQ(buffer.Left(ulFrame), aMeans[ulFrame % 6]) << ulFrame;
        EXPECT_EQ(buffer.Right(ulFrame), aMeans[ulFrame % 6]) << ulFrame;
    }

    // The mode is changed with the child still connected and takes effect at the next callback,
    // which gives the first pair back unmixed.
    ASSERT_TRUE(m_pRenderer->SetAudioMode(SND_C_AUDIO_MODE_STEREO));
    EXPECT_EQ(Callback(buffer.aSamples.data(), buffer.ulFrameCount), 0);
    EXPECT_EQ(buffer.Left(0), 1000);
    EXPECT_EQ(buffer.Right(0), -3000);
}

TEST_F(RMACMixTest, DeferredCallbacksRunFrontFirstAfterEachChunk)
{
    std::vector<std::string> aLog;
    struct Deferred {
        std::vector<std::string>* pLog;
        std::string strName;
    };
    std::vector<Deferred> aDeferred;
    // The queue is handed pointers to these elements, so the vector must not reallocate while they
    // wait. Two chunks push two entries each, 4 in all, within the 8 reserved.
    aDeferred.reserve(8);
    TestTool tool;
    tool.m_OnProcess = [&](uint32_t ulCall) {
        aLog.push_back("chunk " + std::to_string(ulCall));
        for (const char* szName : {"a", "b"}) {
            aDeferred.push_back(Deferred{&aLog, szName + std::to_string(ulCall)});
            // Pushed while the chunk is still being produced, yet expected to run after it and
            // before the next one: chunk 0, a0, b0, then chunk 1. The lambda captures nothing, so
            // the log and the name travel through the argument.
            SndDeferredCallbackQueue::GetManagerQueue().Push(
                [](void* pvArgument) {
                    auto* pDeferred = static_cast<Deferred*>(pvArgument);
                    pDeferred->pLog->push_back(pDeferred->strName);
                },
                &aDeferred.back());
        }
    };
    ASSERT_EQ(Connect(tool), 0);
    Buffer buffer(2 * RMAC::kFramesPerChunk);
    EXPECT_EQ(Callback(buffer.aSamples.data(), buffer.ulFrameCount), 0);
    const std::vector<std::string> aExpected = {"chunk 0", "a0", "b0", "chunk 1", "a1", "b1"};
    EXPECT_EQ(aLog, aExpected);
    EXPECT_TRUE(SndDeferredCallbackQueue::GetManagerQueue().IsEmpty());
}

TEST_F(RMACMixTest, DeferredCallbacksWaitForAChunkThatFindsTheSoundRegionFree)
{
    TestTool tool;
    ASSERT_EQ(Connect(tool), 0);
    bool bRan = false;
    SndDeferredCallbackQueue::GetManagerQueue().Push([](void* pvRan) { *static_cast<bool*>(pvRan) = true; }, &bRan);
    // Another thread holds the sound region, as the game's does through a
    // long decoding: the callback mixes and returns without waiting for it.
    SoundRegionHolder holder;
    Buffer buffer(2 * RMAC::kFramesPerChunk);
    auto callback = std::async(std::launch::async, [&] { return Callback(buffer.aSamples.data(), buffer.ulFrameCount); });
    ASSERT_EQ(callback.wait_for(5s), std::future_status::ready) << "the mix waited for the sound region";
    EXPECT_EQ(callback.get(), 0);
    // Both chunks were mixed although the region was taken; only the deferred callback was held
    // back, and it stays queued rather than being dropped.
    EXPECT_EQ(tool.GetCalls(), 2u);
    EXPECT_FALSE(bRan);
    EXPECT_FALSE(SndDeferredCallbackQueue::GetManagerQueue().IsEmpty());
    holder.Release();
    // The first callback to find the region free runs what had been waiting.
    EXPECT_EQ(Callback(buffer.aSamples.data(), buffer.ulFrameCount), 0);
    EXPECT_TRUE(bRan);
    EXPECT_TRUE(SndDeferredCallbackQueue::GetManagerQueue().IsEmpty());
}

TEST_F(RMACMixTest, ACallbackDuringShutdownStopsWithoutTouchingTheBuffer)
{
    TestTool tool;
    ASSERT_EQ(Connect(tool), 0);
    Buffer buffer(RMAC::kFramesPerChunk);
    // The engine's shutdown holds the renderer region on another thread.
    RendererRegionHolder shutdown;
    // The answer 1 tells the output to stop calling. The region is tried before the child is
    // asked, so the tool sees no call and the samples stay stale.
    EXPECT_EQ(Callback(buffer.aSamples.data(), buffer.ulFrameCount), 1);
    shutdown.Release();
    EXPECT_EQ(tool.GetCalls(), 0u);
    EXPECT_EQ(buffer.Left(0), kStale);
    EXPECT_TRUE(SndReports::Take().empty());
}

TEST_F(RMACMixTest, WithoutARendererTheCallbackLeavesTheBuffer)
{
    Buffer buffer(RMAC::kFramesPerChunk);
    // Unlike a renderer without a child, which writes silence, this case writes nothing, and the
    // answer is still 0.
    EXPECT_EQ(RMAC::OutputCallback(nullptr, buffer.aSamples.data(), buffer.ulFrameCount, 0.0, nullptr), 0);
    EXPECT_EQ(buffer.Left(0), kStale);
}

TEST_F(RMACMixTest, AThrowingChildSilencesTheBufferAndReleasesTheRegions)
{
    TestTool tool;
    // The throw comes in the second chunk, after the first has been produced normally.
    tool.m_OnProcess = [](uint32_t ulCall) {
        if (ulCall == 1)
            throw std::runtime_error("decoder failed");
    };
    ASSERT_EQ(Connect(tool), 0);
    Buffer buffer(2 * RMAC::kFramesPerChunk);
    EXPECT_EQ(Callback(buffer.aSamples.data(), buffer.ulFrameCount), 0);
    // Covers both chunks: the frames already mixed by call 0 must be silenced too, not just those
    // of the chunk that threw.
    for (uint32_t ulFrame = 0; ulFrame < buffer.ulFrameCount; ++ulFrame)
        ASSERT_EQ(buffer.Left(ulFrame), 0) << ulFrame;
    EXPECT_TRUE(buffer.GuardIntact());

    // Tried from another thread, where a hold left behind by the callback would show: the tool
    // region's lock would block until the wait below runs out, and the renderer region would
    // answer false.
    auto other = std::async(std::launch::async, [] {
        SndToolRegionLock toolRegion;
        const bool bEntered = TryEnterCriticalSectionRenderer();
        if (bEntered)
            QuitCriticalSectionRenderer();
        return bEntered;
    });
    ASSERT_EQ(other.wait_for(5s), std::future_status::ready);
    EXPECT_TRUE(other.get()) << "no region stays held";
    EXPECT_EQ(Callback(buffer.aSamples.data(), buffer.ulFrameCount), 0);
    // Calls 0 and 1 were used up by the failed buffer, so this buffer's first chunk is call 2: the
    // child stays connected after its exception.
    EXPECT_EQ(buffer.Left(1), TestTool::Left(2, 1));
}

} // namespace
