#pragma once

#include <cstdint>

namespace tavik {

// Counts the water slices found visible in the running water frame.
class WaterDiagnostics {
public:
    static WaterDiagnostics* GetSingletonInstance();
    static void DestroySingletonInstance();

    void Clear() { m_Count = 0; }
    void Inc() { ++m_Count; }
    uint32_t Count() const { return m_Count; }

private:
    uint32_t m_Count = 0;
    static WaterDiagnostics* ms_SingletonInstance;
};

} // namespace tavik
