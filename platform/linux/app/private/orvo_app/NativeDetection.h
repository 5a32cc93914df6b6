#pragma once

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace orvo_app::native {

// The text of the kernel's maximum-frequency file of the first processor and
// of the processor description; empty when a file cannot be read.
oxa::BasicString ReadCpuFrequencyFile();
oxa::BasicString ReadCpuInfo();

// The first renderer of the display, from a throw-away hidden window and
// context: its name and its video memory in bytes (0 when no extension
// tells it). False when no context can be made.
bool QueryFirstRenderer(oxa::BasicString& name, uint64_t& videoMemory);

} // namespace orvo_app::native
