#include "IrrigationScene.h"

#include <ozm_ai_w4/w4_z05_n120.h>

#include <ozm_ai_global/CCStateMachine.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/RailResource.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

const std::string N = "w4_z05_n120.";
constexpr const char* kKeyWon = "global.state.w4_z05_121.key_success";
constexpr const char* kKeyGone = "global.state.w4_z05_121.is_age_key_gone";
constexpr const char* kClosed = "global.state.irrigation_puzzle.irrigation_closed";

std::string Grip(const char* kind, uint32_t i, uint32_t j)
{
    return std::string(kind) + "[" + std::to_string(i) + "][" + std::to_string(j) + "]";
}
std::string GripName(const char* kind, uint32_t i, uint32_t j)
{
    return N + kind + std::to_string(i) + std::to_string(j);
}

KeyTable BasinKeys()
{
    KeyTable keys = {{"m_roue_panel", "string", N + "wheel"},
                     {"m_roue_panel_d", "string", N + "wheel_d"},
                     {"m_roue_panel_g", "string", N + "wheel_g"},
                     {"m_dremmon_key_panel", "string", N + "key"}};
    for (const char* side : {"", "_d", "_g"})
        for (int p = 0; p < 2; ++p)
            keys.push_back({std::string("m_roue_panel_video") + side + "[" + std::to_string(p) + "]", "string",
                            N + "wheel" + side + ".states.v" + std::to_string(p)});
    KeyTable rest = {{"m_dremmon_key_panel_texture", "string", N + "key.states.tex"},
                     {"m_dremmon_key_panel_texture_fin", "string", N + "key.states.fin"},
                     {"m_water_panel", "string", N + "water"},
                     {"m_water_video[0]", "string", N + "water.states.fill"},
                     {"m_water_video[1]", "string", N + "water.states.empty"},
                     {"m_water_video[2]", "string", N + "water.states.run"}};
    keys.insert(keys.end(), rest.begin(), rest.end());
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t j = 0; j < 2; ++j)
            keys.push_back({"m_h_quad" + Grip("", i, j), "string", GripName("q", i, j)});
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t j = 0; j < 2; ++j)
            keys.push_back({"m_r_wheel" + Grip("", i, j), "string", GripName("r", i, j)});
    KeyTable tail = {{"m_ai_chute", "string", N + "chute"},
                     {"m_AgeKeyGoneState", "string", kKeyGone},
                     {"m_is_age_key_success_variable", "string", kKeyWon},
                     {"m_irrigClosed_variable", "string", kClosed},
                     {"m_h_w4_z05_n121", "string", N + "to_n121"},
                     {"m_transitionagekey_panel", "string", N + "flight"},
                     {"m_transitionagekey_panel_state", "string", N + "flight.states.fly"},
                     {"m_gateCloseState", "string", "state_closed"},
                     {"m_gateOpenState", "string", "state_open"},
                     {"m_interpolatorFadeIn", "string", N + "fade_in"},
                     {"m_interpolatorFadeOut", "string", N + "fade_out"},
                     {"m_water_sfx", "string", N + "water_fx"},
                     {"m_mist_sfx", "string", N + "mist_fx"},
                     {"m_sunGlare", "string", "shared.glare"}};
    keys.insert(keys.end(), tail.begin(), tail.end());
    return WithIrrigationKeys(keys);
}

class BasinWheelTest : public IrrigationBench {
protected:
    void SetUp() override
    {
        IrrigationBench::SetUp();
        ai::Ai::RegisterCreator("CCStateMachine", &ai::CCStateMachine::Create);
        Describe(ContextTable("global")
                     .Add("state.w4_z05_121.key_success", "variable", {{"type", "bool"}})
                     .Add("state.w4_z05_121.is_age_key_gone", "variable", {{"type", "bool"}})
                     .Add("state.irrigation_puzzle.irrigation_closed", "variable", {{"type", "bool"}})
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("transition_interpolator", "interpolator", {{"duration", "50"}})
                     .Add("transition_end_interpolator", "interpolator", {{"duration", "50"}}));
        Describe(ContextTable("shared").Add("glare", "geometry"));
    }
    ai::w4_z05_n120& EnterBasin(uint8_t device4, bool won, bool gone)
    {
        SetDevice(kDevice4, device4);
        ai::VariableSetValue(ResPtr(kKeyWon), won);
        ai::VariableSetValue(ResPtr(kKeyGone), gone);
        ContextTable node("w4_z05_n120");
        for (const char* wheel : {"wheel", "wheel_d", "wheel_g"})
            node.Add(wheel, "panel", {{"states", "v0:40 v1:90"}});
        node.Add("key", "panel", {{"states", "tex:2 fin:2"}})
            .Add("water", "panel", {{"states", "fill:20 empty:20 run:10"}})
            .Add("flight", "panel", {{"states", "fly:10"}})
            .Add("to_n121", "geometry")
            .Add("water_fx", "geometry")
            .Add("mist_fx", "geometry")
            .Add("fade_in", "interpolator", {{"duration", "100"}})
            .Add("fade_out", "interpolator", {{"duration", "100"}, {"start", "1"}, {"end", "0"}})
            .Add("chute", "ai",
                 {{"class", "CCStateMachine"},
                  {"init", "m_CCNodeVectorSize(u32, 0)\nm_CC_type(u32, 0)\nm_starting_node(u32, 0)\n"}})
            .Add("logic", "ai", {{"class", "w4_z05_n120"}, {"init", InitFile(BasinKeys()).Text()}});
        for (uint32_t i = 0; i < 4; ++i)
            for (uint32_t j = 0; j < 2; ++j)
                node.Add(GripName("q", i, j).substr(N.size()), "geometry")
                    .Add(GripName("r", i, j).substr(N.size()), "rail");
        Describe(node);
        Enter("w4_z05_n120");
        {
            // The layer has no pictures, which its loading reports.
            oxa::test::DebuggerCapture capture;
            ai_test::LayerRecord record;
            record.states = {"state_default", "state_closed", "state_open"};
            Place(*Manager()->GetCurrentContext(), "layer_default", ai_test::MakeLayer(record));
        }
        return Logic<ai::w4_z05_n120>(N + "logic");
    }
    static bool On(const std::string& path)
    {
        ResPtr handle(path.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static bool Visible(const std::string& path)
    {
        ResPtr handle(path.c_str());
        return ai::GeometryIsVisible(handle);
    }
    static bool Playing(const std::string& path) { return ai::VideoIsPlaying(ResPtr((N + path).c_str())); }
    static ResPtr Rail(uint32_t i, uint32_t j) { return ResPtr(GripName("r", i, j).c_str()); }
    static float Sensitivity(uint32_t i, uint32_t j) { return Rail(i, j).Cast<tavik::RailResource>()->GetSensitivity(); }
    static bool Waterfall() { return Logic<ai::CCStateMachineBase>(N + "chute").IsEnabled(); }
    static Controls& Hand() { return Controls::GetInstance(); }
    // Takes the grip and turns its rail to the last vertex.
    void TurnWhole(uint32_t i, uint32_t j)
    {
        ASSERT_TRUE(ClickDirect(GripName("q", i, j)).handled);
        ai::CursorRailSetControlPointPosition(Rail(i, j), 1.0f);
        ai::CursorGetSignalRailControlPointAtVertex(Rail(i, j)).Emit(Rail(i, j).GetPtr(), 2u, 1.0f);
    }
};

TEST_F(BasinWheelTest, ReadsItsKeysInOrder)
{
    ai::w4_z05_n120& basin = EnterBasin(0, false, false);
    KeyLog log;
    ReadInit(basin, InitFile(BasinKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(BasinKeys()));
}

TEST_F(BasinWheelTest, BeforeTheKeyTheWheelOnlyShowsDevice4)
{
    for (uint8_t state : {0, 1}) {
        ai::w4_z05_n120& basin = EnterBasin(state, false, false);
        const std::string name = "device 4 at " + std::to_string(state);
        EXPECT_EQ(Res(N + "key.states.tex"), Shown(N + "key")) << name;
        for (const char* wheel : {"wheel", "wheel_d", "wheel_g"})
            EXPECT_EQ(Res(N + wheel + ".states.v" + std::to_string(state)), Shown(N + wheel)) << name;
        EXPECT_EQ(state, basin.GetWheelPosition()) << name;
        EXPECT_FALSE(ClickDirect(GripName("q", 0, state)).handled) << name << ": no grip takes the hand";
        EXPECT_TRUE(On(N + "to_n121")) << name;
        EXPECT_EQ(state == 0, Visible(N + "water_fx")) << name;
        Enter("w4_z02_n020");
    }
    // A saved state the wheel has no videos for is taken as 0.
    oxa::test::DebuggerCapture capture;
    ai::w4_z05_n120& basin = EnterBasin(3, false, false);
    EXPECT_EQ(0u, basin.GetWheelPosition());
    EXPECT_EQ(Res(N + "wheel.states.v0"), Shown(N + "wheel"));
    EXPECT_TRUE(capture.Contains("taken as 0")) << capture.Text();
    Enter("w4_z02_n020");
    EXPECT_EQ(0u, ReadPuzzle().devices[kDevice4]);
}

TEST_F(BasinWheelTest, TheWonKeyFliesOffOnceAndTheGripsTakeTheHand)
{
    ai::w4_z05_n120& basin = EnterBasin(0, true, false);
    EXPECT_FALSE(On(N + "to_n121"));
    EXPECT_EQ(Res(N + "key.states.fin"), Shown(N + "key"));
    Step();
    EXPECT_TRUE(Variable<bool>(kKeyGone));
    EXPECT_FALSE(Visible("shared.glare"));
    ASSERT_TRUE(RunUntil([] { return !Visible(N + "key"); }, 100)) << "hidden from the flight's second frame";
    ASSERT_TRUE(RunUntil([] { return Sensitivity(0, 0) == 0.05f; }, 200)) << "bound again when the key has flown";
    EXPECT_TRUE(ClickDirect(GripName("q", 2, 0)).handled);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(Rail(2, 0)));
    ai::CursorRailRelease(Rail(2, 0));
    EXPECT_EQ(3u, basin.GetRailBinder(4).Videos().size()) << "each grip turns the three views once";
    Enter("w4_z02_n020");
    // Later visits bind the grips at once.
    EnterBasin(0, true, true);
    EXPECT_FLOAT_EQ(0.075f, Sensitivity(3, 1));
    EXPECT_TRUE(ClickDirect(GripName("q", 1, 0)).handled);
    EXPECT_FALSE(On(GripName("q", 1, 1))) << "the other column waits for the other position";
    ai::CursorRailRelease(Rail(1, 0));
}

TEST_F(BasinWheelTest, AGripLetGoBeforeTheEndSpringsBack)
{
    ai::w4_z05_n120& basin = EnterBasin(0, true, true);
    ASSERT_TRUE(ClickDirect(GripName("q", 0, 0)).handled);
    ai::CursorRailSetControlPointPosition(Rail(0, 0), 0.6f);
    ai::CursorRailRelease(Rail(0, 0));
    ASSERT_TRUE(RunUntil([] { return ai::CursorRailGetControlPointPosition(Rail(0, 0)) < 0.01f; }, 200));
    EXPECT_EQ(0u, basin.GetWheelPosition());
    EXPECT_TRUE(On(GripName("q", 0, 0)));
}

TEST_F(BasinWheelTest, ATurnEmptiesTheBasinAndAnotherFillsItAgain)
{
    ai::w4_z05_n120& basin = EnterBasin(0, true, true);
    ai::VariableSetValue(ResPtr(kClosed), false);
    // Emptying: device 4 at 1 at once, the hand away until the water ends.
    TurnWhole(0, 0);
    EXPECT_EQ(1u, basin.GetDevice4State());
    EXPECT_FALSE(On(GripName("q", 0, 0)));
    EXPECT_FALSE(Visible(N + "water_fx") || Visible(N + "mist_fx"));
    EXPECT_TRUE(Playing("wheel_g.states.v0"));
    EXPECT_TRUE(Playing("water.states.empty"));
    EXPECT_FALSE(Hand().IsHandShown());
    EXPECT_FALSE(ai::CursorRailIsMoving(Rail(0, 0))) << "a whole turn does not spring back";
    ASSERT_TRUE(RunUntil([] { return LayerState(N + "layer_default") == "state_closed"; }, 300));
    EXPECT_FALSE(Waterfall());
    ASSERT_TRUE(RunUntil([&] { return basin.IsIrrigationClosed(); }, 300));
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_FALSE(Visible(N + "water"));
    ASSERT_TRUE(RunUntil([] { return On(GripName("q", 3, 1)); }, 300)) << "the other column once the wheel stops";
    EXPECT_FALSE(On(GripName("q", 3, 0)));
    // Filling: device 4 back at 0 once the wheel's video passes frame 70.
    TurnWhole(3, 1);
    EXPECT_TRUE(Visible(N + "water"));
    EXPECT_TRUE(Playing("wheel.states.v1"));
    EXPECT_EQ(1u, basin.GetDevice4State());
    ASSERT_TRUE(RunUntil([&] { return basin.GetDevice4State() == 0u; }, 300));
    EXPECT_GT(ai::VideoGetCurrentFrame(ResPtr((N + "wheel.states.v1").c_str())), 70u);
    EXPECT_TRUE(Playing("water.states.fill"));
    ASSERT_TRUE(RunUntil([] { return Playing("water.states.run"); }, 300));
    EXPECT_FALSE(basin.IsIrrigationClosed());
    EXPECT_TRUE(Visible(N + "water_fx") && Visible(N + "mist_fx"));
    EXPECT_EQ("state_open", LayerState(N + "layer_default"));
    EXPECT_TRUE(Waterfall());
    ASSERT_TRUE(RunUntil([] { return Hand().IsHandShown(); }, 300)) << "back when the fade ends";
    Enter("w4_z02_n020");
    EXPECT_FALSE(Variable<bool>(kClosed));
    EXPECT_EQ(0u, ReadPuzzle().devices[kDevice4]);
}

} // namespace
} // namespace ai_bench
