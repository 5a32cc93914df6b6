#include <selk_partsyslib/ParticleSystemLibrary.h>

#include <selk_partsyslib/PSGenericGeometry.h>
#include <selk_partsyslib/PSGenericSprite.h>
#include <selk_partsyslib/PSSpriteFountain.h>

#include <selk/LibraryEntry.h>

namespace selk_partsyslib {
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
        selk::RegisterClasses<PSSpriteFountain, PSGenericSprite, PSGenericGeometry>();
}

void SelkShutdownLibrary()
{
    if (g_initCount.Leave())
        selk::UnregisterClasses<PSSpriteFountain, PSGenericSprite, PSGenericGeometry>();
}

int32_t GetLibraryInitCount()
{
    return g_initCount.Count();
}

} // namespace selk_partsyslib
