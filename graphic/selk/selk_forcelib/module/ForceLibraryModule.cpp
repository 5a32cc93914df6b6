// The force library's entry points as its module exports them to the
// effects engine's loader. Compiled only into the module, so a program that
// links the library itself carries no second copy of these names.

#include <selk_forcelib/ForceLibrary.h>

#include <cstdint>

extern "C" {

__attribute__((visibility("default"))) uint32_t SelkGetLibraryVersion()
{
    return selk_forcelib::SelkGetLibraryVersion();
}

__attribute__((visibility("default"))) void SelkGetLibraryName(char* buffer, uint32_t size)
{
    selk_forcelib::SelkGetLibraryName(buffer, size);
}

__attribute__((visibility("default"))) void SelkInitLibrary()
{
    selk_forcelib::SelkInitLibrary();
}

__attribute__((visibility("default"))) void SelkShutdownLibrary()
{
    selk_forcelib::SelkShutdownLibrary();
}
}
