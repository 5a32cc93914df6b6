/*
 * Forms the entry points of the force library: initialisation and shutdown pass through one
 * shared, counted class list, while version and name come from the selk helpers.
 */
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

// Classes register in this order; ForceLibraryTest matches identifiers and names to it by index.
selk::LibraryClasses<FGravityV3, FAttractorV3, FWind, FFriction, FOrbital, FRayRepulsor> g_classes;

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
    g_classes.Init();
}

void SelkShutdownLibrary()
{
    g_classes.Shutdown();
}

int32_t GetLibraryInitCount()
{
    return g_classes.Count();
}

} // namespace selk_forcelib
