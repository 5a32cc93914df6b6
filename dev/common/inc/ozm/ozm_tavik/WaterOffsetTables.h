#pragma once

#include <cstdint>
#include <vector>

namespace tavik {

// The periodic offsets of the bottom face: one signed 8.8 offset per face
// pixel, used for both axes, rebuilt at most once per water frame.
class WaterBottomTable {
public:
    void Allocate(uint32_t size) { m_Offsets.assign(size, 0); }
    void Free() { m_Offsets.clear(); }
    uint32_t Size() const { return static_cast<uint32_t>(m_Offsets.size()); }
    int16_t operator[](uint32_t i) const { return m_Offsets[i]; }
    int16_t* Data() { return m_Offsets.data(); }
    const int16_t* Data() const { return m_Offsets.data(); }

    bool NeedsRebuild() const { return m_Rebuild; }
    void SetRebuild(bool rebuild) { m_Rebuild = rebuild; }

private:
    std::vector<int16_t> m_Offsets;
    bool m_Rebuild = false;
};

// The periodic offsets of the side faces: a row table that moves rows and
// five level tables that move columns, the one in use chosen by the height
// of the region being drawn.
class WaterSideTables {
public:
    static constexpr uint32_t kLevelCount = 5;

    void Allocate(uint32_t size)
    {
        m_Rows.assign(size, 0);
        for (std::vector<int16_t>& level : m_Levels)
            level.assign(size, 0);
    }
    void Free()
    {
        m_Rows.clear();
        for (std::vector<int16_t>& level : m_Levels)
            level.clear();
    }
    uint32_t Size() const { return static_cast<uint32_t>(m_Rows.size()); }

    int16_t* Rows() { return m_Rows.data(); }
    const int16_t* Rows() const { return m_Rows.data(); }
    int16_t* Level(uint32_t k) { return m_Levels[k < kLevelCount ? k : kLevelCount - 1].data(); }
    const int16_t* Level(uint32_t k) const { return m_Levels[k < kLevelCount ? k : kLevelCount - 1].data(); }

    void UseLevel(uint32_t k) { m_LevelInUse = k < kLevelCount ? k : kLevelCount - 1; }
    uint32_t LevelInUse() const { return m_LevelInUse; }
    const int16_t* Columns() const { return Level(m_LevelInUse); }

    bool NeedsRebuild() const { return m_Rebuild; }
    void SetRebuild(bool rebuild) { m_Rebuild = rebuild; }

private:
    std::vector<int16_t> m_Rows;
    std::vector<int16_t> m_Levels[kLevelCount];
    uint32_t m_LevelInUse = 0;
    bool m_Rebuild = false;
};

} // namespace tavik
