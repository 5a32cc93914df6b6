#pragma once

#include <cstdint>

namespace input {

class CInput;

// What the platform side of the library supplies at link time: the root
// class that `CInput::CreateInstance` makes (the Windows root, or a test
// root), and the system's virtual-key to scan-code mapping used by control
// commands that name a virtual key.
CInput* CreatePlatformInput(void* window);
uint32_t MapVirtualKeyToScanCode(uint32_t virtualKey);

} // namespace input
