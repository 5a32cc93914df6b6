#include <volm/TrackValue.h>
#include <volm/Warp.h>

#include <base/Serializer.h>

#include <cstdint>

namespace VOLM {

namespace {

// Where t falls on the segment from `from` to `to`; a segment of no length
// (equal inputs, from a file) gives its end point's output instead of a
// division by zero.
float OnSegment(float t, const LinearWarp01::Point& from, const LinearWarp01::Point& to)
{
    const float length = to.Second - from.Second;
    if (length == 0.0f)
        return to.First;
    return from.First + (t - from.Second) * (to.First - from.First) / length;
}

} // namespace

void LinearWarp01::WarpTime(float& t) const
{
    Point previous{0.0f, 0.0f};
    for (const Point& point : m_Points) {
        if (!(point.Second < t)) {
            t = OnSegment(t, previous, point);
            return;
        }
        previous = point;
    }
    if (!m_Points.empty())
        t = OnSegment(t, previous, Point{1.0f, 1.0f});
}

void LinearWarp01::Serialize(oxa::Serializer& s)
{
    uint32_t size = static_cast<uint32_t>(m_Points.size());
    s.Identify("Size");
    s.Serialize(size);
    if (s.IsReading()) {
        // The count comes from the file: reserve no more than it can hold,
        // and let the list grow as points arrive.
        m_Points.clear();
        m_Points.reserve(TrackValue::ReadReserve(s, size, 2 * sizeof(float)));
        for (uint32_t i = 0; i < size; ++i) {
            Point point{};
            TrackValue::SerializeField(s, "First", point.First);
            TrackValue::SerializeField(s, "Second", point.Second);
            m_Points.push_back(point);
        }
        return;
    }
    for (Point& point : m_Points) {
        TrackValue::SerializeField(s, "First", point.First);
        TrackValue::SerializeField(s, "Second", point.Second);
    }
}

} // namespace VOLM
