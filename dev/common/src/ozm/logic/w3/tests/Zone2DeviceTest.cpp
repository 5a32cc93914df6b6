#include "Zone2DeviceScene.h"

#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_z02_n104.h>
#include <ozm_ai_w3/w3_z02_tutor_state.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/InputEvents.h>

#include <ozm_snd_recorder/RecordingEngine.h>
#include <ozm_tavik/PanelResource.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using ai::ResPtr;
using Device = ai::w3_z02_n104;
using State = ai::w3_z02_tutor_state;
using UC = ai::AiUserControls;

void Emit(const std::string& rail, float position)
{
    ResPtr handle(rail.c_str());
    ai::CursorGetSignalRailControlPointChanged(handle).Emit(handle.GetPtr(), position);
}
void Released(const std::string& rail, float position)
{
    ResPtr handle(rail.c_str());
    ai::CursorGetSignalRailReleased(handle).Emit(handle.GetPtr(), position);
}
void AtVertex(const std::string& rail, uint32_t vertex)
{
    ResPtr handle(rail.c_str());
    ai::CursorGetSignalRailControlPointAtVertex(handle).Emit(handle.GetPtr(), vertex, 0.0f);
}
bool Zone2Playing(const std::string& video) { return ai::VideoIsPlaying(ResPtr(video.c_str())); }
uint32_t Zone2Shown(const std::string& video) { return ai::VideoGetCurrentFrame(ResPtr(video.c_str())); }
bool SoundOn(const std::string& path)
{
    ResPtr sound(path.c_str());
    return ai::SoundIsPlaying(sound);
}
bool Shows(const std::string& panel, const std::string& state)
{
    ResPtr handle(panel.c_str());
    ResPtr wanted(state.c_str());
    return handle.Cast<tavik::PanelResource>()->GetCurrentState() == wanted.GetPtr();
}

class Zone2DeviceTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        // The recording engine's sounds play on until stopped.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 600.0f;
        MakeStandardGlobal(*this, zone2::kAway);
        ai::InitAi_w3();
        Describe(zone2::Zone2Global());
        Describe(ContextTable(zone2::kAway).Add("floor", "geometry"));
        Describe(zone2::BesideNode());
    }
    Device& EnterDevice(const zone2::Powers& powers = {})
    {
        Describe(zone2::DeviceNode(InitFile(DeviceKeys(powers)).Text()));
        Enter(zone2::kDevice);
        return Logic<Device>(zone2::At("device"));
    }
    State& EnterBeside()
    {
        Enter(zone2::kBeside);
        return Logic<State>(zone2::In(zone2::kBeside, "state"));
    }
    static void SetCrystal(float share) { ai::VariableSetValue(ResPtr(zone2::kCrystal), share); }
    static void SetLever(int8_t position) { ai::VariableSetValue(ResPtr(zone2::kLeverPos), position); }
    static float Crystal() { return Variable<float>(zone2::kCrystal); }
    static UC::GameMode Mode() { return UC::GetInstance().GetMode(); }
    // A click on the lever held until the squeeze grabs it.
    void Squeeze(const Device& device)
    {
        ClickDirect(zone2::At("leverRailHotspot"));
        ASSERT_TRUE(RunUntil([&] { return device.GetLeverPosition() >= 0 && !Zone2Playing(zone2::At("squeeze0")) &&
                                          !Zone2Playing(zone2::At("squeeze1")); },
                             100));
    }
    // The squeezed lever dragged onto the other position, until it rests.
    void Throw(const Device& device, uint32_t vertex)
    {
        Squeeze(device);
        AtVertex(zone2::At("leverRail"), vertex);
        Released(zone2::At("leverRail"), static_cast<float>(vertex));
        ASSERT_TRUE(RunUntil([&] { return !Zone2Playing(zone2::At("squeeze" + std::to_string(vertex))); }, 100));
    }
};

TEST_F(Zone2DeviceTest, BothNodesReadTheirKeysInOrder)
{
    Device& device = EnterDevice();
    {
        KeyLog log;
        ReadInit(device, InitFile(zone2::DeviceKeys()).Text());
        EXPECT_EQ(std::vector<std::string>{}, log.Compare(zone2::DeviceKeys()));
    }
    State& state = EnterBeside();
    KeyLog log;
    ReadInit(state, InitFile(zone2::StateKeys()).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(zone2::StateKeys()));
}

// The crank charges the crystal by the way it turned, a pass over the rail's
// end counting as the rest of a turn, up to the maximum; connected, it
// feeds the magnet instead.
TEST_F(Zone2DeviceTest, TheCrankChargesTheCrystalOrTheConnectedMagnet)
{
    Device& device = EnterDevice();
    ASSERT_TRUE(ClickDirect(zone2::At("wheelRailHotspot")).handled);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr(zone2::At("wheelRail").c_str())));
    Emit(zone2::At("wheelRail"), 0.5f);
    EXPECT_FLOAT_EQ(10.0f, device.GetCrystalPower());
    EXPECT_NE(1u, Zone2Shown(zone2::At("cylinderPanelState"))) << "the cylinder follows the crank";
    Emit(zone2::At("wheelRail"), 0.9f);
    Emit(zone2::At("wheelRail"), 0.1f);
    EXPECT_NEAR(22.0f, device.GetCrystalPower(), 1e-4f) << "0.9 to 0.1 turned the crank by 0.2";
    Emit(zone2::At("wheelRail"), 0.1f);
    EXPECT_NEAR(22.0f, device.GetCrystalPower(), 1e-4f);
    for (int i = 0; i < 12; ++i) {
        Emit(zone2::At("wheelRail"), 0.6f);
        Emit(zone2::At("wheelRail"), 0.1f);
    }
    EXPECT_FLOAT_EQ(100.0f, device.GetCrystalPower());

    Enter(zone2::kAway);
    SetLever(1);
    SetCrystal(0.0f);
    Device& connected = EnterDevice();
    ASSERT_TRUE(connected.IsConnected());
    Emit(zone2::At("wheelRail"), 0.5f);
    EXPECT_FLOAT_EQ(0.0f, connected.GetCrystalPower());
    EXPECT_FLOAT_EQ(10.0f, connected.GetMagnetPower());
}

// Unconnected the crystal runs down and the magnet holds nothing; its hum
// plays while it holds more than its least power.
TEST_F(Zone2DeviceTest, AnUnconnectedCrystalRunsDownWithItsHum)
{
    SetCrystal(0.5f);
    Device& device = EnterDevice();
    Step(100);
    EXPECT_NEAR(50.0f - 0.7f, device.GetCrystalPower(), 1e-3f);
    EXPECT_FLOAT_EQ(0.0f, device.GetMagnetPower());
    EXPECT_TRUE(SoundOn(zone2::Sound("hum")));
    Run(80, 100);
    EXPECT_FLOAT_EQ(0.0f, device.GetCrystalPower());
    EXPECT_FLOAT_EQ(0.0f, device.GetRockPosition());
    EXPECT_FALSE(SoundOn(zone2::Sound("hum")));
}

// Connected, the crystal passes its charge into the magnet; the rock starts
// up once the magnet holds more than the low power, reaches the top at the
// high power, and its sounds play on their exact frames; with the crystal
// empty the magnet runs down and the rock falls back.
TEST_F(Zone2DeviceTest, TheMagnetLiftsTheRockAndLetsItFall)
{
    SetLever(1);
    SetCrystal(0.15f);
    const Device& device = EnterDevice();
    Step(100);
    EXPECT_NEAR(8.0f, device.GetCrystalPower(), 1e-3f);
    EXPECT_NEAR(7.0f, device.GetMagnetPower(), 1e-3f);
    Run(2, 100);
    EXPECT_FLOAT_EQ(0.0f, device.GetCrystalPower());
    EXPECT_NEAR(15.0f, device.GetMagnetPower(), 1e-3f);
    EXPECT_FLOAT_EQ(0.0f, device.GetRockPosition()) << "below the low power";

    Enter(zone2::kAway);
    SetCrystal(1.0f);
    Device& full = EnterDevice();
    ASSERT_TRUE(RunUntil([&] { return full.GetRockPosition() >= 1.0f; }, 400, 50));
    EXPECT_GE(full.GetMagnetPower(), 80.0f);
    EXPECT_EQ(zone2::kRockFrames - 1, Zone2Shown(zone2::At("rockState")));
    EXPECT_EQ(1u, SoundInstances(zone2::Sound("rock0")));
    EXPECT_EQ(1u, SoundInstances(zone2::Sound("rock1")));
    EXPECT_EQ(0u, SoundInstances(zone2::Sound("rock3"))) << "a frame the rock never shows";
    ASSERT_TRUE(RunUntil([&] { return full.GetRockPosition() <= 0.0f; }, 400, 50));
    EXPECT_LE(full.GetMagnetPower(), 20.0f) << "down with the magnet at the low power";
}

// With no span between the low and the high power the rock is all up at
// the high power and all down below it, rather than divided by zero.
TEST_F(Zone2DeviceTest, EqualLowAndHighPowersLiftTheRockWholeOrNotAtAll)
{
    SetLever(1);
    SetCrystal(0.49f);
    Device& below = EnterDevice({100.0f, 50.0f, 50.0f});
    ASSERT_TRUE(RunUntil([&] { return below.GetCrystalPower() <= 0.0f; }, 100));
    Run(10);
    EXPECT_FLOAT_EQ(0.0f, below.GetRockPosition());
    Enter(zone2::kAway);
    SetLever(1);
    SetCrystal(1.0f);
    Device& at = EnterDevice({100.0f, 50.0f, 50.0f});
    ASSERT_TRUE(RunUntil([&] { return at.GetRockPosition() >= 1.0f; }, 200));
}

// A touch of the charged crystal drains it ten times faster, a second one a
// hundred; grabbing the crank brings back the normal rate, not the boosted
// one a second touch would have saved.
TEST_F(Zone2DeviceTest, TouchesDrainTheCrystalFasterUntilTheCrankIsGrabbed)
{
    SetCrystal(0.002f);
    Device& device = EnterDevice();
    EXPECT_FALSE(ClickDirect(zone2::At("crystal")).handled) << "at or below the least power";
    EXPECT_FLOAT_EQ(7.0f, device.GetCrystalDecayRate());
    Enter(zone2::kAway);
    SetCrystal(1.0f);
    Device& charged = EnterDevice();
    ASSERT_TRUE(ClickDirect(zone2::At("crystal")).handled);
    EXPECT_FLOAT_EQ(70.0f, charged.GetCrystalDecayRate());
    EXPECT_EQ(1u, SoundInstances(zone2::Sound("touch")));
    ClickDirect(zone2::At("crystal"));
    EXPECT_FLOAT_EQ(700.0f, charged.GetCrystalDecayRate());
    ClickDirect(zone2::At("wheelRailHotspot"));
    EXPECT_FLOAT_EQ(7.0f, charged.GetCrystalDecayRate());
}

// Leaving with the lever connected empties the crystal; unconnected it
// keeps its share. Values that a damaged save brings back are held to what
// the device can show, and a maximum power of 0 stores an empty crystal.
TEST_F(Zone2DeviceTest, LeavingKeepsTheChargeUnlessConnectedAndReadsSavesSafely)
{
    SetCrystal(0.5f);
    EnterDevice();
    Enter(zone2::kAway);
    EXPECT_NEAR(0.5f, Crystal(), 0.01f);
    EXPECT_EQ(0, Variable<int8_t>(zone2::kLeverPos));
    SetLever(1);
    EnterDevice();
    Enter(zone2::kAway);
    EXPECT_FLOAT_EQ(0.0f, Crystal());
    EXPECT_EQ(1, Variable<int8_t>(zone2::kLeverPos));

    struct Case {
        float stored;
        int8_t lever;
        float power;
        bool connected;
    };
    const Case cases[] = {{1.5f, 0, 100.0f, false},
                          {-2.0f, 0, 0.0f, false},
                          {std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, false},
                          {0.25f, 5, 25.0f, false},
                          {0.25f, -1, 25.0f, false}};
    for (const Case& c : cases) {
        SetCrystal(c.stored);
        SetLever(c.lever);
        Device& device = EnterDevice();
        EXPECT_FLOAT_EQ(c.power, device.GetCrystalPower()) << c.stored;
        EXPECT_EQ(c.connected, device.IsConnected()) << int(c.lever);
        EXPECT_EQ(0, device.GetLeverPosition()) << int(c.lever);
        Enter(zone2::kAway);
    }

    SetCrystal(0.5f);
    SetLever(0);
    Device& empty = EnterDevice({0.0f, 80.0f, 20.0f});
    EXPECT_FLOAT_EQ(0.0f, empty.GetCrystalPower());
    Step();
    Enter(zone2::kAway);
    EXPECT_FLOAT_EQ(0.0f, Crystal());
}

// The lever: a click squeezes it, the button held to the squeezed key frame
// grabs it on its rail; reaching the other vertex moves it there, connects
// or disconnects the crystal and lets it come out; let go early it comes
// out ungrabbed; let go between the positions it returns to its key frame.
TEST_F(Zone2DeviceTest, TheLeverSqueezesDragsAndConnects)
{
    Device& device = EnterDevice();
    ClickDirect(zone2::At("leverRailHotspot"));
    EXPECT_EQ(UC::GAME_MODE_STATIC, Mode());
    EXPECT_TRUE(Zone2Playing(zone2::At("squeeze0")));
    ASSERT_TRUE(RunUntil([] { return !Zone2Playing(zone2::At("squeeze0")); }, 100));
    EXPECT_EQ(zone2::kSqueezed, Zone2Shown(zone2::At("squeeze0")));
    EXPECT_TRUE(Shows(zone2::At("leverPanel"), zone2::At("leverRailState")));
    EXPECT_TRUE(ai::CursorRailIsGrabbed(ResPtr(zone2::At("leverRail").c_str())));
    Emit(zone2::At("leverRail"), 0.5f);
    EXPECT_EQ(11u, Zone2Shown(zone2::At("leverRailState")));

    AtVertex(zone2::At("leverRail"), 1);
    EXPECT_EQ(1, device.GetLeverPosition());
    EXPECT_TRUE(device.IsConnected());
    EXPECT_TRUE(Zone2Playing(zone2::At("squeeze1")));
    EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr(zone2::At("leverRail").c_str())));
    Released(zone2::At("leverRail"), 1.0f);
    ASSERT_TRUE(RunUntil([] { return !Zone2Playing(zone2::At("squeeze1")); }, 100));
    EXPECT_EQ(1u, Zone2Shown(zone2::At("squeeze1"))) << "at rest on its first frame";

    // Let go during the squeeze: the lever comes out without a grab.
    ClickDirect(zone2::At("leverRailHotspot"));
    Step();
    MouseButton(ai::INPUT_CATEGORY_ALWAYS, tavik::MouseEvent::BUTTON_LEFT, tavik::MouseEvent::STATE_RELEASED);
    EXPECT_EQ(UC::GAME_MODE_SCREEN_FIXED, Mode());
    ASSERT_TRUE(RunUntil([] { return !Zone2Playing(zone2::At("squeeze1")); }, 100));
    EXPECT_FALSE(ai::CursorRailIsGrabbed(ResPtr(zone2::At("leverRail").c_str())));
    EXPECT_EQ(1, device.GetLeverPosition());

    // Let go between the positions: back to the position's key frame first.
    ClickDirect(zone2::At("leverRailHotspot"));
    ASSERT_TRUE(RunUntil([] { return !Zone2Playing(zone2::At("squeeze1")); }, 100));
    Emit(zone2::At("leverRail"), 0.3f);
    Released(zone2::At("leverRail"), 0.3f);
    EXPECT_TRUE(Zone2Playing(zone2::At("leverRailState")));
    ASSERT_TRUE(RunUntil([] { return !Zone2Playing(zone2::At("leverRailState")); }, 100));
    EXPECT_EQ(zone2::kDragKeyFrames[1], Zone2Shown(zone2::At("leverRailState")));
    EXPECT_TRUE(Zone2Playing(zone2::At("squeeze1")));
    ASSERT_TRUE(RunUntil([] { return !Zone2Playing(zone2::At("squeeze1")); }, 100));
    EXPECT_EQ(1, device.GetLeverPosition());

    // Thrown back to 0 the crystal is cut off and keeps its charge on leaving.
    ClickDirect(zone2::At("leverRailHotspot"));
    ASSERT_TRUE(RunUntil([] { return !Zone2Playing(zone2::At("squeeze1")); }, 100));
    AtVertex(zone2::At("leverRail"), 0);
    EXPECT_FALSE(device.IsConnected());
    EXPECT_EQ(0, device.GetLeverPosition());
}

// The node beside the device: arriving from the device keeps the charge,
// from anywhere else empties it; it runs down at its rate and never below
// 0, and the lever shows the stored position, any other value as 0.
TEST_F(Zone2DeviceTest, TheNodeBesideRunsTheChargeDownAfterTheDeviceOnly)
{
    SetCrystal(0.5f);
    SetLever(1);
    State& fromAway = EnterBeside();
    EXPECT_FLOAT_EQ(0.0f, fromAway.GetCharge());
    EXPECT_TRUE(Shows(zone2::In(zone2::kBeside, "lever"), zone2::In(zone2::kBeside, "lever.states.right")));

    Enter(zone2::kAway);
    SetCrystal(1.0f);
    SetLever(0);
    EnterDevice();
    // Leaving the device writes the charge it kept.
    State& state = EnterBeside();
    const float arrived = state.GetCharge();
    EXPECT_GT(arrived, 0.99f);
    EXPECT_TRUE(Shows(zone2::In(zone2::kBeside, "lever"), zone2::In(zone2::kBeside, "lever.states.left")));
    Run(10, 100);
    EXPECT_NEAR(arrived - 0.07f, state.GetCharge(), 1e-5f);
    Step(0);
    EXPECT_NEAR(arrived - 0.07f, state.GetCharge(), 1e-5f);
    Run(200, 100);
    EXPECT_FLOAT_EQ(0.0f, state.GetCharge());

    Enter(zone2::kAway);
    EnterDevice();
    Enter(zone2::kAway);
    SetLever(7);
    Enter(zone2::kBeside);
    EXPECT_TRUE(Shows(zone2::In(zone2::kBeside, "lever"), zone2::In(zone2::kBeside, "lever.states.left")));
    Enter(zone2::kAway);
    EXPECT_FLOAT_EQ(0.0f, Crystal()) << "arrived from elsewhere";
}

} // namespace
} // namespace ai_bench
