#include <ozm_tavik/EffectCurve.h>

#include <algorithm>

namespace tavik {

namespace {

uint8_t ClampToByte(float value)
{
    if (!(value > 0.0f))
        return 0; // also NaN
    if (!(value < 255.0f))
        return 255;
    return static_cast<uint8_t>(value);
}

} // namespace

EffectCurve::EffectCurve()
{
    Resize(kDefaultPointCount);
}

void EffectCurve::Resize(uint8_t count)
{
    m_Points.resize(count);
    m_NumberOfPoints = count;
    for (Point<short int>& point : m_Points)
        point.Y(0);
}

void EffectCurve::SetPoint(uint8_t index, short int x, short int y)
{
    if (index < m_NumberOfPoints)
        m_Points[index].Set(x, y);
}

Point<short int> EffectCurve::GetPoint(uint8_t index) const
{
    return index < m_NumberOfPoints ? m_Points[index] : Point<short int>();
}

void EffectCurve::Shift(short int shift)
{
    m_Shift = shift;
    if (m_NumberOfPoints == 1)
        return;
    for (uint8_t i = 0; i + 1 < m_NumberOfPoints; ++i)
        m_Points[i].X(static_cast<short int>(m_Points[i].X() + shift));
}

uint8_t EffectCurve::ValueAt(int x) const
{
    if (m_NumberOfPoints == 0)
        return 0;
    const Point<short int>& first = m_Points[0];
    const Point<short int>& last = m_Points[m_NumberOfPoints - 1];
    if (x < first.X())
        return ClampToByte(first.Y() * m_Scale);
    if (x > last.X())
        return ClampToByte(last.Y() * m_Scale);
    for (uint8_t i = 0; i + 1 < m_NumberOfPoints; ++i) {
        const Point<short int>& from = m_Points[i];
        const Point<short int>& to = m_Points[i + 1];
        if (from.X() > x || x > to.X())
            continue;
        if (from.X() == to.X())
            return ClampToByte(from.Y() * m_Scale);
        const float share = static_cast<float>(x - from.X()) / static_cast<float>(to.X() - from.X());
        return ClampToByte((from.Y() + share * static_cast<float>(to.Y() - from.Y())) * m_Scale);
    }
    // Points out of order leave depths no segment covers: the last weight.
    return ClampToByte(last.Y() * m_Scale);
}

} // namespace tavik
