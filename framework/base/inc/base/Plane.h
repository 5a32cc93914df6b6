#pragma once

#include <base/AllocationOperators.h>
#include <base/Vector3.h>

namespace oxa {

// The set of points x with Normal() . x = Constant(). The normal need not be
// of unit length unless a constructor normalises it; distances are then in
// units of its length. The positive side is the one the normal points to.
class Plane {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    enum Side { OnPlane = 0, PositiveSide = 1, NegativeSide = 2 };

    Plane() : m_Normal(Vector3::Zero), m_Constant(0.0f), m_Valid(false) {}
    Plane(float a, float b, float c, float d) : m_Normal(a, b, c), m_Constant(d), m_Valid(HasLength(m_Normal)) {}
    Plane(const Vector3& normal, float constant)
        : m_Normal(normal), m_Constant(constant), m_Valid(HasLength(normal))
    {
    }
    // The normal is kept as given (not normalised).
    Plane(const Vector3& normal, const Vector3& point)
        : m_Normal(normal), m_Constant(normal.Dot(point)), m_Valid(HasLength(normal))
    {
    }
    // Through three points; the normal (p1 - p0) x (p2 - p0) is made unit.
    Plane(const Vector3& p0, const Vector3& p1, const Vector3& p2) { Set(p0, p1, p2); }
    // Through the point, spanned by u and v; the normal u x v is made unit.
    Plane(const Vector3* point, const Vector3& u, const Vector3& v)
    {
        m_Normal.Cross(u, v);
        SafeNormalizeNormal();
        m_Constant = m_Normal.Dot(*point);
    }

    void Set(const Vector3& p0, const Vector3& p1, const Vector3& p2)
    {
        m_Normal.Cross(p1 - p0, p2 - p0);
        SafeNormalizeNormal();
        m_Constant = m_Normal.Dot(p0);
    }

    Vector3& Normal() { return m_Normal; }
    const Vector3& Normal() const { return m_Normal; }
    float& Constant() { return m_Constant; }
    const float& Constant() const { return m_Constant; }
    bool IsValid() const { return m_Valid; }

    // Scales the normal and the constant by 1 / |normal| (nothing for a zero
    // normal, which marks the plane invalid).
    void Normalize()
    {
        const float length = m_Normal.GetLength();
        m_Valid = length != 0.0f;
        if (m_Valid) {
            const float k = 1.0f / length;
            m_Normal *= k;
            m_Constant *= k;
        }
    }

    // normal . p - constant: signed, not divided by the normal's length.
    float DistanceTo(const Vector3& p) const { return m_Normal.Dot(p) - m_Constant; }

    Side WhichSide(const Vector3& p) const
    {
        const float s = DistanceTo(p);
        if (s < 0.0f)
            return NegativeSide;
        if (s > 0.0f)
            return PositiveSide;
        return OnPlane;
    }

protected:
    // Scales the normal alone to unit length; a zero normal stays zero and
    // marks the plane invalid.
    void SafeNormalizeNormal()
    {
        const float length = m_Normal.GetLength();
        m_Valid = length != 0.0f;
        if (m_Valid)
            m_Normal *= 1.0f / length;
    }

private:
    static bool HasLength(const Vector3& v) { return v.GetLength() != 0.0f; }

    Vector3 m_Normal;
    float m_Constant;
    bool m_Valid;
};

} // namespace oxa
