/*
 * Translates between the WinMM joystick functions and the joystick device's own types.
 * Capabilities are copied field by field, while a position is copied as a block, since both
 * records are the same 32-bit words in the same order. Results are reduced to success, unplugged
 * or other failure, and the output is written only on success.
 */
#include "WinMMJoystick.h"

#include "../standin/WinMM.h"

#include <cstring>

namespace input::win32 {

uint32_t GetJoystickCount()
{
    return standin::joyGetNumDevs();
}

bool GetJoystickCapabilities(uint32_t joystickId, JoystickCapabilities& capabilities)
{
    standin::JOYCAPSA caps{};
    if (standin::joyGetDevCapsA(joystickId, &caps, sizeof(caps)) != standin::JOYERR_NOERROR)
        return false;
    // The product name need not be terminated within its field.
    capabilities.productName.assign(caps.szPname, strnlen(caps.szPname, sizeof(caps.szPname)));
    capabilities.buttonCount = caps.wNumButtons;
    capabilities.flags = caps.wCaps;
    capabilities.x = {caps.wXmin, caps.wXmax};
    capabilities.y = {caps.wYmin, caps.wYmax};
    capabilities.z = {caps.wZmin, caps.wZmax};
    capabilities.r = {caps.wRmin, caps.wRmax};
    capabilities.u = {caps.wUmin, caps.wUmax};
    capabilities.v = {caps.wVmin, caps.wVmax};
    return true;
}

JoystickReadResult ReadJoystickPosition(uint32_t joystickId, JoystickPosition& position)
{
    standin::JOYINFOEX info;
    static_assert(sizeof(info) == sizeof(position));
    // Copied in as well as out, because the driver reads the size and flags words the caller has
    // set. The layouts must agree: word 8, at byte 32, is the buttons and word 10 the point of
    // view.
    std::memcpy(&info, &position, sizeof(info));
    const standin::MMRESULT result = standin::joyGetPosEx(joystickId, &info);
    if (result == standin::JOYERR_NOERROR) {
        std::memcpy(&position, &info, sizeof(info));
        return JoystickReadResult::Read;
    }
    return result == standin::JOYERR_UNPLUGGED ? JoystickReadResult::Unplugged : JoystickReadResult::Failed;
}

} // namespace input::win32
