/*
 * Runs the sluice gates of node w4_z02_n160 on a test bench and checks both what is shown and what
 * is saved. EnterGates writes the puzzle before it enters the node; the tests that move the gates
 * then turn one of four wheels and read videos, rails, layer and hand mode back from the engine.
 * Gate state 0 means open and 1 closed. A wheel carried past the middle of its rail flips the
 * state at once while the videos are still running, so the tests wait for WheelsOn to see a move
 * finished.
 */
#include "IrrigationNodes.h"

#include <ozm_ai_w4/w4_z02_n160.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Controls = ai::AiUserControls;

using irrigation_nodes::sluice_gates::GateKeys;
using irrigation_nodes::sluice_gates::kGates;
namespace sluice_gates = irrigation_nodes::sluice_gates;

class SluiceGatesTest : public IrrigationBench {
protected:
    void SetUp() override
    {
        IrrigationBench::SetUp();
        irrigation_nodes::sluice_gates::Shared(*this);
    }
    // Device 1 at `device1`, stream 1 running when `water`.
    ai::w4_z02_n160& EnterGates(uint8_t device1, bool water, uint32_t frames = 40, uint32_t keyFrame = 30)
    {
        // The puzzle has to be in place before Enter, because activation takes the gate state and
        // the water from it.
        SetPuzzle({{device1, 0, 0, 0, 0}, water ? "100000000" : "000000000"});
        Describe(irrigation_nodes::sluice_gates::Node(frames, keyFrame));
        Enter("w4_z02_n160");
        return Logic<ai::w4_z02_n160>(sluice_gates::N + "logic");
    }
    static ResPtr Wheel(int i) { return ResPtr((sluice_gates::N + "wheel" + std::to_string(i)).c_str()); }
    static ResPtr Video(const std::string& path) { return ResPtr((sluice_gates::N + path).c_str()); }
    static uint32_t Frame(const std::string& path) { return ai::VideoGetCurrentFrame(Video(path)); }
    // True only when all four quads are enabled, so a false result means that at least one is off,
    // not that all are.
    static bool WheelsOn()
    {
        bool on = true;
        for (int i = 0; i < 4; ++i) {
            ResPtr quad((sluice_gates::N + "quad" + std::to_string(i)).c_str());
            on = on && ai::GeometryIsEnable(quad);
        }
        return on;
    }
    // Looks at the water_fx geometry alone; which video the water shows is checked separately
    // through Shown.
    static bool WaterShown()
    {
        ResPtr fx((sluice_gates::N + "water_fx").c_str());
        return ai::GeometryIsVisible(fx);
    }
    static std::pair<float, float> Range(int i)
    {
        std::pair<float, float> range;
        ai::CursorRailGetRange(Wheel(i), range.first, range.second);
        return range;
    }
    static Controls& Hand() { return Controls::GetInstance(); }
    // A caller that wants the wheel let go calls CursorRailRelease itself.
    void Turn(int wheel, float to) { Drag(sluice_gates::N + "wheel" + std::to_string(wheel), to, false); }
};

TEST_F(SluiceGatesTest, ReadsItsKeysInOrder)
{
    // Made before the node is entered, so that it exists while the node reads its keys.
    KeyLog log;
    EnterGates(0, false);
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(GateKeys()));
}

TEST_F(SluiceGatesTest, ActivationShowsTheGatesTheWaterAndTheWheelsTravel)
{
    struct Case {
        uint8_t device1;
        bool water;
        const char* gateVideo;
        bool waterShown;
        uint32_t r9Sounds;
        const char* layer;
        float rail;
        float low, high;
    };
    // A wheel rests at 1.0 with the gates open and at 0.0 with them closed, and its travel ends
    // 0.05 beyond the middle: 0.45 from the one side, 0.55 from the other. That is just enough to
    // cross 0.5 and flip the state. The video named is the one for the next move, so open gates
    // show "close".
    const Case cases[] = {
        {0, false, "close", false, 0, "state_default", 1.0f, 0.45f, 1.0f},
        {0, true, "close", true, 1, "state_default", 1.0f, 0.45f, 1.0f},
        {1, true, "open", false, 0, "state_r7on_r8on_r9off", 0.0f, 0.0f, 0.55f},
        {1, false, "open", false, 0, "state_default", 0.0f, 0.0f, 0.55f},
    };
    for (const Case& c : cases) {
        const std::string name = "device 1 at " + std::to_string(c.device1) + (c.water ? " with water" : "");
        // The layer is shared, and the third case leaves it in state_r7on_r8on_r9off while the
        // fourth expects state_default, so it is put back before each entry.
        ResPtr layer("shared.layer_n160");
        ai::LayerSetState(layer, oxa::BasicString("state_default"));
        ai::w4_z02_n160& gates = EnterGates(c.device1, c.water);
        Step();
        EXPECT_EQ(c.device1, gates.GetGateState()) << name;
        for (const char* gate : kGates)
            EXPECT_EQ(Res(sluice_gates::N + gate + ".states." + c.gateVideo), Shown(sluice_gates::N + gate)) << name;
        EXPECT_EQ(c.waterShown, WaterShown()) << name;
        EXPECT_EQ(c.r9Sounds, SoundInstances("shared.sound.r9")) << name;
        EXPECT_EQ(c.layer, LayerState("shared.layer_n160")) << name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(c.rail, ai::CursorRailGetControlPointPosition(Wheel(i))) << name;
            EXPECT_FLOAT_EQ(c.low, Range(i).first) << name;
            EXPECT_FLOAT_EQ(c.high, Range(i).second) << name;
        }
        // Stream 9 lies behind the gates: it runs only with water coming in and the gates open.
        EXPECT_EQ(c.water && c.device1 == 0, gates.GetRuisseauState(9)) << name;
        // Going to another node makes this one write its state back, and an untouched gate must
        // come out as it went in.
        Enter("w4_z02_n020");
        EXPECT_EQ(c.device1, ReadPuzzle().devices[kDevice1]) << name;
    }
}

TEST_F(SluiceGatesTest, AClickTakesItAndGrabsThatWheel)
{
    EnterGates(0, false);
    const ClickResult click = ClickDirect(sluice_gates::N + "quad2");
    EXPECT_TRUE(click.handled && click.stop);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(Wheel(2)));
    EXPECT_FALSE(ai::CursorRailIsGrabbed(Wheel(0)));
    // Lets go again so that the test does not end with a rail still grabbed.
    ai::CursorRailRelease(Wheel(2));
}

TEST_F(SluiceGatesTest, AWheelLetGoBeforeHalfWaySendsTheGatesBack)
{
    ai::w4_z02_n160& gates = EnterGates(0, false);
    // The gates follow: 0.6 is four fifths of the way to the key frame 30.
    Turn(1, 0.6f);
    // The frame is (1.0 - 0.6) / 0.5 * 30 = 24, and wheel 1 moves the other gates just as it moves
    // its own.
    EXPECT_EQ(24u, Frame("gate_m.states.close"));
    EXPECT_EQ(24u, Frame("gate_r.states.close"));
    ai::CursorRailRelease(Wheel(1));
    EXPECT_FALSE(WheelsOn());
    EXPECT_TRUE(ai::VideoIsPlaying(Video("gate_l.states.close")));
    ASSERT_TRUE(RunUntil([] { return WheelsOn(); }, 200));
    // The state never flipped, so only the videos and the wheel had to return to where they
    // started.
    EXPECT_EQ(0u, gates.GetGateState());
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(Wheel(1)));
    EXPECT_FALSE(ai::VideoIsPlaying(Video("gate_m.states.close")));
}

TEST_F(SluiceGatesTest, PastHalfWayTheGatesOpenOnTheirOwnAndLetTheWaterOn)
{
    ai::w4_z02_n160& gates = EnterGates(1, true);
    Turn(3, 0.3f);
    EXPECT_EQ(1u, gates.GetGateState());
    // From closed gates the way is counted from 0.0, so 0.3 / 0.5 * 30 = 18.
    EXPECT_EQ(18u, Frame("gate_l.states.open"));
    Turn(3, 0.52f);
    EXPECT_EQ(0u, gates.GetGateState()) << "switched at once";
    // The flip takes the wheel out of the hand, though no release was asked for.
    EXPECT_FALSE(ai::CursorRailIsGrabbed(Wheel(3)));
    EXPECT_FALSE(WheelsOn());
    EXPECT_TRUE(ai::VideoIsPlaying(Video("gate_r.states.open")));
    EXPECT_EQ(Res(sluice_gates::N + "water.states.start"), Shown(sluice_gates::N + "water"));
    ASSERT_TRUE(RunUntil([] { return WheelsOn(); }, 200));
    EXPECT_TRUE(WaterShown());
    EXPECT_EQ(Res(sluice_gates::N + "water.states.loop"), Shown(sluice_gates::N + "water"));
    EXPECT_EQ("state_default", LayerState("shared.layer_n160"));
    EXPECT_TRUE(gates.GetRuisseauState(9));
    Enter("w4_z02_n020");
    // Characters stand for streams 1 to 9 from the left: stream 1 still feeds the gates, and
    // opening them added 7, 8 and 9.
    EXPECT_EQ("100000111", ReadPuzzle().streams);
}

TEST_F(SluiceGatesTest, ClosingOnRunningWaterDrainsItFirstWithTheHandAway)
{
    ai::w4_z02_n160& gates = EnterGates(0, true);
    // Set to a known mode first, so that finding it again after the move proves it was restored
    // and not merely left alone.
    Hand().SetMode(Controls::GAME_MODE_FREE_LOOK);
    Turn(0, 0.45f);
    EXPECT_EQ(1u, gates.GetGateState());
    EXPECT_FALSE(WheelsOn());
    // Draining means the loop may run out: looping is switched off and the speed raised to 90, so
    // its end comes soon and can start the next stage.
    EXPECT_FALSE(ai::VideoGetLooping(Video("water.states.loop")));
    EXPECT_EQ(90u, ai::VideoGetFPS(Video("water.states.loop")));
    EXPECT_EQ(Controls::GAME_MODE_STATIC, Hand().GetMode());
    EXPECT_FALSE(Hand().IsHandShown());
    EXPECT_FALSE(ai::VideoIsPlaying(Video("gate_m.states.close"))) << "the gates wait for the water";
    // The drained loop's end plays the water's stop and the gates close.
    ASSERT_TRUE(RunUntil([] { return ai::VideoIsPlaying(Video("gate_m.states.close")); }, 100));
    EXPECT_EQ(Res(sluice_gates::N + "water.states.stop"), Shown(sluice_gates::N + "water"));
    // The raised speed is for draining only; left at 90, the loop would run too fast the next time
    // the water is let on.
    EXPECT_EQ(15u, ai::VideoGetFPS(Video("water.states.loop")));
    EXPECT_FALSE(WheelsOn());
    ASSERT_TRUE(RunUntil([] { return WheelsOn(); }, 200));
    EXPECT_EQ(Controls::GAME_MODE_FREE_LOOK, Hand().GetMode());
    EXPECT_EQ("state_r7on_r8on_r9off", LayerState("shared.layer_n160"));
    EXPECT_FALSE(WaterShown());
    EXPECT_FALSE(gates.GetRuisseauState(9));
    EXPECT_TRUE(gates.GetRuisseauState(7) && gates.GetRuisseauState(8));
}

TEST_F(SluiceGatesTest, ClosingOnDryGatesPlaysThemAtOnce)
{
    ai::w4_z02_n160& gates = EnterGates(0, false);
    // 0.4 lies below the wheel's low end of 0.45, but held there or not it is past the middle, so
    // the state flips.
    Turn(2, 0.4f);
    EXPECT_EQ(1u, gates.GetGateState());
    EXPECT_TRUE(ai::VideoIsPlaying(Video("gate_m.states.close")));
    EXPECT_NE(Controls::GAME_MODE_STATIC, Hand().GetMode()) << "the hand stays";
    EXPECT_TRUE(Hand().IsHandShown());
    ASSERT_TRUE(RunUntil([] { return WheelsOn(); }, 200));
    // Wheel 2 was turned, yet wheel 0 is the one read: a finished move sets the other wheels to
    // the new rest position and travel too.
    EXPECT_FLOAT_EQ(0.0f, ai::CursorRailGetControlPointPosition(Wheel(0)));
    EXPECT_FLOAT_EQ(0.55f, Range(0).second);
}

// Long gate videos: the move goes on from the frame the wheel left the
// gates at, past 255 as well.
TEST_F(SluiceGatesTest, TheGatesGoOnFromTheirWholeFrame)
{
    EnterGates(0, false, 600, 300);
    Turn(0, 0.52f);
    // (1.0 - 0.52) / 0.5 * 300 = 288, still short of the middle, so the state has not flipped yet.
    EXPECT_EQ(288u, Frame("gate_m.states.close"));
    Turn(0, 0.49f);
    Step();
    // Cut to eight bits, 300 would become 44, so a frame number stored too narrowly falls far
    // below this bound.
    EXPECT_GE(Frame("gate_m.states.close"), 300u);
    EXPECT_GE(Frame("gate_r.states.close"), 300u);
}

} // namespace
} // namespace ai_bench
