/*
 * Runs the DirectInput 5 factory, its devices and their controls against a scripted driver instead
 * of real hardware. A test first fills the global script with devices and their objects, then
 * opens the factory, which turns what it finds into devices and controls. Queued answers then feed
 * Read(), which takes a sample, and Update(), which hands it to the controls whose values are
 * checked. The script also counts calls such as acquires, polls and releases, so the tests can
 * check how the driver was used. Because the script is global, it is reset before and after each
 * test.
 */
#include <input/InputControl.h>
#include <input_win32/InputDI5.h>

#include "platform/standin/DirectInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace input {
namespace {


// Only the first field varies, so device n can be told apart by the first eight hex digits of its
// printed identifier.
constexpr standin::GUID MakeGuid5(uint32_t n) { return standin::GUID{n, 0xAB, 0xCD, {1, 2, 3, 4, 5, 6, 7, 0xEF}}; }

void* const kWindow = reinterpret_cast<void*>(0x77);

// Describes one object as the driver would enumerate it. The type word joins the kind bits with
// the instance number shifted up by eight: a push button (4) with instance 4 gives 0x404.
standin::ScriptedObject Object(const standin::GUID& type, standin::DWORD offset, standin::DWORD kind, standin::DWORD instance, const char* name)
{
    standin::ScriptedObject object;
    object.guidType = type;
    object.dwOfs = offset;
    object.dwType = kind | standin::DIDFT_MAKEINSTANCE(instance);
    object.name = name;
    return object;
}

// Builds a state record of `size` bytes with the words packed from offset 0 and the rest zero. The
// size has to hold four bytes for each word, as nothing is checked while copying. Words({3, 1, 0},
// 16) fills the three mouse axes and leaves the button bytes at zero.
std::vector<uint8_t> Words(std::initializer_list<int32_t> words, size_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    size_t at = 0;
    for (int32_t word : words) {
        std::memcpy(bytes.data() + at, &word, 4);
        at += 4;
    }
    return bytes;
}

// Owns the factory under test and the counter that numbers the scripted devices.
class DirectInput5Test : public ::testing::Test {
protected:
    void SetUp() override { standin::DirectInputScript::Get().Reset(); }
    void TearDown() override
    {
        // The factory goes first, because its destruction still releases and unacquires devices,
        // and those calls land in the script.
        m_factory.reset();
        standin::DirectInputScript::Get().Reset();
    }

    // Counts up before use, so the first device of a test gets identifier 1.
    standin::ScriptedDevice& Add(standin::DWORD type, const char* name) { return standin::DirectInputScript::Get().Add(type, name, MakeGuid5(++m_guids)); }
    // Counts scripted devices, whereas Device() counts those the factory kept. Both indexes mean
    // the same device only while no earlier one was skipped.
    standin::ScriptedDevice& Script(size_t device) { return standin::DirectInputScript::Get().devices[device]; }

    // A mouse with X, Y, Z and three buttons, a keyboard with Escape and
    // "A", and a gamepad with an X axis, a point of view and a button.
    void StandardDevices()
    {
        // The order fixes the indexes used by the tests: mouse 0, keyboard 1, pad 2. Offsets are
        // byte positions in the state record: the mouse has three four-byte axes and then one byte
        // for each button.
        standin::ScriptedDevice& mouse = Add(standin::DIDEVTYPE_MOUSE, "Mouse");
        mouse.objects = {Object(standin::GUID_XAxis, 0, standin::DIDFT_RELAXIS, 0, "X"), Object(standin::GUID_YAxis, 4, standin::DIDFT_RELAXIS, 1, "Y"),
                         Object(standin::GUID_ZAxis, 8, standin::DIDFT_RELAXIS, 2, "Wheel"),
                         Object(standin::GUID_Button, 12, standin::DIDFT_PSHBUTTON, 3, "Left"),
                         Object(standin::GUID_Button, 13, standin::DIDFT_PSHBUTTON, 4, "Right"),
                         Object(standin::GUID_Button, 14, standin::DIDFT_PSHBUTTON, 5, "Middle")};
        // Each key sits at the offset of its scan code, so Escape is byte 1 and "A" is byte 0x1E
        // of the 256.
        standin::ScriptedDevice& keyboard = Add(standin::DIDEVTYPE_KEYBOARD, "Keyboard");
        keyboard.objects = {Object(standin::GUID_Key, 1, standin::DIDFT_PSHBUTTON, 1, "Esc"), Object(standin::GUID_Key, 0x1E, standin::DIDFT_PSHBUTTON, 0x1E, "A")};
        // The low byte holds the device type and the next byte the subtype, hence the shift by
        // eight.
        standin::ScriptedDevice& pad = Add(standin::DIDEVTYPE_JOYSTICK | (standin::DIDEVTYPEJOYSTICK_GAMEPAD << 8), "Pad");
        pad.objects = {Object(standin::GUID_XAxis, 0, standin::DIDFT_ABSAXIS, 0, "X"), Object(standin::GUID_POV, 32, standin::DIDFT_POV, 0, "Hat"),
                       Object(standin::GUID_Button, 48, standin::DIDFT_TGLBUTTON, 0, "Fire"),
                       Object(standin::GUID_XAxis, 4, standin::DIDFT_ABSAXIS | standin::DIDFT_RELAXIS, 1, "Both"),
                       Object(standin::GUID_RzAxis, 20, standin::DIDFT_ABSAXIS, 2, "Twist")};
    }

    // Script the devices before calling this, since the factory looks for them while it is set up.
    // A second call would replace the first factory.
    CInputDI5Factory& Open()
    {
        m_factory = std::make_unique<CInputDI5Factory>(kWindow);
        EXPECT_TRUE(m_factory->Initialize());
        return *m_factory;
    }
    // The returned reference belongs to the factory and ends with it. The cast holds because this
    // factory creates only DirectInput 5 devices.
    CInputDI5Device& Device(size_t index) { return *static_cast<CInputDI5Device*>(m_factory->m_devices[index]); }
    // The order matters: Update() passes on what Read() has sampled, so the other way round the
    // controls would lag one sample behind.
    static void Frame(CInputDI5Device& device)
    {
        device.Read();
        device.Update();
    }

    std::unique_ptr<CInputDI5Factory> m_factory;
    uint32_t m_guids = 0;
};

// One device of each kind must come through, followed by five that must not. The rejected ones
// stand last so that the indexes of the others stay equal in script and factory.
TEST_F(DirectInput5Test, DetectsDevicesByTypeAndSubtypeAndSkipsTheOnesThatFail)
{
    // Format sizes are the bytes of one state record. Mouse and keyboard are shared with other
    // programs, while the joystick kinds ask for exclusive use. The last row has subtype 9, which
    // matches no special kind and falls back to a plain joystick.
    const struct {
        standin::DWORD type;
        uint32_t code;
        standin::DWORD formatSize;
        standin::DWORD cooperative;
    } kinds[] = {
        {standin::DIDEVTYPE_MOUSE, kInputDeviceMouse, 16, standin::DISCL_NONEXCLUSIVE | standin::DISCL_FOREGROUND},
        {standin::DIDEVTYPE_KEYBOARD, kInputDeviceKeyboard, 256, standin::DISCL_NONEXCLUSIVE | standin::DISCL_FOREGROUND},
        {standin::DIDEVTYPE_JOYSTICK | (standin::DIDEVTYPEJOYSTICK_FLIGHTSTICK << 8), kInputDeviceFlightStick, 272,
         standin::DISCL_EXCLUSIVE | standin::DISCL_FOREGROUND},
        {standin::DIDEVTYPE_JOYSTICK | (standin::DIDEVTYPEJOYSTICK_GAMEPAD << 8), kInputDeviceGamepad, 272, standin::DISCL_EXCLUSIVE | standin::DISCL_FOREGROUND},
        {standin::DIDEVTYPE_JOYSTICK | (standin::DIDEVTYPEJOYSTICK_WHEEL << 8), kInputDeviceDrivingWheel, 272, standin::DISCL_EXCLUSIVE | standin::DISCL_FOREGROUND},
        {standin::DIDEVTYPE_JOYSTICK | (9u << 8), kInputDeviceJoystick, 272, standin::DISCL_EXCLUSIVE | standin::DISCL_FOREGROUND},
    };
    for (const auto& kind : kinds)
        Add(kind.type, "Device");
    // From here on each device fails at a different stage: unknown type, creation, second
    // interface, description and data format. The later stages already hold interfaces that have
    // to be given back.
    Add(0x11, "Unknown type");
    Add(standin::DIDEVTYPE_MOUSE, "No creation").createResult = standin::E_FAIL;
    Add(standin::DIDEVTYPE_MOUSE, "No second interface").queryResult = standin::E_FAIL;
    Add(standin::DIDEVTYPE_MOUSE, "No description").infoResult = standin::E_FAIL;
    Add(standin::DIDEVTYPE_MOUSE, "No format").formatResult = standin::E_FAIL;

    CInputDI5Factory& factory = Open();
    // Code 2 marks the DirectInput 5 factory; the DirectInput 3 one reports 1.
    EXPECT_EQ(factory.m_code, 2u);
    ASSERT_EQ(factory.m_devices.size(), std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i) {
        CInputDI5Device& device = Device(i);
        EXPECT_EQ(device.m_code, kinds[i].code) << i;
        EXPECT_EQ(Script(i).formatSize, kinds[i].formatSize);
        EXPECT_EQ(device.m_published.size(), kinds[i].formatSize);
        EXPECT_EQ(device.m_description, "Device");
        // Reading an unacquired device sets the cooperative level first.
        standin::DirectInputScript::Get().Answer(i, standin::ScriptedRead{standin::DIERR_NOTACQUIRED, standin::DI_OK, {}});
        device.Read();
        EXPECT_EQ(Script(i).cooperativeFlags, kinds[i].cooperative);
        EXPECT_EQ(Script(i).cooperativeWindow, kWindow);
    }
    // The name is the printed instance identifier, not the product text, which goes to the
    // description. The first device has n = 1, giving 00000001 in front.
    EXPECT_EQ(Device(0).m_name, "{00000001-00AB-00CD-0102-0304050607EF}");
    // Every created interface is released again, also of those skipped.
    for (size_t i = std::size(kinds); i < standin::DirectInputScript::Get().devices.size(); ++i)
        EXPECT_EQ(Script(i).references, Script(i).releases) << i;

    // Only now may the kept devices balance their references, each after being unacquired once.
    m_factory.reset();
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(Script(i).references, Script(i).releases);
        EXPECT_EQ(Script(i).unacquires, 1u);
    }
    EXPECT_EQ(standin::DirectInputScript::Get().directInputReleases, 1u);
}

// The interface is requested in the constructor, but the failure shows as the result of
// Initialize(). Only version 5 is tried here; falling back to version 3 is up to the root object.
TEST_F(DirectInput5Test, WithoutDirectInputTheFactoryDoesNotInitialise)
{
    standin::DirectInputScript::Get().failingVersions = {0x0500};
    CInputDI5Factory factory(kWindow);
    EXPECT_EQ(factory.m_directInput, nullptr);
    EXPECT_FALSE(factory.Initialize());
    EXPECT_EQ(standin::DirectInputScript::Get().createdVersions, std::vector<standin::DWORD>{0x0500});
}

TEST_F(DirectInput5Test, ObjectsBecomeControlsWithCodesNamesAndOffsets)
{
    StandardDevices();
    // Three more objects, each failing in one way only: no range can be read, the range is empty
    // (7 to 7), or the object information is refused. None may become a control.
    Script(2).objects.push_back(Object(standin::GUID_YAxis, 8, standin::DIDFT_ABSAXIS, 3, "No range"));
    Script(2).objects.back().rangeFails = true;
    Script(2).objects.push_back(Object(standin::GUID_YAxis, 12, standin::DIDFT_ABSAXIS, 4, "Empty range"));
    Script(2).objects.back().minimum = Script(2).objects.back().maximum = 7;
    Script(2).objects.push_back(Object(standin::GUID_Button, 49, standin::DIDFT_PSHBUTTON, 5, "No information"));
    Script(2).objects.back().infoFails = true;
    Open();

    CInputDI5Device& mouse = Device(0);
    ASSERT_EQ(mouse.m_controls.size(), 6u);
    EXPECT_EQ(mouse.m_controls[0]->m_code, kInputControlRelativeAxis + kInputAxisX);
    EXPECT_EQ(mouse.m_controls[2]->m_code, kInputControlRelativeAxis + kInputAxisZ);
    EXPECT_EQ(mouse.m_controls[2]->m_displayName, "Wheel");
    for (size_t button = 3; button < 6; ++button)
        EXPECT_EQ(mouse.m_controls[button]->m_code, kInputControlButton);
    // The second button lies one byte after the first, at 12 + 1 = 13.
    EXPECT_EQ(static_cast<CInputDI5Control*>(mouse.m_controls[4])->m_offset, 13u);
    // The control name is the type word in hex, push button 4 with instance 4, while the driver's
    // text goes to the display name.
    EXPECT_EQ(mouse.m_controls[4]->m_name, "0x00000404");

    CInputDI5Device& keyboard = Device(1);
    ASSERT_EQ(keyboard.m_controls.size(), 2u);
    // Keys carry their number in the code, 0x10000 + 1 for Escape, whereas the mouse buttons all
    // share one code.
    EXPECT_EQ(keyboard.m_controls[0]->m_code, 0x10001u);
    EXPECT_EQ(keyboard.m_controls[1]->m_code, 0x1001Eu);

    // The axis marked both absolute and relative, and those without range
    // or information, give no control.
    CInputDI5Device& pad = Device(2);
    // Eight objects were scripted and four dropped, so the controls close up: "Twist" is object 4
    // but control 3.
    ASSERT_EQ(pad.m_controls.size(), 4u);
    EXPECT_EQ(pad.m_controls[0]->m_code, kInputControlAbsoluteAxis + kInputAxisX);
    EXPECT_EQ(pad.m_controls[1]->m_code, kInputControlPointOfView);
    // The scale is pi / 18000, as the driver reports hundredths of a degree and the control gives
    // radians.
    EXPECT_NEAR(pad.m_controls[1]->Scale(), 0.000174533f, 1e-9f);
    EXPECT_EQ(pad.m_controls[2]->m_code, kInputControlButton);
    EXPECT_EQ(pad.m_controls[3]->m_code, kInputControlAbsoluteAxis + kInputAxisRotationZ);
    // Dead zone and saturation go to the driver, by offset.
    EXPECT_EQ(Script(2).objects[0].setByOffset[standin::DIPROP_DEADZONE], 500u);
    // DirectInput takes both in ten-thousandths of the range, so these are 5 and 95 percent.
    EXPECT_EQ(Script(2).objects[0].setByOffset[standin::DIPROP_SATURATION], 9500u);
}

TEST_F(DirectInput5Test, ControlValuesFollowTheirSamples)
{
    StandardDevices();
    Open();
    CInputDI5Device& keyboard = Device(1);
    std::vector<uint8_t> keys(256, 0);
    // The high bit of a key's byte means pressed.
    keys[0x1E] = 0x80;
    standin::DirectInputScript::Get().Answer(1, {standin::DI_OK, standin::DI_OK, keys});
    Frame(keyboard);
    // A released key reads -1, not 0.
    EXPECT_EQ(keyboard.m_controls[0]->Value(), -1.0f);
    EXPECT_EQ(keyboard.m_controls[1]->Value(), 1.0f);

    CInputDI5Device& pad = Device(2);
    const CInputControl& axis = *pad.m_controls[0];
    const CInputControl& pov = *pad.m_controls[1];
    // Each row feeds an axis and a point of view at once. The axis maps 0 to 65535 onto -1 to 1:
    // 40000 gives (40000 - 32767.5) / 32767.5, about 0.2207. A low word of 0xFFFF means the hat is
    // centred, which reads -1, so 0x1FFFF is centred as well.
    const struct {
        int32_t raw;
        float value;
        int32_t angle;
        float pov;
    } cases[] = {
        {65535, 1.0f, 0xFFFF, -1.0f},
        {32767, 0.0f, 9000, 1.570797f}, // within one range step of the centre
        {32769, 0.0f, 0x1FFFF, -1.0f},
        {0, -1.0f, 18000, 3.14159f},
        {40000, 0.22073f, 0, 0.0f},
    };
    for (const auto& entry : cases) {
        std::vector<uint8_t> sample = Words({entry.raw}, 272);
        // The hat's angle lies at byte 32 of the record, the axis at byte 0.
        std::memcpy(sample.data() + 32, &entry.angle, 4);
        standin::DirectInputScript::Get().Answer(2, {standin::DI_OK, standin::DI_OK, sample});
        Frame(pad);
        EXPECT_NEAR(axis.Value(), entry.value, 1e-4f) << entry.raw;
        EXPECT_NEAR(pov.Value(), entry.pov, 1e-4f) << entry.angle;
    }
}

TEST_F(DirectInput5Test, MouseMovementAccumulatesAcrossSamplesAndClearsOnUpdate)
{
    StandardDevices();
    Open();
    CInputDI5Device& mouse = Device(0);
    // Answers are used up in order, one for each read: two for the movement and one for the
    // standstill.
    standin::DirectInputScript::Get().Answer(0, {standin::DI_OK, standin::DI_OK, Words({3, 1, 0}, 16)});
    standin::DirectInputScript::Get().Answer(0, {standin::DI_OK, standin::DI_OK, Words({4, 0, -1}, 16)});
    standin::DirectInputScript::Get().Answer(0, {standin::DI_OK, standin::DI_OK, Words({0, 0, 0}, 16)});
    mouse.Read();
    mouse.Read();
    mouse.Update();
    // Both samples count, 3 + 4 = 7. Keeping only the latest would give 4 and lose movement
    // whenever reads outnumber frames.
    EXPECT_EQ(mouse.m_controls[0]->Value(), 7.0f);
    EXPECT_EQ(mouse.m_controls[1]->Value(), 1.0f);
    EXPECT_EQ(mouse.m_controls[2]->Value(), -1.0f);
    // The sum has to start afresh after an update, otherwise the 7 would show again.
    Frame(mouse); // it stopped
    EXPECT_EQ(mouse.m_controls[0]->Value(), 0.0f);
}

TEST_F(DirectInput5Test, LostInputIsReacquiredOncePerPassAndADetachedDeviceReadsZero)
{
    StandardDevices();
    CInputDI5Factory& factory = Open();
    CInputDI5Device& keyboard = Device(1);
    // This test goes through the factory's own pass instead of Frame(), so the keyboard is
    // activated first.
    factory.Activate(&keyboard, "Keyboard");
    std::vector<uint8_t> keys(256, 0);
    keys[1] = 0x80;
    // Lost at the state read: reacquired and sampled in the same pass.
    standin::DirectInputScript::Get().Answer(1, {standin::DI_OK, standin::DIERR_INPUTLOST, {}});
    standin::DirectInputScript::Get().Answer(1, {standin::DI_OK, standin::DI_OK, keys});
    factory.Read();
    factory.Update();
    EXPECT_EQ(keyboard.m_controls[0]->Value(), 1.0f);
    EXPECT_EQ(Script(1).acquires, 1u);
    // One poll for the lost attempt and one for the repeat.
    EXPECT_EQ(Script(1).polls, 2u);

    // A device that stays lost is reacquired once, and the pass goes on.
    standin::DirectInputScript::Get().Answer(1, {standin::DI_OK, standin::DIERR_INPUTLOST, {}});
    factory.Read();
    // A running total: one acquire from the first pass and one from this.
    EXPECT_EQ(Script(1).acquires, 2u);
    EXPECT_TRUE(keyboard.m_attached);
    factory.Update();
    EXPECT_EQ(keyboard.m_controls[0]->Value(), 1.0f); // the last sample stays

    // Unplugged: detached, zeroed, no longer read.
    Script(1).attached = false;
    // Losing input alone did not detach the device above; here it is also reported as gone and
    // cannot be acquired.
    Script(1).acquireResult = standin::E_FAIL;
    factory.Read();
    EXPECT_FALSE(keyboard.m_attached);
    factory.Update();
    // A zeroed key byte reads as released, so a key held while unplugging does not stay down.
    EXPECT_EQ(keyboard.m_controls[0]->Value(), -1.0f);
    // Taken after the detaching pass, so any later state read would raise it.
    const uint32_t reads = Script(1).stateReads;
    factory.Read();
    EXPECT_EQ(Script(1).stateReads, reads);
}

} // namespace
} // namespace input
