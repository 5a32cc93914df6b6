/*
 * Exercises the two telescope chair nodes, w1_z02_n160 and w1_z02_n170, whose logics share the
 * base class used here as Chair. Being seated on the first frame replaces the view's pitch limits,
 * inertia and sensitivity, and leaving gives them back. The button runs a row of lights and then,
 * when allowed, a transition to the other position. The fixture gives the view known settings,
 * describes a node with its transition object and enters it. Tests step frames and read the
 * camera, the controls and the journal of requests. Two static helpers of the base class, for
 * volume and vertical rate, are tested with plain numbers.
 */
#include "ObservatoryNodes.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z02.h>

#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Orientation.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik/InputEvents.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Chair = ai::w1_z02_telescope;

// Rows stand in the order the logic reads them. The two nodes share most of them but differ in the
// middle: n160 has 15 keys, while n170 has 17 because it also takes a starting pitch and yaw.
KeyTable ChairKeys(const std::string& node)
{
    const std::string at = node + ".";
    KeyTable keys = {{"m_telChair_Actor", "string", at + "chair"},
                     {"m_chairInertia", "f32", "0.25"},
                     {"m_chairMinPitch", "f32", "-20"},
                     {"m_chairMaxPitch", "f32", "20"},
                     {"m_chairMouseSensitivity", "f32", "0.05"},
                     {"m_chairScrollAdjust", "f32", "2"}};
    for (int b = 0; b < 4; ++b)
        keys.push_back({"m_button_Geo[" + std::to_string(b) + "]", "string", at + "b" + std::to_string(b)});
    keys.push_back({"m_buttonGlow", "string", at + "glow"});
    // The transition key is named after the node it leads to, so each position uses the other's
    // number.
    if (node == "w1_z02_n160") {
        keys.push_back({"m_transitionTo_w1_z02_n170_res", "string", at + "tr"});
    } else {
        keys.push_back({"m_transitionTo_w1_z02_n160_res", "string", at + "tr"});
        keys.push_back({"m_initPitch", "f32", "12"});
        keys.push_back({"m_initYaw", "f32", "200"});
    }
    keys.push_back({"m_timeBetweenFrames", "u32", "67"});
    keys.push_back({"m_soundLeftRight", "string", "shared.sound.sideways"});
    keys.push_back({"m_soundUpDown", "string", "shared.sound.up_down"});
    return keys;
}

// Fixture for both chair positions. The view settings made in SetUp are the ones a test expects to
// find again after the chair has been left.
class TelescopeChairTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        MakeStandardGlobal(*this, "w1_z02_n150");
        ai::InitAi_w1();
        // The node tables contain an object of class AiTransition, which is registered here in
        // addition to the w1 classes, before a table naming it is entered.
        ai::Ai::RegisterCreator("AiTransition", &ai::AiTransition::Create);
        Describe(ContextTable("global")
                     .Add("state.game.last_node", "variable", {{"type", "string"}})
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "true"}})
                     .Add("state.welkmoor_general.dome_door_open", "variable", {{"type", "bool"}, {"value", "true"}}));
        Describe(ContextTable("shared")
                     .Add("sound.sideways", "sound")
                     .Add("sound.up_down", "sound")
                     .Add("sound.SFX_WK_Obs_Tele_Chair_Button", "sound"));
        // These values differ from the chair's own on purpose of comparison: limits of 80 against
        // 20, inertia 0.9 against 0.25, scrolling 0.75 against 2. A setting that was not replaced,
        // or not given back, therefore shows in the checks.
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
        ai::OrientationSetInertiaLevel(0.9f);
        ai::AiUserControls::GetInstance().SetFreeLookSensitivity(0.5f);
        ai::AiUserControls::GetInstance().SetInertiaScrollingAdjust(0.75f);
    }
    // The chair of `node`, whose transition leads to `destination`.
    void DescribeChair(const std::string& node, uint32_t destination)
    {
        const std::string at = node + ".";
        // The destination reaches the transition as plain numbers: world 1, zone 2 and a
        // destination of 170 stand for the node w1_z02_n170.
        Describe(ContextTable(node)
                     .Add("chair", "geometry")
                     .Add("b0", "geometry")
                     .Add("b1", "geometry")
                     .Add("b2", "geometry")
                     .Add("b3", "geometry")
                     .Add("glow", "geometry")
                     .Add("tr_panel", "panel", {{"states", "slide:4"}})
                     .Add("tr_fade", "interpolator", {{"duration", "100"}})
                     .Add("tr_hotspot", "geometry", {{"distance", "500"}})
                     .Add("tr", "ai",
                          {{"class", "AiTransition"},
                           {"init", "m_panel(string, " + at + "tr_panel)\nm_interpolator(string, " + at +
                                        "tr_fade)\nm_video(string, " + at + "tr_panel.states.slide)\nm_hotspot(string, " +
                                        at + "tr_hotspot)\nm_dest_world(u32, 1)\nm_dest_zone(u32, 2)\nm_dest_node(u32, " +
                                        std::to_string(destination) +
                                        ")\nm_speed_factor(f32, 0.5)\nm_can_transit_variable(string, "
                                        "global.state.game.can_transit)\n"}})
                     .Add("zlogic", "ai", {{"class", node}, {"init", InitFile(ChairKeys(node)).Text()}}));
    }
    // The chair of `node` entered, the first frame not yet run.
    Chair& EnterChair(const std::string& node, uint32_t destination, const char* lastNode = "w1_z02_n150")
    {
        const std::string at = node + ".";
        // The other position, for the transition to reach.
        Describe(ContextTable(node == "w1_z02_n160" ? "w1_z02_n170" : "w1_z02_n160").Add("floor", "geometry"));
        // The node must be described before Enter, and the other position above as well, so that a
        // transition finds its target.
        DescribeChair(node, destination);
        Enter(node);
        // Written after Enter and followed by a second activation, unlike the door fixture, so the
        // value the logic works from is the one given here.
        ai::VariableSetValue(ResPtr("global.state.game.last_node"), oxa::BasicString(lastNode));
        // The last node as the node's arrival found it: entered again.
        Logic<Chair>(at + "zlogic").OnActivate();
        // Drops what entering put in the journal; a later request entry then belongs to the test's
        // own actions.
        GetJournal().Take();
        return Logic<Chair>(at + "zlogic");
    }
    static bool Visible(const std::string& path)
    {
        ResPtr handle(path.c_str());
        return ai::GeometryIsVisible(handle);
    }
    static void RightClick()
    {
        // Sends the press without a release, which is enough for the telescope's logic to react.
        MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_RIGHT, tavik::MouseEvent::STATE_PRESSED);
    }
    // Returns the visibility of b0 to b3 in that order, so {true, false, false, false} means that
    // the first light stage alone is shown.
    static std::vector<bool> Stages(const std::string& node)
    {
        std::vector<bool> shown;
        for (int b = 0; b < 4; ++b)
            shown.push_back(Visible(node + ".b" + std::to_string(b)));
        return shown;
    }
};

TEST_F(TelescopeChairTest, BothPositionsReadTheirKeysInOrder)
{
    for (const char* node : {"w1_z02_n160", "w1_z02_n170"}) {
        // The log is opened before the node is entered, so it also holds the keys of the
        // transition object, and these must be cut off below.
        KeyLog log;
        EnterChair(node, 150);
        // The transition's object reads its keys first.
        const KeyTable keys = ChairKeys(node);
        std::vector<std::string> asked;
        for (const KeyLog::Asked& key : log.GetAsked())
            asked.push_back(key.key);
        // Guards the subtraction that follows: with fewer reads than expected keys, the erase
        // range would end before the vector begins.
        ASSERT_GE(asked.size(), keys.size());
        // Keeps the tail of the log. For n160 that is the last 15 names, whatever number of keys
        // the transition asked for before them.
        asked.erase(asked.begin(), asked.end() - static_cast<std::ptrdiff_t>(keys.size()));
        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_EQ(keys[i].key, asked[i]) << node << " " << i;
        Enter("w1_z02_n150");
    }
}

TEST_F(TelescopeChairTest, MotionVolumesFollowTheSpeedAndKeepTheirValueAtTheLimits)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The flag tells whether a volume is to be written. Where it is false, the expected volume is
    // the 1.0 the variable started with, which none of the written values equals.
    struct Case {
        float speed;
        bool set;
        float volume;
    };
    // Exactly 35 and exactly 250 write nothing, while 34.9 gives -96 and 251 gives 0. A nan
    // compares false with both limits and must also leave the volume alone.
    for (const Case& c : {Case{0.0f, true, -96.0f}, Case{34.9f, true, -96.0f}, Case{35.0f, false, 1.0f},
                          Case{100.0f, true, -10.0f}, Case{250.0f, false, 1.0f}, Case{251.0f, true, 0.0f},
                          Case{nan, false, 1.0f}}) {
        float volume = 1.0f;
        EXPECT_EQ(c.set, Chair::MotionVolume(c.speed, 35.0f, 250.0f, volume)) << c.speed;
        EXPECT_FLOAT_EQ(c.volume, volume) << c.speed;
    }
}

TEST_F(TelescopeChairTest, TheFirstFrameSeatsThePlayerAndLeavingGivesTheViewItsSettingsBack)
{
    Chair& chair = EnterChair("w1_z02_n170", 160);
    ai::AiUserControls& controls = ai::AiUserControls::GetInstance();
    // The starting pitch and yaw from the init keys are in place on activation, before a frame has
    // run and while the chair is not yet seated.
    EXPECT_NEAR(12.0f, CameraPitch(), 1e-4f);
    EXPECT_NEAR(200.0f, CameraYaw(), 1e-4f);
    EXPECT_FALSE(chair.IsSeated());
    // Seating happens in this first frame, so the limits, inertia and sensitivity cannot be
    // checked earlier.
    Step();
    EXPECT_TRUE(chair.IsSeated());
    EXPECT_FLOAT_EQ(-20.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(20.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(0.25f, ai::OrientationGetInertiaLevel());
    EXPECT_FLOAT_EQ(0.05f, controls.GetFreeLookSensitivity());
    EXPECT_FLOAT_EQ(2.0f, controls.GetInertiaScrollingAdjust());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN, controls.GetMode());
    // Called directly instead of entering another node, so the settings are read before a new node
    // could change them.
    chair.OnDesactivate();
    EXPECT_FLOAT_EQ(-80.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(80.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(0.9f, ai::OrientationGetInertiaLevel());
    // The options service sets the view's own sensitivity as the node
    // starts: the chair gives that one back.
    EXPECT_NE(0.05f, controls.GetFreeLookSensitivity());
    EXPECT_FLOAT_EQ(0.75f, controls.GetInertiaScrollingAdjust());
}

// Settings kept only once seated: leaving before the first frame keeps the
// view's own instead of giving it the unset ones (a pitch range of zero).
TEST_F(TelescopeChairTest, LeavingBeforeTheFirstFrameLeavesTheViewsSettings)
{
    Chair& chair = EnterChair("w1_z02_n160", 170);
    // Set again after entering, since the start of the node changes the sensitivity that SetUp had
    // given.
    ai::AiUserControls::GetInstance().SetFreeLookSensitivity(0.5f);
    chair.OnDesactivate();
    EXPECT_FLOAT_EQ(-80.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(80.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(0.9f, ai::OrientationGetInertiaLevel());
    EXPECT_FLOAT_EQ(0.5f, ai::AiUserControls::GetInstance().GetFreeLookSensitivity());
}

TEST_F(TelescopeChairTest, TheButtonRunsItsLightsThenCarriesTheViewToTheOtherPosition)
{
    Chair& chair = EnterChair("w1_z02_n160", 170);
    Step();
    const std::string at = "w1_z02_n160";
    EXPECT_EQ((std::vector<bool>{true, false, false, false}), Stages(at));
    EXPECT_TRUE(ClickDirect(at + ".b0").handled);
    EXPECT_EQ(1u, SoundInstances("shared.sound.SFX_WK_Obs_Tele_Chair_Button"));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, ai::AiUserControls::GetInstance().GetMode());
    EXPECT_FALSE(Visible(at + ".glow"));
    // The lights run to the far end and back, b1, b2, b3, b2, b1, b0, which makes six steps. Row i
    // of the table is what shows when GetLightStep returns i + 1.
    const std::vector<std::vector<bool>> steps = {{false, true, false, false}, {false, false, true, false},
                                                  {false, false, false, true}, {false, false, true, false},
                                                  {false, true, false, false}, {true, false, false, false}};
    for (size_t i = 0; i < steps.size(); ++i) {
        // Polling frame by frame catches a step as it begins, so the lights are compared before
        // the next one replaces them.
        ASSERT_TRUE(RunUntil([&] { return chair.GetLightStep() == i + 1; }, 20)) << i;
        EXPECT_EQ(steps[i], Stages(at)) << "step " << i;
    }
    // No request may have been made while the lights were running; the glow comes back first and
    // the transition's request follows.
    EXPECT_TRUE(GetJournal().Take("request").empty());
    ASSERT_TRUE(RunUntil([&] { return Visible(at + ".glow"); }, 20));
    ASSERT_TRUE(RunUntil([&] { return !GetJournal().Take("request").empty(); }, 200)) << "the transition ran";
}

TEST_F(TelescopeChairTest, WithTheDomeClosedOrFromWorldFiveTheLightsPlayWithoutATransition)
{
    struct Case {
        bool dome;
        const char* lastNode;
        bool turned;
    };
    // Either condition alone rules out the transition: a closed dome with an ordinary last node,
    // or an open dome with a last node in world five. Arriving from world five also turns the
    // view.
    for (const Case& c : {Case{false, "w1_z02_n150", false}, Case{true, "w5_z02_n090", true}}) {
        SCOPED_TRACE(c.lastNode);
        // Must precede EnterChair, whose activation leads to the IsTransitionAllowed result
        // checked right after.
        ai::VariableSetValue(ResPtr("global.state.welkmoor_general.dome_door_open"), c.dome);
        // The getter is reached through the n160 class, hence the cast. On a reference a wrong
        // type throws std::bad_cast instead of giving a null to check.
        auto& chair = dynamic_cast<ai::w1_z02_n160&>(EnterChair("w1_z02_n160", 170, c.lastNode));
        EXPECT_FALSE(chair.IsTransitionAllowed());
        Step();
        if (c.turned) {
            // The turn to pitch -8 and yaw 131 is checked after the first frame, and for the world
            // five case alone.
            EXPECT_NEAR(-8.0f, CameraPitch(), 1e-3f);
            EXPECT_NEAR(131.0f, CameraYaw(), 1e-3f);
        }
        EXPECT_TRUE(ClickDirect("w1_z02_n160.b0").handled);
        // The controls must not go static here, because no transition follows that would end that
        // mode and the player would be left unable to look around.
        EXPECT_NE(ai::AiUserControls::GAME_MODE_STATIC, ai::AiUserControls::GetInstance().GetMode());
        // Sixty frames give the light run time to finish, after which the button has to take a
        // click again.
        Run(60);
        EXPECT_TRUE(GetJournal().Take("request").empty());
        EXPECT_FALSE(Visible("w1_z02_n160.glow"));
        EXPECT_TRUE(ClickDirect("w1_z02_n160.b0").handled) << "the button is clickable again";
        Enter("w1_z02_n150");
    }
}

// A whole ride: the button of one position carries the view to the other,
// from which the eyepiece is reached, and a right click there brings the
// player back to the chair, seated again.
TEST_F(TelescopeChairTest, TheButtonCarriesTheViewToTheEyepiecesChairAndARightClickThereReturnsToIt)
{
    Describe(ContextTable("global").Add("state.antenna_puzzle.is_activated", "variable", {{"type", "bool"}}));
    // Both chairs are fully described with transitions pointing at each other. EnterChair is not
    // used, because it describes the other position with a bare floor and no logic to be seated
    // by.
    DescribeChair("w1_z02_n160", 170);
    DescribeChair("w1_z02_n170", 160);
    Describe(observatory::TelescopeNode());
    Enter("w1_z02_n160");
    Step();
    EXPECT_TRUE(ClickDirect("w1_z02_n160.b0").handled);
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w1_z02_n170"; }, 400));
    Step();
    EXPECT_TRUE(Logic<Chair>("w1_z02_n170.zlogic").IsSeated());
    EXPECT_FLOAT_EQ(20.0f, ai::CameraGetMaxPitch()) << "the chair's own limits";

    Enter("w1_z02_n150");
    Step();
    // The upper limit of 90 shows that the telescope has replaced the chair's 20; the later check
    // for 20 then proves that the chair was seated anew.
    EXPECT_FLOAT_EQ(90.0f, ai::CameraGetMaxPitch()) << "the telescope's limits";
    RightClick();
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w1_z02_n170"; }, 20));
    Step();
    EXPECT_TRUE(Logic<Chair>("w1_z02_n170.zlogic").IsSeated());
    EXPECT_FLOAT_EQ(20.0f, ai::CameraGetMaxPitch());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN, ai::AiUserControls::GetInstance().GetMode());
}

// A frame without time (the first, or one while paused) has no vertical
// rate: the motion volumes are left as they are instead of taking a rate
// divided by zero.
TEST_F(TelescopeChairTest, AFrameWithoutTimeHasNoVerticalRate)
{
    // A value no valid rate in this test has, so an unwanted write in the zero time case would be
    // seen.
    float rate = -1.0f;
    EXPECT_FALSE(Chair::VerticalRate(15.0f, 10.0f, 0, rate));
    EXPECT_FLOAT_EQ(-1.0f, rate);
    // A change of 2 in a time of 20 gives 2 * 1000 / 20 = 100, so the time is in milliseconds and
    // the rate is per second.
    EXPECT_TRUE(Chair::VerticalRate(10.0f, 12.0f, 20, rate));
    EXPECT_FLOAT_EQ(100.0f, rate);
}

} // namespace
} // namespace ai_bench
