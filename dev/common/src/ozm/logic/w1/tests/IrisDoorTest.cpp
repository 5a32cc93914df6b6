/*
 * Checks a lever that opens an iris door, from the pull on the rail to the timed closing. The
 * lever reaching its end does not open the iris by itself; the end of one named look-at does, and
 * a timer closes it later. The tests follow this through the hotspots, the rail's upper limit and
 * IsIrisOpen. Signals are emitted by hand where the bench would otherwise need a real movement.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z02.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Iris = ai::w1_z02_n010;

// Serves both as the context name and as the class name given to the logic entry, so the two must
// stay equal.
constexpr const char* kIrisDoorNode = "w1_z02_n010";
const std::string kIrisDoorAt = std::string(kIrisDoorNode) + ".";

// Both iris panels share one open key frame, 10, which lies halfway through their 20-frame videos.
KeyTable IrisKeys()
{
    return {{"m_iris_panel[0]", "string", kIrisDoorAt + "iris0"},
            {"m_iris_panel[1]", "string", kIrisDoorAt + "iris1"},
            {"m_iris_panel_video[0]", "string", kIrisDoorAt + "iris0.states.move"},
            {"m_iris_panel_video[1]", "string", kIrisDoorAt + "iris1.states.move"},
            {"m_iris_panel_video_kf_open[0]", "string", kIrisDoorAt + "open_kf"},
            {"m_iris_panel_video_kf_open[1]", "string", kIrisDoorAt + "open_kf"},
            {"m_lever_panel", "string", kIrisDoorAt + "lever"},
            {"m_lever_panel_video", "string", kIrisDoorAt + "lever.states.pull"},
            {"m_irisHotspot", "string", kIrisDoorAt + "to_zone1"},
            {"m_rail", "string", kIrisDoorAt + "rail"},
            {"m_railHotspot", "string", kIrisDoorAt + "grab"},
            {"m_timer_length", "u32", "1000"},
            {"m_railSensitivity", "f32", "0.5"}};
}

class IrisDoorTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z01_n020");
        ai::InitAi_w1();
    }
    Iris& EnterIris()
    {
        Describe(ContextTable(kIrisDoorNode)
                     .Add("iris0", "panel", {{"states", "move:20"}})
                     .Add("iris1", "panel", {{"states", "move:20"}})
                     .Add("open_kf", "variable", {{"value", "10"}})
                     .Add("lever", "panel", {{"states", "pull:21"}})
                     .Add("to_zone1", "geometry")
                     .Add("rail", "rail")
                     .Add("grab", "geometry")
                     .Add("zlogic", "ai", {{"class", kIrisDoorNode}, {"init", InitFile(IrisKeys()).Text()}}));
        Enter(kIrisDoorNode);
        return Logic<Iris>(kIrisDoorAt + "zlogic");
    }
    static bool Enabled(const std::string& geometry)
    {
        ResPtr handle((kIrisDoorAt + geometry).c_str());
        return ai::GeometryIsEnable(handle);
    }
    // Only the upper limit is of interest: 1.0 means the lever has its full travel, 0.1 that it is
    // held to a tenth.
    static float RangeHigh()
    {
        float low = 0.0f;
        float high = 0.0f;
        ai::CursorRailGetRange(ResPtr((kIrisDoorAt + "rail").c_str()), low, high);
        return high;
    }
    // Emits the vertex signal itself, with vertex 2 and position 1.0, so the node is told of the
    // end without the rail being moved there.
    static void ReachEnd()
    {
        ResPtr rail((kIrisDoorAt + "rail").c_str());
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
    }
};

// A drag to 0.6 stops short of the end. The grab hotspot stays off while the lever returns and
// comes back with the lever video at frame 1, its rest frame here, not 0.
TEST_F(IrisDoorTest, ALeverLetGoBeforeItsEndReturnsAndNothingOpens)
{
    KeyLog log;
    const Iris& iris = EnterIris();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(IrisKeys()));
    EXPECT_FALSE(Enabled("to_zone1"));
    Drag(kIrisDoorAt + "rail", 0.6f);
    EXPECT_FALSE(Enabled("grab"));
    ASSERT_TRUE(RunUntil([] { return Enabled("grab"); }, 200));
    EXPECT_EQ(1u, ai::VideoGetCurrentFrame(ResPtr((kIrisDoorAt + "lever.states.pull").c_str())));
    EXPECT_FALSE(iris.IsIrisOpen());
}

// The steps depend on each other: the lever's end shortens the rail, the look-at opens the iris,
// and closing gives the rail its full range back.
TEST_F(IrisDoorTest, TheIrisOpensAtItsLookAtForASetTimeThenCloses)
{
    const Iris& iris = EnterIris();
    ClickDirect(kIrisDoorAt + "grab");
    ReachEnd();
    EXPECT_FALSE(Enabled("grab"));
    EXPECT_FLOAT_EQ(0.1f, RangeHigh());
    // The signal carries the name of the look-at, and the node must compare it. The 40 that follow
    // give a wrong opening time to show.
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("elsewhere"));
    Run(40);
    EXPECT_FALSE(iris.IsIrisOpen()) << "another look-at leaves the iris alone";
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_door"));
    ASSERT_TRUE(RunUntil([&] { return iris.IsIrisOpen(); }, 100));
    EXPECT_TRUE(Enabled("to_zone1"));
    EXPECT_TRUE(Enabled("grab"));
    EXPECT_FLOAT_EQ(0.1f, RangeHigh()) << "open, the lever moves a tenth";
    // The way through is shut as soon as closing begins, while the iris may still count as open,
    // hence a second wait for IsIrisOpen.
    ASSERT_TRUE(RunUntil([&] { return !Enabled("to_zone1"); }, 100)) << "closing after the set time";
    ASSERT_TRUE(RunUntil([&] { return !iris.IsIrisOpen(); }, 100));
    EXPECT_FLOAT_EQ(1.0f, RangeHigh());
    EXPECT_TRUE(Enabled("grab"));
}

} // namespace
} // namespace ai_bench
