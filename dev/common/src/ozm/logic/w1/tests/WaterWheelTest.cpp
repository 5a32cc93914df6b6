/*
 * Exercises the water wheel machine of w1_z01_n140: two flaps let water run, and closing them with
 * the button sets the wheels turning and the view vibrating. The fixture writes rows and flaps to
 * global variables, describes the panels and videos and enters the node, whose logic takes its
 * state from those variables. A test then clicks the button, runs frames and compares the logic's
 * flap state with the saved variables. The two can differ, since some changes are saved at once
 * and others when the node is left. Which water or wheel phase is on shows in the videos that play
 * or loop.
 */
#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z01.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

constexpr const char* kWaterWheelNode = "w1_z01_n140";
const std::string kWaterWheelVars = "global.state.welkmoor_general.";

std::string N(const std::string& name) { return std::string(kWaterWheelNode) + "." + name; }

// Serves both as the init text and as the expected order of reads, so the loops below must keep
// their nesting: turning pair and index around would give the same keys in an order the comparison
// rejects.
KeyTable WheelKeys()
{
    KeyTable keys = {{"m_accu_panel", "string", N("p_accu")}, {"m_bt_panel", "string", N("p_bt")}};
    const char* pairs[] = {"eaud", "eaug", "roue", "lightning", "lumiere"};
    for (const char* pair : pairs)
        for (int i = 0; i < 2; ++i)
            keys.push_back({"m_" + std::string(pair) + "_panel[" + std::to_string(i) + "]", "string",
                            N("p_" + std::string(pair) + std::to_string(i))});
    keys.push_back({"m_lightning_lightset", "string", "NULL"});
    keys.push_back({"m_accu_panel_video", "string", N("v_accu")});
    keys.push_back({"m_bt_panel_video", "string", N("v_bt")});
    // The lumiere pair is missing from this list because it takes a state key instead of a video
    // key, added by the next loop.
    for (const char* pair : {"eaud", "eaug", "roue", "lightning"})
        for (int i = 0; i < 2; ++i)
            keys.push_back({"m_" + std::string(pair) + "_panel_video[" + std::to_string(i) + "]", "string",
                            N("v_" + std::string(pair) + std::to_string(i))});
    for (int i = 0; i < 2; ++i)
        keys.push_back({"m_lumiere_panel_state[" + std::to_string(i) + "]", "string", N("v_lumiere" + std::to_string(i))});
    for (int k = 0; k < 4; ++k)
        keys.push_back({"m_accu_panel_video_kf[" + std::to_string(k) + "]", "string", N("v_accu.k" + std::to_string(k))});
    for (int k = 0; k < 3; ++k)
        keys.push_back({"m_bt_panel_video_kf[" + std::to_string(k) + "]", "string", N("v_bt.k" + std::to_string(k))});
    // The key frame index runs fastest, then the side, then the water: m_eaud_panel_video_kf[0][0]
    // to [0][3], then [1][0] to [1][3], and then the same for eaug.
    for (const char* water : {"eaud", "eaug"})
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < 4; ++k)
                keys.push_back({"m_" + std::string(water) + "_panel_video_kf[" + std::to_string(i) + "][" +
                                    std::to_string(k) + "]",
                                "string", N("v_" + std::string(water) + std::to_string(i) + ".k" + std::to_string(k))});
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 3; ++k)
            keys.push_back({"m_roue_panel_video_kf[" + std::to_string(i) + "][" + std::to_string(k) + "]", "string",
                            N("v_roue" + std::to_string(i) + ".k" + std::to_string(k))});
    keys.push_back({"m_clap1OpenVariable", "string", kWaterWheelVars + "clap1_open"});
    keys.push_back({"m_clap2OpenVariable", "string", kWaterWheelVars + "clap2_open"});
    for (int row = 0; row < 6; ++row)
        keys.push_back(
            {"m_rowsOnVariable[" + std::to_string(row) + "]", "string", kWaterWheelVars + "row" + std::to_string(row)});
    keys.push_back({"m_shake_time", "f32", "1000000"});
    keys.push_back({"m_shakeAmplitude", "f32", "2"});
    keys.push_back({"m_shakeFrequency", "f32", "0.5"});
    keys.push_back({"m_shakeTheta", "f32", "1.57"});
    keys.push_back({"m_shakeChaos", "f32", "0.5"});
    keys.push_back({"m_wheelStart_sound", "string", "NULL"});
    keys.push_back({"m_wheelLoop_sound", "string", "NULL"});
    return keys;
}

// Fixture for the wheel node. The eight global flags it declares outlast a visit, so a test that
// loops over cases has to restore those that EnterWheel does not write.
class WaterWheelTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z01_n130");
        ai::InitAi_w1();
        ContextTable global("global");
        for (const char* name : {"clap1_open", "clap2_open", "row0", "row1", "row2", "row3", "row4", "row5"})
            global.Add("state.welkmoor_general." + std::string(name), "variable", {{"type", "bool"}});
        Describe(global);
    }
    void TearDown() override
    {
        // Some tests end with the wheels still running and the view vibrating, so the orientation
        // is reset while the bench is still up.
        ai::OrientationReset();
        Bench::TearDown();
    }
    // Sets the four flags on each call, so what an earlier case wrote back cannot leak into the
    // next one. They are written before Enter because activation reads them.
    ai::w1_z01_n140& EnterWheel(bool row2, bool row3, bool flap1, bool flap2)
    {
        ai::VariableSetValue(ResPtr((kWaterWheelVars + "row2").c_str()), row2);
        ai::VariableSetValue(ResPtr((kWaterWheelVars + "row3").c_str()), row3);
        ai::VariableSetValue(ResPtr((kWaterWheelVars + "clap1_open").c_str()), flap1);
        ai::VariableSetValue(ResPtr((kWaterWheelVars + "clap2_open").c_str()), flap2);
        ContextTable table(kWaterWheelNode);
        for (const char* panel : {"p_accu", "p_bt", "p_eaud0", "p_eaud1", "p_eaug0", "p_eaug1", "p_roue0", "p_roue1",
                                  "p_lightning0", "p_lightning1", "p_lumiere0", "p_lumiere1"})
            table.Add(panel, "panel", {{"states", "still:2"}});
        // The key frames split a video into segments, such as k0 at 1 and k1 at 5 for the gauge,
        // and must stay within its 20 frames. Moving k1 changes when the wheels start in the last
        // test.
        table.Add("v_accu", "video", {{"frames", "20"}, {"keyframes", "k0:1 k1:5 k2:10 k3:15"}});
        table.Add("v_bt", "video", {{"frames", "10"}, {"keyframes", "k0:1 k1:5 k2:9"}});
        for (const char* water : {"v_eaud0", "v_eaud1", "v_eaug0", "v_eaug1"})
            table.Add(water, "video", {{"frames", "20"}, {"keyframes", "k0:1 k1:8 k2:12 k3:18"}});
        for (const char* wheel : {"v_roue0", "v_roue1"})
            table.Add(wheel, "video", {{"frames", "14"}, {"keyframes", "k0:1 k1:6 k2:12"}});
        for (const char* other : {"v_lightning0", "v_lightning1", "v_lumiere0", "v_lumiere1"})
            table.Add(other, "video", {{"frames", "4"}});
        table.Add("logic", "ai", {{"class", kWaterWheelNode}, {"init", InitFile(WheelKeys()).Text()}});
        Describe(table);
        Enter(kWaterWheelNode);
        return Logic<ai::w1_z01_n140>(N("logic"));
    }
    // Reads the saved flag. The logic's own IsFlap1Open and IsFlap2Open may already say something
    // else, which is how the tests tell a saved change from a pending one.
    static bool Var(const std::string& name) { return Variable<bool>(kWaterWheelVars + name); }
    static bool Playing(const std::string& video) { return ai::VideoIsPlaying(ResPtr(N(video).c_str())); }
    static bool Looping(const std::string& video) { return ai::VideoGetLooping(ResPtr(N(video).c_str())); }
    static bool ButtonOn()
    {
        ResPtr button(N("p_bt").c_str());
        return ai::GeometryIsEnable(button);
    }
    // Going to another node makes the logic write its flaps back, so tests call this before they
    // check a late save.
    void Leave()
    {
        Describe(ContextTable("w1_z01_n130").Add("floor", "geometry"));
        Enter("w1_z01_n130");
    }
};

TEST_F(WaterWheelTest, ReadsItsKeysInOrder)
{
    // Opened before the node is entered, so that the reads made while the logic is being built are
    // in the log.
    KeyLog log;
    EnterWheel(true, true, true, false);
    KeyTable keys = WheelKeys();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
}

// The four states at activation, a flap without its row counting as open.
TEST_F(WaterWheelTest, ActivationShowsTheMachineByItsFlaps)
{
    // The first four flags are the starting state and the rest what must be seen after activation.
    // In the last case flap 1 is saved as closed, but row 2 is off, so it counts as open and its
    // water flows.
    struct Case {
        const char* name;
        bool row2, row3, flap1, flap2;
        bool open1, open2, button, vibrating, leftFlows, rightFlows;
    };
    for (const Case& c : {Case{"running", true, true, false, false, false, false, false, true, false, false},
                          Case{"left flows", true, true, true, false, true, false, true, false, true, false},
                          Case{"right flows", true, true, false, true, false, true, true, false, false, true},
                          Case{"both flow", true, true, true, true, true, true, true, false, true, true},
                          Case{"row 2 off", false, true, false, false, true, false, true, false, true, false}}) {
        ai::w1_z01_n140& wheel = EnterWheel(c.row2, c.row3, c.flap1, c.flap2);
        EXPECT_EQ(c.open1, wheel.IsFlap1Open()) << c.name;
        EXPECT_EQ(c.open2, wheel.IsFlap2Open()) << c.name;
        EXPECT_EQ(c.button, ButtonOn()) << c.name;
        EXPECT_EQ(c.vibrating, wheel.IsVibrating()) << c.name;
        // Both conditions are needed: a video that is merely playing out a start or stop segment
        // plays without looping, and that does not count as flowing.
        EXPECT_EQ(c.leftFlows, Playing("v_eaug0") && Looping("v_eaug0")) << c.name;
        EXPECT_EQ(c.rightFlows, Playing("v_eaud1") && Looping("v_eaud1")) << c.name;
        EXPECT_EQ(c.vibrating, Playing("v_roue0") && Looping("v_roue0")) << c.name;
        Leave();
        // The effective state is saved, not the one read: with row 2 off, a flap stored as false
        // comes back as true.
        EXPECT_EQ(c.open1, Var("clap1_open")) << c.name << ": written back";
    }
}

TEST_F(WaterWheelTest, TheButtonClosesTheOpenFlapAndStartsTheWheels)
{
    struct Case {
        const char* name;
        bool flap1, flap2;
        bool allRows;
    };
    for (const Case& c : {Case{"by the left", true, false, false}, Case{"by the right", false, true, true}}) {
        ai::w1_z01_n140& wheel = EnterWheel(true, true, c.flap1, c.flap2);
        const ClickResult click = ClickDirect(N("p_bt"));
        EXPECT_TRUE(click.handled && click.stop) << c.name;
        EXPECT_FALSE(ButtonOn()) << c.name;
        EXPECT_FALSE(wheel.IsFlap1Open() || wheel.IsFlap2Open()) << c.name;
        // Checked without leaving the node, since with both rows on the click itself saves the
        // flaps.
        EXPECT_FALSE(Var("clap1_open") || Var("clap2_open")) << c.name << ": saved at once";
        // Rows 0 and 5 are expected on after the right flap was closed and not after the left one.
        EXPECT_EQ(c.allRows, Var("row0") && Var("row5")) << c.name;
        EXPECT_TRUE(wheel.IsVibrating()) << c.name;
        EXPECT_FALSE(Looping(c.flap1 ? "v_eaug0" : "v_eaud0")) << c.name;
        EXPECT_TRUE(Playing("v_roue0")) << c.name;
        // The start segment ends: the wheels turn in their loop, with the
        // lightning.
        ASSERT_TRUE(RunUntil([] { return Looping("v_roue0"); }, 100)) << c.name;
        EXPECT_TRUE(Playing("v_lightning0")) << c.name;
        Leave();
        // EnterWheel writes rows 2 and 3 but not these two, so they are put back here or a later
        // case would find them already on.
        ai::VariableSetValue(ResPtr((kWaterWheelVars + "row0").c_str()), false);
        ai::VariableSetValue(ResPtr((kWaterWheelVars + "row5").c_str()), false);
    }
}

// Without both rows the button only closes the flap its row controls, and
// the change is saved only later.
TEST_F(WaterWheelTest, WithOneRowTheButtonOnlyClosesItsFlapWithoutSaving)
{
    // Row 2 belongs to flap 1 and row 3 to flap 2. With row 3 off, flap 2 stays open whatever the
    // button does, so the wheels cannot start and the button stays enabled.
    ai::w1_z01_n140& wheel = EnterWheel(true, false, true, true);
    ClickDirect(N("p_bt"));
    EXPECT_FALSE(wheel.IsFlap1Open());
    EXPECT_TRUE(wheel.IsFlap2Open());
    EXPECT_TRUE(Var("clap1_open")) << "not saved yet";
    EXPECT_TRUE(ButtonOn());
    EXPECT_FALSE(wheel.IsVibrating());
    Leave();
    EXPECT_FALSE(Var("clap1_open"));
}

// Both flaps open: both count as closed at once, the left water stops, and
// the right stops when the gauge reaches its key frame 1, which starts the
// wheels.
TEST_F(WaterWheelTest, WithBothFlapsOpenTheRightFollowsAtTheGaugesKeyFrame)
{
    ai::w1_z01_n140& wheel = EnterWheel(true, true, true, true);
    ClickDirect(N("p_bt"));
    EXPECT_FALSE(wheel.IsFlap1Open() || wheel.IsFlap2Open());
    EXPECT_FALSE(Var("clap1_open") || Var("clap2_open"));
    EXPECT_FALSE(Looping("v_eaug0"));
    // The flaps already count as closed, yet this water still loops: the videos lag behind the
    // logical state until the gauge has moved on.
    EXPECT_TRUE(Looping("v_eaud0"));
    EXPECT_TRUE(Playing("v_accu"));
    EXPECT_FALSE(Playing("v_roue0"));
    // The wheels wait for key frame 1 of the gauge, placed at frame 5 of v_accu, and by then the
    // remaining water loop must have been released too.
    ASSERT_TRUE(RunUntil([] { return Playing("v_roue0"); }, 100));
    EXPECT_FALSE(Looping("v_eaud0"));
    ASSERT_TRUE(RunUntil([] { return Looping("v_roue0"); }, 100));
}

} // namespace
} // namespace ai_bench
