// The particle-system library's entry points as its module exports them to the
// effects engine's loader. Compiled only into the module, so a program that
// links the library itself carries no second copy of these names.

#include <selk_partsyslib/ParticleSystemLibrary.h>

#include <cstdint>

extern "C" {

__attribute__((visibility("default"))) uint32_t SelkGetLibraryVersion()
{
    return selk_partsyslib::SelkGetLibraryVersion();
}

__attribute__((visibility("default"))) void SelkGetLibraryName(char* buffer, uint32_t size)
{
    selk_partsyslib::SelkGetLibraryName(buffer, size);
}

__attribute__((visibility("default"))) void SelkInitLibrary()
{
    selk_partsyslib::SelkInitLibrary();
}

__attribute__((visibility("default"))) void SelkShutdownLibrary()
{
    selk_partsyslib::SelkShutdownLibrary();
}
}
