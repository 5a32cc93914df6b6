/*
 * Runs the w1_z06_n040 and w1_z06_n050 node classes on a test bench, checking which videos play,
 * whether the way up is enabled and what the state variables hold after clicks and stepped time.
 * SetUp comes first, because it calls InitAi_w1 and describes the global variables and sound that
 * the init keys name. EnterStop and EnterUpstairs then write the entry state or panels, describe
 * the node, enter it and hand back its logic object. The key tables serve twice: as the init text
 * a node is built from and as the expected order of its reads.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z06.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kStop = "w1_z06_n040";
constexpr const char* kUpstairs = "w1_z06_n050";
constexpr const char* kElevatorStopOpen = "global.state.welkmoor_general.z06_linking_chamber_opened";
constexpr const char* kElevatorStopLastNode = "global.state.game.last_node";
// Length of the cabin's wait, passed to the node as m_timer_length. The tests divide it by 16 to
// get a number of bench steps: 400 / 16 = 25, so Run(kWait / 16 - 2) stops at step 23, just short
// of the departure.
constexpr uint32_t kWait = 400;

// The order of the rows matters, because ReadKeysInOrder compares them with the order in which the
// node reads its keys. The paths must also match the names that EnterStop puts into its table.
KeyTable StopKeys()
{
    const std::string n = std::string(kStop) + ".";
    return {{"m_button_panel", "string", n + "button"},
            {"m_button_panel_state", "string", n + "button.states.push"},
            {"m_elevator_panel", "string", n + "cabin"},
            {"m_elevator_panel_state[0]", "string", n + "cabin.states.arrive"},
            {"m_elevator_panel_state[1]", "string", n + "cabin.states.leave"},
            {"m_h_to_w1_z06_n050", "string", n + "to_n050"},
            {"m_last_node_variable", "string", kElevatorStopLastNode},
            {"m_linking_chamber_opened_variable", "string", kElevatorStopOpen},
            {"m_linking_chamber_sound", "string", "global.sound.chamber"},
            {"m_timer_length", "u32", std::to_string(kWait)}};
}

KeyTable WallKeys()
{
    const std::string n = std::string(kUpstairs) + ".";
    return {{"m_wall_button_panel", "string", n + "button"},
            {"m_wall_button_panel_state", "string", n + "button.states.push"},
            {"m_transition_panel", "string", n + "fade"},
            {"m_transition_panel_state", "string", n + "fade.states.up"}};
}

class ElevatorStopTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z06_n020");
        ai::InitAi_w1();
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        Describe(ContextTable("global")
                     .Add("state.welkmoor_general.z06_linking_chamber_opened", "variable", {{"type", "bool"}})
                     .Add("state.game.can_transit", "variable", {{"type", "bool"}, {"value", "1"}})
                     .Add("sound.chamber", "sound")
                     .Add("transition_interpolator", "interpolator", {{"duration", "50"}}));
        // The wall button's transition ends in this node. A plain BenchNode is enough here, since
        // the test asks just for the name of the current node.
        Describe(ContextTable("w1_z09_n030").Add("node", "ai", {{"class", "BenchNode"}}));
    }

    // The variables are written before Enter so that the node finds them at its activation.
    // lastNode decides where the cabin is: coming from w1_z06_n050 it stands here with its timer
    // running, coming from w1_z06_n020 it is away and has to be called.
    ai::w1_z06_n040& EnterStop(const std::string& lastNode, bool chamberOpen = false)
    {
        ai::VariableSetValue(ResPtr(kElevatorStopOpen), chamberOpen);
        ai::VariableSetValue(ResPtr(kElevatorStopLastNode), oxa::BasicString(lastNode.c_str()));
        ContextTable table(kStop);
        // States are written as name:frames, so the push lasts 3 frames and the arrival and
        // departure 6 each. The limit of 50 steps used when waiting for their ends leaves ample
        // room.
        table.Add("button", "panel", {{"states", "push:3"}})
            .Add("cabin", "panel", {{"states", "arrive:6 leave:6"}})
            .Add("to_n050", "geometry", {{"distance", "500"}})
            .Add("logic", "ai", {{"class", kStop}, {"init", InitFile(StopKeys()).Text()}});
        Describe(table);
        Enter(kStop);
        return Logic<ai::w1_z06_n040>(std::string(kStop) + ".logic");
    }
    ai::w1_z06_n050& EnterUpstairs()
    {
        ContextTable table(kUpstairs);
        table.Add("button", "panel", {{"states", "push:3"}})
            .Add("fade", "panel", {{"states", "up:4"}})
            .Add("logic", "ai", {{"class", kUpstairs}, {"init", InitFile(WallKeys()).Text()}});
        Describe(table);
        Enter(kUpstairs);
        return Logic<ai::w1_z06_n050>(std::string(kUpstairs) + ".logic");
    }
    // Static, like Playing, so that the lambdas given to RunUntil can call it without capturing
    // the test.
    static bool HotspotUp()
    {
        ResPtr hotspot((std::string(kStop) + ".to_n050").c_str());
        return ai::GeometryIsEnable(hotspot);
    }
    static bool Playing(const std::string& video)
    {
        return ai::VideoIsPlaying(ResPtr((std::string(kStop) + "." + video).c_str()));
    }
    ClickResult PressButton() { return ClickDirect(std::string(kStop) + ".button"); }
};

TEST_F(ElevatorStopTest, ReadKeysInOrder)
{
    ai::w1_z06_n040& stop = EnterStop("w1_z06_n020");
    // Entering a node reads its keys too, so the log is created after EnterStop and cleared after
    // EnterUpstairs. What is compared is then the explicit ReadInit alone.
    KeyLog log;
    ReadInit(stop, InitFile(StopKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(StopKeys()));
    ai::w1_z06_n050& upstairs = EnterUpstairs();
    log.Clear();
    ReadInit(upstairs, InitFile(WallKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(WallKeys()));
}

TEST_F(ElevatorStopTest, ComingUpWithTheCabinItWaitsThenLeaves)
{
    ai::w1_z06_n040& stop = EnterStop(kUpstairs);
    EXPECT_FALSE(stop.IsElevatorAway());
    EXPECT_TRUE(HotspotUp());
    EXPECT_TRUE(stop.LeaveTimer().IsStarted());
    Run(kWait / 16 - 2);
    EXPECT_TRUE(HotspotUp()) << "still waiting";
    // About two steps of the wait are left at this point, so a limit of 10 catches a departure
    // that comes late without hiding a wait of the wrong length.
    ASSERT_TRUE(RunUntil([] { return Playing("cabin.states.leave"); }, 10));
    EXPECT_FALSE(HotspotUp());
    EXPECT_FALSE(stop.LeaveTimer().IsStarted());
    EXPECT_FALSE(stop.IsElevatorAway()) << "away only once the departure ends";
    ASSERT_TRUE(RunUntil([&] { return stop.IsElevatorAway(); }, 50));
}

TEST_F(ElevatorStopTest, TheButtonBringsTheCabinOrRestartsItsWait)
{
    // Arriving from w1_z06_n020 finds the cabin away, so the first press calls it. The node stops
    // counting it as away as soon as the arrival starts, but the hotspot is enabled when the
    // arrival video ends.
    ai::w1_z06_n040& stop = EnterStop("w1_z06_n020");
    EXPECT_TRUE(stop.IsElevatorAway());
    EXPECT_FALSE(HotspotUp());
    const ClickResult click = PressButton();
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_TRUE(Playing("button.states.push"));
    EXPECT_TRUE(Playing("cabin.states.arrive"));
    EXPECT_FALSE(stop.IsElevatorAway());
    ASSERT_TRUE(RunUntil([] { return HotspotUp(); }, 50)) << "the arrival's end";
    EXPECT_TRUE(stop.LeaveTimer().IsStarted());

    // A press while it waits starts the wait again from zero.
    Run(kWait / 16 - 4);
    PressButton();
    EXPECT_FALSE(Playing("cabin.states.arrive"));
    EXPECT_EQ(0u, stop.LeaveTimer().GetElapsed());
    // 21 steps ran before the press and 21 run after it. That makes 42, more than the 25 of one
    // wait, so the hotspot could not still be up if the press had not set the timer back.
    Run(kWait / 16 - 4);
    EXPECT_TRUE(HotspotUp());
    ASSERT_TRUE(RunUntil([] { return Playing("cabin.states.leave"); }, 10));
}

TEST_F(ElevatorStopTest, APressDuringTheDepartureIsNoCall)
{
    ai::w1_z06_n040& stop = EnterStop(kUpstairs);
    // The limit is the whole wait of 25 steps plus 10, as the timer starts on entry.
    ASSERT_TRUE(RunUntil([] { return Playing("cabin.states.leave"); }, kWait / 16 + 10));
    PressButton();
    EXPECT_FALSE(Playing("cabin.states.arrive"));
    EXPECT_FALSE(stop.IsElevatorAway());
    ASSERT_TRUE(RunUntil([&] { return stop.IsElevatorAway(); }, 50));
    PressButton();
    EXPECT_TRUE(Playing("cabin.states.arrive")) << "the next press calls it";
}

TEST_F(ElevatorStopTest, TheButtonClosesAnOpenChamberWithItsSound)
{
    for (const bool open : {true, false}) {
        ai::w1_z06_n040& stop = EnterStop("w1_z06_n020", open);
        const uint32_t saves = ai::AiSaveGame::GetInstance().GetSavePointCount();
        const uint32_t sounds = SoundInstances("global.sound.chamber");
        // A value the node must not write when the chamber was closed.
        ai::VariableSetValue(ResPtr(kElevatorStopOpen), true);
        PressButton();
        EXPECT_FALSE(stop.IsChamberOpen());
        EXPECT_EQ(!open, Variable<bool>(kElevatorStopOpen)) << open;
        EXPECT_EQ(saves + (open ? 1 : 0), ai::AiSaveGame::GetInstance().GetSavePointCount()) << open;
        EXPECT_EQ(sounds + (open ? 1 : 0), SoundInstances("global.sound.chamber")) << open;
        Enter("w1_z06_n020");
    }
}

TEST_F(ElevatorStopTest, TheWallButtonStartsTheTransitionToTheFireplace)
{
    ai::w1_z06_n050& upstairs = EnterUpstairs();
    const ClickResult click = ClickDirect(std::string(kUpstairs) + ".button");
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_EQ(11u, ai::AiUserControls::GetInstance().GetMode());
    // The click changes the control mode at once, but the transition does not exist until the push
    // video has ended.
    EXPECT_EQ(nullptr, upstairs.CurrentTransition());
    ASSERT_TRUE(RunUntil([&] { return upstairs.CurrentTransition() != nullptr; }, 50)) << "after the press video";
    ASSERT_TRUE(RunUntil([] { return CurrentNode() == "w1_z09_n030"; }, 300));
    // This name is what the next node finds as its last node; both w1_z06_n040 and w1_z09_n030
    // behave differently when they are entered from w1_z06_n050.
    EXPECT_EQ(std::string(kUpstairs), Variable<oxa::BasicString>(kElevatorStopLastNode).c_str());
}

} // namespace
} // namespace ai_bench
