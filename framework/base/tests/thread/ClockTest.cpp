#include <base/Clock.h>
#include <base/StopWatch.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

using oxa::Clock;
using oxa::StopWatch;

void SleepMilliseconds(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

TEST(Clock, CountsMicroseconds)
{
    EXPECT_EQ(Clock::GetFrequency(), 1000000u);
    EXPECT_EQ(Clock::GetFrequencyInMilliSecond(), 1000u);
    EXPECT_EQ(Clock::GetFrequencyInMicroSecond(), 1u);
    ASSERT_NE(Clock::GetSingletonInstanceFast(), nullptr);

    const uint64_t before = Clock::Read();
    SleepMilliseconds(5);
    const uint64_t after = Clock::Read();
    EXPECT_GE(after - before, 5000u);
    EXPECT_GE(Clock::Read(), after);
}

TEST(StopWatch, ConstructedStoppedOrRunning)
{
    const StopWatch stopped;
    EXPECT_FALSE(stopped.IsStarted());
    EXPECT_EQ(stopped.Read(), 0u);

    const StopWatch running(true);
    EXPECT_TRUE(running.IsStarted());
    SleepMilliseconds(2);
    EXPECT_GE(running.Read(), 2000u);
}

TEST(StopWatch, StopOnAWatchNeverStartedAddsNothing)
{
    StopWatch watch;
    watch.Stop();
    EXPECT_EQ(watch.Read(), 0u);
    EXPECT_FALSE(watch.IsStarted());
}

TEST(StopWatch, ConversionsTruncate)
{
    StopWatch watch;
    watch.Reset(7159090);
    EXPECT_FALSE(watch.IsStarted());
    EXPECT_EQ(watch.Read(), 7159090u);
    EXPECT_EQ(watch.ReadInSecond(), 7u);
    EXPECT_EQ(watch.ReadInMilliSecond(), 7159u);
    EXPECT_EQ(watch.ReadInMicroSecond(), 7159090u);
}

// The clock cannot be stopped, so each run is bracketed by clock reads: a run
// lies between the reads just inside and just outside its Start and Stop.
TEST(StopWatch, RunsAddUpAndTheGapBetweenThemDoesNot)
{
    StopWatch watch;
    const uint64_t start1Before = Clock::Read();
    watch.Start();
    const uint64_t start1After = Clock::Read();
    SleepMilliseconds(2);
    const uint64_t stop1Before = Clock::Read();
    watch.Stop();
    const uint64_t stop1After = Clock::Read();
    SleepMilliseconds(30);
    const uint64_t start2Before = Clock::Read();
    watch.Start();
    const uint64_t start2After = Clock::Read();
    SleepMilliseconds(2);
    const uint64_t stop2Before = Clock::Read();
    watch.Stop();
    const uint64_t stop2After = Clock::Read();

    EXPECT_GE(watch.Read(), (stop1Before - start1After) + (stop2Before - start2After));
    EXPECT_LE(watch.Read(), (stop1After - start1Before) + (stop2After - start2Before));
}

TEST(StopWatch, StartOnARunningWatchDropsTheCurrentRun)
{
    StopWatch watch(true);
    SleepMilliseconds(30);
    const uint64_t before = Clock::Read();
    watch.Start();
    watch.Stop();
    const uint64_t after = Clock::Read();
    EXPECT_LE(watch.Read(), after - before);
}

TEST(StopWatch, StopTwiceAddsFromTheStartBothTimes)
{
    StopWatch watch;
    const uint64_t startBefore = Clock::Read();
    watch.Start();
    const uint64_t startAfter = Clock::Read();
    SleepMilliseconds(2);
    const uint64_t stop1Before = Clock::Read();
    watch.Stop();
    const uint64_t stop1After = Clock::Read();
    SleepMilliseconds(2);
    const uint64_t stop2Before = Clock::Read();
    watch.Stop();
    const uint64_t stop2After = Clock::Read();

    EXPECT_FALSE(watch.IsStarted());
    EXPECT_GE(watch.Read(), (stop1Before - startAfter) + (stop2Before - startAfter));
    EXPECT_LE(watch.Read(), (stop1After - startBefore) + (stop2After - startBefore));
}

TEST(StopWatch, ResetKeepsTheTicksForTheNextRunAndReStartClearsThem)
{
    StopWatch watch(true);
    watch.Reset(500);
    EXPECT_FALSE(watch.IsStarted());
    EXPECT_EQ(watch.Read(), 500u);

    const uint64_t startBefore = Clock::Read();
    watch.Start();
    const uint64_t startAfter = Clock::Read();
    SleepMilliseconds(1);
    const uint64_t stopBefore = Clock::Read();
    watch.Stop();
    const uint64_t stopAfter = Clock::Read();
    EXPECT_GE(watch.Read(), 500 + (stopBefore - startAfter));
    EXPECT_LE(watch.Read(), 500 + (stopAfter - startBefore));

    watch.Reset(10000000);
    const uint64_t before = Clock::Read();
    watch.ReStart();
    const uint64_t read = watch.Read();
    const uint64_t after = Clock::Read();
    EXPECT_TRUE(watch.IsStarted());
    EXPECT_LE(read, after - before);
}

} // namespace
