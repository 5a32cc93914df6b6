/*
 * Checks the joystick device built on the Windows multimedia joystick calls, using a scripted
 * driver. Capabilities are scripted first and decide which controls a joystick gets: buttons, then
 * axes, then the point of view. Positions are then queued, sampled by Read() and handed to the
 * controls by Update(). The last test puts the joystick into a factory to follow a pass after it
 * is unplugged. The script is global and is reset around each test.
 */
#include <input/InputFactory.h>
#include <input_win32/InputWin32Joystick.h>

#include "platform/standin/WinMM.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace input {
namespace {

using standin::JOYCAPSA;
using standin::JOYINFOEX;
using standin::WinMMScript;

// All minimums stay 0 and all six maximums are 65535, so whether Z, R, U and V exist depends on
// the flags alone. The name has to be shorter than the field, because strncpy adds no closing zero
// when it fills it.
JOYCAPSA Caps(const char* name, uint32_t buttons, uint32_t flags)
{
    JOYCAPSA caps{};
    std::strncpy(caps.szPname, name, sizeof(caps.szPname));
    caps.wXmax = caps.wYmax = caps.wZmax = caps.wRmax = caps.wUmax = caps.wVmax = 65535;
    caps.wNumButtons = buttons;
    caps.wCaps = flags;
    return caps;
}

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override { WinMMScript::Get().Reset(); }
    void TearDown() override { WinMMScript::Get().Reset(); }

    // A joystick's identifier is its place in the list, so the second one scripted in a test is
    // opened with 1. The device count is kept in step with the list.
    void Script(const JOYCAPSA& caps)
    {
        WinMMScript& script = WinMMScript::Get();
        script.joysticks.emplace_back();
        script.joysticks.back().caps = caps;
        script.deviceCount = static_cast<uint32_t>(script.joysticks.size());
    }

    std::unique_ptr<CInputWin32Joystick> Open(uint32_t id = 0)
    {
        auto joystick = std::make_unique<CInputWin32Joystick>(id);
        EXPECT_TRUE(joystick->Initialize());
        return joystick;
    }

    // Publishes one position and hands it to the controls.
    static void Sample(CInputWin32Joystick& joystick, const JOYINFOEX& position)
    {
        // Queued under the joystick's own identifier, and before Read(), which consumes it.
        WinMMScript::Get().Answer(joystick.GetJoystickId(), standin::JOYERR_NOERROR, position);
        joystick.Read();
        joystick.Update();
    }
};

TEST_F(JoystickTest, DetectsButtonsAxesAndPointOfViewByCapabilityBits)
{
    Script(Caps("Pad", 4, 0));
    auto plain = Open();
    EXPECT_EQ(plain->m_code, kInputDeviceJoystick);
    EXPECT_EQ(plain->m_name, "Pad");
    EXPECT_EQ(plain->m_description, "Pad");
    // Four buttons plus X and Y, which need no capability bit.
    ASSERT_EQ(plain->m_controls.size(), 6u);
    for (uint32_t n = 0; n < 4; ++n) {
        // The casts rely on the order of the controls, buttons before axes.
        const auto* button = static_cast<const CInputWin32JoystickButton*>(plain->m_controls[n]);
        EXPECT_EQ(button->m_code, kInputControlButton);
        EXPECT_EQ(button->m_name, ("Button/_ " + std::to_string(n)).c_str());
        // For a button the offset is a mask into the button word, 1, 2, 4 and 8 here, not a byte
        // position.
        EXPECT_EQ(button->m_offset, 1u << n);
    }
    EXPECT_EQ(plain->m_controls[4]->m_name, "X Axis");
    EXPECT_EQ(plain->m_controls[5]->m_code, kInputControlAbsoluteAxis + kInputAxisY);

    Script(Caps("Stick", 0,
                standin::JOYCAPS_HASZ | standin::JOYCAPS_HASR | standin::JOYCAPS_HASU | standin::JOYCAPS_HASV |
                    standin::JOYCAPS_HASPOV));
    auto full = Open(1);
    // For an axis the offset is the byte position in the JOYINFOEX record, where X follows two
    // four-byte fields and so starts at 8. The axis numbers skip from 3 to 7, so they cannot be
    // derived from the row.
    const struct {
        uint32_t code;
        const char* name;
        uint32_t offset;
    } expected[] = {
        {kInputControlAbsoluteAxis + 0, "X Axis", 8},  {kInputControlAbsoluteAxis + 1, "Y Axis", 12},
        {kInputControlAbsoluteAxis + 2, "Z Axis", 16}, {kInputControlAbsoluteAxis + 3, "Rudder", 20},
        {kInputControlAbsoluteAxis + 7, "U Axis", 24}, {kInputControlAbsoluteAxis + 8, "V Axis", 28},
    };
    // Six axes and the point of view, as this joystick has no buttons.
    ASSERT_EQ(full->m_controls.size(), 7u);
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto* axis = static_cast<const CInputWin32JoystickAxis*>(full->m_controls[i]);
        EXPECT_EQ(axis->m_code, expected[i].code);
        EXPECT_EQ(axis->m_name, expected[i].name);
        EXPECT_EQ(axis->m_displayName, expected[i].name);
        EXPECT_EQ(axis->m_offset, expected[i].offset);
    }
    EXPECT_EQ(full->m_controls[6]->m_code, kInputControlPointOfView);
    EXPECT_EQ(full->m_controls[6]->m_name, "Point of View");
}

// A failed capability query leaves no usable device, while an empty range costs only the axis
// concerned.
TEST_F(JoystickTest, CapabilityFailuresAndEmptyRangesGiveNoDeviceOrNoAxis)
{
    Script(Caps("Broken", 2, 0));
    WinMMScript::Get().joysticks[0].capsResult = standin::JOYERR_PARMS;
    CInputWin32Joystick broken(0);
    EXPECT_EQ(broken.m_code, 0u);
    EXPECT_FALSE(broken.Initialize());
    CInputWin32Joystick missing(5); // no such identifier
    EXPECT_FALSE(missing.Initialize());

    // An axis whose minimum equals its maximum has no range to scale by.
    JOYCAPSA caps = Caps("Flat", 0, 0);
    // Only Y is flattened, so X must survive as the single control.
    caps.wYmin = caps.wYmax = 100;
    Script(caps);
    // Identifier 0 is still taken by the joystick whose query fails.
    auto flat = Open(1);
    ASSERT_EQ(flat->m_controls.size(), 1u);
    EXPECT_EQ(flat->m_controls[0]->m_name, "X Axis");
}

// This device applies the dead band and saturation itself and does not rescale what lies between,
// so the value jumps at both limits.
TEST_F(JoystickTest, AxisJumpsThroughDeadBandAndSaturation)
{
    Script(Caps("Pad", 0, 0));
    auto joystick = Open();
    const CInputControl& x = *joystick->m_controls[0];
    // With the centre at 32767.5, raw 39320 is 0.19997 away and reads 0, while 39400 reads about
    // 0.2024 at once. Near the end, 63890 gives 0.9498 and stays, but 63900 gives 0.9501 and
    // becomes 1. The same limits hold on the negative side, where 1600 gives -0.951 and becomes
    // -1.
    const struct {
        uint32_t raw;
        float value;
    } cases[] = {
        {0, -1.0f},        {32767, 0.0f},  {32768, 0.0f}, {39320, 0.0f}, // within 0.2 of the centre
        {39400, 0.20245f}, {62000, 0.8921f}, {63890, 0.94979f}, {63900, 1.0f}, {65535, 1.0f}, {2000, -0.93896f},
        {1600, -1.0f},
    };
    for (const auto& entry : cases) {
        JOYINFOEX position{};
        position.dwXpos = entry.raw;
        Sample(*joystick, position);
        EXPECT_NEAR(x.Value(), entry.value, 1e-3f) << entry.raw;
    }
}

TEST_F(JoystickTest, ButtonsShareBitsModulo32AndPointOfViewTurnsInRadians)
{
    Script(Caps("Pad", 34, standin::JOYCAPS_HASPOV));
    auto joystick = Open();
    // Buttons beyond 32 still become controls, followed by X, Y and the hat.
    ASSERT_EQ(joystick->m_controls.size(), 34u + 2u + 1u);
    const CInputControl& pov = *joystick->m_controls.back();
    JOYINFOEX position{};
    // Only bit 1 is set, so button 0 is up while buttons 1 and 33 are down.
    position.dwButtons = 0x2;
    position.dwPOV = 0xFFFF;
    Sample(*joystick, position);
    EXPECT_EQ(joystick->m_controls[0]->Value(), -1.0f);
    EXPECT_EQ(joystick->m_controls[1]->Value(), 1.0f);
    EXPECT_EQ(joystick->m_controls[33]->Value(), 1.0f); // button 33 is bit 1 again
    EXPECT_EQ(pov.Value(), -1.0f);

    position.dwPOV = 18000;
    Sample(*joystick, position);
    // 18000 hundredths of a degree are half a turn, or pi.
    EXPECT_NEAR(pov.Value(), 3.14159f, 1e-4f);
    position.dwPOV = 0x0001FFFF; // the low word alone says centred
    Sample(*joystick, position);
    EXPECT_EQ(pov.Value(), -1.0f);
}

TEST_F(JoystickTest, ReadAsksForTheWholeRecordAndAnUnpluggedJoystickReadsZeroAndIsNoLongerPolled)
{
    Script(Caps("Pad", 1, 0));
    auto owned = Open();
    // The reference is taken now because `owned` gives up its pointer further down.
    CInputWin32Joystick& joystick = *owned;
    JOYINFOEX position{};
    position.dwButtons = 1;
    position.dwXpos = 65535;
    Sample(joystick, position);
    // Thirteen four-byte fields make 52 bytes, and the flags 0xFF ask for all of them.
    EXPECT_EQ(WinMMScript::Get().joysticks[0].requestedSize, 52u);
    EXPECT_EQ(WinMMScript::Get().joysticks[0].requestedFlags, 0xFFu);
    EXPECT_EQ(joystick.m_controls[0]->Value(), 1.0f);

    // Any other failure keeps the published sample and publishes nothing.
    WinMMScript::Get().Answer(0, standin::JOYERR_PARMS);
    joystick.Read();
    // The earlier sample was already taken by Update(), so a set flag could only come from this
    // failed read.
    EXPECT_FALSE(joystick.m_newData);
    EXPECT_TRUE(joystick.m_attached);

    CInputFactory factory;
    // release() hands the joystick over to the factory's list, so the unique_ptr no longer deletes
    // it.
    factory.m_devices.push_back(owned.release());
    factory.Activate(&joystick, "Pad");
    WinMMScript::Get().Answer(0, standin::JOYERR_UNPLUGGED);
    factory.Read();
    EXPECT_FALSE(joystick.m_attached);
    factory.Update();
    // Zeroing clears the raw record, not the values: a button at 0 is released, but an axis at 0
    // stands at its lower end rather than in the middle.
    EXPECT_EQ(joystick.m_controls[0]->Value(), -1.0f);
    EXPECT_EQ(joystick.m_controls[1]->Value(), -1.0f); // X at raw 0

    // Counted after the joystick was detached, so one more query would show.
    const uint32_t reads = WinMMScript::Get().PositionReads(0);
    factory.Read();
    EXPECT_EQ(WinMMScript::Get().PositionReads(0), reads);
}

} // namespace
} // namespace input
