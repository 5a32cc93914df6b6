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


// Only the first word varies, which is enough to make the identifiers distinct.
constexpr standin::GUID MakeGuid(uint32_t n) { return standin::GUID{n, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}}; }

standin::ScriptedObject Object(const standin::GUID& type, standin::DWORD offset, standin::DWORD kind, standin::DWORD instance)
{
    standin::ScriptedObject object;
    object.guidType = type;
    object.dwOfs = offset;
    // Builds the type word that the calls layer takes apart again into kind bits and instance
    // number.
    object.dwType = kind | standin::DIDFT_MAKEINSTANCE(instance);
    object.name = "Object";
    return object;
}

std::vector<uint8_t> Mouse(int32_t x)
{
    // The size of the DirectInput mouse state, whose first four bytes are the x movement; the rest
    // stays zero, meaning no other movement and no button down.
    std::vector<uint8_t> bytes(16, 0);
    std::memcpy(bytes.data(), &x, 4);
    return bytes;
}

class DirectInput3Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        standin::DirectInputScript::Get().Reset();
        standin::WinMMScript::Get().Reset();
        standin::Win32Script::Get().Reset();
        standin::DirectInputScript& script = standin::DirectInputScript::Get();
        standin::ScriptedDevice& mouse = script.Add(standin::DIDEVTYPE_MOUSE, "Mouse", MakeGuid(1));
        // Offsets deliberately not those of the fields the family reads.
        mouse.objects = {Object(standin::GUID_XAxis, 40, standin::DIDFT_RELAXIS, 0), Object(standin::GUID_YAxis, 44, standin::DIDFT_RELAXIS, 1),
                         Object(standin::GUID_RxAxis, 48, standin::DIDFT_RELAXIS, 2), Object(standin::GUID_Button, 60, standin::DIDFT_PSHBUTTON, 3),
                         Object(standin::GUID_Button, 61, standin::DIDFT_PSHBUTTON, 4), Object(standin::GUID_Button, 62, standin::DIDFT_TGLBUTTON, 5),
                         Object(standin::GUID_POV, 64, standin::DIDFT_POV, 6)};
        // The mouse is fully set up before this call adds another device, so its reference is not
        // used across an addition.
        standin::ScriptedDevice& keyboard = script.Add(standin::DIDEVTYPE_KEYBOARD, "Keyboard", MakeGuid(2));
        keyboard.objects = {Object(standin::GUID_Key, 99, standin::DIDFT_PSHBUTTON, 0x1E)};
        // The two game controllers must not show up as devices: the first test expects the WinMM
        // joystick in their place.
        script.Add(standin::DIDEVTYPE_JOYSTICK | (standin::DIDEVTYPEJOYSTICK_GAMEPAD << 8), "Pad", MakeGuid(3));
        script.Add(standin::DIDEVTYPE_JOYSTICK | (standin::DIDEVTYPEJOYSTICK_WHEEL << 8), "Wheel", MakeGuid(4));

        standin::WinMMScript& winmm = standin::WinMMScript::Get();
        winmm.joysticks.resize(2);
        std::strcpy(winmm.joysticks[0].caps.szPname, "WinMM pad");
        winmm.joysticks[0].caps.wXmax = winmm.joysticks[0].caps.wYmax = 65535;
        winmm.joysticks[0].caps.wNumButtons = 2;
        // Identifier 1 exists but its capabilities cannot be read, so it must not become a device
        // either.
        winmm.joysticks[1].capsResult = standin::JOYERR_PARMS;
        winmm.deviceCount = 3; // identifier 2 does not answer at all
        // Differs from the 0x77 given to the factory, so the reacquire test can tell which of the
        // two was used.
        standin::Win32Script::Get().foreground = reinterpret_cast<standin::HWND>(0x99);

        // Comes after all scripting, since initializing is what detects the devices.
        m_factory = std::make_unique<CInputDI3Factory>(reinterpret_cast<void*>(0x77));
        ASSERT_TRUE(m_factory->Initialize());
    }

    void TearDown() override
    {
        // The factory goes first, so that whatever its destructor calls still finds the scripted
        // devices.
        m_factory.reset();
        standin::DirectInputScript::Get().Reset();
        standin::WinMMScript::Get().Reset();
        standin::Win32Script::Get().Reset();
    }

    // The cast is unchecked and fits the mouse at index 0 and the keyboard at 1, but not the
    // joystick at 2, which the tests reach through the base class.
    CInputDI5Device& Device(size_t index) { return *static_cast<CInputDI5Device*>(m_factory->m_devices[index]); }

    std::unique_ptr<CInputDI3Factory> m_factory;
};

TEST_F(DirectInput3Test, OffersMiceAndKeyboardsAndWinMMJoysticksInsteadOfGameControllers)
{
    EXPECT_EQ(m_factory->m_code, 1u);
    EXPECT_EQ(standin::DirectInputScript::Get().createdVersions, std::vector<standin::DWORD>{0x0300});
    ASSERT_EQ(m_factory->m_devices.size(), 3u);
    EXPECT_EQ(Device(0).m_code, kInputDeviceMouse);
    EXPECT_EQ(Device(1).m_code, kInputDeviceKeyboard);
    EXPECT_EQ(m_factory->m_devices[2]->m_code, kInputDeviceJoystick);
    EXPECT_EQ(m_factory->m_devices[2]->m_name, "WinMM pad");
    // Five controls of the mouse, one key, and four of the WinMM pad, which has two buttons and no
    // capability flags for further axes.
    EXPECT_EQ(m_factory->GetControlCount(), 5u + 1u + 4u);
    // The created interface itself is kept: nothing more is asked of it.
    EXPECT_EQ(standin::DirectInputScript::Get().devices[0].references, 1u);
}

TEST_F(DirectInput3Test, ButtonsAndAxesTakeTheFamilysCodesAndOffsets)
{
    const CInputDI5Device& mouse = Device(0);
    ASSERT_EQ(mouse.m_controls.size(), 5u); // no rotation axis, no point of view
    // The x and y fields, then the buttons from byte 12 on. The scripted offsets 40, 44 and 60 to
    // 62 must not appear.
    const uint32_t offsets[] = {0, 4, 12, 13, 14};
    const uint32_t codes[] = {kInputControlRelativeAxis + kInputAxisX, kInputControlRelativeAxis + kInputAxisY,
                              kInputControlButton, kInputControlButton, kInputControlButton};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<const CInputDI5Control*>(mouse.m_controls[i])->m_offset, offsets[i]) << i;
        EXPECT_EQ(mouse.m_controls[i]->m_code, codes[i]) << i;
    }
    const auto& key = *static_cast<const CInputDI5Control*>(Device(1).m_controls[0]);
    // The key's instance number, 0x1E, supplies both the low part of the code and the offset,
    // while the scripted offset 99 is ignored.
    EXPECT_EQ(key.m_code, 0x1001Eu);
    EXPECT_EQ(key.m_offset, 0x1Eu);
    // The count of mouse buttons starts again at every detection.
    Device(0).Detect();
    // Had the count run on from the three buttons already found, the first one would now be at 15.
    EXPECT_EQ(static_cast<const CInputDI5Control*>(Device(0).m_controls[2])->m_offset, 12u);
}

TEST_F(DirectInput3Test, ReadsWithoutPollReacquiresWithTheForegroundWindowAndKeepsAFailedReadsSample)
{
    CInputDI5Device& mouse = Device(0);
    standin::ScriptedDevice& script = standin::DirectInputScript::Get().devices[0];
    // The answers are used up in order: the first read meets the lost device, reacquires it and
    // then gets 3, the second read gets 4, and the 0 is left for the still mouse.
    standin::DirectInputScript::Get().Answer(0, {standin::DI_OK, standin::DIERR_NOTACQUIRED, {}});
    standin::DirectInputScript::Get().Answer(0, {standin::DI_OK, standin::DI_OK, Mouse(3)});
    standin::DirectInputScript::Get().Answer(0, {standin::DI_OK, standin::DI_OK, Mouse(4)});
    standin::DirectInputScript::Get().Answer(0, {standin::DI_OK, standin::DI_OK, Mouse(0)});
    mouse.Read();
    EXPECT_EQ(script.cooperativeWindow, reinterpret_cast<standin::HWND>(0x99));
    EXPECT_EQ(script.cooperativeFlags, standin::DISCL_NONEXCLUSIVE | standin::DISCL_FOREGROUND);
    mouse.Read();
    mouse.Update();
    // Relative movement adds up over the reads between two updates: 3 + 4 = 7.
    EXPECT_EQ(mouse.m_controls[0]->Value(), 7.0f);
    EXPECT_EQ(script.polls, 0u);
    // A still mouse reports no movement: the datum is cleared after the
    // update, as in the DirectInput 5 family.
    mouse.Read();
    mouse.Update();
    EXPECT_EQ(mouse.m_controls[0]->Value(), 0.0f);

    // Detached: the published sample is kept.
    standin::DirectInputScript::Get().Answer(0, {standin::DI_OK, standin::DI_OK, Mouse(5)});
    mouse.Read();
    // The failing read is combined with a detached device, so that the read also has to notice the
    // detachment.
    script.attached = false;
    standin::DirectInputScript::Get().Answer(0, {standin::DI_OK, standin::E_FAIL, {}});
    mouse.Read();
    EXPECT_FALSE(mouse.m_attached);
    mouse.Update();
    // The failed read must not overwrite the 5 read before it, so the update still delivers that
    // value.
    EXPECT_EQ(mouse.m_controls[0]->Value(), 5.0f);
}

} // namespace
} // namespace input
