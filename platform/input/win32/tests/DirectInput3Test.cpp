#include <input/InputControl.h>
#include <input_win32/InputDI3.h>
#include <input_win32/InputWin32Joystick.h>

#include "platform/standin/DirectInput.h"
#include "platform/standin/Win32.h"
#include "platform/standin/WinMM.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace input {
namespace {

using namespace standin;

constexpr GUID MakeGuid(uint32_t n) { return GUID{n, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}}; }

ScriptedObject Object(const GUID& type, DWORD offset, DWORD kind, DWORD instance)
{
    ScriptedObject object;
    object.guidType = type;
    object.dwOfs = offset;
    object.dwType = kind | DIDFT_MAKEINSTANCE(instance);
    object.name = "Object";
    return object;
}

std::vector<uint8_t> Mouse(int32_t x)
{
    std::vector<uint8_t> bytes(16, 0);
    std::memcpy(bytes.data(), &x, 4);
    return bytes;
}

class DirectInput3Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        DirectInputScript::Get().Reset();
        WinMMScript::Get().Reset();
        Win32Script::Get().Reset();
        DirectInputScript& script = DirectInputScript::Get();
        ScriptedDevice& mouse = script.Add(DIDEVTYPE_MOUSE, "Mouse", MakeGuid(1));
        // Offsets deliberately not those of the fields the family reads.
        mouse.objects = {Object(GUID_XAxis, 40, DIDFT_RELAXIS, 0), Object(GUID_YAxis, 44, DIDFT_RELAXIS, 1),
                         Object(GUID_RxAxis, 48, DIDFT_RELAXIS, 2), Object(GUID_Button, 60, DIDFT_PSHBUTTON, 3),
                         Object(GUID_Button, 61, DIDFT_PSHBUTTON, 4), Object(GUID_Button, 62, DIDFT_TGLBUTTON, 5),
                         Object(GUID_POV, 64, DIDFT_POV, 6)};
        ScriptedDevice& keyboard = script.Add(DIDEVTYPE_KEYBOARD, "Keyboard", MakeGuid(2));
        keyboard.objects = {Object(GUID_Key, 99, DIDFT_PSHBUTTON, 0x1E)};
        script.Add(DIDEVTYPE_JOYSTICK | (DIDEVTYPEJOYSTICK_GAMEPAD << 8), "Pad", MakeGuid(3));
        script.Add(DIDEVTYPE_JOYSTICK | (DIDEVTYPEJOYSTICK_WHEEL << 8), "Wheel", MakeGuid(4));

        WinMMScript& winmm = WinMMScript::Get();
        winmm.joysticks.resize(2);
        std::strcpy(winmm.joysticks[0].caps.szPname, "WinMM pad");
        winmm.joysticks[0].caps.wXmax = winmm.joysticks[0].caps.wYmax = 65535;
        winmm.joysticks[0].caps.wNumButtons = 2;
        winmm.joysticks[1].capsResult = JOYERR_PARMS;
        winmm.deviceCount = 3; // identifier 2 does not answer at all
        Win32Script::Get().foreground = reinterpret_cast<HWND>(0x99);

        m_factory = std::make_unique<CInputDI3Factory>(reinterpret_cast<void*>(0x77));
        ASSERT_TRUE(m_factory->Initialize());
    }

    void TearDown() override
    {
        m_factory.reset();
        DirectInputScript::Get().Reset();
        WinMMScript::Get().Reset();
        Win32Script::Get().Reset();
    }

    CInputDI5Device& Device(size_t index) { return *static_cast<CInputDI5Device*>(m_factory->m_devices[index]); }

    std::unique_ptr<CInputDI3Factory> m_factory;
};

TEST_F(DirectInput3Test, OffersMiceAndKeyboardsAndWinMMJoysticksInsteadOfGameControllers)
{
    EXPECT_EQ(m_factory->m_code, 1u);
    EXPECT_EQ(DirectInputScript::Get().createdVersions, std::vector<DWORD>{0x0300});
    ASSERT_EQ(m_factory->m_devices.size(), 3u);
    EXPECT_EQ(Device(0).m_code, kInputDeviceMouse);
    EXPECT_EQ(Device(1).m_code, kInputDeviceKeyboard);
    EXPECT_EQ(m_factory->m_devices[2]->m_code, kInputDeviceJoystick);
    EXPECT_EQ(m_factory->m_devices[2]->m_name, "WinMM pad");
    EXPECT_EQ(m_factory->GetControlCount(), 5u + 1u + 4u);
    // The created interface itself is kept: nothing more is asked of it.
    EXPECT_EQ(DirectInputScript::Get().devices[0].references, 1u);
}

TEST_F(DirectInput3Test, ButtonsAndAxesTakeTheFamilysCodesAndOffsets)
{
    const CInputDI5Device& mouse = Device(0);
    ASSERT_EQ(mouse.m_controls.size(), 5u); // no rotation axis, no point of view
    const uint32_t offsets[] = {0, 4, 12, 13, 14};
    const uint32_t codes[] = {kInputControlRelativeAxis + kInputAxisX, kInputControlRelativeAxis + kInputAxisY,
                              kInputControlButton, kInputControlButton, kInputControlButton};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<const CInputDI5Control*>(mouse.m_controls[i])->m_offset, offsets[i]) << i;
        EXPECT_EQ(mouse.m_controls[i]->m_code, codes[i]) << i;
    }
    const auto& key = *static_cast<const CInputDI5Control*>(Device(1).m_controls[0]);
    EXPECT_EQ(key.m_code, 0x1001Eu);
    EXPECT_EQ(key.m_offset, 0x1Eu);
    // The count of mouse buttons starts again at every detection.
    Device(0).Detect();
    EXPECT_EQ(static_cast<const CInputDI5Control*>(Device(0).m_controls[2])->m_offset, 12u);
}

TEST_F(DirectInput3Test, ReadsWithoutPollReacquiresWithTheForegroundWindowAndKeepsAFailedReadsSample)
{
    CInputDI5Device& mouse = Device(0);
    ScriptedDevice& script = DirectInputScript::Get().devices[0];
    DirectInputScript::Get().Answer(0, {DI_OK, DIERR_NOTACQUIRED, {}});
    DirectInputScript::Get().Answer(0, {DI_OK, DI_OK, Mouse(3)});
    DirectInputScript::Get().Answer(0, {DI_OK, DI_OK, Mouse(4)});
    DirectInputScript::Get().Answer(0, {DI_OK, DI_OK, Mouse(0)});
    mouse.Read();
    EXPECT_EQ(script.cooperativeWindow, reinterpret_cast<HWND>(0x99));
    EXPECT_EQ(script.cooperativeFlags, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    mouse.Read();
    mouse.Update();
    EXPECT_EQ(mouse.m_controls[0]->m_value, 7.0f);
    EXPECT_EQ(script.polls, 0u);
    // A still mouse reports no movement: the datum is cleared after the
    // update, as in the DirectInput 5 family.
    mouse.Read();
    mouse.Update();
    EXPECT_EQ(mouse.m_controls[0]->m_value, 0.0f);

    // Detached: the published sample is kept.
    DirectInputScript::Get().Answer(0, {DI_OK, DI_OK, Mouse(5)});
    mouse.Read();
    script.attached = false;
    DirectInputScript::Get().Answer(0, {DI_OK, E_FAIL, {}});
    mouse.Read();
    EXPECT_FALSE(mouse.m_attached);
    mouse.Update();
    EXPECT_EQ(mouse.m_controls[0]->m_value, 5.0f);
}

} // namespace
} // namespace input
