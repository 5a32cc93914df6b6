#pragma once

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace orvo_app {

// Measures the processor clock and the video memory of the first renderer
// and writes them to the virtual path, replacing the old file in one step;
// the game reads it back as one of its preference files. Every failure is
// silent: the start goes on without the file.
void DetectSystemConfiguration(const char* path);

// The clock as the file gives it: hertz in units of 2^20 Hz. Taken from a
// 64-bit count, so that clocks from 2.15 GHz stay positive.
int32_t ClockFromHertz(uint64_t hertz);

// The processor clock in hertz from the kernel's frequency file
// (cpuinfo_max_freq, in kilohertz) or, without it, from the "cpu MHz" line
// of /proc/cpuinfo; 0 when neither text gives one.
uint64_t ParseCpuFrequencyFile(const char* text);
uint64_t ParseCpuInfo(const char* text);

// A renderer counts as accelerated unless its name says it is one of the
// software rasterisers.
bool IsSoftwareRenderer(const char* rendererName);

// The high profile needs more than 1000 clock units and more than 32 MiB.
bool IsHighProfile(int32_t clock, int64_t videoMemory);

// The whole text of the file for a clock and a video memory in bytes.
oxa::BasicString FormatDetectedConfiguration(int32_t clock, int64_t videoMemory);

// Writes that text to the virtual path through a temporary file renamed over
// it; false (the old file untouched) when it cannot be written.
bool WriteDetectedConfiguration(const char* path, int32_t clock, int64_t videoMemory);

} // namespace orvo_app
