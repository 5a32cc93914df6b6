/*
 * Drives a rail and a lever video in a bench context to check what happens when a dragged lever is
 * let go. A small logic class links them: position signals move the video, the release signal goes
 * to the spring, and the outcome is kept in public fields for the tests to read. Drag supplies the
 * input, and RunUntil lets the bench run until the hotspot or the rail reaches the awaited state.
 * A separate table test covers the choice of a usable speed.
 */
#include <ozm_ai_testbench/Bench.h>

#include <ozm_ai_worldkit/RailLever.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/GeometryResource.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;

// A lever that springs back when let go below the half of its travel.
class SpringProbe : public ai::Ai {
public:
    static ai::Ai* Create() { return ai::CreateLogic<SpringProbe>(); }
    void OnActivate() override
    {
        m_Spring.Connect(*this, m_Hotspot, m_Video);
        Connect(ai::CursorGetSignalRailReleased(m_Rail), this, &SpringProbe::OnReleased);
        Connect(ai::CursorGetSignalRailControlPointChanged(m_Rail), this, &SpringProbe::OnMoved);
    }
    // Starts as Glided, so the spring-back test cannot pass on the initial value.
    ai::RailLeverSpring::Outcome last = ai::RailLeverSpring::Outcome::Glided;
    int releases = 0;

private:
    void OnMoved(tavik::Resource*, float position)
    {
        // The rail steers the video only while nothing else does. During a spring-back or while
        // the video plays, a position signal would otherwise overwrite the frame that the running
        // movement has reached.
        if (!m_Spring.IsSpringing() && !ai::VideoIsPlaying(m_Video))
            ai::RailLeverFollow(m_Video, position);
    }
    void OnReleased(tavik::Resource*, float position)
    {
        ++releases;
        // The 0.5 is the threshold: a release at 0.4 springs back, while one at exactly 0.5 glides
        // on.
        last = m_Spring.Release(m_Rail, position, 0.5f, 2.0f, 4.0f);
    }

    ResPtr m_Rail{"w1_z01_n100.rail"};
    ResPtr m_Hotspot{"w1_z01_n100.grab"};
    ResPtr m_Video{"w1_z01_n100.lever"};
    ai::RailLeverSpring m_Spring;
};

class RailLeverTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        // Registered before the context is described and entered, since the "logic" entry asks for
        // its class by this name.
        ai::Ai::RegisterCreator("spring_probe", &SpringProbe::Create);
        Describe(ContextTable("w1_z01_n100")
                     .Add("lever", "video", {{"frames", "21"}})
                     .Add("rail", "rail")
                     .Add("grab", "geometry")
                     .Add("logic", "ai", {{"class", "spring_probe"}}));
        Enter("w1_z01_n100");
    }
    static SpringProbe& Probe() { return Logic<SpringProbe>("w1_z01_n100.logic"); }
    static bool HotspotOn()
    {
        return ResPtr("w1_z01_n100.grab").Cast<tavik::GeometryResource>()->AreCollisionEventsEnabled();
    }
    static float RailAt() { return ai::CursorRailGetControlPointPosition(ResPtr("w1_z01_n100.rail")); }
    static uint32_t Frame() { return ai::VideoGetCurrentFrame(ResPtr("w1_z01_n100.lever")); }
};

TEST_F(RailLeverTest, BelowTheThresholdTheLeverSpringsBackWithItsHotspotOffUntilTheVideoEnds)
{
    Drag("w1_z01_n100.rail", 0.4f);
    ASSERT_EQ(1, Probe().releases);
    EXPECT_EQ(ai::RailLeverSpring::Outcome::SprangBack, Probe().last);
    // The video has 21 frames, so 20 steps lie between the ends: 0.4 of them is 8, and 1 + 8 is
    // frame 9. The lever is still there right after the release.
    EXPECT_EQ(9u, Frame());
    EXPECT_FALSE(HotspotOn());
    EXPECT_TRUE(RunUntil([] { return HotspotOn(); }, 100));
    EXPECT_EQ(1u, Frame());
    // The rail is awaited on its own, so the test does not demand that it gets home in the same
    // step as the video.
    EXPECT_TRUE(RunUntil([] { return RailAt() <= 0.0f; }, 100));
    // The next spring-back switches it off again: the wait was re-armed.
    Drag("w1_z01_n100.rail", 0.2f);
    EXPECT_FALSE(HotspotOn());
}

TEST_F(RailLeverTest, AtOrBeyondTheThresholdTheLeverGlidesToTheEnd)
{
    // The first value is the threshold itself and fixes the side it belongs to; the second lies
    // clearly beyond it.
    for (float position : {0.5f, 0.8f}) {
        Drag("w1_z01_n100.rail", position);
        EXPECT_EQ(ai::RailLeverSpring::Outcome::Glided, Probe().last) << position;
        EXPECT_TRUE(HotspotOn());
        EXPECT_TRUE(RunUntil([] { return RailAt() >= 1.0f; }, 100)) << position;
        // A glide leaves the control point at 1, so it is put back for the next drag to begin at
        // the start.
        ai::CursorRailSetControlPointPosition(ResPtr("w1_z01_n100.rail"), 0.0f);
    }
}

TEST(RailLeverSpeedTest, ASpeedThatNeverFinishesAMoveTakesTheDefaultWithAWarning)
{
    struct Case {
        float read;
        float used;
        bool warned;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Zero and negative speeds never reach the end, and NaN and infinity are refused as well. Each
    // of them is replaced by the default 1.0, while 2.5 passes unchanged and without a warning.
    for (const Case& c : {Case{2.5f, 2.5f, false}, Case{0.0f, 1.0f, true}, Case{-3.0f, 1.0f, true},
                          Case{nan, 1.0f, true}, Case{inf, 1.0f, true}}) {
        // A new capture for each case keeps a warning of an earlier one from counting here.
        oxa::test::DebuggerCapture capture;
        EXPECT_FLOAT_EQ(c.used, ai::RailLeverSpeed(c.read, 1.0f, "m_springSpeed")) << c.read;
        EXPECT_EQ(c.warned, capture.Contains("m_springSpeed")) << c.read;
    }
}

} // namespace
} // namespace ai_bench
