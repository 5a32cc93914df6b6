// The particle-system library's entry points as its module exports them to the
// effects engine's loader. Compiled only into the module, so a program that
// links the library itself carries no second copy of these names.

#include <selk_partsyslib/ParticleSystemLibrary.h>

#include <selk/LibraryEntry.h>

#include <cstdint>

SELK_PLUGIN_ENTRY_POINTS(selk_partsyslib)
