#pragma once

#include <cstdint>

namespace tavik {

// The sine of the water tables in fixed point: angles in Q14 radians (a full
// turn is kPeriod), results in Q14 (16384 = 1.0), from a table of 1030
// entries one step of 0.00610018 radians apart.
class WaterFastSin {
public:
    static constexpr int32_t kTableSize = 1030;
    static constexpr int32_t kPeriod = 102943;
    static constexpr int32_t kDivisor = 100;

    static WaterFastSin* GetSingletonInstance();
    static void DestroySingletonInstance();

    // Fills the table once; later calls do nothing.
    void Init();
    bool IsInitialised() const { return m_Initialised; }
    // The entry below the angle; angles outside one turn wrap to it.
    int32_t Sin(int32_t angleQ14) const
    {
        int64_t index = ((static_cast<int64_t>(angleQ14) * 16384) / kDivisor) >> 14;
        index %= kTableSize;
        if (index < 0)
            index += kTableSize;
        return m_Table[index];
    }
    int32_t Entry(int32_t i) const { return m_Table[i]; }

private:
    int32_t m_Table[kTableSize] = {};
    bool m_Initialised = false;
    static WaterFastSin* ms_SingletonInstance;
};

} // namespace tavik
