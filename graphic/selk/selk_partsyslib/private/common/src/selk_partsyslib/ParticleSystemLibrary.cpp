/*
 * Exposes the library's entry points as thin forwards to one static list of its three system
 * classes, which initialisation and shutdown act on and whose count can be queried.
 */
#include <selk_partsyslib/ParticleSystemLibrary.h>

#include <selk_partsyslib/PSGenericGeometry.h>
#include <selk_partsyslib/PSGenericSprite.h>
#include <selk_partsyslib/PSSpriteFountain.h>

#include <selk/LibraryEntry.h>

namespace selk_partsyslib {
namespace {

selk::LibraryClasses<PSSpriteFountain, PSGenericSprite, PSGenericGeometry> g_classes;

} // namespace

uint32_t SelkGetLibraryVersion()
{
    return selk::LibraryInterfaceVersion;
}

void SelkGetLibraryName(char* buffer, uint32_t size)
{
    // The caller provides the buffer and states its size.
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

} // namespace selk_partsyslib
