/*
 * Fills a shared sine table in Q14, where 16384 stands for 1.0; Init has to run before the table
 * is read, and repeated calls do nothing.
 */
#include <ozm_tavik/WaterFastSin.h>

#include "WaterSingletons.h"

#include <cmath>

namespace tavik {

WaterFastSin* WaterFastSin::ms_SingletonInstance = nullptr;

WaterFastSin* WaterFastSin::GetSingletonInstance()
{
    return water::CreateUnderLock(ms_SingletonInstance, [] { return new WaterFastSin(); });
}

void WaterFastSin::DestroySingletonInstance()
{
    water::DestroyUnderLock(ms_SingletonInstance);
}

void WaterFastSin::Init()
{
    if (m_Initialised)
        return;
    // The angle steps in float, as the table was always built.
    float angle = 0.0f;
    for (int32_t i = 0; i < kTableSize; ++i) {
        m_Table[i] = static_cast<int32_t>(16384.0f * std::sin(angle));
        // About 1030 of these steps make one full turn.
        angle += 0.00610018f;
    }
    m_Initialised = true;
}

} // namespace tavik
