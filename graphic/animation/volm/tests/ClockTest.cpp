/*
 * Checks the playback clock, the linear warp that can bend its time, and the warp's binary record.
 * The warp maps a 0..1 input to a 0..1 output through its points. The clock turns a position in
 * [start, end] into a progress, passes that through the warp if one is set, and gets its time from
 * the result. The record tests run once per byte order, writing a warp, comparing the bytes and
 * reading them back.
 */
#include "VolmTestSupport.h"

#include <volm/BlendingInfo.h>
#include <volm/Warp.h>

#include <base/Exception.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using volmtest::Bytes;
using volmtest::Order;
using VOLM::BlendingInfo;
using VOLM::LinearWarp01;

class ClockTest : public volmtest::VolmTest {};

// Each point is given as output first, input second, so {0.25, 0.5} sends input 0.5 to output
// 0.25.
LinearWarp01 Warp(std::initializer_list<LinearWarp01::Point> points)
{
    LinearWarp01 warp;
    warp.GetPoints().assign(points.begin(), points.end());
    return warp;
}

// WarpTime rewrites its argument in place, so the by-value parameter serves as the scratch copy
// and callers can pass literals.
float Warped(const LinearWarp01& warp, float t)
{
    warp.WarpTime(t);
    return t;
}

TEST_F(ClockTest, LinearWarpMapsThroughItsPoints)
{
    const LinearWarp01 one = Warp({{0.25f, 0.5f}});
    EXPECT_FLOAT_EQ(Warped(one, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(Warped(one, 0.5f), 0.25f);
    // The curve has implicit ends at (0, 0) and (1, 1). Input 0.75 is halfway from 0.5 to 1, so
    // the output is halfway from 0.25 to 1, which is 0.625.
    EXPECT_FLOAT_EQ(Warped(one, 0.75f), 0.625f);
    EXPECT_FLOAT_EQ(Warped(one, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Warped(LinearWarp01(), 0.3f), 0.3f);

    const LinearWarp01 two = Warp({{0.5f, 0.25f}, {0.6f, 0.75f}});
    EXPECT_FLOAT_EQ(Warped(two, 0.5f), 0.55f);
    EXPECT_FLOAT_EQ(Warped(two, 0.875f), 0.8f);
}

TEST_F(ClockTest, LinearWarpSegmentsOfNoLengthGiveTheirPointsOutput)
{
    // Inputs of 0 and of 1 from a file: the segments to them have no length.
    EXPECT_EQ(Warped(Warp({{0.2f, 0.0f}}), 0.0f), 0.2f);
    EXPECT_EQ(Warped(Warp({{0.5f, 1.0f}}), 1.5f), 1.0f);
    // Two points share input 0.5, so interpolating between them would divide by zero. Just
    // finiteness is checked, not which of the two outputs wins.
    const LinearWarp01 twice = Warp({{0.3f, 0.5f}, {0.6f, 0.5f}});
    for (float t : {0.0f, 0.5f, 0.7f, 1.0f})
        EXPECT_TRUE(std::isfinite(Warped(twice, t))) << t;
}

class WarpRecordTest : public ClockTest, public ::testing::WithParamInterface<Order> {};

TEST_P(WarpRecordTest, RecordRoundTripsAndShortRecordsThrow)
{
    LinearWarp01 warp = Warp({{0.25f, 0.5f}, {0.75f, 0.8f}});
    const std::string bytes = volmtest::WriteBinary(GetParam(), [&](oxa::Serializer& s) { warp.Serialize(s); });
    // The record is a 32-bit count followed by the First and Second floats of each point.
    EXPECT_EQ(bytes, Bytes(GetParam()).U32(2).F32(0.25f).F32(0.5f).F32(0.75f).F32(0.8f).str());

    // Starts with a point of its own to show that reading replaces the old list: the size
    // afterwards is 2, not 3.
    LinearWarp01 read = Warp({{0.1f, 0.1f}});
    volmtest::ReadBinary(GetParam(), bytes, 18, [&](oxa::Serializer& s) { read.Serialize(s); });
    ASSERT_EQ(read.GetPoints().size(), 2u);
    EXPECT_EQ(read.GetPoints()[1].First, 0.75f);
    EXPECT_EQ(read.GetPoints()[1].Second, 0.8f);

    // A count the stream cannot hold ends in the reader's exception, not in
    // an allocation of that many points.
    const std::string huge = Bytes(GetParam()).U32(0xFFFFFFF0u).F32(0.5f).F32(0.5f).str();
    LinearWarp01 partial;
    EXPECT_THROW(volmtest::ReadBinary(GetParam(), huge, 18, [&](oxa::Serializer& s) { partial.Serialize(s); }),
                 oxa::Exception);
    // Points are appended as they are read, so the one complete point before the data ran out
    // remains after the throw.
    EXPECT_EQ(partial.GetPoints().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, WarpRecordTest, ::testing::Values(Order::Native, Order::Swapped),
                         volmtest::OrderName);

// The clock keeps a bare pointer to the warp, so the warp must outlive it. The tests declare the
// warp first.
BlendingInfo Clock(float start, float end, float rate = 1.0f, const VOLM::Warp01* warp = nullptr)
{
    BlendingInfo clock;
    clock.start = start;
    clock.end = end;
    clock.rate = rate;
    clock.warp = warp;
    return clock;
}

TEST_F(ClockTest, SetAdvanceAndEndsWithoutWarp)
{
    BlendingInfo clock = Clock(1.0f, 3.0f);
    clock.SetTime(2.0f);
    EXPECT_EQ(clock.time, 2.0f);
    EXPECT_EQ(clock.progress, 0.5f);
    // SetTime is a jump: previousTime becomes the new time as well. Advance instead leaves the
    // time before the step there, and Restore goes back to it.
    EXPECT_EQ(clock.previousTime, 2.0f);

    clock.Advance(0.5f);
    EXPECT_FLOAT_EQ(clock.time, 2.5f);
    EXPECT_FLOAT_EQ(clock.progress, 0.75f);
    EXPECT_EQ(clock.previousTime, 2.0f);
    clock.Restore();
    EXPECT_EQ(clock.time, 2.0f);
    EXPECT_EQ(clock.progress, 0.5f);

    struct Case {
        float rate;
        float dt;
        bool ends;
        float cut;
        float time;
        float progress;
    };
    // From time 2 of [1, 3].
    const Case cases[] = {
        {1.0f, 0.5f, false, 0.5f, 2.5f, 0.75f},  {1.0f, 2.0f, true, 1.0f, 3.0f, 1.0f},
        {2.0f, 1.0f, true, 0.5f, 3.0f, 1.0f},    {-1.0f, 0.5f, false, 0.5f, 1.5f, 0.25f},
        {-1.0f, 3.0f, true, 1.0f, 1.0f, 0.0f},   {0.0f, 5.0f, false, 5.0f, 2.0f, 0.5f},
        {0.00005f, 5.0f, false, 5.0f, 2.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        BlendingInfo moving = Clock(1.0f, 3.0f, c.rate);
        moving.SetTime(2.0f);
        float dt = c.dt;
        EXPECT_EQ(moving.ClampToEnd(dt), c.ends);
        EXPECT_FLOAT_EQ(dt, c.cut);
        // Takes the full step, not the one ClampToEnd cut, so Advance has to stop at the end by
        // itself.
        moving.Advance(c.dt);
        EXPECT_FLOAT_EQ(moving.time, c.time);
        EXPECT_FLOAT_EQ(moving.progress, c.progress);
    }

    BlendingInfo forward = Clock(0.0f, 1.0f, 1.0f);
    forward.SetTime(0.7f);
    forward.Reset();
    EXPECT_EQ(forward.time, 0.0f);
    // A clock running backwards begins at its end, so Reset goes to 1 here.
    BlendingInfo backward = Clock(0.0f, 1.0f, -1.0f);
    backward.SetTime(0.3f);
    backward.Reset();
    EXPECT_EQ(backward.time, 1.0f);
    EXPECT_EQ(backward.progress, 1.0f);
}

TEST_F(ClockTest, WarpMovesTheTimeButNotTheProgress)
{
    const LinearWarp01 warp = Warp({{0.25f, 0.5f}});
    BlendingInfo clock = Clock(0.0f, 2.0f, 1.0f, &warp);
    // Progress is 1 / 2 = 0.5, which the warp turns into 0.25, so time reads 0.25 * 2 = 0.5 and
    // not the 1 passed in.
    clock.SetTime(1.0f);
    EXPECT_FLOAT_EQ(clock.progress, 0.5f);
    EXPECT_FLOAT_EQ(clock.time, 0.5f);
    // The step is added to the unwarped progress: 0.5 + 0.5 / 2 = 0.75, warped to 0.625, giving
    // time 1.25.
    clock.Advance(0.5f);
    EXPECT_FLOAT_EQ(clock.progress, 0.75f);
    EXPECT_FLOAT_EQ(clock.time, 1.25f);
    // Past the end the clock stops there, warp or not.
    clock.Advance(1.0f);
    EXPECT_EQ(clock.time, 2.0f);
    EXPECT_EQ(clock.progress, 1.0f);

    clock.SetTime01(0.5f);
    EXPECT_FLOAT_EQ(clock.time, 0.5f);
    EXPECT_EQ(clock.previousProgress, 1.0f);
}

TEST_F(ClockTest, IntervalOfNoLengthStaysFinite)
{
    // With start equal to end, progress would be 0 / 0, so the clock has to handle this case
    // apart.
    BlendingInfo clock = Clock(0.0f, 0.0f);
    clock.SetTime(0.0f);
    EXPECT_EQ(clock.progress, 0.0f);
    clock.Advance(0.0f);
    EXPECT_EQ(clock.time, 0.0f);
    float dt = 0.1f;
    EXPECT_TRUE(clock.ClampToEnd(dt));
    EXPECT_EQ(dt, 0.0f);
    clock.Advance(0.1f);
    EXPECT_EQ(clock.time, 0.0f);

    const LinearWarp01 warp = Warp({{0.5f, 0.5f}});
    BlendingInfo warped = Clock(1.0f, 1.0f, 1.0f, &warp);
    warped.SetTime(1.0f);
    warped.Advance(0.0f);
    EXPECT_EQ(warped.time, 1.0f);
    EXPECT_TRUE(std::isfinite(warped.progress));
}

} // namespace
