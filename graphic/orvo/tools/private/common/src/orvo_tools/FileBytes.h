#pragma once

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace orvo_tools {

// The whole file read through the file manager by the path as given; false
// (and `bytes` empty) when it is missing, unreadable, empty or larger than
// 32-bit sizes hold. Never throws.
bool ReadWholeFile(const char* path, oxa::Vector<uint8_t>& bytes);

} // namespace orvo_tools
