#pragma once

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace tavik {

// A pair of coordinates.
template <class T>
class Point {
public:
    Point() = default;
    Point(T x, T y) : m_X(x), m_Y(y) {}

    T X() const { return m_X; }
    void X(T x) { m_X = x; }
    T Y() const { return m_Y; }
    void Y(T y) { m_Y = y; }
    void Set(T x, T y)
    {
        m_X = x;
        m_Y = y;
    }

    friend bool operator==(const Point& a, const Point& b) { return a.m_X == b.m_X && a.m_Y == b.m_Y; }

private:
    T m_X{};
    T m_Y{};
};

// How sharp the depth of field keeps each scene depth: points of (depth
// 0..255, weight 0..255) in ascending depth, joined by straight segments and
// held flat beyond the first and the last point.
class EffectCurve {
public:
    static constexpr uint8_t kDefaultPointCount = 16;

    // 16 points, all (0, 0), scale 1.
    EffectCurve();

    // `count` points, every weight 0.
    void Resize(uint8_t count);
    uint8_t GetNumberOfPoints() const { return m_NumberOfPoints; }
    // Points past the count are ignored.
    void SetPoint(uint8_t index, short int x, short int y);
    Point<short int> GetPoint(uint8_t index) const;
    void SetScale(float scale) { m_Scale = scale; }
    float GetScale() const { return m_Scale; }
    // Two further points that travel with the curve; no weight reads them.
    Point<short int> GetExtraPoint(uint8_t index) const { return m_Extra[index % 2]; }
    void SetExtraPoint(uint8_t index, const Point<short int>& point) { m_Extra[index % 2] = point; }
    // The shift the points currently carry (while a row is generated).
    short int GetShift() const { return m_Shift; }

    // Moves every point but the last by `shift` along the depth axis and
    // records it; a curve of one point never moves.
    void Shift(short int shift);
    // The weight at depth `x`: a ramp in floating point between the two
    // points around it, scaled, clamped to 0..255 and truncated.
    uint8_t ValueAt(int x) const;

private:
    oxa::Vector<Point<short int>> m_Points;
    // Copied with the curve; no weight depends on them.
    Point<short int> m_Extra[2];
    uint8_t m_NumberOfPoints = 0;
    float m_Scale = 1.0f;
    short int m_Shift = 0;
};

} // namespace tavik
