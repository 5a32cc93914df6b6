#include <selk_forcelib/ForceLibrary.h>

#include <selk_forcelib/FAttractorV3.h>
#include <selk_forcelib/FFriction.h>
#include <selk_forcelib/FGravityV3.h>
#include <selk_forcelib/FOrbital.h>
#include <selk_forcelib/FRayRepulsor.h>
#include <selk_forcelib/FWind.h>

#include <selk/LibraryEntry.h>

namespace selk_forcelib {
namespace {

selk::LibraryCounter g_initCount;

} // namespace

uint32_t SelkGetLibraryVersion()
{
    return selk::LibraryInterfaceVersion;
}

void SelkGetLibraryName(char* buffer, uint32_t size)
{
    selk::CopyLibraryName(buffer, size);
}

void SelkInitLibrary()
{
    if (g_initCount.Enter())
        selk::RegisterClasses<FGravityV3, FAttractorV3, FWind, FFriction, FOrbital, FRayRepulsor>();
}

void SelkShutdownLibrary()
{
    if (g_initCount.Leave())
        selk::UnregisterClasses<FGravityV3, FAttractorV3, FWind, FFriction, FOrbital, FRayRepulsor>();
}

int32_t GetLibraryInitCount()
{
    return g_initCount.Count();
}

} // namespace selk_forcelib
