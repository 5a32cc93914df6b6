/*
 * Turns a cursor position inside a screen-edge zone into a scroll amount, with one template
 * specialisation per direction and a factory that picks among them. Each specialisation writes a
 * single component of the vector and leaves the other alone, so a horizontal and a vertical zone
 * can fill the same vector.
 */
#include <ozm_aisdk/ScrollZone.h>

namespace ai {
namespace {

// offset / size, or 0 for a zone without size: zones come from init files,
// and a NaN here would reach the camera.
float Ratio(float offset, float size) { return size != 0.0f ? offset / size : 0.0f; }

} // namespace

// Measured from the left edge: with left 700 and width 100, a cursor at 750 gives 0.5.
template <>
void ScrollZoneTyped<ScrollZone::SCROLL_ZONE_RIGHT>::SetScrollComponent(oxa::Vector2& scroll,
                                                                        const oxa::Vector2& cursor) const
{
    scroll.x = Ratio(cursor.x - m_Rect.GetLeft(), m_Rect.Width());
}

// Measured from the right edge, so values inside are negative: right 100, width 100, cursor 25
// gives -0.75.
template <>
void ScrollZoneTyped<ScrollZone::SCROLL_ZONE_LEFT>::SetScrollComponent(oxa::Vector2& scroll,
                                                                       const oxa::Vector2& cursor) const
{
    scroll.x = Ratio(cursor.x - m_Rect.GetRight(), m_Rect.Width());
}

// The minus sign makes up positive: bottom 100, height 100, cursor 25 gives 0.75.
template <>
void ScrollZoneTyped<ScrollZone::SCROLL_ZONE_UP>::SetScrollComponent(oxa::Vector2& scroll,
                                                                     const oxa::Vector2& cursor) const
{
    scroll.y = -Ratio(cursor.y - m_Rect.GetBottom(), m_Rect.Height());
}

template <>
void ScrollZoneTyped<ScrollZone::SCROLL_ZONE_DOWN>::SetScrollComponent(oxa::Vector2& scroll,
                                                                       const oxa::Vector2& cursor) const
{
    scroll.y = -Ratio(cursor.y - m_Rect.GetTop(), m_Rect.Height());
}

// The caller receives a newly allocated zone, or null for a value outside the four directions.
ScrollZone* ScrollZone::Create(ScrollZoneDirection direction, float left, float top, float right, float bottom)
{
    switch (direction) {
    case SCROLL_ZONE_RIGHT:
        return new ScrollZoneTyped<SCROLL_ZONE_RIGHT>(left, top, right, bottom);
    case SCROLL_ZONE_LEFT:
        return new ScrollZoneTyped<SCROLL_ZONE_LEFT>(left, top, right, bottom);
    case SCROLL_ZONE_UP:
        return new ScrollZoneTyped<SCROLL_ZONE_UP>(left, top, right, bottom);
    case SCROLL_ZONE_DOWN:
        return new ScrollZoneTyped<SCROLL_ZONE_DOWN>(left, top, right, bottom);
    }
    return nullptr;
}

} // namespace ai
