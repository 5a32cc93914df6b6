#pragma once

#include <base/Vector3.h>

namespace oxa {

// An axis-aligned box given by its minimum and maximum points. Like the
// vectors, a default box is left unset.
class Box {
public:
    Box() = default;
    Box(const Vector3& minimum, const Vector3& maximum) : m_Min(minimum), m_Max(maximum) {}

    void Set(const Vector3& minimum, const Vector3& maximum)
    {
        m_Min = minimum;
        m_Max = maximum;
    }

    Vector3& Min() { return m_Min; }
    const Vector3& Min() const { return m_Min; }
    Vector3& Max() { return m_Max; }
    const Vector3& Max() const { return m_Max; }

    bool operator==(const Box& other) const
    {
        return SameComponents(m_Min, other.m_Min) && SameComponents(m_Max, other.m_Max);
    }
    bool operator!=(const Box& other) const { return !(*this == other); }

private:
    static bool SameComponents(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    Vector3 m_Min;
    Vector3 m_Max;
};

} // namespace oxa
