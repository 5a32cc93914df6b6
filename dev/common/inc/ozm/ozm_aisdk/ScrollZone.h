#pragma once

#include <ozm_aisdk/Rect.h>

#include <base/AllocationOperators.h>
#include <base/Vector2.h>

#include <cstdint>

namespace ai {

// A screen area near an edge that turns the cursor's place inside it into
// one component of a scroll vector: 0 at its inner edge, 1 in size at its
// outer edge. To combine zones, zero the vector and add each zone in turn;
// of two zones on one axis the later wins.
class ScrollZone {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    enum ScrollZoneDirection : uint32_t {
        SCROLL_ZONE_RIGHT = 0,
        SCROLL_ZONE_LEFT = 1,
        SCROLL_ZONE_UP = 2,
        SCROLL_ZONE_DOWN = 3
    };

    ScrollZone(float left, float top, float right, float bottom) : m_Rect(left, top, right, bottom) {}
    ScrollZone(const ScrollZone&) = default;
    ScrollZone& operator=(const ScrollZone&) = default;
    virtual ~ScrollZone() = default;

    // A zone of that direction, owned by the caller; null for a direction
    // above 3 or when memory runs out.
    static ScrollZone* Create(ScrollZoneDirection direction, float left, float top, float right, float bottom);

    // Writes the zone's component when the cursor is inside the zone.
    void AddToScrollVector(oxa::Vector2& scroll, const oxa::Vector2& cursor) const
    {
        if (m_Rect.IsPtIn(cursor))
            SetScrollComponent(scroll, cursor);
    }
    // Replaces the component of the zone's axis; a zone without width (or
    // height, on the vertical axis) writes 0, never a NaN.
    virtual void SetScrollComponent(oxa::Vector2& scroll, const oxa::Vector2& cursor) const = 0;

    const Rect& GetRect() const { return m_Rect; }

protected:
    Rect m_Rect;
};

template <ScrollZone::ScrollZoneDirection direction>
class ScrollZoneTyped final : public ScrollZone {
public:
    using ScrollZone::ScrollZone;
    void SetScrollComponent(oxa::Vector2& scroll, const oxa::Vector2& cursor) const override;
};

} // namespace ai
