/*
 * Drives the logic of two elevator landings, w1_z01_n040 (upper) and w1_z01_n190 (lower), through
 * the test bench, and checks their doors, lever, open time and saved variables. A test first sets
 * the global variables, then enters a landing from a chosen node, because the node it came from
 * and the variables decide whether the doors start open. It then pulls the lever or releases it
 * early, and runs frames until the doors or the hotspots change. Leaving the landing writes its
 * state back to the variables, so several tests end with a Leave and read them afterwards.
 */
#include "ElevatorTables.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z01.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// The helpers take names relative to m_Node, so they mean the landing entered last. One fixture
// thus serves both landings.
class LandingTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z01_n041");
        ai::InitAi_w1();
        // The fixture keeps a raw pointer just to read the current animation and never deletes it.
        // The tests expect animation 1 while the doors cycle and 0 once they have closed.
        m_Flash = new tavik::InterpolatorVolmSimpleReal();
        Place(*Manager()->GetGlobalContext(), "flash", m_Flash);
        // These globals outlive a single landing and carry the elevator's place, the doors' state
        // and the open time from one node to the next.
        Describe(ContextTable("global")
                     .Add("state.welkmoor_general.elevator_at_n040", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.elevator_at_n190", "variable", {{"type", "bool"}})
                     .Add("state.game.last_node", "variable", {{"type", "string"}, {"value", "w1_z01_n030"}})
                     .Add("state.welkmoor_general.z01_n040_door_open", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.z01_n040_timer", "variable", {}));
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    // The landing entered from the node `from`: the change to it writes the
    // last node.
    template <class T>
    T& EnterLanding(const std::string& node, const std::string& from)
    {
        Leave(from);
        const ContextTable table = LandingTable(node);
        Describe(table);
        Enter(node);
        m_Node = node;
        return Logic<T>(node + ".logic");
    }
    // Builds a node holding just a floor and enters it, which makes the current landing write its
    // variables. The landing reference a test holds should not be used after this.
    void Leave(const std::string& to = "w1_z01_n041")
    {
        Describe(ContextTable(to).Add("floor", "geometry"));
        Enter(to);
    }
    bool On(const std::string& geometry) const
    {
        ResPtr handle((m_Node + "." + geometry).c_str());
        return ai::GeometryIsEnable(handle);
    }
    // The upper end of the lever's range shows whether it is locked: about 0.1 while the doors
    // cycle, 1.0 when it can be pulled fully.
    float RangeHigh() const
    {
        float low = 0.0f;
        float high = 0.0f;
        ai::CursorRailGetRange(ResPtr((m_Node + ".rail").c_str()), low, high);
        return high;
    }
    uint32_t Frame(const std::string& video) const
    {
        return ai::VideoGetCurrentFrame(ResPtr((m_Node + "." + video).c_str()));
    }
    // Gives the state the panel shows now as a bare pointer, meant to be compared with what Res
    // returns for a state's path.
    tavik::Resource* State(const std::string& panel) const
    {
        return ResPtr((m_Node + "." + panel).c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    tavik::Resource* Res(const std::string& path) const { return ResPtr((m_Node + "." + path).c_str()).GetPtr(); }
    // Grabs the lever and brings it to the rail's last vertex.
    void Pull()
    {
        ClickDirect(m_Node + ".grab");
        ResPtr rail((m_Node + ".rail").c_str());
        ai::CursorRailSetControlPointPosition(rail, 1.0f);
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
    }
    // Waits at most 300 steps of 50 ms, 15 s in all, for the journal to report the end of the
    // named look-at.
    bool LookAtEnded(const std::string& name)
    {
        return RunUntil([&] { return !GetJournal().Take("lookat " + name + " end").empty(); }, 300, 50);
    }

    tavik::InterpolatorVolm* m_Flash = nullptr;
    std::string m_Node;
};

TEST_F(LandingTest, BothLandingsReadTheirKeysWithTheLeverKeysLast)
{
    for (const std::string node : {"w1_z01_n040", "w1_z01_n190"}) {
        // The log is created before the landing is entered, so it sees the keys as they are read
        // during loading. Compare lists the differences, and an empty list means a match.
        KeyLog log;
        if (node == "w1_z01_n040")
            EnterLanding<ai::w1_z01_n040>(node, "w1_z01_n030");
        else
            EnterLanding<ai::w1_z01_n190>(node, "w1_z01_n030");
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(LandingKeys(node))) << node;
    }
}

// Pulled at the lower landing: a look at the doors, which open with the
// light flashing, stay open for the open time with the cabin hotspot on,
// and close, freeing the lever.
TEST_F(LandingTest, TheLowerLandingsPullOpensTheDoorsForTheOpenTime)
{
    ai::w1_z01_n190& landing = EnterLanding<ai::w1_z01_n190>("w1_z01_n190", "w1_z01_n200");
    EXPECT_FALSE(landing.AreDoorsOpen());
    EXPECT_FALSE(On("to_cabin"));
    // Closed doors already show the state d, since its video holds both movements: frame 10 is
    // fully open and frame 20 is closed again.
    EXPECT_EQ(Res("door0.states.d"), State("door0"));
    Pull();
    EXPECT_TRUE(landing.IsLeverHeld());
    EXPECT_FALSE(On("grab"));
    EXPECT_EQ(1u, m_Flash->CurrentAnimation());
    ASSERT_TRUE(LookAtEnded("lookAt_door_opening"));
    ASSERT_TRUE(RunUntil([&] { return landing.AreDoorsOpen(); }, 100));
    EXPECT_EQ(10u, Frame("door0.states.d"));
    EXPECT_TRUE(On("to_cabin"));
    EXPECT_NEAR(0.1f, RangeHigh(), 1e-5f) << "the lever is locked while the doors cycle";
    // A release during the cycle does nothing.
    ai::CursorRailRelease(ResPtr("w1_z01_n190.rail"));
    EXPECT_TRUE(landing.AreDoorsOpen());
    // 180 steps of 50 ms make 9 s, just short of the 10 s open time, so the cabin hotspot must
    // still be on. The wait after it allows 2 s more, which covers the moment it goes off.
    Run(9 * 1000 / 50, 50);
    EXPECT_TRUE(On("to_cabin"));
    ASSERT_TRUE(RunUntil([&] { return !On("to_cabin"); }, 40, 50));
    ASSERT_TRUE(RunUntil([&] { return !landing.AreDoorsOpen(); }, 100));
    EXPECT_EQ(20u, Frame("door0.states.d"));
    EXPECT_TRUE(On("grab"));
    EXPECT_FLOAT_EQ(1.0f, RangeHigh());
    EXPECT_EQ(0u, m_Flash->CurrentAnimation());
    // Leaving always claims the elevator for this landing.
    ai::VariableSetValue(ResPtr(kHere), true);
    Leave();
    EXPECT_FALSE(Variable<bool>(kHere));
    EXPECT_TRUE(Variable<bool>(kThere));
}

TEST_F(LandingTest, ArrivingFromTheCabinTheDoorsAreOpenWithHalfTheTimeLeft)
{
    // Coming from w1_z01_n290 the timer starts at 5000 ms, half of the 10000 ms open time, and the
    // lever starts locked as in a cycle already under way.
    ai::w1_z01_n190& lower = EnterLanding<ai::w1_z01_n190>("w1_z01_n190", "w1_z01_n290");
    EXPECT_TRUE(lower.AreDoorsOpen());
    EXPECT_EQ(5000u, lower.GetTimerValue());
    EXPECT_TRUE(On("to_cabin"));
    EXPECT_NEAR(0.1f, RangeHigh(), 1e-5f);
    Leave();
    // Leaving the lower landing has just claimed the elevator for it, so it is put back at the
    // upper one before that landing is entered.
    ai::VariableSetValue(ResPtr(kHere), true);
    ai::w1_z01_n040& upper = EnterLanding<ai::w1_z01_n040>("w1_z01_n040", "w1_z01_n290");
    EXPECT_TRUE(upper.AreDoorsOpen());
    EXPECT_EQ(5000u, upper.GetTimerValue());
    EXPECT_EQ(Res("door0.states.d"), State("door0"));
}

// Back from node 41 with the doors recorded open after 4 s, they close 6 s
// later; the open time and the doors' state go back into the variables.
TEST_F(LandingTest, TheUpperLandingCarriesTheOpenTimeAcrossNodes)
{
    ai::VariableSetValue(ResPtr(kHere), true);
    ai::VariableSetValue(ResPtr(kDoorsOpen), true);
    ai::VariableSetValue(ResPtr(kTimerValue), 4000u);
    ai::w1_z01_n040& landing = EnterLanding<ai::w1_z01_n040>("w1_z01_n040", "w1_z01_n041");
    EXPECT_TRUE(landing.AreDoorsOpen());
    EXPECT_TRUE(On("to_cabin"));
    // From 4000 the timer needs 100 steps of 50 ms to reach 9000, within the limit of 120. The
    // equality relies on the step dividing the 5000 ms evenly, as a step that jumped over 9000
    // would never match.
    ASSERT_TRUE(RunUntil([&] { return landing.GetTimerValue() == 9000u; }, 120, 50));
    EXPECT_TRUE(On("to_cabin"));
    Leave();
    EXPECT_TRUE(Variable<bool>(kDoorsOpen));
    EXPECT_EQ(9000u, Variable<uint32_t>(kTimerValue));
    ai::w1_z01_n040& again = EnterLanding<ai::w1_z01_n040>("w1_z01_n040", "w1_z01_n041");
    EXPECT_TRUE(again.AreDoorsOpen());
    EXPECT_EQ(9000u, again.GetTimerValue());
    // One second of open time is left, and the limit of 60 steps gives it 3 s. The timer goes back
    // to 0 once the doors' open time is over.
    ASSERT_TRUE(RunUntil([&] { return !On("to_cabin"); }, 60, 50));
    EXPECT_EQ(0u, again.GetTimerValue());
}

// With the elevator at the lower landing the recorded open doors are
// ignored: the pull calls the elevator, the camera turns to the shaft, the
// cabin arrives, the second leaf catches up, and only then the doors open.
TEST_F(LandingTest, TheUpperLandingsPullCallsTheElevatorFirst)
{
    ai::VariableSetValue(ResPtr(kThere), true);
    ai::VariableSetValue(ResPtr(kDoorsOpen), true);
    ai::w1_z01_n040& landing = EnterLanding<ai::w1_z01_n040>("w1_z01_n040", "w1_z01_n041");
    EXPECT_FALSE(landing.AreDoorsOpen());
    EXPECT_FALSE(On("to_cabin"));
    EXPECT_EQ(Res("coming.states.c"), State("coming"));
    Pull();
    // The landing counts the elevator as here from the pull itself, well before the cabin is seen
    // to arrive.
    EXPECT_TRUE(landing.IsElevatorHere());
    EXPECT_TRUE(landing.IsLeverHeld());
    ASSERT_TRUE(LookAtEnded("lookAtElevator"));
    // door0 plays its own arrive state first. Both leaves show state d only after that, when the
    // doors open.
    ASSERT_TRUE(RunUntil([&] { return State("door0") == Res("door0.states.arrive"); }, 100));
    ASSERT_TRUE(RunUntil([&] { return landing.AreDoorsOpen(); }, 200));
    EXPECT_EQ(Res("door0.states.d"), State("door0"));
    EXPECT_EQ(Res("door1.states.d"), State("door1"));
    EXPECT_TRUE(On("to_cabin"));
    Leave();
    EXPECT_TRUE(Variable<bool>(kHere));
    EXPECT_FALSE(Variable<bool>(kThere));
}

TEST_F(LandingTest, AReleaseBeforeThePullSlidesTheLeverBack)
{
    EnterLanding<ai::w1_z01_n040>("w1_z01_n040", "w1_z01_n030");
    ClickDirect("w1_z01_n040.grab");
    // Letting go at 0.5 leaves grab off while the lever slides back. It comes on again with the
    // lever's video at frame 1 and the control point at 0.
    Drag("w1_z01_n040.rail", 0.5f);
    EXPECT_FALSE(On("grab"));
    ASSERT_TRUE(RunUntil([&] { return On("grab"); }, 100));
    EXPECT_EQ(1u, Frame("lever.states.pull"));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr("w1_z01_n040.rail")));
}

} // namespace
} // namespace ai_bench
