#include "InputFixture.h"

#include <input/InputControl.h>
#include <input/InputDevice.h>
#include <input/InputFactory.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <thread>

namespace input::test {
namespace {

using DeviceTest = InputTest;

TEST_F(DeviceTest, DetectionKeepsUsableControlsAndIndexesThemAcrossDevices)
{
    Root();
    // The keyboard drops its control of code 0.
    ASSERT_EQ(Keyboard().m_controls.size(), 4u);
    ASSERT_EQ(Factory().GetControlCount(), 5u + 4u + 3u);
    EXPECT_EQ(Factory().GetControl(0u), Mouse().m_controls[0]);
    EXPECT_EQ(Factory().GetControl(5u), Keyboard().m_controls[0]);
    EXPECT_EQ(Factory().GetControl(8u)->m_name, "Space");
    EXPECT_EQ(Factory().GetControl(11u), Joystick().m_controls[2]);
    EXPECT_EQ(Factory().GetControl(Factory().GetControlCount()), nullptr);

    const CInputControl& control = *Mouse().m_controls[0];
    EXPECT_EQ(control.Value(), 0.0f);
    EXPECT_EQ(control.Scale(), 1.0f);
    EXPECT_EQ(control.m_device, &Mouse());
    EXPECT_TRUE(Mouse().m_attached);
    EXPECT_FALSE(Mouse().bCheckRumbleSupport());
}

TEST_F(DeviceTest, GetNextWithSkipActiveBindsSuccessiveEqualControls)
{
    Root();
    CInputDevice& mouse = Mouse();
    for (uint32_t expected = 0; expected < 3; ++expected) {
        uint32_t index = 0;
        ASSERT_TRUE(mouse.GetNext(&index, true, uint32_t(kInputControlButton)));
        EXPECT_EQ(index, expected);
        mouse.Activate(mouse.m_controls[index], nullptr);
    }
    uint32_t index = 0;
    EXPECT_FALSE(mouse.GetNext(&index, true, uint32_t(kInputControlButton)));
    // Without skipping, the first match is found again; a start past it
    // finds the next one.
    EXPECT_TRUE(mouse.GetNext(&index, false, uint32_t(kInputControlButton)));
    EXPECT_EQ(index, 0u);
    index = 1;
    EXPECT_TRUE(mouse.GetNext(&index, false, "Button2"));
    EXPECT_EQ(index, 2u);
    index = 3;
    EXPECT_FALSE(mouse.GetNext(&index, false, "Button2"));
    EXPECT_FALSE(mouse.GetNext(&index, false, static_cast<const char*>(nullptr)));
}

TEST_F(DeviceTest, ActivationBindsReferenceNamesAndDeactivationForgetsThem)
{
    Root();
    CInputFactory& factory = Factory();
    CInputDevice& mouse = Mouse();
    factory.Activate(&mouse, "Mouse");
    mouse.Activate(mouse.m_controls[0], "Fire");
    mouse.Activate(mouse.m_controls[1], nullptr);

    EXPECT_EQ(factory.GetControl("Fire"), mouse.m_controls[0]);
    EXPECT_STREQ(factory.GetReferenceName(mouse.m_controls[0]), "Fire");
    EXPECT_EQ(factory.GetReferenceName(mouse.m_controls[1]), nullptr);
    EXPECT_TRUE(mouse.IsActive(mouse.m_controls[1]));
    EXPECT_EQ(factory.GetControl("fire"), nullptr); // exact, case-sensitive
    EXPECT_STREQ(factory.GetReferenceName(&mouse), "Mouse");
    EXPECT_EQ(factory.FindDevice("Mouse"), &mouse);

    // A second control under the same name replaces the first binding.
    mouse.Activate(mouse.m_controls[2], "Fire");
    EXPECT_EQ(factory.GetControl("Fire"), mouse.m_controls[2]);

    // Deactivating a control that is not active changes nothing.
    mouse.Deactivate(mouse.m_controls[3]);
    EXPECT_EQ(mouse.m_activeControls.size(), 3u);
    mouse.Deactivate(mouse.m_controls[2]);
    EXPECT_EQ(factory.GetControl("Fire"), nullptr);
    EXPECT_EQ(mouse.m_activeControls.size(), 2u);

    // Deactivating the device forgets its name and its controls' bindings.
    mouse.Activate(mouse.m_controls[3], "Axis");
    factory.Deactivate(&mouse);
    EXPECT_EQ(factory.FindDevice("Mouse"), nullptr);
    EXPECT_EQ(factory.GetControl("Axis"), nullptr);
    EXPECT_TRUE(mouse.m_activeControls.empty());
    factory.Deactivate(&mouse); // no longer active: nothing happens
    EXPECT_TRUE(factory.m_activeDevices.empty());
}

TEST_F(DeviceTest, DeactivateAllKeepsValuesAndActivateAllBindsNoNames)
{
    Root();
    BindStandard();
    Frame(Mouse(), {1.0f, 0.0f, 0.0f, 3.0f, 0.0f}, 10);
    ASSERT_EQ(Factory().GetControl("Mouse1")->Value(), 1.0f);

    Factory().DeactivateAll();
    EXPECT_EQ(Factory().GetControl("Mouse1"), nullptr);
    EXPECT_EQ(Factory().GetControl("KeyA"), nullptr);
    EXPECT_EQ(Factory().FindDevice("Mouse"), nullptr);
    EXPECT_EQ(Mouse().m_controls[0]->Value(), 1.0f);
    EXPECT_EQ(Mouse().m_controls[3]->Value(), 3.0f);

    Factory().ActivateAll();
    EXPECT_EQ(Factory().m_activeDevices.size(), 3u);
    EXPECT_EQ(Keyboard().m_activeControls.size(), 4u);
    EXPECT_TRUE(Factory().m_devicesByReference.empty());
    EXPECT_TRUE(Keyboard().m_controlsByReference.empty());
}

TEST_F(DeviceTest, UpdateHandsANewSampleToEveryControlOfActiveDevicesOnly)
{
    Root();
    Factory().Activate(&Mouse(), "Mouse");
    // Only one mouse control is active; the sample reaches all of them.
    Mouse().Activate(Mouse().m_controls[0], "Mouse1");
    Mouse().Publish({1.0f, 0.0f, 1.0f, 2.5f, -1.0f});
    Factory().Update();
    EXPECT_EQ(Mouse().m_controls[0]->Value(), 1.0f);
    EXPECT_EQ(Mouse().m_controls[1]->Value(), -1.0f); // a released button
    EXPECT_EQ(Mouse().m_controls[2]->Value(), 1.0f);
    EXPECT_EQ(Mouse().m_controls[3]->Value(), 2.5f);
    EXPECT_EQ(Mouse().m_controls[4]->Value(), -1.0f);
    EXPECT_FALSE(Mouse().m_newData);

    // No new sample: nothing changes, even when the buffers move.
    Mouse().SetSample({0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    Factory().Update();
    EXPECT_EQ(Mouse().m_controls[3]->Value(), 2.5f);

    // A device that is not active is never updated.
    Keyboard().Publish({1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    Factory().Update();
    EXPECT_EQ(Keyboard().m_controls[0]->Value(), 0.0f);
    EXPECT_TRUE(Keyboard().m_newData);
}

TEST_F(DeviceTest, AControlMadeAfterTheDetectionInPlaceOfADeletedOneGetsTheSample)
{
    // The keyboard's pass over what its detection laid out no longer covers
    // its list: the new control, kept apart, is given its datum all the same.
    Root();
    Factory().ActivateAll();
    TestDevice& keyboard = Keyboard();
    delete keyboard.m_controls.back();
    keyboard.m_controls.pop_back();
    keyboard.m_controls.push_back(new TestControl(&keyboard, 4, kInputControlButton + 0x39));
    keyboard.Publish({1.0f, 0.0f, 0.0f, 0.0f, 1.0f});
    Factory().Update();
    EXPECT_EQ(keyboard.m_controls[0]->Value(), 1.0f);
    EXPECT_EQ(keyboard.m_controls[1]->Value(), -1.0f);
    EXPECT_EQ(keyboard.m_controls[3]->Value(), 1.0f);
}

TEST_F(DeviceTest, TheFactoryReadsOnlyActiveAttachedDevices)
{
    Root();
    Factory().Activate(&Mouse(), "Mouse");
    Factory().Activate(&Joystick(), "Joystick");
    Joystick().m_attached = false;
    Factory().Read();
    EXPECT_EQ(Mouse().GetReadCount(), 1u);
    EXPECT_EQ(Joystick().GetReadCount(), 0u);
    EXPECT_EQ(Keyboard().GetReadCount(), 0u);
}

TEST_F(DeviceTest, ClearDeletesDevicesAndEmptiesTheControlTable)
{
    Root();
    Factory().Activate(&Mouse(), "Mouse");
    Mouse().Clear();
    EXPECT_TRUE(Mouse().m_controls.empty());
    EXPECT_TRUE(Mouse().m_attached);

    Factory().Clear();
    EXPECT_TRUE(Factory().m_devices.empty());
    EXPECT_TRUE(Factory().m_activeDevices.empty());
    EXPECT_EQ(Factory().GetControlCount(), 0u);
    EXPECT_EQ(Factory().GetControl(0u), nullptr);

    // A new detection finds the scripted devices again.
    Factory().Detect();
    EXPECT_EQ(Factory().m_devices.size(), 3u);
    EXPECT_EQ(Factory().GetControlCount(), 12u);
}

// A device that forgets or detects again its controls: the factory's index
// serves no deleted control and finds the new ones.
TEST_F(DeviceTest, TheControlIndexFollowsADevicesClearAndDetection)
{
    Root();
    ASSERT_EQ(Factory().GetControlCount(), 12u);
    Mouse().Clear();
    ASSERT_EQ(Factory().GetControlCount(), 7u);
    EXPECT_EQ(Factory().GetControl(0u), Keyboard().m_controls[0]);
    EXPECT_EQ(Factory().GetControl(6u), Joystick().m_controls[2]);
    EXPECT_EQ(Factory().GetControl(7u), nullptr);

    Mouse().Detect();
    ASSERT_EQ(Factory().GetControlCount(), 12u);
    EXPECT_EQ(Factory().GetControl(0u), Mouse().m_controls[0]);
    EXPECT_EQ(Factory().GetControl(4u), Mouse().m_controls[4]);
    EXPECT_EQ(Factory().GetControl(5u), Keyboard().m_controls[0]);
}

TEST_F(DeviceTest, EachFrameSeesOneWholeSampleWhileAWorkerPublishesContinuously)
{
    TestInput& root = Root();
    BindStandard();
    // Every sample holds one sequence number in all of the mouse's data.
    uint32_t sequence = 0;
    Mouse().SetGenerator([&sequence](std::vector<float>& sample) {
        ++sequence;
        for (float& datum : sample)
            datum = static_cast<float>(sequence);
    });
    root.Resume();
    root.StartWorker();
    CInputControl* const* controls = Mouse().m_controls.data();
    float last = 0.0f;
    uint32_t distinct = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (distinct < 50 && std::chrono::steady_clock::now() < deadline) {
        root.Read(0);
        // The relative axes carry the sequence number unchanged.
        const float value = controls[3]->Value();
        EXPECT_EQ(controls[4]->Value(), value);
        if (value != last) {
            EXPECT_GT(value, last);
            last = value;
            ++distinct;
        }
        std::this_thread::yield();
    }
    root.StopWorker();
    EXPECT_EQ(distinct, 50u);
}

TEST_F(DeviceTest, AFrameGivesEachControlTheValueOfItsOwnUpdateForRandomSamples)
{
    // Devices hand a new sample to all their controls in one pass: for
    // random samples and scales (zeros of both signs, infinities and NaNs
    // among them) every control ends with the bits its own Update gives.
    Root();
    Factory().ActivateAll();
    std::mt19937 random(138);
    const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    auto pick = [&] {
        return random() % 3 == 0 ? specials[random() % std::size(specials)]
                                 : std::uniform_real_distribution<float>(-3.0f, 3.0f)(random);
    };
    for (uint32_t frame = 0; frame < 200; ++frame) {
        for (uint32_t d = 0; d < 3; ++d) {
            TestDevice& device = *Factory().Device(d);
            for (CInputControl* control : device.m_controls)
                control->SetScale(pick());
            std::vector<float> sample(TestFactory::Script()[d].controls.size());
            for (float& datum : sample)
                datum = pick();
            device.Publish(sample);
        }
        Root().Read(frame);
        for (uint32_t d = 0; d < 3; ++d) {
            for (CInputControl* control : Factory().Device(d)->m_controls) {
                const uint32_t onePass = std::bit_cast<uint32_t>(control->Value());
                control->SetValue(7.0f);
                control->Update();
                ASSERT_EQ(onePass, std::bit_cast<uint32_t>(control->Value()))
                    << "frame " << frame << ", control " << control->m_name.c_str();
            }
        }
    }
}

} // namespace
} // namespace input::test
