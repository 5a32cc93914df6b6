#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_ascenseur.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;
using ElevatorCabin = ai::w3_ascenseur;
using UC = ai::AiUserControls;

constexpr const char* kElevatorElevator = "global.state.corvath_general.elevator_state";
// The cabin stands in zone 2; up leads to zone 1, down to zone 5.
constexpr const char* kElevatorCabin = "w3_z02_n100";
constexpr const char* kUpNode = "w3_z01_n200";
constexpr const char* kDownNode = "w3_z05_n010";
constexpr const char* kElevatorElsewhere = "w3_z04_n010";
const std::string kElevatorAt = std::string(kElevatorCabin) + ".";
// The lever video: 20 frames, neutral at frame 10 (position 0.5).
constexpr uint32_t kNeutralFrame = 10;

KeyTable CabinKeys()
{
    return {{"m_asccontrole_panel", "string", kElevatorAt + "lever"},
            {"m_asccontrole_panel_state", "string", kElevatorAt + "lever.states.move"},
            {"m_asccontrole_panel_state_kf_neutral", "string", kElevatorAt + "kf_neutral"},
            {"m_global_elevator_stateVariable", "string", kElevatorElevator},
            {"m_asccontrole_rail", "string", kElevatorAt + "rail"},
            {"m_asccontrole_rail_hotspot", "string", kElevatorAt + "hot"},
            {"m_joyride_panel[0]", "string", kElevatorAt + "ride_up"},
            {"m_joyride_panel[1]", "string", kElevatorAt + "ride_down"},
            {"m_joyride_panel_state[0]", "string", kElevatorAt + "ride_up.states.go"},
            {"m_joyride_panel_state[1]", "string", kElevatorAt + "ride_down.states.go"},
            {"m_world_to_go[0]", "u32", "3"},
            {"m_world_to_go[1]", "u32", "3"},
            {"m_zone_to_go[0]", "u32", "1"},
            {"m_zone_to_go[1]", "u32", "5"},
            {"m_node_to_go[0]", "u32", "200"},
            {"m_node_to_go[1]", "u32", "10"},
            {"m_vertexIndexUp", "u32", "0"},
            {"m_vertexIndexDown", "u32", "2"}};
}

class ElevatorTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, kElevatorElsewhere);
        ai::InitAi_w3();
        Describe(ContextTable("global")
                     .Add("state.corvath_general.elevator_state", "variable", {{"type", "u8"}})
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("transition_interpolator", "interpolator", {{"duration", "50"}}));
        for (const char* node : {kUpNode, kDownNode, kElevatorElsewhere, "w3_z02_n010", "w3_z03_n010", "w3_z06_n010",
                                 "w3_z12_n010", "w3_z05_n020"})
            Describe(ContextTable(node).Add("node", "ai", {{"class", "BenchNode"}}));
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    ElevatorCabin& EnterCabin(const std::string& init = InitFile(CabinKeys()).Text())
    {
        Describe(ContextTable(kElevatorCabin)
                     .Add("lever", "panel", {{"states", "move:20"}})
                     .Add("kf_neutral", "variable", {{"type", "u32"}, {"value", std::to_string(kNeutralFrame)}})
                     .Add("rail", "rail")
                     .Add("hot", "geometry")
                     .Add("ride_up", "panel", {{"states", "go:20"}})
                     .Add("ride_down", "panel", {{"states", "go:20"}})
                     .Add("logic", "ai", {{"class", "w3_ascenseur"}, {"init", init}}));
        Enter(kElevatorCabin);
        return Logic<ElevatorCabin>(kElevatorAt + "logic");
    }
    static ResPtr At(const std::string& path) { return ResPtr((kElevatorAt + path).c_str()); }
    static uint32_t LeverFrame() { return ai::VideoGetCurrentFrame(At("lever.states.move")); }
    static bool HotspotOn()
    {
        ResPtr hotspot = At("hot");
        return ai::GeometryIsEnable(hotspot);
    }
    static uint8_t Elevator() { return Variable<uint8_t>(kElevatorElevator); }
    static void SetElevator(uint8_t value) { ai::VariableSetValue(ResPtr(kElevatorElevator), value); }
    // The lever grabbed and moved to the rail position; `vertex` is reached
    // there when given, else the lever is let go.
    static void Push(float position, int vertex = -1)
    {
        ASSERT_TRUE(ClickDirect(kElevatorAt + "hot").handled);
        ResPtr rail = At("rail");
        ai::CursorRailSetControlPointPosition(rail, position);
        if (vertex >= 0)
            ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), static_cast<uint32_t>(vertex),
                                                                   position);
        else
            ai::CursorRailRelease(rail);
    }
    bool LeverBackAtNeutral()
    {
        return RunUntil([] { return !ai::VideoIsPlaying(At("lever.states.move")); }, 200);
    }
};

// Entering the cabin records its zone's level and sets the lever at the
// neutral key frame, the rail's control point at its share of the video.
TEST_F(ElevatorTest, ActivationRecordsTheZoneAndRestsTheLeverAtNeutral)
{
    SetElevator(2);
    ElevatorCabin& cabin = EnterCabin();
    EXPECT_EQ(1, Elevator());
    EXPECT_EQ(1, cabin.GetElevatorState());
    EXPECT_FLOAT_EQ(0.5f, cabin.GetNeutralPosition());
    EXPECT_EQ(kNeutralFrame, LeverFrame());
    EXPECT_FLOAT_EQ(0.5f, ai::CursorRailGetControlPointPosition(At("rail")));
    EXPECT_TRUE(HotspotOn());
}

// Each end of the rail rides through the transition of its direction; the
// cabin's level moves by one and the destination's activation records it
// again.
TEST_F(ElevatorTest, PushingToAnEndRidesThatWay)
{
    struct Case {
        float position;
        uint32_t vertex;
        const char* reached;
        uint8_t level;
    };
    for (const Case& c : {Case{0.0f, 0, kUpNode, 2}, Case{1.0f, 2, kDownNode, 0}}) {
        ElevatorCabin& cabin = EnterCabin();
        Push(c.position, static_cast<int>(c.vertex));
        EXPECT_TRUE(cabin.IsRideChosen()) << c.reached;
        EXPECT_EQ(c.vertex, cabin.GetChosenVertex()) << c.reached;
        EXPECT_EQ(UC::GAME_MODE_STATIC, UC::GetInstance().GetMode()) << c.reached;
        EXPECT_FALSE(HotspotOn()) << "no grab while the lever springs back";
        EXPECT_EQ(nullptr, cabin.CurrentTransition());
        ASSERT_TRUE(LeverBackAtNeutral()) << c.reached;
        ASSERT_NE(nullptr, cabin.CurrentTransition()) << c.reached;
        EXPECT_EQ(c.level, cabin.GetElevatorState()) << c.reached;
        EXPECT_TRUE(HotspotOn());
        ASSERT_TRUE(RunUntil([&] { return CurrentNode() == c.reached; }, 400)) << c.reached;
        EXPECT_EQ(c.level, Elevator()) << c.reached;
    }
}

// Let go short of an end, the lever springs back without a ride; let go at
// the neutral frame, nothing plays at all.
TEST_F(ElevatorTest, ReleasedShortOfAnEndTheLeverOnlySpringsBack)
{
    ElevatorCabin& cabin = EnterCabin();
    Push(0.2f);
    EXPECT_TRUE(ai::VideoIsPlaying(At("lever.states.move")));
    EXPECT_FALSE(HotspotOn());
    ASSERT_TRUE(LeverBackAtNeutral());
    EXPECT_EQ(kNeutralFrame, LeverFrame());
    EXPECT_FALSE(cabin.IsRideChosen());
    EXPECT_EQ(nullptr, cabin.CurrentTransition());
    EXPECT_NE(UC::GAME_MODE_STATIC, UC::GetInstance().GetMode()) << "no ride, no static view";
    EXPECT_TRUE(HotspotOn());
    EXPECT_FLOAT_EQ(0.5f, ai::CursorRailGetControlPointPosition(At("rail")));

    Push(0.5f);
    ASSERT_EQ(kNeutralFrame, LeverFrame());
    EXPECT_FALSE(ai::VideoIsPlaying(At("lever.states.move")));
    EXPECT_TRUE(HotspotOn());
}

// The neutral vertex changes nothing, and a vertex other than the two named
// ones springs the lever back without a ride.
TEST_F(ElevatorTest, OnlyTheTwoNamedVerticesRide)
{
    ElevatorCabin& cabin = EnterCabin();
    ResPtr rail = At("rail");
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 1u, 0.5f);
    EXPECT_FALSE(cabin.IsRideChosen());
    Push(0.9f, 3);
    EXPECT_TRUE(cabin.IsRideChosen());
    ASSERT_TRUE(LeverBackAtNeutral());
    EXPECT_EQ(nullptr, cabin.CurrentTransition());
    EXPECT_EQ(1, cabin.GetElevatorState());
}

// Leaving during a ride destroys its transition and writes the level.
TEST_F(ElevatorTest, DeactivationDropsTheRideAndWritesTheLevel)
{
    ElevatorCabin& cabin = EnterCabin();
    Push(0.0f, 0);
    ASSERT_TRUE(LeverBackAtNeutral());
    ASSERT_NE(nullptr, cabin.CurrentTransition());
    SetElevator(7);
    cabin.OnDesactivate();
    EXPECT_EQ(nullptr, cabin.CurrentTransition());
    EXPECT_EQ(2, Elevator());
}

// A cabin whose init file names no elevator variable keeps its position to
// itself: the writes at the context activations and at its deactivation are
// skipped with a warning, and leaving it goes on to the next node.
TEST_F(ElevatorTest, ACabinNamingNoVariableIsLeftAndTheGameGoesOn)
{
    SetElevator(0);
    oxa::test::DebuggerCapture capture;
    ElevatorCabin& cabin = EnterCabin(InitFile(CabinKeys()).Override("m_global_elevator_stateVariable", "").Text());
    EXPECT_EQ(1, cabin.GetElevatorState()) << "zone 2's level all the same";
    Enter(kElevatorElsewhere);
    EXPECT_EQ(kElevatorElsewhere, CurrentNode());
    EXPECT_TRUE(capture.Contains("is no state variable; the node's state is not kept")) << capture.Text();
    // Neither the writes at the activations (a handler) nor the one at the
    // deactivation raised.
    EXPECT_FALSE(capture.Contains("failed: Resource not found: \n")) << capture.Text();
    EXPECT_FALSE(capture.Contains("failed to deactivate")) << capture.Text();
    EXPECT_EQ(0, Elevator()) << "the variable it did not name is left alone";
    EnterCabin();
    EXPECT_EQ(kElevatorCabin, CurrentNode()) << "the cabin can be entered again";
}

// A landing shows the cabin only when it stands at the landing's level.
TEST_F(ElevatorTest, TheLandingShowsTheCabinAtItsLevel)
{
    for (const uint8_t level : {uint8_t{1}, uint8_t{2}}) {
        SetElevator(level);
        Describe(ContextTable("w3_z02_n250")
                     .Add("p_ascenseur", "panel", {{"states", "p_ascenseur_asc_s:4 other:4"}})
                     .Add("logic", "ai", {{"class", "w3_ascenseur_static"}}));
        Enter("w3_z02_n250");
        const tavik::Resource* shown =
            ResPtr("w3_z02_n250.p_ascenseur").Cast<tavik::PanelResource>()->GetCurrentState();
        const bool here = shown == ResPtr("w3_z02_n250.p_ascenseur.states.p_ascenseur_asc_s").GetPtr();
        EXPECT_EQ(level == 1, here) << int{level};
        Enter(kElevatorElsewhere);
    }
}

// A quick travel into a zone puts the elevator at that zone's level (zone 5
// at zone 2's, unlike the cabin's record); zone 4 and the zones without the
// elevator leave it, and an arrival without the quick travel writes nothing.
TEST_F(ElevatorTest, QuickTravelSetsTheElevatorByZone)
{
    Describe(ContextTable("global").Add("check_zip", "ai", {{"class", "check_w3_zip"}}));
    struct Case {
        const char* node;
        int level; // -1: left alone
    };
    const Case cases[] = {{kUpNode, 2},          {"w3_z02_n010", 1}, {"w3_z03_n010", 1}, {kElevatorElsewhere, -1},
                          {"w3_z05_n020", 1},    {"w3_z06_n010", -1}, {"w3_z12_n010", -1}};
    for (const Case& c : cases) {
        Enter(kElevatorElsewhere);
        SetElevator(9);
        UC::GetInstance().SetZipping();
        Enter(c.node);
        EXPECT_EQ(c.level < 0 ? 9 : c.level, Elevator()) << c.node;
    }
    Enter(kElevatorElsewhere);
    SetElevator(9);
    Enter(kUpNode);
    EXPECT_EQ(9, Elevator()) << "no quick travel";
}

} // namespace
} // namespace ai_bench
