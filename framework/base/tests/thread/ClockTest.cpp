/*
 * Checks that the clock ticks in microseconds and that the stop watch adds up its runs in those
 * same ticks. Real time cannot be held still, so a running or timed watch is held between bounds:
 * a sleep gives a lower bound, and Bracketed takes clock readings around Start and Stop to give
 * both. Exact watch readings are expected only where no run has been timed and the total is zero
 * or was set by Reset.
 */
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

// The clock read just before and just after an operation.
struct Bracket {
    uint64_t before;
    uint64_t after;
};

template <class Operation>
Bracket Bracketed(Operation&& operation)
{
    const uint64_t before = Clock::Read();
    operation();
    // The members of a braced list are evaluated left to right, and this reading comes after the
    // operation has returned, so the operation lies wholly between the two.
    return {before, Clock::Read()};
}

TEST(Clock, CountsMicroseconds)
{
    EXPECT_EQ(Clock::GetFrequency(), 1000000u);
    EXPECT_EQ(Clock::GetFrequencyInMilliSecond(), 1000u);
    EXPECT_EQ(Clock::GetFrequencyInMicroSecond(), 1u);
    ASSERT_NE(Clock::GetSingletonInstanceFast(), nullptr);

    const uint64_t before = Clock::Read();
    SleepMilliseconds(5);
    const uint64_t after = Clock::Read();
    // sleep_for waits at least the time asked, so 5 ms gives 5000 ticks or more. There is no upper
    // bound, since the scheduler may wake the thread late.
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
    // Reset sets the total without timing anything, so the results can be exact: 7159090 ticks are
    // 7.15909 s, read as 7, and 7159.09 ms, read as 7159.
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
    const Bracket start1 = Bracketed([&] { watch.Start(); });
    SleepMilliseconds(2);
    const Bracket stop1 = Bracketed([&] { watch.Stop(); });
    SleepMilliseconds(30);
    const Bracket start2 = Bracketed([&] { watch.Start(); });
    SleepMilliseconds(2);
    const Bracket stop2 = Bracketed([&] { watch.Stop(); });

    // The shortest possible run goes from the reading after Start to the one before Stop, the
    // longest from before Start to after Stop. The 30 ms gap is in neither sum, so counting it
    // would break the upper bound.
    EXPECT_GE(watch.Read(), (stop1.before - start1.after) + (stop2.before - start2.after));
    EXPECT_LE(watch.Read(), (stop1.after - start1.before) + (stop2.after - start2.before));
}

TEST(StopWatch, StartOnARunningWatchDropsTheCurrentRun)
{
    StopWatch watch(true);
    // These 30 ms belong to the run that the second Start drops; if they were kept, the total
    // would exceed the bracket around that Start and Stop.
    SleepMilliseconds(30);
    const Bracket run = Bracketed([&] {
        watch.Start();
        watch.Stop();
    });
    EXPECT_LE(watch.Read(), run.after - run.before);
}

TEST(StopWatch, StopTwiceAddsFromTheStartBothTimes)
{
    StopWatch watch;
    const Bracket start = Bracketed([&] { watch.Start(); });
    SleepMilliseconds(2);
    const Bracket stop1 = Bracketed([&] { watch.Stop(); });
    SleepMilliseconds(2);
    const Bracket stop2 = Bracketed([&] { watch.Stop(); });

    EXPECT_FALSE(watch.IsStarted());
    // The second Stop measures from the same start again: with sleeps of 2 ms each, the total is
    // about 2 + 4 = 6 ms, not 4.
    EXPECT_GE(watch.Read(), (stop1.before - start.after) + (stop2.before - start.after));
    EXPECT_LE(watch.Read(), (stop1.after - start.before) + (stop2.after - start.before));
}

TEST(StopWatch, ResetKeepsTheTicksForTheNextRunAndReStartClearsThem)
{
    StopWatch watch(true);
    watch.Reset(500);
    EXPECT_FALSE(watch.IsStarted());
    EXPECT_EQ(watch.Read(), 500u);

    const Bracket start = Bracketed([&] { watch.Start(); });
    SleepMilliseconds(1);
    const Bracket stop = Bracketed([&] { watch.Stop(); });
    EXPECT_GE(watch.Read(), 500 + (stop.before - start.after));
    EXPECT_LE(watch.Read(), 500 + (stop.after - start.before));

    // Ten seconds of ticks are far more than the bracket should span, so any left over by ReStart
    // would show in the reading.
    watch.Reset(10000000);
    uint64_t read = 0;
    const Bracket restart = Bracketed([&] {
        watch.ReStart();
        read = watch.Read();
    });
    EXPECT_TRUE(watch.IsStarted());
    EXPECT_LE(read, restart.after - restart.before);
}

} // namespace
