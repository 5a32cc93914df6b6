/*
 * Checks the timers against a hand-stepped microsecond clock, so that elapsed times are exact and
 * no test has to wait. The fixture installs the clock before each test and puts the previous one
 * back afterwards; a test creates a timer, advances g_ulNow and compares the reading. Readings are
 * signed 16.16 fixed-point seconds, where 65536 is one second. The last test stands outside the
 * fixture and runs on the real clock.
 */
#include "support/SndReports.h"
#include "system/SndTimerClock.h"

#include <sibbe/SndTimer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <thread>

namespace {

constexpr uint64_t kSecond = 1000000u;

uint64_t g_ulNow = 0;

uint64_t ReadSteppedClock() { return g_ulNow; }

// Timers read a clock the test steps by hand.
class SndTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A start other than zero tells elapsed time from the clock's absolute value: a new timer
        // must read 0 here, not 10 seconds.
        g_ulNow = 10 * kSecond;
        m_pfnPrevious = SND_fn_pfnSetTimerClock(&ReadSteppedClock);
        SndReports::Clear();
    }
    void TearDown() override
    {
        SND_fn_pfnSetTimerClock(m_pfnPrevious);
        SndReports::Clear();
    }

    SndMicrosecondClock m_pfnPrevious = nullptr;
};

TEST_F(SndTimerTest, ReadsElapsedTimeIn16Dot16Seconds)
{
    const SndTimerHandle hTimer = SND_fn_lCreateTimer();
    ASSERT_NE(hTimer, SND_C_INVALID_TIMER);
    EXPECT_EQ(SND_fn_rGetCurrentTime(hTimer), 0);
    g_ulNow += kSecond * 3 / 2;
    // 1.5 s * 65536 = 98304.
    EXPECT_EQ(SND_fn_rGetCurrentTime(hTimer), 98304);
    g_ulNow += 1; // one microsecond is below the 16.16 resolution
    // One step is 1/65536 s, about 15.3 microseconds, so 1500001 microseconds still give 98304.
    EXPECT_EQ(SND_fn_rGetCurrentTime(hTimer), 98304);
    SND_fn_vDestroyTimer(hTimer);
    EXPECT_TRUE(SndReports::Take().empty());
}

TEST_F(SndTimerTest, PausedTimeDoesNotCount)
{
    const SndTimerHandle hTimer = SND_fn_lCreateTimer();
    g_ulNow += 2 * kSecond;
    SND_fn_vPauseTimer(hTimer);
    g_ulNow += kSecond;
    EXPECT_EQ(SND_fn_rGetCurrentTime(hTimer), 2 * 65536) << "a paused timer stays at its pause";
    g_ulNow += 2 * kSecond;
    SND_fn_vResumeTimer(hTimer);
    g_ulNow += kSecond;
    // Running time is 2 s before the pause and 1 s after it; the 3 s between are left out, giving
    // 3 * 65536 = 196608.
    EXPECT_EQ(SND_fn_rGetCurrentTime(hTimer), 196608);
    SND_fn_vDestroyTimer(hTimer);
}

TEST_F(SndTimerTest, SecondPauseKeepsTheFirstAndResumingARunningTimerChangesNothing)
{
    const SndTimerHandle hTimer = SND_fn_lCreateTimer();
    SND_fn_vResumeTimer(hTimer);
    g_ulNow += kSecond;
    EXPECT_EQ(SND_fn_rGetCurrentTime(hTimer), 65536);
    SND_fn_vPauseTimer(hTimer);
    g_ulNow += kSecond;
    SND_fn_vPauseTimer(hTimer);
    g_ulNow += kSecond;
    SND_fn_vResumeTimer(hTimer);
    // The pause counts from the first call, at 1 s. Had the second call moved it to 2 s, the
    // reading would be 131072.
    EXPECT_EQ(SND_fn_rGetCurrentTime(hTimer), 65536);
    SND_fn_vDestroyTimer(hTimer);
    EXPECT_TRUE(SndReports::Take().empty());
}

TEST_F(SndTimerTest, CountsAcrossAMultipleOf2To32Microseconds)
{
    // The timer starts half a second below 2^32 and is read half a second above it. The low 32
    // bits of the clock drop in between, so the difference needs the full 64 bits.
    g_ulNow = (uint64_t{1} << 32) - kSecond / 2;
    const SndTimerHandle hTimer = SND_fn_lCreateTimer();
    g_ulNow += kSecond;
    EXPECT_EQ(SND_fn_rGetCurrentTime(hTimer), 65536);
    SND_fn_vDestroyTimer(hTimer);
}

TEST_F(SndTimerTest, LongReadingsHoldAtTheLargestValue)
{
    const SndTimerHandle hTimer = SND_fn_lCreateTimer();
    struct Case {
        uint64_t ulElapsed;
        int32_t lExpected;
    };
    // 32767 s is the last whole second that fits. 32768 * 65536 is 2^31, one more than int32_t
    // holds, so the reading stays at the maximum instead of turning negative.
    const Case aCases[] = {
        {32767 * kSecond, 32767 * 65536},
        {32768 * kSecond, std::numeric_limits<int32_t>::max()},
        {1000000 * kSecond, std::numeric_limits<int32_t>::max()},
    };
    const uint64_t ulStart = g_ulNow;
    for (const Case& stCase : aCases) {
        // Each case is set from the common start, so the elapsed times do not add up.
        g_ulNow = ulStart + stCase.ulElapsed;
        EXPECT_EQ(SND_fn_rGetCurrentTime(hTimer), stCase.lExpected) << stCase.ulElapsed;
    }
    SND_fn_vDestroyTimer(hTimer);
}

TEST_F(SndTimerTest, InvalidHandlesAreCheckedAndIgnored)
{
    for (const SndTimerHandle hTimer : {SndTimerHandle{0}, SND_C_INVALID_TIMER}) {
        EXPECT_EQ(SND_fn_rGetCurrentTime(hTimer), 0);
        SND_fn_vPauseTimer(hTimer);
        SND_fn_vResumeTimer(hTimer);
        SND_fn_vDestroyTimer(hTimer);
        const std::vector<SndReport> aReports = SndReports::Take();
        // One report for each of the four calls; taking them inside the loop starts the count
        // afresh for the second handle.
        ASSERT_EQ(aReports.size(), 4u);
        for (const SndReport& stReport : aReports) {
            EXPECT_EQ(stReport.strText, "Invalid timer.");
            EXPECT_EQ(stReport.strFile, "sndtimer");
        }
    }
}

TEST(SndTimerClockTest, RunsOnTheMonotonicClock)
{
    const SndTimerHandle hTimer = SND_fn_lCreateTimer();
    ASSERT_NE(hTimer, SND_C_INVALID_TIMER);
    const SndReal rFirst = SND_fn_rGetCurrentTime(hTimer);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const SndReal rSecond = SND_fn_rGetCurrentTime(hTimer);
    EXPECT_GE(rFirst, 0);
    // sleep_for waits at least the given time, so only a lower bound is certain: 65536 * 20 / 1000
    // = 1310 in integer arithmetic.
    EXPECT_GE(rSecond, 65536 * 20 / 1000);
    SND_fn_vDestroyTimer(hTimer);
}

} // namespace
