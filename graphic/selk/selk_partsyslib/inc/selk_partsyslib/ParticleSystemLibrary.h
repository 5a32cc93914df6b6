#pragma once

// The particle-system library's entry points, for the program that links the
// library and starts it after the force library. Its module answers the
// effects engine's loader through plain C functions of the same names and
// behaviour.

#include <cstdint>

namespace selk_partsyslib {

// The plug-in contract version the loader requires: 2.
uint32_t SelkGetLibraryVersion();
// "Selk", cut to `size` − 1 characters and terminated; a size of 0 writes
// nothing.
void SelkGetLibraryName(char* buffer, uint32_t size);
// Counted: the first call registers the sprite fountain and the generic
// sprite and geometry systems, the matching last shutdown unregisters them.
// Shutdowns past the count change nothing.
void SelkInitLibrary();
void SelkShutdownLibrary();

int32_t GetLibraryInitCount();

} // namespace selk_partsyslib
