#pragma once

#include <base/Vector3.h>

namespace oxa {

// Two vectors and a radius, in that order. No operation of the base library
// reads a cylinder object: the line test takes the cylinder as separate
// arguments.
class Cylinder {
public:
    Cylinder() = default; // left unset
    Cylinder(const Vector3& origin, const Vector3& axis, float radius) : m_Origin(origin), m_Axis(axis), m_Radius(radius)
    {
    }

    Vector3& Origin() { return m_Origin; }
    const Vector3& Origin() const { return m_Origin; }
    Vector3& Axis() { return m_Axis; }
    const Vector3& Axis() const { return m_Axis; }
    float& Radius() { return m_Radius; }
    float Radius() const { return m_Radius; }

private:
    Vector3 m_Origin;
    Vector3 m_Axis;
    float m_Radius;
};

} // namespace oxa
