#include "Landings.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w5/Init.h>
#include <ozm_ai_w5/w5_z01.h>
#include <ozm_ai_w5/w5_z02.h>

#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/PanelResource.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

class LandingTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w5_z01_n030");
        ai::InitAi_w5();
        Describe(w5::LandingGlobals());
        for (const char* node : {"w5_z01_n030", "w5_z01_n041", "w5_z01_n290", "w5_z02_n131", "w1_z02_n131"})
            Describe(ContextTable(node).Add("node", "ai", {{"class", "BenchNode"}}));
    }
    void TearDown() override
    {
        ai::OrientationReset();
        Bench::TearDown();
    }
    // The landing entered from `from`, after the variables were set.
    template <class Landing>
    Landing& EnterLanding(const std::string& node, const std::string& from, uint32_t timerLength = 10000)
    {
        m_Node = node;
        Enter(from);
        Describe(w5::LandingTable(node, w5::LandingKeys(node, timerLength)));
        Enter(node);
        return Logic<Landing>(node + ".logic");
    }
    ResPtr At(const std::string& path) const { return ResPtr((m_Node + "." + path).c_str()); }
    uint32_t LeverFrame() const { return ai::VideoGetCurrentFrame(At("lever.states.pull")); }
    bool Enabled(const std::string& geometry) const
    {
        ResPtr handle = At(geometry);
        return ai::GeometryIsEnable(handle);
    }
    bool Visible(const std::string& geometry) const
    {
        ResPtr handle = At(geometry);
        return ai::GeometryIsVisible(handle);
    }
    tavik::Resource* State(const std::string& panel) const
    {
        return At(panel).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    float RangeHigh() const
    {
        float low = -1.0f, high = -1.0f;
        ai::CursorRailGetRange(At("rail"), low, high);
        return high;
    }
    // The lever grabbed and brought to its last vertex, which lets it go.
    void PullLever()
    {
        ClickDirect(m_Node + ".grab");
        ResPtr rail = At("rail");
        ai::CursorRailSetControlPointPosition(rail, 1.0f);
        ai::CursorGetSignalRailControlPointAtVertex(rail).Emit(rail.GetPtr(), 2, 1.0f);
    }
    void ReleaseAt(float position)
    {
        ClickDirect(m_Node + ".grab");
        Drag(m_Node + ".rail", position);
    }
    // The door opened by a full pull: the lever back, the look-at ended,
    // the opening video played.
    template <class Landing>
    void OpenByLever(Landing& landing)
    {
        PullLever();
        ASSERT_TRUE(RunUntil([&] { return landing.IsDoorOpened(); }, 400, 50));
    }
    // One tick of the door's timer, which counts past its second; a frame
    // lasts at most 100 ms.
    void Tick() { Run(11, 100); }
    void Ticks(uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            Tick();
    }
    static uint32_t Mode() { return ai::AiUserControls::GetInstance().GetMode(); }

    std::string m_Node;
};

TEST_F(LandingTest, LandingsReadTheirKeysThenTheLeversInOrder)
{
    for (const char* node : {"w5_z01_n040", "w5_z02_n130"}) {
        KeyLog log;
        if (std::string(node) == "w5_z01_n040")
            EnterLanding<ai::w5_z01_n040>(node, "w5_z01_n030");
        else
            EnterLanding<ai::w5_z02_n130>(node, "w5_z01_n030");
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(w5::LandingKeys(node))) << node;
    }
}

// The lever's video follows the rail over frames 1 to the one before the
// last; without power the rail is held to its first tenth, the glow hidden,
// and no release plays the lever back or opens the door.
TEST_F(LandingTest, WithoutPowerTheLeverOnlyFollowsItsFirstTenth)
{
    ai::w5_z01_n040& landing = EnterLanding<ai::w5_z01_n040>("w5_z01_n040", "w5_z01_n030");
    EXPECT_FALSE(landing.IsPowerOn());
    EXPECT_FLOAT_EQ(0.1f, RangeHigh());
    EXPECT_FALSE(Visible("glow"));
    EXPECT_EQ(At("lever.states.pull").GetPtr(), State("lever"));
    ReleaseAt(0.1f);
    EXPECT_EQ(11u, LeverFrame());
    Run(20);
    EXPECT_EQ(11u, LeverFrame()) << "nothing plays the lever back";
    EXPECT_TRUE(Enabled("grab"));
    PullLever();
    Run(60, 50);
    EXPECT_FALSE(landing.IsDoorOpened());
    EXPECT_FALSE(Enabled("to_cabin"));
}

TEST_F(LandingTest, WithPowerAShortReleasePlaysTheLeverBackWithItsHotspotOff)
{
    ai::VariableSetValue(ResPtr(w5::kPower), true);
    ai::w5_z01_n040& landing = EnterLanding<ai::w5_z01_n040>("w5_z01_n040", "w5_z01_n030");
    EXPECT_TRUE(Visible("glow"));
    EXPECT_FLOAT_EQ(1.0f, RangeHigh());
    const ClickResult click = ClickDirect("w5_z01_n040.grab");
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_EQ(6u, ai::AiUserControls::GetInstance().GetContextualState());
    Drag("w5_z01_n040.rail", 0.5f);
    EXPECT_EQ(4u, ai::AiUserControls::GetInstance().GetContextualState());
    EXPECT_TRUE(ai::VideoIsPlaying(At("lever.states.pull")));
    EXPECT_FALSE(Enabled("grab"));
    ASSERT_TRUE(RunUntil([&] { return !ai::VideoIsPlaying(At("lever.states.pull")); }, 200));
    EXPECT_EQ(1u, LeverFrame());
    EXPECT_TRUE(Enabled("grab"));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(At("rail")));
    EXPECT_FALSE(landing.IsDoorOpened());
    // Released at rest: nothing plays.
    ReleaseAt(0.0f);
    EXPECT_TRUE(Enabled("grab"));
}

// A full pull fixes the screen, turns the camera to the door and plays the
// lever back; the look-at's end opens both leaves; the door then stays open
// for ten ticks, with the cabin's hotspot on and the lever blocked, and
// closes by itself, freeing the lever.
TEST_F(LandingTest, AFullPullOpensTheDoorForItsTimeThenItCloses)
{
    ai::VariableSetValue(ResPtr(w5::kPower), true);
    ai::w5_z01_n040& landing = EnterLanding<ai::w5_z01_n040>("w5_z01_n040", "w5_z01_n030");
    GetJournal().Take();
    PullLever();
    EXPECT_FALSE(ai::AiUserControls::GetInstance().IsHandShown());
    EXPECT_TRUE(landing.IsLeverLocked());
    EXPECT_FALSE(Enabled("grab"));
    // A foreign look-at's end opens nothing.
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookElsewhere"));
    EXPECT_FALSE(ai::VideoIsPlaying(At("door0.states.open")));
    ASSERT_TRUE(RunUntil([&] { return ai::VideoIsPlaying(At("door0.states.open")); }, 300));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, Mode());
    EXPECT_TRUE(ai::VideoIsPlaying(At("door1.states.open")));
    ASSERT_TRUE(RunUntil([&] { return landing.IsDoorOpened(); }, 200));
    EXPECT_TRUE(Enabled("to_cabin"));
    EXPECT_EQ(0u, landing.GetTimerValue());
    ASSERT_TRUE(RunUntil([&] { return Enabled("grab"); }, 400));
    EXPECT_EQ(1u, LeverFrame());
    EXPECT_FLOAT_EQ(0.1f, RangeHigh()) << "blocked once the lever is back";
    EXPECT_FALSE(landing.IsLeverLocked());

    // The time counted while the lever came back, then tick by tick to ten.
    const uint32_t counted = landing.GetTimerValue();
    ASSERT_EQ(0u, counted % 1000);
    for (uint32_t value = counted + 1000; value < 10000; value += 1000) {
        Tick();
        EXPECT_EQ(value, landing.GetTimerValue());
    }
    EXPECT_TRUE(Enabled("to_cabin"));
    Tick();
    EXPECT_EQ(0u, landing.GetTimerValue());
    EXPECT_FALSE(Enabled("to_cabin"));
    EXPECT_EQ(At("door0.states.close").GetPtr(), State("door0"));
    EXPECT_TRUE(ai::VideoIsPlaying(At("door1.states.close")));
    ASSERT_TRUE(RunUntil([&] { return !landing.IsDoorOpened(); }, 200));
    EXPECT_FLOAT_EQ(1.0f, RangeHigh());
    EXPECT_FALSE(ai::CursorRailIsGrabbed(At("rail")));
    Run(40);
    EXPECT_FALSE(landing.IsDoorOpened()) << "the door stays shut";
}

// Arrivals: from the cabin the door is open for half its time; from node
// 041 as it was left; from anywhere else shut, its time forgotten.
TEST_F(LandingTest, TheArrivalFindsTheDoorByTheNodeLeft)
{
    struct Case {
        const char* from;
        uint32_t saved;
        bool open;
        uint32_t timer;
    };
    for (const Case& c : {Case{"w5_z01_n290", 0, true, 5000}, Case{"w5_z01_n290", 3000, true, 5000},
                          Case{"w5_z01_n041", 3000, true, 3000}, Case{"w5_z01_n041", 0, false, 0},
                          Case{"w5_z01_n030", 3000, false, 0}}) {
        ai::VariableSetValue(ResPtr(w5::kPower), true);
        ai::VariableSetValue(ResPtr(w5::DoorTimerVariable("w5_z01_n040").c_str()), c.saved);
        ai::w5_z01_n040& landing = EnterLanding<ai::w5_z01_n040>("w5_z01_n040", c.from);
        const std::string what = std::string(c.from) + " " + std::to_string(c.saved);
        EXPECT_EQ(c.open, landing.IsDoorOpened()) << what;
        EXPECT_EQ(c.timer, landing.GetTimerValue()) << what;
        EXPECT_EQ(c.open, Enabled("to_cabin")) << what;
        EXPECT_EQ(At(c.open ? "door0.states.close" : "door0.states.open").GetPtr(), State("door0")) << what;
        EXPECT_FLOAT_EQ(c.open ? 0.1f : 1.0f, RangeHigh()) << what;
        if (c.open) {
            // The ticks count on from the time found.
            const uint32_t left = (10000 - c.timer) / 1000;
            for (uint32_t tick = 1; tick < left; ++tick)
                Tick();
            EXPECT_TRUE(Enabled("to_cabin")) << what;
            Tick();
            EXPECT_FALSE(Enabled("to_cabin")) << what;
            ASSERT_TRUE(RunUntil([&] { return !landing.IsDoorOpened(); }, 200)) << what;
            EXPECT_FLOAT_EQ(1.0f, RangeHigh()) << what;
        }
        Enter("w5_z01_n030");
        EXPECT_EQ(c.open ? 0u : c.timer, Variable<uint32_t>(w5::DoorTimerVariable("w5_z01_n040")));
    }
}

TEST_F(LandingTest, DeactivationAndPauseWriteTheDoorPauseTakesASavePoint)
{
    ai::VariableSetValue(ResPtr(w5::kPower), true);
    ai::w5_z01_n040& landing = EnterLanding<ai::w5_z01_n040>("w5_z01_n040", "w5_z01_n290");
    Tick();
    const uint32_t before = ai::AiSaveGame::GetInstance().GetSavePointCount();
    landing.ResPause();
    EXPECT_EQ(before + 1, ai::AiSaveGame::GetInstance().GetSavePointCount());
    EXPECT_EQ(6000u, Variable<uint32_t>(w5::DoorTimerVariable("w5_z01_n040")));
    EXPECT_TRUE(Variable<bool>(w5::DoorOpenVariable("w5_z01_n040")));
    landing.ResResume();
    Tick();
    Enter("w5_z01_n041");
    EXPECT_EQ(7000u, Variable<uint32_t>(w5::DoorTimerVariable("w5_z01_n040")));
    // Back from 041 the door counts on.
    ai::w5_z01_n040& again = EnterLanding<ai::w5_z01_n040>("w5_z01_n040", "w5_z01_n041");
    EXPECT_TRUE(again.IsDoorOpened());
    EXPECT_EQ(7000u, again.GetTimerValue());
}

// A saved time beyond the door's length is a bad save: the door is found
// shut instead of counting on for ever.
TEST_F(LandingTest, ASavedTimeBeyondTheLengthFindsTheDoorShut)
{
    ai::VariableSetValue(ResPtr(w5::DoorTimerVariable("w5_z01_n040").c_str()), 0xFFFFF000u);
    oxa::test::DebuggerCapture capture;
    ai::w5_z01_n040& landing = EnterLanding<ai::w5_z01_n040>("w5_z01_n040", "w5_z01_n041");
    EXPECT_FALSE(landing.IsDoorOpened());
    EXPECT_FALSE(capture.Text().empty());
}

// While the door opens, a grab and release of the lever (held still here,
// its hotspot on) neither plays it back nor disables its hotspot, at both
// landings.
TEST_F(LandingTest, AReleaseWhileTheDoorOpensLeavesTheLeverAlone)
{
    ai::VariableSetValue(ResPtr(w5::kPower), true);
    for (const char* node : {"w5_z01_n040", "w5_z02_n130"}) {
        if (std::string(node) == "w5_z01_n040")
            EnterLanding<ai::w5_z01_n040>(node, "w5_z01_n030");
        else
            EnterLanding<ai::w5_z02_n130>(node, "w5_z01_n030");
        PullLever();
        ResPtr lever = At("lever.states.pull");
        ai::VideoStop(lever);
        ResPtr grab = At("grab");
        ai::GeometryEnable(grab, true);
        ClickDirect(std::string(node) + ".grab");
        ai::CursorRailRelease(At("rail"));
        EXPECT_FALSE(ai::VideoIsPlaying(lever)) << node;
        EXPECT_TRUE(Enabled("grab")) << node;
        Enter("w5_z01_n030");
    }
}

// The zone-2 landing: one door video, open up to its key frame and shut
// from there to the end; its kept nodes are 131 of worlds 5 and 1.
TEST_F(LandingTest, TheZoneTwoDoorOpensToItsKeyFrameAndClosesFromThere)
{
    ai::w5_z02_n130& landing = EnterLanding<ai::w5_z02_n130>("w5_z02_n130", "w5_z01_n030");
    EXPECT_FALSE(landing.IsDoorOpened());
    EXPECT_EQ(At("door0.states.move").GetPtr(), State("door0"));
    OpenByLever(landing);
    EXPECT_EQ(w5::kDoorKeyFrame, ai::VideoGetCurrentFrame(At("door0.states.move")));
    EXPECT_TRUE(Enabled("to_cabin"));
    Ticks(10);
    EXPECT_FALSE(Enabled("to_cabin"));
    EXPECT_TRUE(ai::VideoIsPlaying(At("door0.states.move")));
    ASSERT_TRUE(RunUntil([&] { return !landing.IsDoorOpened(); }, 200));
    EXPECT_EQ(w5::kDoorFrames, ai::VideoGetCurrentFrame(At("door0.states.move")));
    EXPECT_FLOAT_EQ(1.0f, RangeHigh());

    for (const char* from : {"w5_z02_n131", "w1_z02_n131"}) {
        // Left from there with time on the clock.
        Enter(from);
        ai::VariableSetValue(ResPtr(w5::DoorTimerVariable("w5_z02_n130").c_str()), 4000u);
        Enter("w5_z02_n130");
        ai::w5_z02_n130& again = Logic<ai::w5_z02_n130>("w5_z02_n130.logic");
        EXPECT_TRUE(again.IsDoorOpened()) << from;
        EXPECT_EQ(4000u, again.GetTimerValue()) << from;
        EXPECT_EQ(w5::kDoorKeyFrame, ai::VideoGetCurrentFrame(At("door0.states.move"))) << from;
    }
}

// Arriving from the cabin the zone-2 door is open for five ticks; when it
// has closed the lever is free and the door stays shut.
TEST_F(LandingTest, TheZoneTwoDoorFoundOpenClosesAfterHalfItsTime)
{
    ai::w5_z02_n130& landing = EnterLanding<ai::w5_z02_n130>("w5_z02_n130", "w5_z01_n290");
    EXPECT_TRUE(landing.IsDoorOpened());
    EXPECT_EQ(5000u, landing.GetTimerValue());
    Ticks(4);
    EXPECT_TRUE(Enabled("to_cabin"));
    Tick();
    EXPECT_FALSE(Enabled("to_cabin"));
    ASSERT_TRUE(RunUntil([&] { return !landing.IsDoorOpened(); }, 200));
    Run(60, 50);
    EXPECT_FALSE(landing.IsDoorOpened()) << "the door does not open again by itself";
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_FREE_LOOK, Mode());
}

// The landing out of service: blocked at a tenth, springs back when let go,
// its hotspot off until the lever rests.
TEST_F(LandingTest, TheLandingOutOfServiceOnlyJiggles)
{
    m_Node = "w5_z01_n190";
    Describe(ContextTable(m_Node)
                 .Add("lever", "panel", {{"states", "pull:" + std::to_string(w5::kLeverFrames)}})
                 .Add("rail", "rail")
                 .Add("grab", "geometry")
                 .Add("logic", "ai", {{"class", m_Node}, {"init", InitFile(w5::LeverKeys(m_Node)).Text()}}));
    Enter(m_Node);
    EXPECT_FLOAT_EQ(0.1f, RangeHigh());
    ReleaseAt(0.1f);
    EXPECT_TRUE(ai::VideoIsPlaying(At("lever.states.pull")));
    EXPECT_FALSE(Enabled("grab"));
    ASSERT_TRUE(RunUntil([&] { return Enabled("grab"); }, 200));
    EXPECT_EQ(1u, LeverFrame());
    ReleaseAt(0.0f);
    EXPECT_FALSE(ai::VideoIsPlaying(At("lever.states.pull")));
    EXPECT_TRUE(Enabled("grab"));
}

// Node 200's lever is set up only when its own context activates: in the
// middle of its rail, free a delta either way, gliding back when let go.
TEST_F(LandingTest, NodeTwoHundredCentresItsLeverOnItsOwnContextOnly)
{
    m_Node = "w5_z01_n200";
    const KeyTable keys = {{"m_LeverGrabGeometry", "string", m_Node + ".rail"},
                           {"m_LeverGrabHotspot", "string", m_Node + ".grab"},
                           {"m_LeverPanel", "string", m_Node + ".lever"},
                           {"m_LeverVideo", "string", m_Node + ".lever.states.pull"},
                           {"m_LeverBlockedDelta", "f32", "0.15"}};
    Describe(ContextTable(m_Node)
                 .Add("lever", "panel", {{"states", "pull:" + std::to_string(w5::kLeverFrames)}})
                 .Add("rail", "rail")
                 .Add("grab", "geometry")
                 .Add("logic", "ai", {{"class", m_Node}, {"init", InitFile(keys).Text()}}));
    KeyLog log;
    Enter(m_Node);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
    float low = -1.0f, high = -1.0f;
    ai::CursorRailGetRange(At("rail"), low, high);
    EXPECT_FLOAT_EQ(0.35f, low);
    EXPECT_FLOAT_EQ(0.65f, high);
    EXPECT_FLOAT_EQ(0.5f, ai::CursorRailGetControlPointPosition(At("rail")));
    ClickDirect(m_Node + ".grab");
    EXPECT_EQ(5u, ai::AiUserControls::GetInstance().GetContextualState());
    Drag(m_Node + ".rail", 0.6f);
    EXPECT_EQ(ai::VideoPositionToFrameNumber(At("lever.states.pull"), 0.6f), LeverFrame());
    ASSERT_TRUE(RunUntil([&] { return ai::CursorRailGetControlPointPosition(At("rail")) == 0.5f; }, 200));

    // Another context's activation sets nothing up.
    ResPtr rail = At("rail");
    ai::CursorRailSetRange(rail, 0.0f, 1.0f);
    ai::ContextGetSignalActivate().Emit(5u, 1u, 201u);
    ai::CursorRailGetRange(rail, low, high);
    EXPECT_FLOAT_EQ(0.0f, low);
    ai::ContextGetSignalActivate().Emit(5u, 1u, 200u);
    ai::CursorRailGetRange(rail, low, high);
    EXPECT_FLOAT_EQ(0.35f, low);
}

} // namespace
} // namespace ai_bench
