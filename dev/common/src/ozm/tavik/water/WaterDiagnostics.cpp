/*
 * Keeps one shared diagnostics object behind a static pointer; the face code uses it to count
 * slices that pass the frustum test.
 */
#include <ozm_tavik/WaterDiagnostics.h>

#include "WaterSingletons.h"

namespace tavik {

WaterDiagnostics* WaterDiagnostics::ms_SingletonInstance = nullptr;

WaterDiagnostics* WaterDiagnostics::GetSingletonInstance()
{
    return water::CreateUnderLock(ms_SingletonInstance, [] { return new WaterDiagnostics(); });
}

void WaterDiagnostics::DestroySingletonInstance()
{
    water::DestroyUnderLock(ms_SingletonInstance);
}

} // namespace tavik
