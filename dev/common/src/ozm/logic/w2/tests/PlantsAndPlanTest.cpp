#include "Zone3Scene.h"

#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z03.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kPlantsAndPlanElsewhere = "w2_z03_n040";

// --- Node 050 ------------------------------------------------------------------------------

class PlantsTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kPlantsAndPlanElsewhere);
        ai::InitAi_w2();
        Describe(ContextTable(kPlantsAndPlanElsewhere).Add("floor", "geometry"));
    }
    ai::w2_z03_n050& EnterPlants(uint32_t keyFrame = zone3::kPlantFrames - 1)
    {
        ContextTable table(zone3::kPlants);
        zone3::AddPlants(table, keyFrame);
        Describe(table);
        Enter(zone3::kPlants);
        return Logic<ai::w2_z03_n050>(zone3::In(zone3::kPlants, "logic"));
    }
    static std::string Video(uint32_t plant) { return zone3::In(zone3::kPlants, "plant" + std::to_string(plant) + ".states.push"); }
    static std::string Hotspot(uint32_t plant) { return zone3::In(zone3::kPlants, "plant_hs" + std::to_string(plant)); }
    static std::string Rail(uint32_t plant) { return zone3::In(zone3::kPlants, "plant_rail" + std::to_string(plant)); }
    static std::string Passage() { return zone3::In(zone3::kPlants, "h_to_w2_z03_n100"); }
    // The player grabs the plant, drags it to the position and lets go
    // unless the rail's end let go of it already.
    void Push(uint32_t plant, float position)
    {
        const ClickResult click = ClickDirect(Hotspot(plant));
        EXPECT_TRUE(click.handled && click.stop);
        const ResPtr rail(Rail(plant).c_str());
        ASSERT_TRUE(ai::CursorRailIsGrabbed(rail));
        ai::CursorRailSetControlPointPosition(rail, position);
        ai::CursorRailRelease(rail);
    }
    bool RunToVideoEnd(uint32_t plant)
    {
        return RunUntil([&] { return !zone3::VideoPlaying(Video(plant)); }, 200);
    }
};

TEST_F(PlantsTest, ReadsItsKeysInOrder)
{
    ai::w2_z03_n050& plants = EnterPlants();
    KeyLog log;
    ReadInit(plants, InitFile(zone3::PlantKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(zone3::PlantKeys()));
}

// The second plant can be grabbed once the first is pushed aside, and the
// passage opens once the second's video has ended. Every arrival closes
// them again.
TEST_F(PlantsTest, ThePlantsArePushedAsideInOrder)
{
    ai::w2_z03_n050& plants = EnterPlants();
    EXPECT_TRUE(zone3::Enabled(Hotspot(0)));
    EXPECT_FALSE(zone3::Enabled(Hotspot(1)));
    EXPECT_FALSE(zone3::Enabled(Passage()));
    for (uint32_t plant = 0; plant < 2; ++plant) {
        ClickDirect(Hotspot(plant));
        ResPtr rail(Rail(plant).c_str());
        ai::CursorRailSetControlPointPosition(rail, 0.5f);
        EXPECT_EQ(10u, zone3::VideoFrame(Video(plant))) << "1 + half of the 18 frames to the key frame";
        // The rail's last vertex, reached as the cursor drags, lets go by
        // itself.
        ai::CursorRailSetControlPointPosition(rail, 1.0f);
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 1, 0.5f);
        EXPECT_TRUE(ai::CursorRailIsGrabbed(rail)) << "a vertex before the last";
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), ai::CursorRailGetNumberOfVertices(rail) - 1,
                                                               1.0f);
        EXPECT_FALSE(ai::CursorRailIsGrabbed(rail));
        EXPECT_TRUE(plants.IsPlantPushed(plant));
        EXPECT_FALSE(zone3::Enabled(Hotspot(plant)));
        EXPECT_EQ(zone3::kPlantFrames - 1, zone3::VideoFrame(Video(plant)));
        ASSERT_TRUE(RunToVideoEnd(plant));
        EXPECT_EQ(plant == 0, zone3::Enabled(Hotspot(1))) << "a plant pushed aside stays so";
        EXPECT_EQ(plant == 1, zone3::Enabled(Passage())) << plant;
    }
    EXPECT_TRUE(zone3::Enabled(Passage()));
    Enter(kPlantsAndPlanElsewhere);
    ai::w2_z03_n050& again = EnterPlants();
    EXPECT_FALSE(again.IsPlantPushed(0));
    EXPECT_FALSE(zone3::Enabled(Hotspot(1)));
    EXPECT_FALSE(zone3::Enabled(Passage()));
    EXPECT_EQ(1u, zone3::VideoFrame(Video(0)));
}

// A plant let go before the end of its rail falls back: its video plays back
// to frame 1, its hotspot is off meanwhile and on again at the end, and the
// rail's control point goes back to its start. Released at frame 1 nothing
// happens.
TEST_F(PlantsTest, APlantLetGoHalfwayFallsBack)
{
    EnterPlants();
    Push(0, 0.6f);
    EXPECT_FALSE(zone3::Enabled(Hotspot(0)));
    EXPECT_TRUE(zone3::VideoPlaying(Video(0)));
    ASSERT_TRUE(RunToVideoEnd(0));
    EXPECT_EQ(1u, zone3::VideoFrame(Video(0)));
    EXPECT_TRUE(zone3::Enabled(Hotspot(0)));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr(Rail(0).c_str())));
    EXPECT_FALSE(zone3::Enabled(Hotspot(1)));
    Push(0, 0.0f);
    EXPECT_TRUE(zone3::Enabled(Hotspot(0)));
    EXPECT_FALSE(zone3::VideoPlaying(Video(0)));
}

// A key frame of 0 (a missing variable's value) shows frame 1 along the
// whole rail instead of a frame far past the video's end.
TEST_F(PlantsTest, AKeyFrameOfZeroShowsTheFirstFrame)
{
    EnterPlants(0);
    ClickDirect(Hotspot(0));
    for (const float position : {0.5f, 1.0f}) {
        ai::CursorRailSetControlPointPosition(ResPtr(Rail(0).c_str()), position);
        EXPECT_EQ(1u, zone3::VideoFrame(Video(0))) << position;
    }
}

// --- Node 070 ------------------------------------------------------------------------------

class PlanTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kPlantsAndPlanElsewhere);
        ai::InitAi_w2();
        zone3::DescribeInstrumentShared(*this);
        zone3::DescribePlanShared(*this);
        Describe(ContextTable(kPlantsAndPlanElsewhere).Add("floor", "geometry"));
    }
    ai::w2_z03_n070& EnterPlan(const InitFile& init = InitFile(zone3::PlanKeys()))
    {
        ContextTable table(zone3::kPlan);
        zone3::AddPlan(table, init.Text());
        Describe(table);
        Enter(zone3::kPlan);
        return Logic<ai::w2_z03_n070>(zone3::In(zone3::kPlan, "logic"));
    }
    static std::string Video() { return zone3::In(zone3::kPlan, "plan.states.unroll"); }
    static std::string Panel() { return zone3::In(zone3::kPlan, "plan"); }
    static std::string Hotspot() { return zone3::In(zone3::kPlan, "plan_hs"); }
    static std::string Passage() { return zone3::In(zone3::kPlan, "h_to_w2_z03_n100"); }
    static ResPtr Rail() { return ResPtr(zone3::In(zone3::kPlan, "plan_rail").c_str()); }
    static void SetWheel(uint32_t wheel, float position)
    {
        ai::VariableSetValue(ResPtr((std::string(zone3::kComm1) + zone3::kWheelNames[wheel]).c_str()), position);
    }
    static uint32_t WheelFrame(uint32_t wheel) { return zone3::VideoFrame(zone3::In(zone3::kPlan, "wheel" + std::to_string(wheel) + ".states.turn")); }
    // Grabs the plan through its hotspot, drags it to the position and lets
    // go.
    static void Unroll(float position)
    {
        const ClickResult click = ClickDirect(Hotspot());
        EXPECT_TRUE(click.handled && click.stop);
        ai::CursorRailSetControlPointPosition(Rail(), position);
        ai::CursorRailRelease(Rail());
    }
    static void ExpectRolledUp()
    {
        EXPECT_TRUE(zone3::Enabled(Hotspot()));
        EXPECT_TRUE(zone3::Enabled(Passage()));
        EXPECT_FALSE(zone3::Enabled(Panel()));
    }
};

TEST_F(PlanTest, ReadsItsKeysInOrderAndRunsItsVideoAtTheFrameRateGiven)
{
    ai::w2_z03_n070& plan = EnterPlan();
    EXPECT_EQ(40u, ai::VideoGetFPS(ResPtr(Video().c_str())));
    KeyLog log;
    ReadInit(plan, InitFile(zone3::PlanKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(zone3::PlanKeys()));
    Enter(kPlantsAndPlanElsewhere);
    EnterPlan(InitFile(zone3::PlanKeys()).Omit("m_plan_fps"));
    EXPECT_EQ(90u, ai::VideoGetFPS(ResPtr(Video().c_str())));
}

// The wheels show the frames of their stored positions, over frames 1 to
// the one before the last; a wheel without a variable stands at 0, and a
// saved position out of range too, reported.
TEST_F(PlanTest, TheWheelsShowTheirStoredPositions)
{
    SetWheel(0, 0.0f);
    SetWheel(1, 0.5f);
    SetWheel(2, 1.0f);
    EnterPlan();
    EXPECT_EQ(1u, WheelFrame(0));
    EXPECT_EQ(11u, WheelFrame(1));
    EXPECT_EQ(zone3::kWheelFrames - 1, WheelFrame(2));
    Enter(kPlantsAndPlanElsewhere);
    SetWheel(1, std::nanf(""));
    SetWheel(2, 7.0f);
    oxa::test::DebuggerCapture capture;
    EnterPlan(InitFile(zone3::PlanKeys()).Override("m_posWheelName[0]", ""));
    for (uint32_t wheel = 0; wheel < 3; ++wheel)
        EXPECT_EQ(1u, WheelFrame(wheel)) << wheel;
    EXPECT_TRUE(capture.Contains(zone3::kWheelNames[1]));
    EXPECT_TRUE(capture.Contains(zone3::kWheelNames[2]));
    EXPECT_FALSE(capture.Contains(zone3::kWheelNames[0]));
}

// Dragged to the frame before the last the plan stays unrolled: the plan can
// be clicked, its hotspot and the passage are closed, and the flag goes into
// the variable at the deactivation; the next arrival shows it at its key
// frame. A click on it rolls it up.
TEST_F(PlanTest, ThePlanUnrolledStaysSoAcrossVisitsAndAClickRollsItUp)
{
    ai::w2_z03_n070& plan = EnterPlan();
    ExpectRolledUp();
    Unroll(1.0f);
    EXPECT_EQ(zone3::kPlanFrames - 1, zone3::VideoFrame(Video()));
    EXPECT_TRUE(plan.IsPlanUnrolled());
    EXPECT_TRUE(zone3::Enabled(Panel()));
    EXPECT_FALSE(zone3::Enabled(Hotspot()));
    EXPECT_FALSE(zone3::Enabled(Passage()));
    EXPECT_FALSE(Variable<bool>(zone3::kUnrolled));
    Enter(kPlantsAndPlanElsewhere);
    EXPECT_TRUE(Variable<bool>(zone3::kUnrolled));

    ai::w2_z03_n070& again = EnterPlan();
    EXPECT_TRUE(again.IsPlanUnrolled());
    EXPECT_EQ(zone3::kPlanFrames - 1, zone3::VideoFrame(Video()));
    EXPECT_FALSE(zone3::Enabled(Hotspot()));
    EXPECT_FALSE(zone3::Enabled(Passage()));
    const ClickResult click = ClickDirect(Panel());
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_FALSE(zone3::Enabled(Panel()));
    ASSERT_TRUE(RunUntil([&] { return !zone3::VideoPlaying(Video()); }, 200));
    EXPECT_EQ(1u, zone3::VideoFrame(Video()));
    EXPECT_FALSE(again.IsPlanUnrolled());
    ExpectRolledUp();
    again.ResPause();
    EXPECT_FALSE(Variable<bool>(zone3::kUnrolled)) << "a pause writes the flag";
    again.ResResume();
}

// Let go one frame short of the unrolled frame, the plan rolls back up by
// itself; let go at frame 1 nothing happens.
TEST_F(PlanTest, ThePlanLetGoEarlierRollsBack)
{
    ai::w2_z03_n070& plan = EnterPlan();
    // Frame 1 + the rounded share of 28: 27.5 of 28 rounds to frame 28.
    Unroll(27.4f / 28.0f);
    EXPECT_EQ(zone3::kPlanFrames - 2, zone3::VideoFrame(Video()));
    EXPECT_FALSE(zone3::Enabled(Hotspot()));
    EXPECT_FALSE(zone3::Enabled(Passage()));
    EXPECT_TRUE(zone3::VideoPlaying(Video()));
    ASSERT_TRUE(RunUntil([&] { return !zone3::VideoPlaying(Video()); }, 200));
    EXPECT_FALSE(plan.IsPlanUnrolled());
    ExpectRolledUp();
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(Rail()));
    Unroll(0.0f);
    ExpectRolledUp();
    EXPECT_FALSE(zone3::VideoPlaying(Video()));
}

} // namespace
} // namespace ai_bench
