/*
 * Runs the oven logic in a bench node with three dials and two burners and checks how dial
 * positions turn into video frames, sound volumes, flames, smoke counts and kettle clicks. A test
 * turns a dial by moving its rail's control point; crossing a threshold starts a delay, and the
 * burner lights or goes out when that has run down. Dial positions and remaining delays are kept
 * in global variables, read on entry and stored on leaving, so a saved value under test has to be
 * written before EnterOven.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/w1_z05.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Video.h>

#include <ozm_snd/Instance.h>
#include <ozm_snd/Sound.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik/SoundResource.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Oven = ai::w1_z05_oven;

constexpr const char* kOvenNode = "w1_z05_n051";
constexpr uint32_t kDialFrames = 21;

std::string N(const std::string& text, uint32_t i) { return text + std::to_string(i); }

// Every member in reading order; each dial and burner has variables of its
// own.
KeyTable OvenKeys()
{
    KeyTable keys;
    // Adds the rows key[0], key[1] and so on, asking value for the text of each index. It appends
    // to keys through the captured reference, so the order of the calls below is the order
    // ReadsItsKeysInOrder expects.
    const auto array = [&](const std::string& key, uint32_t count, const std::string& type,
                           const std::function<std::string(uint32_t)>& value) {
        for (uint32_t i = 0; i < count; ++i)
            keys.push_back({key + "[" + std::to_string(i) + "]", type, value(i)});
    };
    const std::string node = "w1_z05_n051.";
    const std::string state = "global.state.welkmoor_general.";
    array("m_dial_rail", 3, "string", [&](uint32_t i) { return node + N("r_bouton", i); });
    array("m_dial_hs", 3, "string", [&](uint32_t i) { return node + N("h_bouton", i); });
    array("m_dial_panel", 3, "string", [&](uint32_t i) { return node + N("p_bouton", i); });
    array("m_dial_panel_video", 3, "string", [&](uint32_t i) { return node + N("p_bouton", i) + ".states.turn"; });
    array("m_dialPosition_variable", 3, "string", [&](uint32_t i) { return state + N("dial", i); });
    keys.push_back({"m_partNumMax_variable", "string", state + "max_part_num"});
    keys.push_back({"m_emitterMaxSpeed_variable", "string", state + "emitter_max_speed"});
    // Burner arrays have two entries where dial arrays have three: dial 2 has gas and a flame, but
    // no delays and no smoke.
    array("m_currentTimeToStart_variable", 2, "string", [&](uint32_t i) { return state + N("start", i); });
    array("m_currentTimeToStop_variable", 2, "string", [&](uint32_t i) { return state + N("stop", i); });
    array("m_timeToStart", 2, "u32", [](uint32_t) { return "2000"; });
    array("m_timeToStop", 2, "u32", [](uint32_t) { return "1500"; });
    keys.push_back({"m_isOnThreshold", "f32", "0.2"});
    array("m_smokeParticles", 2, "string", [&](uint32_t i) { return node + N("smoke", i); });
    // The helper above writes a single index, so the four names of this key with two indices are
    // spelled out, the last index running fastest.
    for (const char* key : {"m_smokeParticleState[0][0]", "m_smokeParticleState[0][1]", "m_smokeParticleState[1][0]",
                            "m_smokeParticleState[1][1]"})
        keys.push_back({key, "string", "smoke01_started"});
    keys.push_back({"m_smokeEmitter", "string", node + "smoke0.emitter"});
    array("m_fireGeo", 3, "string", [&](uint32_t i) { return node + N("fire", i); });
    array("m_ovenStartSound", 2, "string", [](uint32_t i) { return N("shared.sound.kettle", i); });
    array("m_ovenGasSound", 3, "string", [](uint32_t i) { return N("shared.sound.gas", i); });
    array("m_minSmokeParticles", 2, "u32", [](uint32_t) { return "200"; });
    // Burner 0 ranges from 200 to 210 particles. Burner 1 gets a maximum below its minimum, which
    // AMaximumSmokeCountBelowTheMinimumIsTakenAsTheMinimum relies on.
    array("m_maxSmokeParticles", 2, "u32", [](uint32_t i) { return i == 0 ? "210" : "100"; });
    keys.push_back({"m_minSpeedSmokePart", "f32", "10"});
    keys.push_back({"m_maxSpeedSmokePart", "f32", "20"});
    // 1, 5 and 51 are the numbers in kOvenNode, w1_z05_n051. With another node number the dials
    // take no clicks.
    keys.push_back({"m_ovenWorld", "u32", "1"});
    keys.push_back({"m_ovenZone", "u32", "5"});
    keys.push_back({"m_ovenNode", "u32", "51"});
    array("m_soundHotspots", 3, "string", [&](uint32_t i) { return node + N("kettle", i); });
    keys.push_back({"m_playFire_cmd", "string", node + "snd_play_fire"});
    return keys;
}

class OvenTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z05_n050");
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 600.0f;
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterCreator("w1_z05_oven", &Oven::Create);
        ai::Ai::RegisterCreator("BenchNode", &BenchNode::Create);
        ContextTable global("global");
        for (uint32_t i = 0; i < 3; ++i)
            global.Add(N("state.welkmoor_general.dial", i), "variable", {{"type", "f32"}});
        for (uint32_t i = 0; i < 2; ++i)
            global.Add(N("state.welkmoor_general.start", i), "variable")
                .Add(N("state.welkmoor_general.stop", i), "variable");
        global.Add("state.welkmoor_general.max_part_num", "variable", {{"value", "77"}})
            .Add("state.welkmoor_general.emitter_max_speed", "variable", {{"value", "88"}});
        Describe(global);
        ContextTable shared("shared");
        for (uint32_t i = 0; i < 3; ++i)
            shared.Add(N("sound.gas", i), "sound");
        shared.Add("sound.kettle0", "sound").Add("sound.kettle1", "sound");
        Describe(shared);
    }

    // Passing another init text runs the same node with a changed key. The returned reference is
    // for this visit; after leaving and entering again the logic is looked up anew.
    Oven& EnterOven(const std::string& init = InitFile(OvenKeys()).Text())
    {
        const std::string node = kOvenNode;
        ContextTable table(node);
        for (uint32_t i = 0; i < 3; ++i)
            table.Add(N("r_bouton", i), "rail")
                .Add(N("h_bouton", i), "geometry", {{"distance", std::to_string(40 + i)}})
                .Add(N("p_bouton", i), "panel", {{"states", "turn:" + std::to_string(kDialFrames)}})
                .Add(N("fire", i), "geometry", {{"distance", "80"}})
                .Add(N("kettle", i), "geometry", {{"distance", std::to_string(60 + i)}});
        table.Add("snd_play_fire", "block", {{"script", ""}});
        table.Add("logic", "ai", {{"class", "w1_z05_oven"}, {"init", init}});
        Describe(table);
        Enter(node);
        return Logic<Oven>(node + ".logic");
    }
    static void Turn(uint32_t dial, float position) { ai::CursorRailSetControlPointPosition(Rail(dial), position); }
    static ResPtr Rail(uint32_t dial) { return ResPtr(N("w1_z05_n051.r_bouton", dial).c_str()); }
    // Takes the sound's latest instance, the one at the count minus one. Without an instance it
    // returns NaN, which equals no number, so EXPECT_FLOAT_EQ fails and nothing is read through
    // null.
    static float Volume(const std::string& sound)
    {
        snd::Sound* played = ResPtr(sound.c_str()).Cast<tavik::SoundResource>()->GetSound();
        snd::Instance* instance = played->GetInstance(played->GetInstanceNumber() - 1);
        return instance ? instance->GetVolumeAi() : std::numeric_limits<float>::quiet_NaN();
    }
    // Clicks a kettle and also removes the block entries from the journal, so that a later look at
    // the journal finds just the click made after this.
    bool KettleTakes(uint32_t kettle)
    {
        const bool handled = ClickDirect(N("w1_z05_n051.kettle", kettle)).handled;
        GetJournal().Take("block");
        return handled;
    }
};

TEST_F(OvenTest, ReadsItsKeysInOrder)
{
    KeyLog log;
    EnterOven();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(OvenKeys()));
}

TEST_F(OvenTest, ADialDrivesItsVideoGasAndFlame)
{
    EnterOven();
    // Dial 2 has no burner, yet it moves all three outputs. The case at 0 comes last, so volume
    // and flame also have to come back down from full.
    struct Case {
        float position;
        uint32_t frame;
        float volume;
    };
    // The video's frames 1 to its last but one.
    for (const Case& c : {Case{0.5f, 11, -15.0f}, Case{1.0f, 20, 0.0f}, Case{0.0f, 1, -96.3f}}) {
        Turn(2, c.position);
        EXPECT_EQ(c.frame, ai::VideoGetCurrentFrame(ResPtr("w1_z05_n051.p_bouton2.states.turn"))) << c.position;
        EXPECT_FLOAT_EQ(c.volume, Volume("shared.sound.gas2")) << c.position;
        ResPtr fire("w1_z05_n051.fire2");
        EXPECT_FLOAT_EQ(c.position, ai::GeometryGetBlendAlpha(fire)) << c.position;
    }
}

TEST_F(OvenTest, BurnersLightAndGoOutAfterTheirDelays)
{
    Oven& oven = EnterOven();
    // Exactly at the threshold is off; just above is on.
    Turn(0, 0.2f);
    EXPECT_FALSE(oven.IsDialOn(0));
    Turn(0, 0.25f);
    EXPECT_TRUE(oven.IsDialOn(0));
    EXPECT_FALSE(oven.IsBurnerOn(0));
    EXPECT_TRUE(oven.GetIgnitionTimer(0).IsStarted());
    Run(60, 25); // 1.5 s
    EXPECT_FALSE(oven.IsBurnerOn(0));
    // These 750 ms bring the total to 2250 ms, past the 2000 ms of m_timeToStart.
    Run(30, 25);
    EXPECT_TRUE(oven.IsBurnerOn(0));
    EXPECT_FLOAT_EQ(0.0f, Volume("shared.sound.kettle0"));

    Turn(0, 0.1f);
    EXPECT_FALSE(oven.IsDialOn(0));
    EXPECT_TRUE(oven.IsBurnerOn(0)); // going out
    // 70 steps of 25 ms are 1750 ms, past the 1500 ms of m_timeToStop. Until that delay is over
    // the burner counts as on although its dial is off.
    Run(70, 25);
    EXPECT_FALSE(oven.IsBurnerOn(0));
    EXPECT_FLOAT_EQ(-96.3f, Volume("shared.sound.kettle0"));

    // Turned on and off within the delay: it never lights.
    Turn(1, 0.9f);
    Run(20, 25);
    Turn(1, 0.0f);
    EXPECT_FALSE(oven.GetIgnitionTimer(1).IsStarted());
    // 3000 ms exceed the 2000 ms delay, so a timer still running would light the burner here.
    Run(120, 25);
    EXPECT_FALSE(oven.IsBurnerOn(1));
}

TEST_F(OvenTest, KettlesTakeClicksWhileTheirBurnersDialsAreOn)
{
    Oven& oven = EnterOven();
    for (uint32_t kettle = 0; kettle < 3; ++kettle)
        EXPECT_FALSE(KettleTakes(kettle)) << kettle;
    // Dial 2 has no burner: no timer, no kettle.
    Turn(2, 1.0f);
    EXPECT_FALSE(KettleTakes(2));
    Turn(1, 0.9f);
    EXPECT_FALSE(KettleTakes(0));
    // No time has run since dial 1 was turned, so its burner is not lit yet: the click depends on
    // the dial and not on the flame. Kettle 2 now answers too, which its own dial at full did not
    // bring about.
    EXPECT_TRUE(KettleTakes(1));
    EXPECT_TRUE(KettleTakes(2));
    EXPECT_FALSE(oven.IsDialOn(0));
    // Clicked directly and not through KettleTakes, which would remove the journal entry that the
    // next check looks for.
    EXPECT_TRUE(ClickDirect("w1_z05_n051.kettle1").handled);
    EXPECT_EQ((std::vector<std::string>{"block snd_play_fire"}), GetJournal().Take("block"));
}

TEST_F(OvenTest, DelaysAreStoredAndResumeOnReturn)
{
    EnterOven();
    Turn(0, 0.8f);
    Run(20, 25); // 500 ms of 2000
    Leave();
    // What is stored is the time left, 2000 - 500 = 1500 ms, and not the time elapsed. The
    // tolerance of 30 ms is a little more than one step of 25 ms.
    const uint32_t stored = Variable<uint32_t>("global.state.welkmoor_general.start0");
    EXPECT_NEAR(1500.0, stored, 30.0);
    EXPECT_FLOAT_EQ(0.8f, Variable<float>("global.state.welkmoor_general.dial0"));
    EXPECT_EQ(77u, Variable<uint32_t>("global.state.welkmoor_general.max_part_num"));

    Enter(kOvenNode);
    Oven& back = Logic<Oven>(std::string(kOvenNode) + ".logic");
    // Coming back neither restarts the delay nor shortens it: the timer holds the stored value and
    // is already running.
    EXPECT_EQ(stored, back.GetIgnitionTimer(0).GetTick());
    EXPECT_TRUE(back.GetIgnitionTimer(0).IsStarted());
    EXPECT_TRUE(back.IsDialOn(0));
    EXPECT_FLOAT_EQ(0.8f, ai::CursorRailGetControlPointPosition(Rail(0)));
    // Up to 100 steps of 25 ms, 2500 ms in all, cover the 1500 ms that remain.
    EXPECT_TRUE(RunUntil([&] { return back.IsBurnerOn(0); }, 100, 25));
}

TEST_F(OvenTest, SavedDialPositionsAreHeldToTheDialsRange)
{
    // The capture has to be in place before the entry, since the saved positions are read and
    // reported there.
    oxa::test::DebuggerCapture capture;
    ai::VariableSetValue(ResPtr("global.state.welkmoor_general.dial0"), std::numeric_limits<float>::quiet_NaN());
    ai::VariableSetValue(ResPtr("global.state.welkmoor_general.dial1"), 7.0f);
    ai::VariableSetValue(ResPtr("global.state.welkmoor_general.dial2"), -3.0f);
    Oven& oven = EnterOven();
    EXPECT_FLOAT_EQ(0.0f, oven.GetDialPosition(0));
    EXPECT_FLOAT_EQ(1.0f, oven.GetDialPosition(1));
    EXPECT_FLOAT_EQ(0.0f, oven.GetDialPosition(2));
    EXPECT_TRUE(capture.Contains("outside [0, 1]")) << capture.Text();
    EXPECT_TRUE(oven.IsBurnerOn(1)); // a full dial with no delay left is lit
}

// Burner 1's maximum (100) lies below its minimum (200): its unsigned
// difference would wrap to billions of particles.
TEST_F(OvenTest, AMaximumSmokeCountBelowTheMinimumIsTakenAsTheMinimum)
{
    Oven& oven = EnterOven();
    // 100 - 200 in 32 unsigned bits is 4294967196. With the maximum raised to the minimum the
    // difference is 0 and the count stays at 200. For burner 0 a level of 0.5 gives 200 + 0.5 * 10
    // = 205.
    EXPECT_EQ(200u, oven.SmokeCount(1, 1.0f));
    EXPECT_EQ(205u, oven.SmokeCount(0, 0.5f));
    EXPECT_EQ(210u, oven.SmokeCount(0, 1.0f));
}

TEST_F(OvenTest, TheDialsAreInteractiveOnlyAtTheOvenNode)
{
    EnterOven();
    EXPECT_TRUE(ClickDirect("w1_z05_n051.h_bouton0").handled);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(Rail(0)));
    ai::CursorRailRelease(Rail(0));
    Leave();
    // The same object in a node that is not the oven's: it keeps the state
    // but takes no click.
    EnterOven(InitFile(OvenKeys()).Override("m_ovenNode", "52").Text());
    // The node entered is still w1_z05_n051 while the key now says 52, so the oven does not take
    // itself to be at its own node and refuses the click on the dial.
    EXPECT_FALSE(ClickDirect("w1_z05_n051.h_bouton0").handled);
    EXPECT_FALSE(KettleTakes(0));
}

} // namespace
} // namespace ai_bench
