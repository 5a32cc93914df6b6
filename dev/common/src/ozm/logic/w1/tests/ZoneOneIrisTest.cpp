/*
 * Tests an iris that two nodes share through two global variables, one for whether it is open and
 * one for the time elapsed. At the near side a lever opens it and a clock closes it; at the far
 * side the clock runs on and closes it with a sound. Leaving a side writes its state to the
 * variables, so a test must call SetIris after leaving a side and before entering the next.
 * EnterNear takes the node to come from, because the near side treats an arrival differently
 * depending on it. The tests then move the lever or run frames, and read geometries, video frames,
 * the rail's range and the journal.
 */
#include "ElevatorTables.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w1/Init.h>
#include <ozm_ai_w1/w1_z01.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/PanelResource.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using NearSide = ai::w1_z01_n020;
using FarSide = ai::w1_z01_n021;

// Each of these names is used both for the node and for the class of its logic.
constexpr const char* kNear = "w1_z01_n020";
constexpr const char* kFar = "w1_z01_n021";
constexpr const char* kZoneOneIrisOpen = "global.state.welkmoor_general.z01_iris_open";
// Holds the milliseconds already run, not those left: at 3000 with an open time of 5000 the iris
// has 2000 to go.
constexpr const char* kElapsed = "global.state.welkmoor_general.z01_iris_timer";
const std::string kZoneOneIrisAt = std::string(kNear) + ".";
// The iris video: open at frame 10, closed again at its last.
constexpr uint32_t kZoneOneIrisOpenFrame = 10;

KeyTable NearKeys(uint32_t length = 5000)
{
    // The lever's keys come before the node's own, and the order matters because the reads are
    // compared with this table.
    KeyTable keys = LeverKeys(kNear);
    const KeyTable own = {{"m_iris_panel", "string", kZoneOneIrisAt + "iris"},
                          {"m_iris_panel_state", "string", kZoneOneIrisAt + "iris.states.turn"},
                          {"m_iris_panel_state_kf", "string", kZoneOneIrisAt + "kf_open"},
                          {"m_h_to_w1_z02_n010", "string", kZoneOneIrisAt + "to_zone2"},
                          {"m_irisOpenVariable", "string", kZoneOneIrisOpen},
                          {"m_last_node_variable", "string", kLastNode},
                          {"m_timer_length", "u32", std::to_string(length)},
                          {"m_timer_valueVariable", "string", kElapsed},
                          {"m_game_interface_bar_widgets[0]", "string", "global.bar.journal"},
                          {"m_game_interface_bar_widgets[1]", "string", "global.bar.camera"},
                          {"m_game_interface_bar_widgets[2]", "string", "global.bar.amulet"}};
    keys.insert(keys.end(), own.begin(), own.end());
    return keys;
}

// The two variables are the same as in NearKeys, and through them the sides share one iris. The
// open time is a key of each side, so a test can give them different ones.
KeyTable FarKeys(uint32_t length = 5000)
{
    return {{"m_irisOpenVariable", "string", kZoneOneIrisOpen},
            {"m_timer_length", "u32", std::to_string(length)},
            {"m_timer_valueVariable", "string", kElapsed},
            {"m_cmd_sound_iris", "string", std::string(kFar) + ".iris_sound"}};
}

class ZoneOneIrisTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w1_z01_n030");
        ai::InitAi_w1();
        // Builds the text of a widget file with three buttons, one per line. Their names must
        // match the global.bar paths in NearKeys.
        std::string bar;
        for (const char* button : {"journal", "camera", "amulet"})
            bar += std::string("{") + button + ":button position(vector2, 0.1, 0.1) width(f32, 0.1) height(f32, 0.1)}\n";
        Describe(ContextTable("global")
                     .Add("state.welkmoor_general.z01_iris_open", "variable", {{"type", "bool"}})
                     .Add("state.welkmoor_general.z01_iris_timer", "variable", {})
                     .Add("state.game.last_node", "variable", {{"type", "string"}})
                     .Add("bar", "widgets", {{"file", bar}}));
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
    }
    void TearDown() override
    {
        // A lever pull turns the view, so the orientation is put back before the bench is taken
        // down and the next test does not start turned.
        ai::OrientationReset();
        Bench::TearDown();
    }
    void Visit(const std::string& node)
    {
        // Puts a plain BenchNode at the name, even when it is that of the far side. Such a stop
        // leaves the node before it without running FarSide's logic.
        Describe(ContextTable(node).Add("node", "ai", {{"class", "BenchNode"}}));
        Enter(node);
    }
    NearSide& EnterNear(const std::string& from, uint32_t length = 5000)
    {
        // Makes `from` the node that is left on entering the near side. This also leaves the near
        // side itself, if the bench is still there.
        Visit(from);
        Describe(ContextTable(kNear)
                     .Add("lever", "panel", {{"states", "pull:21"}})
                     .Add("rail", "rail")
                     .Add("grab", "geometry")
                     .Add("to_zone2", "geometry", {{"distance", "300"}})
                     .Add("iris", "panel", {{"states", "turn:20"}})
                     .Add("kf_open", "variable", {{"value", std::to_string(kZoneOneIrisOpenFrame)}})
                     .Add("logic", "ai", {{"class", kNear}, {"init", InitFile(NearKeys(length)).Text()}}));
        Enter(kNear);
        return Logic<NearSide>(kZoneOneIrisAt + "logic");
    }
    // Unlike EnterNear this makes no stop on the way, so a test that needs the near side left, or
    // the variables set after that, must see to it first. The other overload takes the init text
    // itself, for tests that change single keys.
    FarSide& EnterFar(uint32_t length = 5000) { return EnterFar(InitFile(FarKeys(length)).Text()); }
    FarSide& EnterFar(const std::string& init)
    {
        Describe(ContextTable(kFar).Add("iris_sound", "block").Add("logic", "ai", {{"class", kFar}, {"init", init}}));
        Enter(kFar);
        return Logic<FarSide>(std::string(kFar) + ".logic");
    }
    static void SetIris(bool open, uint32_t elapsed)
    {
        ai::VariableSetValue(ResPtr(kZoneOneIrisOpen), open);
        ai::VariableSetValue(ResPtr(kElapsed), elapsed);
    }
    // Asks whether the geometry is enabled, not whether it is visible. The tests use it for the
    // way to zone 2 and for the lever's grab area.
    static bool On(const std::string& geometry)
    {
        ResPtr handle((kZoneOneIrisAt + geometry).c_str());
        return ai::GeometryIsEnable(handle);
    }
    static uint32_t IrisFrame()
    {
        return ai::VideoGetCurrentFrame(ResPtr((kZoneOneIrisAt + "iris.states.turn").c_str()));
    }
    // The upper end of the lever's range tells whether it is held: 1 is the full travel, 0.1 is
    // close to its rest.
    static float RangeHigh()
    {
        float low = 0.0f, high = 0.0f;
        ai::CursorRailGetRange(ResPtr((kZoneOneIrisAt + "rail").c_str()), low, high);
        return high;
    }
    // The lever grabbed and dragged to `position`, still held.
    void DragLever(float position)
    {
        // The click has to come first, since it is what grabs the lever. Positions are fractions
        // of the travel: 0.8 lies past the three quarters that pull it, 0.7 short of them.
        ClickDirect(kZoneOneIrisAt + "grab");
        ai::CursorRailSetControlPointPosition(ResPtr((kZoneOneIrisAt + "rail").c_str()), position);
    }
    // Ticks of the one-second clock, which fires once more than a second
    // has passed: eleven frames of 100 ms each.
    void Seconds(uint32_t seconds) { Run(seconds * 11, 100); }
};

TEST_F(ZoneOneIrisTest, BothSidesReadTheirKeysInOrder)
{
    {
        // The keys are read on entering, so the log must exist before EnterNear. The block ends
        // this log before the one for the far side is made.
        KeyLog log;
        EnterNear("w1_z01_n030");
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(NearKeys()));
    }
    KeyLog log;
    EnterFar();
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(FarKeys()));
}

// Three quarters of the lever's travel pull it: the view turns to the iris,
// which opens with the way to zone 2, stays open for the open time with the
// lever held near its rest, and closes again by itself.
TEST_F(ZoneOneIrisTest, APullOpensTheIrisForTheOpenTime)
{
    NearSide& iris = EnterNear("w1_z01_n030");
    EXPECT_FALSE(iris.IsIrisOpen());
    EXPECT_FALSE(On("to_zone2"));
    // Clears the entries made on entering, so that the look-at found below is the one the pull
    // starts.
    GetJournal().Take();
    DragLever(0.8f);
    EXPECT_TRUE(iris.IsLeverPulled());
    EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr((kZoneOneIrisAt + "rail").c_str()))) << "the pull lets go of the lever";
    EXPECT_NEAR(0.1f, RangeHigh(), 1e-5f);
    // The view's turn is waited for first and the opening after it, which is the order in which
    // they run.
    ASSERT_TRUE(RunUntil([&] { return !GetJournal().Take("lookat lookAtIrisPanel end").empty(); }, 300, 50));
    ASSERT_TRUE(RunUntil([&] { return iris.IsIrisOpen(); }, 100));
    EXPECT_EQ(kZoneOneIrisOpenFrame, IrisFrame());
    EXPECT_TRUE(On("to_zone2"));
    // Once the iris is open the pull is over, and the clock starts from 0 at that moment.
    EXPECT_FALSE(iris.IsLeverPulled());
    EXPECT_EQ(0u, iris.GetTimerValue());
    // Runs 44 frames, 4400 ms in all. The timer grows by 1000 with each tick and not by the frame
    // time, so it reads 4000.
    Seconds(4);
    EXPECT_EQ(4000u, iris.GetTimerValue());
    EXPECT_TRUE(On("to_zone2"));
    // The fifth tick brings the timer to 5000, the whole open time. The way to zone 2 is shut at
    // once, while the iris is given more frames to report itself closed.
    Seconds(1);
    EXPECT_FALSE(On("to_zone2")) << "the time is up";
    ASSERT_TRUE(RunUntil([&] { return !iris.IsIrisOpen(); }, 100));
    // With the iris closed the lever has its full range again and can be grabbed for another pull.
    EXPECT_FLOAT_EQ(1.0f, RangeHigh());
    EXPECT_TRUE(On("grab"));
}

TEST_F(ZoneOneIrisTest, TheRailsLastVertexPullsTheLeverToo)
{
    NearSide& iris = EnterNear("w1_z01_n030");
    GetJournal().Take();
    ClickDirect(kZoneOneIrisAt + "grab");
    ResPtr rail((kZoneOneIrisAt + "rail").c_str());
    // The test emits the signal itself and never moves the control point, so the pull can come
    // only from the signal and not from a position past the threshold.
    ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
    EXPECT_TRUE(iris.IsLeverPulled());
    EXPECT_EQ(1u, GetJournal().Take("lookat lookAtIrisPanel start").size());
    ASSERT_TRUE(RunUntil([&] { return iris.IsIrisOpen(); }, 300, 50));
}

TEST_F(ZoneOneIrisTest, AReleaseShortOfTheThresholdSlidesTheLeverBack)
{
    NearSide& iris = EnterNear("w1_z01_n030");
    DragLever(0.7f);
    ai::CursorRailRelease(ResPtr((kZoneOneIrisAt + "rail").c_str()));
    EXPECT_FALSE(iris.IsLeverPulled());
    EXPECT_FALSE(On("grab")) << "not grabbed again half way";
    // The grab area comes back only when the lever has slid home, and its video then stands at
    // frame 1.
    ASSERT_TRUE(RunUntil([&] { return On("grab"); }, 100));
    EXPECT_EQ(1u, ai::VideoGetCurrentFrame(ResPtr((kZoneOneIrisAt + "lever.states.pull").c_str())));
    EXPECT_FALSE(iris.IsIrisOpen());
}

// Whether an arrival finds the iris open: only from its far side, with time
// left; the clock then runs on from the elapsed time.
TEST_F(ZoneOneIrisTest, AnArrivalFindsTheIrisOpenOnlyFromItsFarSideWithTimeLeft)
{
    struct Case {
        const char* from;
        bool open;
        uint32_t elapsed;
        bool shownOpen;
    };
    // The first two arrive from a far side, w5_z01_n021 counting as one too, with 2000 and 4000 ms
    // left. The others each lack one condition: no time left at 5000 of 5000, a node that is no
    // far side, and a flag that says closed.
    const Case cases[] = {{kFar, true, 3000, true},          {"w5_z01_n021", true, 1000, true},
                          {kFar, true, 5000, false},         {"w1_z01_n030", true, 3000, false},
                          {kFar, false, 3000, false}};
    for (const Case& c : cases) {
        // Away first: leaving the door writes its own state over the test's.
        Visit("w1_z01_n030");
        SetIris(c.open, c.elapsed);
        // EnterNear stops at c.from as a BenchNode, so no far side logic touches the values just
        // set.
        NearSide& iris = EnterNear(c.from);
        EXPECT_EQ(c.shownOpen, iris.IsIrisOpen()) << c.from << " " << c.elapsed;
        if (!c.shownOpen) {
            EXPECT_FALSE(On("to_zone2")) << c.from;
            continue;
        }
        EXPECT_EQ(kZoneOneIrisOpenFrame, IrisFrame()) << c.from;
        EXPECT_NEAR(0.1f, RangeHigh(), 1e-5f);
        // Stops one tick before the end: with 3000 elapsed, (5000 - 3000) / 1000 - 1 gives 1 tick,
        // with 1000 elapsed it gives 3. The single tick after that must shut the way.
        Seconds((5000 - c.elapsed) / 1000 - 1);
        EXPECT_TRUE(On("to_zone2")) << c.from;
        Seconds(1);
        EXPECT_FALSE(On("to_zone2")) << c.from;
    }
    // Leaving writes the state back.
    Visit("w1_z01_n030");
    SetIris(true, 3000);
    EnterNear(kFar);
    // One tick takes the timer from 3000 to 4000, and leaving must write that value back together
    // with the open flag.
    Seconds(1);
    Visit("w1_z01_n030");
    EXPECT_TRUE(Variable<bool>(kZoneOneIrisOpen));
    EXPECT_EQ(4000u, Variable<uint32_t>(kElapsed));
}

// At the far side the clock runs on; when the time is up the iris closes
// with its sound and the elapsed time starts again from 0. An open time that
// is no whole number of seconds ends at the next whole second.
TEST_F(ZoneOneIrisTest, TheFarSideClosesTheIrisWhenTheTimeIsUp)
{
    SetIris(true, 0);
    Visit("w1_z01_n030");
    FarSide& far = EnterFar(2500);
    EXPECT_TRUE(far.IsIrisOpen());
    GetJournal().Take();
    Seconds(2);
    EXPECT_TRUE(far.IsIrisOpen());
    EXPECT_EQ(2000u, far.GetTimerValue());
    // The second tick left 2000, still below 2500; the third passes it and closes the iris.
    Seconds(1);
    EXPECT_FALSE(far.IsIrisOpen());
    EXPECT_EQ(0u, far.GetTimerValue());
    EXPECT_EQ(std::vector<std::string>{"block iris_sound"}, GetJournal().Take("block"));
    // Leaving the far side has stored the iris as closed, so the near side finds it shut although
    // it is entered from there.
    NearSide& iris = EnterNear(kFar);
    EXPECT_FALSE(iris.IsIrisOpen());
    EXPECT_FALSE(Variable<bool>(kZoneOneIrisOpen));

    // Arriving with the time already up, the far side keeps the iris shut.
    Visit("w1_z01_n030");
    // Elapsed time equal to the open time counts as used up, even though the flag still says open.
    SetIris(true, 2500);
    FarSide& late = EnterFar(2500);
    EXPECT_FALSE(late.IsIrisOpen());
    // A tick of the clock must not close the iris a second time, which the sound would give away.
    Seconds(1);
    EXPECT_TRUE(GetJournal().Take("block").empty());
}

// A far side whose init file names neither variable keeps no state: it
// starts closed, its writes are skipped with a warning, and leaving it goes
// on to the next node as the game does.
TEST_F(ZoneOneIrisTest, AFarSideNamingNoVariableIsLeftAndTheGameGoesOn)
{
    SetIris(true, 1000);
    Visit("w1_z01_n030");
    // The capture starts here so that it covers both the entering and the leaving of the far side.
    oxa::test::DebuggerCapture capture;
    FarSide& far =
        EnterFar(InitFile(FarKeys()).Override("m_irisOpenVariable", "").Override("m_timer_valueVariable", "").Text());
    EXPECT_FALSE(far.IsIrisOpen());
    Visit("w1_z01_n030");
    EXPECT_EQ("w1_z01_n030", CurrentNode());
    EXPECT_TRUE(capture.Contains("is no state variable; the node's state is not kept")) << capture.Text();
    EXPECT_FALSE(capture.Contains("failed to deactivate")) << capture.Text();
    EXPECT_TRUE(Variable<bool>(kZoneOneIrisOpen)) << "the variables it did not name are left alone";
    EXPECT_EQ(1000u, Variable<uint32_t>(kElapsed));
    // Enters with the full keys this time, to show that the earlier leaving left the node usable.
    EnterFar();
    EXPECT_EQ(kFar, CurrentNode()) << "the node can be entered again";
}

TEST_F(ZoneOneIrisTest, ComingFromWorldFiveGivesTheInterfaceBarItsButtonsBack)
{
    for (const char* button : {"global.bar.journal", "global.bar.camera", "global.bar.amulet"})
        ai::WidgetButtonSetStatei(ResPtr(button), 2);
    // An arrival from world one must leave the buttons in state 2; the camera button is checked
    // for all three. Only the second arrival, from a w5 node, puts them back to 0.
    EnterNear("w1_z01_n030");
    EXPECT_EQ(2, static_cast<int>(ai::WidgetButtonGetState(ResPtr("global.bar.camera"))));
    EnterNear("w5_z01_n010");
    for (const char* button : {"global.bar.journal", "global.bar.camera", "global.bar.amulet"})
        EXPECT_EQ(0, static_cast<int>(ai::WidgetButtonGetState(ResPtr(button)))) << button;
}

} // namespace
} // namespace ai_bench
