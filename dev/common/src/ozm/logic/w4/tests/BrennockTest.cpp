#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/ScriptedDraws.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w4/Init.h>
#include <ozm_ai_w4/w4_z05_brennock.h>

#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Video.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

constexpr const char* kHere = "global.state.mainage_general.is_brennock_n130";
constexpr const char* kFirstTime = "global.state.mainage_general.is_brennock_first_time_n130";
constexpr const char* kKeyWon = "global.state.w4_z05_121.is_age_key_success";
constexpr const char* kTestBegun = "global.state.mainage_general.is_test_personality_begin_n50";
constexpr const char* kHorn = "shared.sound.horn";
constexpr const char* kAway = "w4_z05_n010";
constexpr const char* N130 = "w4_z05_n130.";
constexpr float kScenePitch = -10.0f;

KeyTable Node130Keys()
{
    const std::string n = N130;
    return {{"m_brennock_panel", "string", n + "brennock"},
            {"m_brennock_panel_state[0]", "string", n + "brennock.states.speech"},
            {"m_brennock_panel_state[1]", "string", n + "brennock.states.idle"},
            {"m_is_brennock_n130_variable", "string", kHere},
            {"m_is_brennock_first_time_n130_variable", "string", kFirstTime},
            {"m_dremmon_key_puzzle_is_resolvedVariable", "string", kKeyWon},
            {"m_testPeronalityBeginVariable", "string", kTestBegun},
            {"m_h_w4_z05_n030", "string", n + "h_to_w4_z05_n030"},
            {"m_h_w4_z05_n131", "string", n + "h_to_w4_z05_n131"},
            {"m_liveActionMinPitch", "f32", "-10"}};
}

KeyTable Node30Keys()
{
    return {{"m_brennock_panel", "string", "w4_z05_n030.brennock"},
            {"m_brennock_panel_state", "string", "w4_z05_n030.brennock.states.wait"},
            {"m_is_brennock_n130_variable", "string", kHere},
            {"m_dremmon_key_puzzle_is_resolvedVariable", "string", kKeyWon}};
}

KeyTable HornKeys()
{
    return {{"m_horn_sound", "string", kHorn},
            {"m_is_brennock_in_n130_variable", "string", kHere},
            {"m_dremmon_key_resolved_variable", "string", kKeyWon},
            {"m_min_timer_length", "f32", "5000"},
            {"m_max_timer_length", "f32", "10000"}};
}

class BrennockTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        // Every sound finds the recording engine's event, a short one.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 0.5f;
        MakeStandardGlobal(*this, kAway);
        ai::InitAi_w4();
        ContextTable global("global");
        for (const char* name : {kHere, kFirstTime, kKeyWon, kTestBegun})
            global.Add(std::string(name).substr(std::string("global.").size()), "variable", {{"type", "bool"}});
        Describe(global);
        Describe(ContextTable("shared").Add("sound.horn", "sound"));
        Describe(ContextTable(kAway));
        // The speech is long: its marker stands at frame 2900.
        Describe(ContextTable("w4_z05_n130")
                     .Add("brennock", "panel", {{"states", "speech:2950 idle:20"}})
                     .Add("h_to_w4_z05_n030", "geometry")
                     .Add("h_to_w4_z05_n131", "geometry")
                     .Add("logic", "ai", {{"class", "w4_z05_n130"}, {"init", InitFile(Node130Keys()).Text()}}));
        Describe(ContextTable("w4_z05_n030")
                     .Add("brennock", "panel", {{"states", "wait:20"}})
                     .Add("logic", "ai", {{"class", "w4_z05_n030"}, {"init", InitFile(Node30Keys()).Text()}})
                     .Add("horn", "ai", {{"class", "w4_z05_horn"}, {"init", InitFile(HornKeys()).Text()}}));
        ai::CameraSetFOV(60.0f);
        GetJournal().Start();
    }
    void TearDown() override
    {
        GetJournal().Stop();
        ai::OrientationReset();
        Bench::TearDown();
    }
    static void Set(const char* variable, bool value) { ai::VariableSetValue(ResPtr(variable), value); }
    static void Story(bool here, bool keyWon, bool firstTime)
    {
        Set(kHere, here);
        Set(kKeyWon, keyWon);
        Set(kFirstTime, firstTime);
        Set(kTestBegun, false);
    }
    static bool On(const std::string& geometry)
    {
        ResPtr handle(geometry.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static tavik::Resource* Shown(const std::string& panel)
    {
        return ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    static tavik::Resource* Res(const std::string& path) { return ResPtr(path.c_str()).GetPtr(); }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ResPtr(video.c_str())); }
    static Controls& Hand() { return Controls::GetInstance(); }
    static uint32_t Mode() { return static_cast<uint32_t>(Hand().GetMode()); }
    static void SetMode(uint32_t mode) { Hand().SetMode(static_cast<Controls::GameMode>(mode)); }
    // The sounds started since the last call.
    uint32_t SoundsStarted()
    {
        uint32_t started = 0;
        for (const std::string& line : GetJournal().Take("sound"))
            started += line.find("SendSoundRequest") != std::string::npos ? 1 : 0;
        return started;
    }
    static uint32_t Saves() { return ai::AiSaveGame::GetInstance().GetSavePointCount(); }
    static ai::w4_z05_horn& Horn() { return Logic<ai::w4_z05_horn>("w4_z05_n030.horn"); }
    // Enters node 130 and runs its first frame, with the node's limits and
    // a mode of its own to give back.
    void StartSpeech(float& minPitch, float& maxPitch)
    {
        Enter("w4_z05_n130");
        minPitch = ai::CameraGetMinPitch();
        maxPitch = ai::CameraGetMaxPitch();
        SetMode(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL);
        GetJournal().Take();
        Step();
    }
};

TEST_F(BrennockTest, EachClassReadsItsKeysInOrder)
{
    Enter(kAway);
    ai::w4_z05_n130 speech;
    ai::w4_z05_n030 afar;
    ai::w4_z05_horn horn;
    struct Case {
        ai::Ai& object;
        KeyTable keys;
    };
    for (const Case& c : {Case{speech, Node130Keys()}, Case{afar, Node30Keys()}, Case{horn, HornKeys()}}) {
        KeyLog log;
        ReadInit(c.object, InitFile(c.keys).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(c.keys)) << c.keys.front().key;
    }
}

// Unless the key puzzle is won and Brennock waits there, his nodes and the
// horn change nothing.
TEST_F(BrennockTest, WithoutTheWonKeyOrBrennockNothingHappens)
{
    struct Case {
        bool here, keyWon;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.here ? "here" : "away") + (c.keyWon ? ", key won" : ""));
        Story(c.here, c.keyWon, true);
        Enter("w4_z05_n130");
        Run(3);
        EXPECT_EQ(nullptr, Shown(std::string(N130) + "brennock"));
        EXPECT_TRUE(On(std::string(N130) + "h_to_w4_z05_n030") && On(std::string(N130) + "h_to_w4_z05_n131"));
        EXPECT_TRUE(Hand().IsHandShown());
        EXPECT_FALSE(Variable<bool>(kTestBegun));
        Enter("w4_z05_n030");
        EXPECT_EQ(nullptr, Shown("w4_z05_n030.brennock"));
        EXPECT_FALSE(Horn().GetTimer().IsStarted());
        SoundsStarted();
        Run(200, 100);
        EXPECT_EQ(0u, SoundsStarted());
        Enter(kAway);
        EXPECT_TRUE(Variable<bool>(kFirstTime));
    }
}

// The first visit: the speech opens the test; the view is held on him from
// the first frame, pinned to the scene's pitch once the look-at ends, and
// given back at the marker, which also ends the first time.
TEST_F(BrennockTest, TheFirstSpeechOpensTheTestAndHoldsTheViewUntilItsMarker)
{
    Story(true, true, true);
    float minPitch = 0.0f, maxPitch = 0.0f;
    StartSpeech(minPitch, maxPitch);
    const auto& node = Logic<ai::w4_z05_n130>("w4_z05_n130.logic");
    EXPECT_TRUE(Variable<bool>(kTestBegun));
    EXPECT_TRUE(Playing(std::string(N130) + "brennock.states.speech"));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr("w4_z05_n130.brennock.states.idle")));
    EXPECT_FALSE(On(std::string(N130) + "h_to_w4_z05_n030"));
    EXPECT_FALSE(On(std::string(N130) + "h_to_w4_z05_n131"));
    EXPECT_EQ(1u, node.GetLiveAction().GetMarkers().GetCount());
    EXPECT_FALSE(Hand().IsHandShown());
    EXPECT_EQ(Controls::GAME_MODE_STATIC, Mode());
    EXPECT_FLOAT_EQ(71.0f, ai::CameraGetFOV());
    EXPECT_EQ(std::vector<std::string>{"lookat LookAt start"}, GetJournal().Take("lookat"));

    ASSERT_TRUE(RunUntil([] { return Mode() == Controls::GAME_MODE_FREE_LOOK_CLICKABLE; }, 300));
    EXPECT_FLOAT_EQ(kScenePitch, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(kScenePitch, ai::CameraGetMaxPitch());
    const uint32_t saves = Saves();
    ASSERT_TRUE(RunUntil([] { return !Variable<bool>(kFirstTime); }, 2000, 200)) << "the marker";
    EXPECT_GE(ai::VideoGetCurrentFrame(ResPtr("w4_z05_n130.brennock.states.speech")), 2900u);
    EXPECT_FLOAT_EQ(minPitch, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(maxPitch, ai::CameraGetMaxPitch());
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
    EXPECT_EQ(saves + 1, Saves());
    EXPECT_TRUE(On(std::string(N130) + "h_to_w4_z05_n030"));
    EXPECT_FALSE(On(std::string(N130) + "h_to_w4_z05_n131"));
    ASSERT_TRUE(RunUntil([] { return Playing("w4_z05_n130.brennock.states.idle"); }, 100, 200));
    EXPECT_EQ(Res(std::string(N130) + "brennock.states.idle"), Shown(std::string(N130) + "brennock"));
    Logic<ai::w4_z05_n130>("w4_z05_n130.logic").OnDesactivate();
    EXPECT_FLOAT_EQ(71.0f, ai::CameraGetFOV()) << "the speech's field of view is not given back";
    Enter(kAway);
    EXPECT_TRUE(Variable<bool>(kTestBegun));
}

TEST_F(BrennockTest, LaterVisitsShowOnlyTheIdleLoop)
{
    Story(true, true, false);
    Enter("w4_z05_n130");
    Run(3);
    EXPECT_TRUE(Playing(std::string(N130) + "brennock.states.idle"));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr("w4_z05_n130.brennock.states.idle")));
    EXPECT_FALSE(Playing(std::string(N130) + "brennock.states.speech"));
    EXPECT_FALSE(On(std::string(N130) + "h_to_w4_z05_n131"));
    EXPECT_TRUE(On(std::string(N130) + "h_to_w4_z05_n030"));
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_FALSE(Variable<bool>(kTestBegun)) << "opened by the first speech only";
    EXPECT_FLOAT_EQ(60.0f, ai::CameraGetFOV());
}

// Leaving during the speech gives the mode, hand and pitch limits back; the
// speech plays again on the next visit, the test stays opened.
TEST_F(BrennockTest, LeavingDuringTheSpeechGivesTheViewBackAndKeepsItForLater)
{
    Story(true, true, true);
    float minPitch = 0.0f, maxPitch = 0.0f;
    StartSpeech(minPitch, maxPitch);
    ASSERT_TRUE(RunUntil([] { return Mode() == Controls::GAME_MODE_FREE_LOOK_CLICKABLE; }, 300));
    auto& node = Logic<ai::w4_z05_n130>("w4_z05_n130.logic");
    node.OnDesactivate();
    EXPECT_FLOAT_EQ(minPitch, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(maxPitch, ai::CameraGetMaxPitch());
    EXPECT_TRUE(Hand().IsHandShown());
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, Mode());
    EXPECT_EQ(0u, node.GetLiveAction().GetMarkers().GetCount());
    Enter(kAway);
    EXPECT_TRUE(Variable<bool>(kFirstTime));
    EXPECT_TRUE(Variable<bool>(kTestBegun));
    Enter("w4_z05_n130");
    EXPECT_TRUE(Playing(std::string(N130) + "brennock.states.speech")) << "again";
}

TEST_F(BrennockTest, APauseTakesTheSavePoint)
{
    Story(true, true, true);
    Enter("w4_z05_n130");
    auto& node = Logic<ai::w4_z05_n130>("w4_z05_n130.logic");
    const uint32_t saves = Saves();
    node.ResPause();
    EXPECT_EQ(saves + 1, Saves());
    Run(3);
    EXPECT_TRUE(Hand().IsHandShown()) << "the first frame waits for the resume";
    node.ResResume();
    Step();
    EXPECT_FALSE(Hand().IsHandShown());
}

// While he waits, node 30 shows him from afar and the horn sounds one tick
// after activation, then after each drawn interval.
TEST_F(BrennockTest, FromAfarHeWaitsAndTheHornSoundsAtDrawnIntervals)
{
    Story(true, true, false);
    ScriptedDraws draws{0.5f, 1.0f, 0.0f};
    Enter("w4_z05_n030");
    EXPECT_TRUE(Playing("w4_z05_n030.brennock.states.wait"));
    EXPECT_TRUE(ai::VideoGetLooping(ResPtr("w4_z05_n030.brennock.states.wait")));
    const ai::w4_z05_horn& horn = Horn();
    ASSERT_TRUE(horn.GetTimer().IsStarted());
    EXPECT_EQ(1000u, horn.GetTimer().GetTick());
    SoundsStarted();
    Run(9, 100);
    EXPECT_EQ(0u, SoundsStarted());
    Run(2, 100);
    EXPECT_EQ(1u, SoundsStarted()) << "one tick after activation";
    EXPECT_EQ(7500u, horn.GetTimer().GetTick());
    Run(73, 100);
    EXPECT_EQ(0u, SoundsStarted());
    Run(3, 100);
    EXPECT_EQ(1u, SoundsStarted()) << "after 7.5 s";
    EXPECT_EQ(9999u, horn.GetTimer().GetTick()) << "a raw 1 stays below the maximum";
    Run(101, 100);
    EXPECT_EQ(1u, SoundsStarted());
    EXPECT_EQ(5000u, horn.GetTimer().GetTick());
    EXPECT_EQ(0u, draws.Remaining());
    // Nothing of the horn stops its timer.
    Logic<ai::w4_z05_horn>("w4_z05_n030.horn").OnDesactivate();
    EXPECT_TRUE(horn.GetTimer().IsStarted());
}

TEST_F(BrennockTest, AnIntervalIsWholeMillisecondsWithinTheTimersRange)
{
    struct Case {
        float drawn;
        uint32_t ticks;
    };
    for (const Case& c : {Case{7500.9f, 7500u}, Case{0.4f, 0u}, Case{-3.0f, 0u},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0u},
                          Case{1e12f, std::numeric_limits<uint32_t>::max()}})
        EXPECT_EQ(c.ticks, ai::w4_z05_horn::IntervalTicks(c.drawn)) << c.drawn;
}

TEST_F(BrennockTest, TheKeyNodeIsTheKeyPuzzleThatGivesTheHandBackOnLeaving)
{
    Enter(kAway);
    ai::w4_z05_n121 key;
    EXPECT_NE(nullptr, dynamic_cast<ai::Age_Key*>(&key));
    ai::FadeHand(false);
    ASSERT_FALSE(Hand().IsHandShown());
    key.OnDesactivate();
    EXPECT_TRUE(Hand().IsHandShown());
}

} // namespace
} // namespace ai_bench
