#include "TuningInstrumentScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z06_n080.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using TuningInstrument = ai::w3_z06_n080;

void Move(uint32_t wheel, float position)
{
    ResPtr rail(tuning::Wheel("rail", wheel).c_str());
    ai::CursorGetSignalRailControlPointChanged(rail).Emit(rail.GetPtr(), position);
}
void Release(uint32_t wheel, float position)
{
    ResPtr rail(tuning::Wheel("rail", wheel).c_str());
    ai::CursorGetSignalRailReleased(rail).Emit(rail.GetPtr(), position);
}
uint32_t Shown(const std::string& video) { return ai::VideoGetCurrentFrame(ResPtr(video.c_str())); }
bool Playing(const std::string& video) { return ai::VideoIsPlaying(ResPtr(video.c_str())); }
bool Enabled(const std::string& geometry)
{
    ResPtr handle(geometry.c_str());
    return ai::GeometryIsEnable(handle);
}
float RailAt(uint32_t wheel) { return ai::CursorRailGetControlPointPosition(ResPtr(tuning::Wheel("rail", wheel).c_str())); }

class TuningInstrumentTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, tuning::kAway);
        ai::InitAi_w3();
        Describe(tuning::InstrumentGlobal());
        Describe(ContextTable(tuning::kAway).Add("floor", "geometry"));
    }
    TuningInstrument& EnterInstrument(const tuning::Combo& combo = {}, uint32_t lastRailFrame = tuning::KeyFrame(8))
    {
        Describe(tuning::InstrumentNode(InitFile(InstrumentKeys(combo)).Text(), lastRailFrame));
        Enter(tuning::kNode);
        return Logic<TuningInstrument>(tuning::At("instrument"));
    }
    static void SetNotches(uint8_t a, uint8_t b, uint8_t c)
    {
        const uint8_t notches[] = {a, b, c};
        for (uint32_t i = 0; i < tuning::kWheels; ++i)
            ai::VariableSetValue(ResPtr(tuning::Notch(i).c_str()), notches[i]);
    }
    // Turns the wheel on from its notch, one notch a signal, onto `notch`.
    static void TurnTo(uint32_t wheel, uint32_t notch)
    {
        ClickDirect(tuning::Wheel("hotspot", wheel));
        Move(wheel, tuning::FramePosition(notch));
    }
};

TEST_F(TuningInstrumentTest, ReadsItsKeysInOrder)
{
    TuningInstrument& instrument = EnterInstrument();
    KeyLog log;
    ReadInit(instrument, InitFile(tuning::InstrumentKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(tuning::InstrumentKeys()));
}

// Activation shows each wheel at its stored notch with its rail on the
// notch's position; a wheel without a second string shows only its first.
TEST_F(TuningInstrumentTest, EntryShowsTheStoredNotches)
{
    SetNotches(2, 0, 8);
    EnterInstrument();
    // The panels' videos may have run on by the frame of the entry.
    EXPECT_NEAR(tuning::KeyFrame(2), Shown(tuning::Wheel("roulette_video", 0)), 1);
    EXPECT_NEAR(tuning::KeyFrame(2), Shown(tuning::Wheel("part2_video", 0)), 1);
    EXPECT_NEAR(tuning::KeyFrame(2), Shown(tuning::StringVideo(0, 1)), 1);
    EXPECT_NEAR(tuning::KeyFrame(8), Shown(tuning::StringVideo(2, 0)), 1);
    EXPECT_FLOAT_EQ(tuning::NotchPosition(2), RailAt(0));
    EXPECT_FLOAT_EQ(1.0f, RailAt(2));
}

// A wheel turns forward only, one notch a signal however far the drag
// jumps, never past the rail's last notch; every notch is stored at once.
TEST_F(TuningInstrumentTest, WheelsTurnForwardOneNotchASignal)
{
    TuningInstrument& instrument = EnterInstrument();
    ClickDirect(tuning::Wheel("hotspot", 0));
    EXPECT_FALSE(Enabled(tuning::Wheel("hotspot", 0)));
    Move(0, tuning::FramePosition(1));
    EXPECT_EQ(1u, instrument.GetNotch(0));
    EXPECT_EQ(1u, Variable<uint8_t>(tuning::Notch(0)));
    EXPECT_EQ(tuning::KeyFrame(1), Shown(tuning::StringVideo(0, 1)));
    // Behind the notch: the videos stay.
    Move(0, 0.0f);
    EXPECT_EQ(tuning::KeyFrame(1), Shown(tuning::Wheel("roulette_video", 0)));
    EXPECT_EQ(1u, instrument.GetNotch(0));
    // A jump to the end counts one notch a signal.
    Move(0, 1.0f);
    EXPECT_EQ(tuning::KeyFrame(8), Shown(tuning::Wheel("roulette_video", 0)));
    EXPECT_EQ(2u, instrument.GetNotch(0));
    for (int i = 0; i < 10; ++i)
        Move(0, 1.0f);
    EXPECT_EQ(8u, instrument.GetNotch(0));
    EXPECT_EQ(0u, instrument.GetNotch(1));
}

// Let go off its notch the rail runs back to the notch and the videos are
// put on its key frames; on the notch the hotspot comes back at once.
TEST_F(TuningInstrumentTest, ReleasedOffItsNotchTheWheelRunsBackToIt)
{
    TuningInstrument& instrument = EnterInstrument();
    TurnTo(1, 1);
    const float between = (tuning::FramePosition(1) + tuning::FramePosition(2)) / 2;
    Move(1, between);
    ASSERT_EQ(1u, instrument.GetNotch(1));
    Release(1, between);
    EXPECT_TRUE(ai::CursorRailIsMoving(ResPtr(tuning::Wheel("rail", 1).c_str())));
    ASSERT_TRUE(RunUntil([] { return Enabled(tuning::Wheel("hotspot", 1)); }, 300));
    EXPECT_EQ(tuning::KeyFrame(1), Shown(tuning::Wheel("roulette_video", 1)));
    EXPECT_EQ(tuning::KeyFrame(1), Shown(tuning::StringVideo(1, 1)));
    EXPECT_NEAR(tuning::NotchPosition(1), RailAt(1), 1e-3f);

    TurnTo(1, 2);
    Release(1, tuning::FramePosition(2));
    EXPECT_TRUE(Enabled(tuning::Wheel("hotspot", 1)));
}

// The handle plays a wheel back through the second half of its key frames
// (from key frame 16 - notch, or 8 from notch 8 on) and its last frame
// resets the notch; at notch 0 it only plays the hand.
TEST_F(TuningInstrumentTest, HandlesSendTheWheelsBackToNotchZero)
{
    SetNotches(3, 8, 0);
    TuningInstrument& instrument = EnterInstrument();
    ASSERT_TRUE(ClickDirect(tuning::Wheel("manette", 2)).handled);
    EXPECT_FALSE(Playing(tuning::Wheel("manette_video", 2)));
    EXPECT_FALSE(Playing(tuning::Wheel("roulette_video", 2)));

    ClickDirect(tuning::Wheel("manette", 0));
    EXPECT_TRUE(Playing(tuning::Wheel("manette_video", 0)));
    EXPECT_EQ(tuning::KeyFrame(13), Shown(tuning::Wheel("roulette_video", 0)));
    EXPECT_EQ(tuning::KeyFrame(13), Shown(tuning::StringVideo(0, 1)));
    ClickDirect(tuning::Wheel("manette", 1));
    EXPECT_EQ(tuning::KeyFrame(8), Shown(tuning::Wheel("roulette_video", 1)));
    ASSERT_TRUE(RunUntil([&] { return instrument.GetNotch(0) == 0 && instrument.GetNotch(1) == 0; }, 300));
    EXPECT_EQ(0u, Variable<uint8_t>(tuning::Notch(1)));
    EXPECT_FLOAT_EQ(tuning::NotchPosition(0), RailAt(0));
}

// Leaving records whether the wheels stand on the good combination (each
// value the notch plus 1), writing the flag only when it changes; a value
// of 0 can never be met.
TEST_F(TuningInstrumentTest, LeavingRecordsWhetherTheInstrumentIsTuned)
{
    SetNotches(2, 0, 7);
    EnterInstrument();
    TurnTo(2, 8);
    EXPECT_FALSE(Variable<bool>(tuning::kTuned)) << "written only on leaving";
    Enter(tuning::kAway);
    EXPECT_TRUE(Variable<bool>(tuning::kTuned));
    EXPECT_EQ(8u, Variable<uint8_t>(tuning::Notch(2)));

    // Unchanged, the flag is not written: a value set meanwhile stays.
    EnterInstrument();
    ClickDirect(tuning::Wheel("manette", 0));
    ASSERT_TRUE(RunUntil([] { return Variable<uint8_t>(tuning::Notch(0)) == 0; }, 300));
    Enter(tuning::kAway);
    EXPECT_FALSE(Variable<bool>(tuning::kTuned));
    EnterInstrument();
    ai::VariableSetValue(ResPtr(tuning::kTuned), true);
    Enter(tuning::kAway);
    EXPECT_TRUE(Variable<bool>(tuning::kTuned));

    ai::VariableSetValue(ResPtr(tuning::kTuned), false);
    SetNotches(0, 0, 0);
    tuning::Combo zero;
    zero.wheel[0] = 0;
    EnterInstrument(zero);
    TurnTo(1, 0);
    Enter(tuning::kAway);
    EXPECT_FALSE(Variable<bool>(tuning::kTuned));
}

// The camera's limits are narrowed while at the node and given back on
// leaving; leaving during the elevator ride ends the ride.
TEST_F(TuningInstrumentTest, CameraLimitsAndTheElevatorRide)
{
    const float pitch = ai::CameraGetMinPitch();
    const float yaw = ai::CameraGetEndYaw();
    TuningInstrument& instrument = EnterInstrument();
    EXPECT_FLOAT_EQ(-5.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(40.0f, ai::CameraGetEndYaw());
    ASSERT_TRUE(ClickDirect(tuning::At("button")).handled);
    EXPECT_TRUE(instrument.IsRiding());
    EXPECT_TRUE(Playing(tuning::At("button_video")));
    instrument.OnDesactivate();
    EXPECT_FALSE(instrument.IsRiding());
    EXPECT_FLOAT_EQ(pitch, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(yaw, ai::CameraGetEndYaw());
}

// A rail whose last notch has no frame puts the wheels at 0 instead of
// dividing by it; a stored notch past the rail's last is held to it.
TEST_F(TuningInstrumentTest, BadFramesAndNotchesAreHeld)
{
    SetNotches(12, 255, 1);
    TuningInstrument& instrument = EnterInstrument({}, 0);
    EXPECT_EQ(8u, instrument.GetNotch(0));
    EXPECT_EQ(8u, instrument.GetNotch(1));
    EXPECT_FLOAT_EQ(0.0f, RailAt(2));
    ClickDirect(tuning::Wheel("hotspot", 0));
    for (int i = 0; i < 20; ++i)
        Move(0, 1.0f);
    EXPECT_EQ(8u, instrument.GetNotch(0));
}

} // namespace
} // namespace ai_bench
