#pragma once

// The effects engine's plug-in modules. A module named "selk_*rd.so" exports,
// with C linkage, "SelkGetLibraryVersion" (the contract version, 2 here),
// "SelkGetLibraryName" (copies its name into a buffer of the size given,
// always terminated), and the counted "SelkInitLibrary" and
// "SelkShutdownLibrary", which register and unregister its classes. A program
// that links its plug-ins in calls their initialisation directly instead.

#include <cstdint>

namespace selk {

using LibraryVersionFunction = uint32_t (*)();
using LibraryNameFunction = void (*)(char* buffer, uint32_t size);
using LibraryInitFunction = void (*)();
using LibraryShutdownFunction = void (*)();

// Admits every module of `directory` (ending with a separator) that matches
// the pattern, exports the four functions and reports `version`, in name
// order; a module already admitted is not listed twice, and a file that
// cannot be loaded is reported under "Selk" with the system's reason and
// left out (the others pass silently). Then calls the
// initialisation of every admitted module, earlier ones included.
void LoadLibraries(uint32_t version, const char* directory);
uint32_t GetNumberOfLibraries();
// Leaves `buffer` untouched for an index past the admitted modules.
void GetLibraryName(uint32_t index, char* buffer, uint32_t size);
// Shuts every module down and releases it, in list order. Called by the
// particle-system manager's last Shutdown.
void UnloadLibraries();

} // namespace selk
