/*
 * Owns one zeroed block of vectors, one per particle, that is refilled in place between uses.
 * Initialize may be called again, since it releases the earlier block first; after a failure the
 * view is empty and InitData does nothing.
 */
#include <selk/ParticleInterfaces.h>

#include <base/AllocationOperators.h>

#include <cstring>

namespace selk {

IAccumulatorV3::~IAccumulatorV3()
{
    Shutdown();
}

bool IAccumulatorV3::Initialize(uint32_t maxCount)
{
    Shutdown();
    const size_t bytes = size_t(maxCount) * sizeof(oxa::Vector3);
    if (bytes > 0xFFFFFFFFu)
        return false;
    // A count of 0 still allocates one element, so the block is never requested with size 0, while
    // m_Count stays 0.
    auto* storage = static_cast<oxa::Vector3*>(oxa::ClassAllocation::GeneralNew(bytes ? bytes : sizeof(oxa::Vector3)));
    if (!storage)
        return false;
    std::memset(static_cast<void*>(storage), 0, bytes);
    m_View.m_Data = storage;
    m_View.m_Stride = sizeof(oxa::Vector3);
    m_View.m_Count = maxCount;
    return true;
}

void IAccumulatorV3::Shutdown()
{
    if (m_View.m_Data)
        oxa::ClassAllocation::GeneralDelete(m_View.m_Data);
    m_View = ParticleData<oxa::Vector3>();
}

void IAccumulatorV3::ClearData()
{
    InitData(oxa::Vector3(0.0f, 0.0f, 0.0f));
}

void IAccumulatorV3::InitData(const oxa::Vector3& value)
{
    if (!m_View.m_Data)
        return;
    // Negative zero compares equal to 0 too, so it is stored as positive zero.
    if (value.x == 0.0f && value.y == 0.0f && value.z == 0.0f) {
        std::memset(static_cast<void*>(m_View.m_Data), 0, size_t(m_View.m_Count) * sizeof(oxa::Vector3));
        return;
    }
    for (uint32_t i = 0; i < m_View.m_Count; ++i)
        m_View.m_Data[i] = value;
}

} // namespace selk
