#pragma once

// The WinMM joystick functions as the joystick device uses them.

#include <input_win32/InputWin32Joystick.h>

#include <cstdint>
#include <string>

namespace input::win32 {

using JoystickPosition = CInputWin32Joystick::Sample;

constexpr uint32_t kJoystickPositionSize = 52;
constexpr uint32_t kJoystickReturnAll = 0xFF;
constexpr uint32_t kJoystickButtonsWord = 8;
constexpr uint32_t kJoystickPointOfViewWord = 10;

// Capability bits.
constexpr uint32_t kJoystickHasZ = 0x1;
constexpr uint32_t kJoystickHasR = 0x2;
constexpr uint32_t kJoystickHasU = 0x4;
constexpr uint32_t kJoystickHasV = 0x8;
constexpr uint32_t kJoystickHasPointOfView = 0x10;

struct JoystickRange {
    uint32_t minimum;
    uint32_t maximum;
};

struct JoystickCapabilities {
    std::string productName;
    uint32_t buttonCount;
    uint32_t flags;
    JoystickRange x, y, z, r, u, v;
};

enum class JoystickReadResult { Read, Unplugged, Failed };

uint32_t GetJoystickCount();
bool GetJoystickCapabilities(uint32_t joystickId, JoystickCapabilities& capabilities);
// Reads into `position`, whose size and flags words the caller has set.
JoystickReadResult ReadJoystickPosition(uint32_t joystickId, JoystickPosition& position);

} // namespace input::win32
