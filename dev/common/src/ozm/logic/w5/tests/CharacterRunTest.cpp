// One walk through zone 4 after the character, with the world's own
// registration and the state the nodes hand on.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/Injected.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "ZoneFourKeys.h"

#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z04.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Video.h>

#include <gtest/gtest.h>

#include <string>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kWelk = "global.state.live_action_welkmoor.";

// The prefix starts with "global." because the variables sit in the context described under that
// name; SetUp adds the same ones without that part.
std::string Welk(const char* name) { return std::string(kWelk) + name; }

class CharacterRunTest : public Bench {
protected:
    // The clear must come before InitAi_w5, since it would throw away whatever the world
    // registered. BenchNode is added by hand after the clear for the same reason. The tables are
    // described last, once their creators exist.
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w5_z04_n010");
        ai::CreatorRegistry::Instance().Clear();
        ai::InitAi_w5();
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        ContextTable global("global");
        // All four flags start true, so nodes 40, 50, 90 and 130 each play their first-visit scene
        // during the walk.
        for (const char* name : {"firstTime_w5_z04_n040", "firstTime_w5_z04_n050", "firstTime_w5_z04_n090",
                                 "firstTime_w5_z04_n130"})
            global.Add(std::string("state.live_action_welkmoor.") + name, "variable",
                       {{"type", "bool"}, {"value", "true"}});
        for (const char* name : {"ilvanne_happy_w5_z04_n050", "ilvanne_in_garden", "ilvanne_in_study",
                                 "ilvanne_at_vivarium", "ilvanne_in_garden2"})
            global.Add(std::string("state.live_action_welkmoor.") + name, "variable", {{"type", "bool"}});
        global.Add("state.welkmoor_general.butterflys_out", "variable", {{"type", "bool"}})
            .Add("state.welkmoor_general.microscope_lens_state", "variable", {{"type", "u8"}})
            .Add("state.personality_test.player_personality_w5_z04_n050_SeeIlvenneGecko", "variable",
                 {{"type", "bool"}})
            .Add("state.personality_test.player_personality_w5_z04_n130_SeeIlvanneFlute", "variable",
                 {{"type", "bool"}})
            .Add("state.family_tree.lamp_is_on", "variable", {{"type", "bool"}})
            .Add("state.family_tree.lamp_position", "variable", {{"type", "f32"}})
            .Add("state.family_tree.lamp_pitch", "variable", {{"type", "f32"}})
            .Add("state.family_tree.lamp_yaw", "variable", {{"type", "f32"}})
            .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "true"}})
            .Add("kf.lens0", "variable", {{"value", "1"}})
            .Add("kf.lens1", "variable", {{"value", "20"}})
            .Add("kf.lens2", "variable", {{"value", "40"}})
            .Add("kf.lever", "variable", {{"value", "34"}});
        Describe(global);
        Describe(ContextTable("w5_z04_n010"));
        DescribeNodes();
        ai::CursorSetPositionCenter();
    }
    void DescribeNodes()
    {
        for (const ContextTable& node : {Node40(), Node50(), StudyNode(), MicroscopeNode(), LampNode()})
            Describe(node);
    }
    static bool Var(const std::string& name) { return Variable<bool>(name); }
    static bool Playing(const std::string& state) { return ai::VideoIsPlaying(ResPtr(state.c_str())); }
    static bool Enabled(const std::string& name)
    {
        ResPtr geometry(name.c_str());
        return ai::GeometryIsEnable(geometry);
    }
    static void EndLookAt(const char* name) { ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString(name)); }
    // Idle means running neither forwards nor backwards, so a video on its way back still counts
    // as busy. The cast is used unchecked: the state must name a video.
    static bool Idle(const std::string& state)
    {
        auto* video = ResPtr(state.c_str()).Cast<tavik::Video>();
        return !video->Playing() && !video->PlayingReverse();
    }
};

// The order of the visits matters: each node reads variables that an earlier one set. The choice
// made in node 40 picks the happy videos in nodes 50 and 90, and the garden flag set in node 110
// starts the flute scene in node 130.
TEST_F(CharacterRunTest, TheCharacterLeadsFromTheChoiceToTheLamp)
{
    // Node 40: her scene, then the player's cursor over the first hotspot.
    ASSERT_TRUE(Visit(*this, {"w5_z04_n040"}));
    Step();
    // The flag turns false when the scene ends. An entry on a hotspot before that is not taken as
    // a choice, so the wait must come first.
    ASSERT_TRUE(RunUntil([] { return !Var(Welk("firstTime_w5_z04_n040")); }, 100));
    ResPtr choice("w5_z04_n040.h0");
    ai::GeometryGetSignalCursorEnter(choice).Emit(choice.GetPtr());
    EXPECT_TRUE(Var(Welk("ilvanne_happy_w5_z04_n050")));

    // Node 50: the happy scene with the gecko; she ends in the garden.
    ASSERT_TRUE(Visit(*this, {"w5_z04_n050"}));
    // Checked before any step: transitions must be closed by the activation itself and open again
    // only with the end of the scene.
    EXPECT_FALSE(Var("global.state.game.can_transit"));
    Step();
    EndLookAt("lookat_generic");
    // The gecko's run is awaited before the garden flag because it starts inside the scene, while
    // the flag is set at its end.
    ASSERT_TRUE(RunUntil([] { return Playing("w5_z04_n050.p_geko.states.run"); }, 100));
    ASSERT_TRUE(RunUntil([] { return Var(Welk("ilvanne_in_garden")); }, 100));
    EXPECT_TRUE(Var("global.state.game.can_transit"));
    EXPECT_TRUE(Playing("w5_z04_n050.p_ilv.states.happy_loop"));

    // Zone 1 takes her from the garden to the study.
    ai::VariableSetValue(ResPtr(Welk("ilvanne_in_garden").c_str()), false);
    // Exactly one place is set at a time; node 90 is entered with the study flag alone and hands
    // her on to the vivarium.
    ai::VariableSetValue(ResPtr(Welk("ilvanne_in_study").c_str()), true);

    // Node 90: the study scene, the turn to the door, her happy walk with
    // the door opening and closing, her loop at the vivarium.
    ASSERT_TRUE(Visit(*this, {"w5_z04_n090"}));
    Step();
    ASSERT_TRUE(RunUntil([] { return !Playing("w5_z04_n090.p_ilv2.states.study"); }, 100));
    EndLookAt("lookat_powerpuzzle");
    // Two waits in a row prove the order, opening before closing.
    ASSERT_TRUE(RunUntil([] { return Playing("w5_z04_n090.p_porte.states.open_h"); }, 100));
    ASSERT_TRUE(RunUntil([] { return Playing("w5_z04_n090.p_porte.states.close_h"); }, 100));
    ASSERT_TRUE(RunUntil([] { return Var(Welk("ilvanne_at_vivarium")); }, 100));
    EXPECT_FALSE(Var(Welk("ilvanne_in_study")));
    EXPECT_TRUE(Playing("w5_z04_n090.p_ilv.states.loop_h"));

    // Node 110: her leaving, then the microscope opens each close-up in turn.
    ASSERT_TRUE(Visit(*this, {"w5_z04_n110"}));
    auto& microscope = Logic<ai::w5_z04_n110>("w5_z04_n110.logic");
    Step();
    // The microscope becomes usable only after her leaving has played, by which time the vivarium
    // flag has been traded for the second garden flag.
    ASSERT_TRUE(RunUntil([&] { return microscope.IsMicroscopeUsable(); }, 200));
    EXPECT_TRUE(Var(Welk("ilvanne_in_garden2")));
    EXPECT_FALSE(Var(Welk("ilvanne_at_vivarium")));
    ResPtr rail("w5_z04_n110.r_micros");
    // Lens 0's close-up waits for the lever; each full pull opens the next.
    EXPECT_FALSE(Enabled("w5_z04_n110.h_to_w5_z04_n113"));
    // The walk starts at lens 0, whose close-up is node 113. The first pull opens 112, the second
    // 114, and the third comes round to 113 again.
    for (const char* closeUp : {"112", "114", "113"}) {
        ASSERT_TRUE(ClickDirect("w5_z04_n110.h_micros").handled) << closeUp;
        ai::CursorRailSetControlPointPosition(rail, 1.0f);
        // Setting the control point does not by itself stand for a full pull here, so the arrival
        // is reported by hand. Vertices count from zero, so the last one is the number of vertices
        // minus one.
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(),
                                                              ai::CursorRailGetNumberOfVertices(rail) - 1, 1.0f);
        // Both the lens turn and the lever have to come to rest, the lever's way back included,
        // before the hotspots are read. One more step follows so that the node can act on the end
        // of the videos.
        RunUntil([] { return Idle("w5_z04_n110.p_microscope.states.turn") &&
                             Idle("w5_z04_n110.p_manette.states.pull"); },
                 400);
        Step();
        // Checks all three hotspots after each pull, so the close-up opened before must have been
        // closed again. Comparing through std::string compares the text and not the pointers.
        for (const char* other : {"112", "113", "114"})
            EXPECT_EQ(std::string(other) == closeUp, Enabled(std::string("w5_z04_n110.h_to_w5_z04_n") + other))
                << closeUp << " " << other;
    }
    ASSERT_TRUE(Visit(*this, {"w5_z04_n010"}));
    // Three full pulls have brought the lens back to 0, in line with 113 being the last close-up
    // opened.
    EXPECT_EQ(0u, Variable<uint8_t>("global.state.welkmoor_general.microscope_lens_state"));

    // Node 130: her flute scene, the lamp lit and aimed for world 1.
    ASSERT_TRUE(Visit(*this, {"w5_z04_n130"}));
    Step();
    EXPECT_TRUE(Playing("w5_z04_n130.p_ilv.states.flute"));
    EndLookAt("lookat_generic");
    ASSERT_TRUE(RunUntil([] { return !Var(Welk("firstTime_w5_z04_n130")); }, 200));
    EXPECT_TRUE(Var("global.state.personality_test.player_personality_w5_z04_n130_SeeIlvanneFlute"));
    EXPECT_TRUE(ClickDirect("w5_z04_n130.p_bouton").handled);
    // The drag ends with the handle released at three quarters of the travel, the position
    // expected below after leaving.
    Drag("w5_z04_n130.r_poignee1", 0.75f);
    ASSERT_TRUE(Visit(*this, {"w5_z04_n010"}));
    EXPECT_TRUE(Var("global.state.family_tree.lamp_is_on"));
    EXPECT_FLOAT_EQ(0.75f, Variable<float>("global.state.family_tree.lamp_position"));
    EXPECT_NEAR(326.2f, Variable<float>("global.state.family_tree.lamp_yaw"), 1e-3);
    // The straight line −9 + 2 × 99 × 0.75 gives 139.5; the pitch expected here is 180 − 139.5 =
    // 40.5.
    EXPECT_NEAR(40.5f, Variable<float>("global.state.family_tree.lamp_pitch"), 1e-3);
}

} // namespace
} // namespace ai_bench
