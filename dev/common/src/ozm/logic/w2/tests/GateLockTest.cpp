#include "Zone12Scene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w2/Init.h>
#include <ozm_ai_w2/w2_z12.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InputManager.h>

#include <test_support/DebuggerCapture.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;

// The mechanism as the save holds it.
struct LockState {
    uint8_t sliders[3] = {0, 0, 0};
    uint8_t hammers[2] = {0, 0};
    float levers[2] = {0.0f, 0.0f};
    bool keys[2] = {false, false};
};

class GateLockTest : public Bench {
protected:
    void Describe(bool controls = true, uint32_t sliderFrames = zone12::kSliderFrames)
    {
        if (controls)
            MakeStandardGlobal(*this, "w2_z12_n140");
        ai::InitAi_w2();
        ContextTable global("global");
        zone12::AddPart1Variables(global);
        Bench::Describe(global);
        Bench::Describe(ContextTable(zone12::kGate));
        ContextTable node(zone12::kLock);
        zone12::AddLock(node, InitFile(zone12::LockKeys()).Text(), sliderFrames);
        Bench::Describe(node);
    }
    void Arrive(const LockState& state)
    {
        for (uint32_t s = 0; s < 3; ++s)
            ai::VariableSetValue(ResPtr(zone12::Part1(zone12::Num("sliderPos", s + 1)).c_str()), state.sliders[s]);
        for (uint32_t k = 0; k < 2; ++k) {
            ai::VariableSetValue(ResPtr(zone12::Part1(zone12::Num("hammerPos", k + 1)).c_str()), state.hammers[k]);
            ai::VariableSetValue(ResPtr(zone12::Part1(zone12::Num("hammerCPPos", k + 1)).c_str()), state.levers[k]);
            ai::VariableSetValue(ResPtr(zone12::Part1(zone12::Num("hammerKeyEnter", k + 1)).c_str()), state.keys[k]);
        }
        if (CurrentNode() == zone12::kLock)
            Enter(zone12::kGate);
        Enter(zone12::kLock);
        FreeInput();
    }
    static ai::w2_z12_n151& Lock() { return Logic<ai::w2_z12_n151>(zone12::Lock("lock")); }
    static bool Enabled(const std::string& path)
    {
        ResPtr handle(path.c_str());
        return ai::GeometryIsEnable(handle);
    }
    static void Range(const std::string& rail, float& low, float& high)
    {
        ai::CursorRailGetRange(ResPtr(rail.c_str()), low, high);
    }
    // Both hammers one lever push from their keys: hammer 0 at its keyhole
    // with its lever out, hammer 1 at its keyhole with its lever at 1.0.
    static LockState NearKeyholes()
    {
        LockState state;
        state.sliders[0] = 3;
        state.hammers[0] = 2;
        state.hammers[1] = 3;
        state.levers[1] = 1.0f;
        return state;
    }
    // The lid closes by itself, the lock is recorded solved, and the player
    // is back at the gate with input back.
    void ExpectSolvedAtTheGate()
    {
        ASSERT_TRUE(RunUntil(&GateLockTest::AtGate, 200));
        EXPECT_TRUE(Variable<bool>(zone12::Part1("puzzleGateFinish")));
        Run(3);
        EXPECT_EQ(0, InputOff());
    }
    static int32_t InputOff() { return tavik::InputManager::GetSingletonInstance()->GetDisableCount(); }
    static bool AtGate() { return CurrentNode() == zone12::kGate; }
    // What a click has grabbed the player moves and lets go.
    void MoveHeld(const std::string& rail, float value)
    {
        const ResPtr handle(rail.c_str());
        ai::CursorRailSetControlPointPosition(handle, value);
        Step();
        ai::CursorRailRelease(handle);
    }
    void OpenLid()
    {
        EXPECT_TRUE(ClickDirect(zone12::Lock("h_lid")).handled);
        MoveHeld(zone12::LidRail(), 0.8f);
        Run(40);
    }
    uint32_t BackRequest()
    {
        uint32_t world = 2, zone = 12, node = 150, veto = 0;
        ai::AiUserControls::GetInstance().m_signalExitSubnode.Emit(world, zone, node, veto);
        return veto;
    }
    // Pushes hammer k's lever to `value` as the player does: a click on its
    // hotspot, the drag, the release and its move to the end.
    void PushLever(uint32_t k, float value)
    {
        const uint32_t j = Lock().GetHammerPosition(k);
        EXPECT_TRUE(ClickDirect(zone12::LeverHotspot(k, j)).handled);
        MoveHeld(zone12::LeverRail(k, j), value);
        Run(70);
    }
};

TEST_F(GateLockTest, KeysAreReadInTheirOrder)
{
    Describe();
    std::unique_ptr<ai::Ai> object(ai::w2_z12_n151::Create());
    KeyLog log;
    ReadInit(*object, InitFile(zone12::LockKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(zone12::LockKeys()));
}

// The lid opens above one half only; the sliders and the levers at the
// hammers' positions are usable once it has arrived. Closed by hand after
// opening, it leaves for the gate; closed without having opened, nothing.
TEST_F(GateLockTest, TheLidOpensAboveOneHalfAndLeavesWhenClosedAgain)
{
    Describe();
    Arrive({});
    EXPECT_FALSE(Enabled(zone12::SliderPanel(0)));
    EXPECT_FALSE(Enabled(zone12::LeverHotspot(0, 0)));
    Drag(zone12::LidRail(), 0.5f);
    Run(70);
    EXPECT_EQ(zone12::kLock, CurrentNode());
    EXPECT_FALSE(Enabled(zone12::SliderPanel(0)));
    EXPECT_EQ(0, InputOff());

    Drag(zone12::LidRail(), 0.51f);
    Run(70);
    for (uint32_t s = 0; s < 3; ++s)
        EXPECT_TRUE(Enabled(zone12::SliderPanel(s))) << s;
    EXPECT_TRUE(Enabled(zone12::LeverHotspot(0, 0)));
    EXPECT_TRUE(Enabled(zone12::LeverHotspot(1, 0)));
    EXPECT_FALSE(Enabled(zone12::LeverHotspot(0, 1)));

    Drag(zone12::LidRail(), 0.3f);
    EXPECT_EQ(1, InputOff());
    EXPECT_FALSE(Enabled(zone12::SliderPanel(1)));
    ASSERT_TRUE(RunUntil(&GateLockTest::AtGate, 80));
    Run(3);
    EXPECT_EQ(0, InputOff());
    EXPECT_FALSE(Variable<bool>(zone12::Part1("puzzleGateFinish")));
}

// Which slider each hammer holds, by lever value and positions; hammer 1's
// lever holds the middle slider only at exactly 1.0.
TEST_F(GateLockTest, EachHammerHoldsTheSliderItsLeverAndPositionsGive)
{
    Describe();
    struct Case {
        uint32_t hammer;
        float lever;
        uint8_t hammerPos;
        uint8_t sliderPos; // of the slider the lever points at
        uint8_t hold;
    };
    const Case cases[] = {
        {0, 1.0f, 0, 0, 0}, {0, 1.0f, 1, 1, 1}, {0, 1.0f, 1, 0, 1}, {0, 1.0f, 4, 3, 0}, {0, 1.0f, 2, 0, 1},
        {0, 1.0f, 3, 0, 0}, {0, 0.999f, 3, 0, 2}, {0, 0.0f, 0, 1, 0}, {1, 1.0f, 2, 0, 2}, {1, 0.999f, 3, 3, 3},
        {1, 0.0f, 1, 0, 0}, {1, 0.0f, 5, 3, 0}, {1, 0.0f, 4, 2, 3}, {1, 0.0f, 2, 1, 3},
    };
    for (const Case& c : cases) {
        LockState state;
        state.hammers[c.hammer] = c.hammerPos;
        state.levers[c.hammer] = c.lever;
        const uint32_t slider = c.hammer == 0 ? (c.lever >= 1.0f ? 0 : 1) : (c.lever == 1.0f ? 1 : 2);
        state.sliders[slider] = c.sliderPos;
        Arrive(state);
        EXPECT_EQ(c.hold, Lock().GetHammerHold(c.hammer))
            << "hammer " << c.hammer << " lever " << c.lever << " at " << int(c.hammerPos) << " slider at "
            << int(c.sliderPos);
    }
}

// A hooked hammer rides with slider 0; the release rounds to the nearest
// step, writes the slider and the hammer, and the hammer is placed again.
TEST_F(GateLockTest, ASliderCarriesItsHookedHammerToTheRoundedStep)
{
    Describe();

    struct Case {
        float release;
        uint8_t slider;
        uint8_t hammer;
    };
    for (const Case& c : {Case{0.16f, 0, 1}, Case{0.17f, 1, 2}}) {
        LockState state;
        state.sliders[0] = 1;
        state.hammers[0] = 2;
        state.levers[0] = 1.0f;
        Arrive(state);
        OpenLid();
        EXPECT_TRUE(ClickDirect(zone12::SliderPanel(0)).handled);
        EXPECT_TRUE(Lock().IsHammerHooked(0));
        float low = 0, high = 0;
        Range(zone12::SliderRail(0), low, high);
        EXPECT_FLOAT_EQ(0.0f, low);
        EXPECT_FLOAT_EQ(2.0f / 3.0f, high);
        EXPECT_EQ(2u * 24 + 1, ai::VideoGetCurrentFrame(ResPtr(zone12::HammerState(0, "slide0").c_str())));
        MoveHeld(zone12::SliderRail(0), c.release);
        EXPECT_FALSE(Lock().AreSlidersReady());
        Run(70);
        EXPECT_TRUE(Lock().AreSlidersReady());
        EXPECT_FALSE(Lock().IsHammerHooked(0));
        EXPECT_EQ(c.slider, Variable<uint8_t>(zone12::Part1("sliderPos1"))) << c.release;
        EXPECT_EQ(c.hammer, Variable<uint8_t>(zone12::Part1("hammerPos1"))) << c.release;
        EXPECT_FLOAT_EQ(Lock().GetRailPosition(c.slider),
                        ai::CursorRailGetControlPointPosition(ResPtr(zone12::SliderRail(0).c_str())));
    }
}

// The middle slider: without a hooked hammer, or with both, it is held where
// it stands (both placed back); a hammer in its way bounds its run.
TEST_F(GateLockTest, TheMiddleSliderMovesWithExactlyOneHookedHammer)
{
    Describe();
    struct Case {
        float lever0, lever1;
        uint8_t hammer0, hammer1;
        bool hooked0, hooked1;
        float low, high;
    };
    const float third = 1.0f / 3.0f;
    const Case cases[] = {
        {1.0f, 0.0f, 0, 0, false, false, 0.0f, 0.0f},     // no lever on it
        {0.0f, 1.0f, 1, 2, false, false, 0.0f, 0.0f},     // both hooked: held, placed back
        {0.0f, 0.0f, 1, 0, true, false, 0.0f, 1.0f},      // hammer 0 rides
        {0.0f, 1.0f, 4, 1, false, true, 0.0f, third},     // hammer 0 at 4 bounds the run
        {0.0f, 1.0f, 2, 5, true, false, 0.0f, 2 * third}, // hammer 1 at 5 bounds it
    };
    for (const Case& c : cases) {
        LockState state;
        state.levers[0] = c.lever0;
        state.levers[1] = c.lever1;
        state.hammers[0] = c.hammer0;
        state.hammers[1] = c.hammer1;
        Arrive(state);
        OpenLid();
        EXPECT_TRUE(ClickDirect(zone12::SliderPanel(1)).handled);
        EXPECT_EQ(c.hooked0, Lock().IsHammerHooked(0)) << c.hammer0 << c.hammer1;
        EXPECT_EQ(c.hooked1, Lock().IsHammerHooked(1)) << c.hammer0 << c.hammer1;
        float low = 0, high = 0;
        Range(zone12::SliderRail(1), low, high);
        EXPECT_FLOAT_EQ(c.low, low) << c.hammer0 << c.hammer1;
        EXPECT_FLOAT_EQ(c.high, high) << c.hammer0 << c.hammer1;
        ai::CursorRailRelease(ResPtr(zone12::SliderRail(1).c_str()));
        Run(70);
    }
}

// Side by side, the lever of one hammer may not reach the middle slider
// that the other holds.
TEST_F(GateLockTest, SideBySideHammersShareTheMiddleSliderOnce)
{
    Describe();
    struct Case {
        float lever0, lever1;
        uint32_t bounded;
        float low, high;
    };
    for (const Case& c : {Case{0.0f, 0.0f, 1, 0.0f, 0.49f}, Case{1.0f, 1.0f, 0, 0.51f, 1.0f}}) {
        LockState state;
        state.hammers[0] = 2;
        state.hammers[1] = 2;
        state.levers[0] = c.lever0;
        state.levers[1] = c.lever1;
        Arrive(state);
        float low = 0, high = 0;
        Range(zone12::LeverRail(c.bounded, 2), low, high);
        EXPECT_FLOAT_EQ(c.low, low) << c.bounded;
        EXPECT_FLOAT_EQ(c.high, high) << c.bounded;
        Range(zone12::LeverRail(1 - c.bounded, 2), low, high);
        EXPECT_FLOAT_EQ(0.0f, low);
        EXPECT_FLOAT_EQ(1.0f, high);
    }
}

// Key 0 goes in at exactly 1.0 from below at its keyhole and out again
// below 1.0, its bar playing forward and back; away from the keyhole the
// lever moves no key.
TEST_F(GateLockTest, AKeyEntersAndLeavesOnlyAtItsKeyhole)
{
    Describe();
    LockState state;
    state.sliders[0] = 3;
    state.hammers[0] = 2;
    Arrive(state);
    OpenLid();
    const std::string bar = zone12::BarVideo(0);
    PushLever(0, 1.0f);
    EXPECT_TRUE(Variable<bool>(zone12::Part1("hammerKeyEnter1")));
    EXPECT_FLOAT_EQ(1.0f, Variable<float>(zone12::Part1("hammerCPPos1")));
    EXPECT_EQ(9u, ai::VideoGetCurrentFrame(ResPtr(bar.c_str())));
    PushLever(0, 0.3f);
    EXPECT_FALSE(Variable<bool>(zone12::Part1("hammerKeyEnter1")));
    EXPECT_FLOAT_EQ(0.0f, Variable<float>(zone12::Part1("hammerCPPos1")));
    EXPECT_EQ(1u, ai::VideoGetCurrentFrame(ResPtr(bar.c_str())));
    EXPECT_EQ(zone12::kLock, CurrentNode());

    state.sliders[0] = 2;
    Arrive(state);
    OpenLid();
    PushLever(0, 1.0f);
    EXPECT_FALSE(Variable<bool>(zone12::Part1("hammerKeyEnter1")));
}

// Both keys in: the hand goes, the mode is static, input is held, the bars
// slide and the lid closes by itself; the lock is solved and the player
// returns to the gate with input back.
TEST_F(GateLockTest, BothKeysInSolveTheLockAndReturnToTheGate)
{
    Describe();
    Arrive(NearKeyholes());
    OpenLid();
    PushLever(0, 1.0f);
    EXPECT_EQ(0, InputOff());
    PushLever(1, 0.0f);
    EXPECT_TRUE(Variable<bool>(zone12::Part1("hammerKeyEnter2")));
    EXPECT_EQ(1, InputOff());
    EXPECT_FALSE(Enabled(zone12::LeverHotspot(0, 2)));
    EXPECT_FALSE(Enabled(zone12::LeverHotspot(1, 3)));
    ExpectSolvedAtTheGate();
}

// Back requests in each lid and key state: vetoed while the lid is open or
// opening, and the lid then leads out; with one key in, too, the lid closes
// and the player leaves, the key staying in.
TEST_F(GateLockTest, BackRequestsAreVetoedWhileTheLidIsOpenAndLeadOut)
{
    Describe();
    enum Stage { CLOSED, OPENING, OPEN };
    struct Case {
        Stage stage;
        bool key0;
        uint32_t veto;
        bool leaves;
    };
    for (const Case& c : {Case{CLOSED, false, 0, false}, Case{OPENING, false, 1, true}, Case{OPEN, false, 1, true},
                          Case{OPEN, true, 1, true}}) {
        Arrive(NearKeyholes());
        if (c.stage == OPENING)
            Drag(zone12::LidRail(), 0.6f);
        if (c.stage == OPEN)
            OpenLid();
        if (c.key0)
            PushLever(0, 1.0f);
        EXPECT_EQ(c.veto, BackRequest()) << c.stage << c.key0;
        if (c.leaves) {
            EXPECT_TRUE(RunUntil(&GateLockTest::AtGate, 150)) << c.stage << c.key0;
            Run(3);
            EXPECT_EQ(0, InputOff()) << c.stage << c.key0;
            EXPECT_EQ(c.key0, Variable<bool>(zone12::Part1("hammerKeyEnter1")));
            EXPECT_FALSE(Variable<bool>(zone12::Part1("puzzleGateFinish")));
        } else {
            Run(100);
            EXPECT_EQ(zone12::kLock, CurrentNode());
        }
    }
}

// With both keys in, the request is vetoed and the closing goes on.
TEST_F(GateLockTest, ABackRequestDuringTheClosingIsVetoed)
{
    Describe();
    Arrive(NearKeyholes());
    OpenLid();
    PushLever(0, 1.0f);
    PushLever(1, 0.0f);
    EXPECT_EQ(1u, BackRequest());
    ExpectSolvedAtTheGate();
}

// Saved positions outside their ranges start at 0, with a warning.
TEST_F(GateLockTest, SavedPositionsOutOfRangeStartAtZero)
{
    Describe();
    oxa::test::DebuggerCapture capture;
    ai::VariableSetValue(ResPtr(zone12::Part1("sliderPos1").c_str()), uint8_t{7});
    ai::VariableSetValue(ResPtr(zone12::Part1("hammerPos2").c_str()), uint8_t{200});
    ai::VariableSetValue(ResPtr(zone12::Part1("hammerCPPos1").c_str()), 2.5f);
    Enter(zone12::kLock);
    EXPECT_TRUE(capture.Contains("sliderPos1")) << capture.Text();
    EXPECT_TRUE(capture.Contains("hammerPos2")) << capture.Text();
    EXPECT_TRUE(capture.Contains("hammerCPPos1")) << capture.Text();
    EXPECT_EQ(0, Lock().GetSliderPosition(0));
    EXPECT_EQ(0, Lock().GetHammerPosition(1));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr(zone12::SliderRail(0).c_str())));
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(ResPtr(zone12::LeverRail(0, 0).c_str())));
}

// A slider video too short for its steps spreads the positions evenly.
TEST_F(GateLockTest, AShortSliderVideoSpreadsThePositionsEvenly)
{
    struct Case {
        uint32_t frames;
        float third;
        bool warned;
    };
    Describe();
    for (const Case& c : {Case{2, 1.0f / 3.0f, true}, Case{1, 1.0f / 3.0f, true}, Case{50, 24.0f / 48.0f, false}}) {
        oxa::test::DebuggerCapture capture;
        ContextTable node(zone12::kLock);
        zone12::AddLock(node, InitFile(zone12::LockKeys()).Text(), c.frames);
        Bench::Describe(node);
        Arrive({});
        EXPECT_FLOAT_EQ(0.0f, Lock().GetRailPosition(0)) << c.frames;
        EXPECT_FLOAT_EQ(c.third, Lock().GetRailPosition(1)) << c.frames;
        EXPECT_EQ(c.warned, capture.Contains("too few")) << capture.Text();
    }
}

// Without the user controls no back request is heard (with a warning); the
// lid still leads out.
TEST_F(GateLockTest, WithoutTheUserControlsTheLidStillLeadsOut)
{
    oxa::test::DebuggerCapture capture;
    Describe(false);
    Arrive({});
    EXPECT_TRUE(capture.Contains("global.user_controls")) << capture.Text();
    OpenLid();
    Drag(zone12::LidRail(), 0.2f);
    ASSERT_TRUE(RunUntil(&GateLockTest::AtGate, 80));
}

} // namespace
} // namespace ai_bench
