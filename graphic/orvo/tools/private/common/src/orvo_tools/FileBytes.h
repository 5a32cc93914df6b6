#pragma once

#include <base/ContainerAllocator.h>
#include <base/FileSizeBound.h>

#include <cstdint>

namespace orvo_tools {

// The most a texture file may hold: a 4096 x 4096 picture of 32-bit texels
// with every smaller level below it, and room to spare.
constexpr oxa::FileSizeBound kTextureFileLimit{"texture file", uint64_t(128) << 20};

// The whole file read through the file manager by the path as given; false
// (and `bytes` empty) when it is missing, unreadable or empty, or larger
// than the limit, which is reported by name before any of it is read. Never
// throws.
bool ReadWholeFile(const char* path, oxa::Vector<uint8_t>& bytes, const oxa::FileSizeBound& limit = kTextureFileLimit);

} // namespace orvo_tools
