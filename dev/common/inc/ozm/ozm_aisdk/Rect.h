#pragma once

#include <base/Vector2.h>

namespace ai {

// A screen rectangle; y grows upward, so top is the larger y.
class Rect {
public:
    Rect() = default;
    Rect(float left, float top, float right, float bottom) : m_Left(left), m_Top(top), m_Right(right), m_Bottom(bottom)
    {
    }
    // From the top-left corner a and the bottom-right corner b.
    Rect(const oxa::Vector2& a, const oxa::Vector2& b) : m_Left(a.x), m_Top(a.y), m_Right(b.x), m_Bottom(b.y) {}

    float GetLeft() const { return m_Left; }
    float GetTop() const { return m_Top; }
    float GetRight() const { return m_Right; }
    float GetBottom() const { return m_Bottom; }
    float Width() const { return m_Right - m_Left; }
    float Height() const { return m_Top - m_Bottom; }
    // Bounds included.
    bool IsPtIn(const oxa::Vector2& p) const
    {
        return m_Left <= p.x && p.x <= m_Right && m_Bottom <= p.y && p.y <= m_Top;
    }

private:
    float m_Left = 0.0f;
    float m_Top = 0.0f;
    float m_Right = 0.0f;
    float m_Bottom = 0.0f;
};

} // namespace ai
