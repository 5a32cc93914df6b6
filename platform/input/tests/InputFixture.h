#pragma once

#include <input/Input.h>
#include <input/InputCatalog.h>
#include <input/InputCommand.h>
#include <input/InputData.h>
#include <input/InputEvaluators.h>
#include <input/InputSetting.h>
#include <input_test_support/TestInput.h>

#include <gtest/gtest.h>

#include <vector>

namespace input::test {

// Device 0: a mouse with three buttons and two relative axes. Device 1: a
// keyboard with four keys and an unusable control of code 0, which it drops.
// Device 2: a joystick with an absolute axis, a point of view and a button.
inline std::vector<DeviceScript> StandardDevices()
{
    return {
        {kInputDeviceMouse,
         "Mouse0",
         {{kInputControlButton, "Button0"},
          {kInputControlButton, "Button1"},
          {kInputControlButton, "Button2"},
          {kInputControlRelativeAxis + kInputAxisX, "X"},
          {kInputControlRelativeAxis + kInputAxisY, "Y"}}},
        {kInputDeviceKeyboard,
         "Keyboard0",
         {{kInputControlButton + 0x1E, "A"},
          {kInputControlButton + 0x01, "Escape"},
          {0, "Unusable"},
          {kInputControlButton + 0x1C, "Return"},
          {kInputControlButton + 0x39, "Space"}}},
        {kInputDeviceJoystick,
         "Joystick0",
         {{kInputControlAbsoluteAxis + kInputAxisX, "X"},
          {kInputControlPointOfView, "POV"},
          {kInputControlButton, "Trigger"}}},
    };
}

// Each test starts without a root, with the standard devices scripted, and
// ends with the root deleted and the script emptied.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CInput::DeleteInstance();
        TestFactory::Script() = StandardDevices();
    }

    void TearDown() override
    {
        CInput::DeleteInstance();
        TestFactory::Script().clear();
    }

    // Creates the root on the scripted devices.
    TestInput& Root()
    {
        CInput::CreateInstance(nullptr);
        return *TestInput::Get();
    }

    TestFactory& Factory() { return *TestInput::Get()->Factory(); }
    TestDevice& Mouse() { return *Factory().Device(0); }
    TestDevice& Keyboard() { return *Factory().Device(1); }
    TestDevice& Joystick() { return *Factory().Device(2); }

    // Binds the mouse as "Mouse" and the keyboard as "Keyboard", the mouse
    // buttons as "Mouse1".."Mouse3" and the keyboard's keys by code.
    void BindStandard()
    {
        CInputSetting& setting = *Root().m_setting;
        setting.m_commands.push_back(new CInputCommandDeviceData("Mouse", kInputDeviceMouse));
        setting.m_commands.push_back(new CInputCommandDeviceData("Keyboard", kInputDeviceKeyboard));
        setting.m_commands.push_back(new CInputCommandControlData("Mouse1", "Mouse", kInputControlButton));
        setting.m_commands.push_back(new CInputCommandControlData("Mouse2", "Mouse", kInputControlButton));
        setting.m_commands.push_back(new CInputCommandControlData("Mouse3", "Mouse", kInputControlButton));
        setting.m_commands.push_back(
            new CInputCommandControlData("MouseX", "Mouse", kInputControlRelativeAxis + kInputAxisX));
        setting.m_commands.push_back(new CInputCommandControlData("KeyA", "Keyboard", kInputControlButton + 0x1E));
        setting.m_commands.push_back(
            new CInputCommandControlData("INPUT_ESCAPE", "Keyboard", kInputControlButton + 0x01));
        ASSERT_TRUE(setting.Apply(false));
    }

    // An evaluator of the current catalog, cast to its kind.
    template <class T>
    T* Create(uint32_t type, uint32_t identifier = 0, const char* name = nullptr)
    {
        return static_cast<T*>(Root().m_catalog->CreateEvaluator(type, identifier, name));
    }

    CInputEvaluatorBinding* Binding(const char* controlName)
    {
        auto* binding = Create<CInputEvaluatorBinding>(kInputEvaluatorBinding);
        binding->SetControlName(controlName);
        binding->SetControl(Factory().GetControl(controlName));
        return binding;
    }

    // Publishes a sample of the device and reads the frame at `time`.
    void Frame(TestDevice& device, const std::vector<float>& sample, uint32_t time)
    {
        device.Publish(sample);
        CInput::Instance->Read(time);
    }
};

} // namespace input::test
