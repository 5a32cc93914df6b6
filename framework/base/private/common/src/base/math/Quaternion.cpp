/*
 * Converts between quaternions, axis and angle, and rotation matrices, rotates vectors and
 * interpolates between two rotations. The 3x3 conversions fix the signs and the element order, for
 * column vectors as in Transform, and the 4x4 forms only pass through them. Transform and
 * GetMatrix do not normalise, so they describe a pure rotation only for a quaternion of length 1.
 */
#include <base/Quaternion.h>

namespace oxa {

void Quaternion::GetRotationAxis(Vector3& unitAxis, float& angle) const
{
    const float sinHalfSquare = x * x + y * y + z * z;
    if (sinHalfSquare <= 0.0f) {
        unitAxis = Vector3::BaseI;
        angle = 0.0f;
        return;
    }
    const float sinHalf = std::sqrt(sinHalfSquare);
    unitAxis.Set(x / sinHalf, y / sinHalf, z / sinHalf);
    // atan2 depends on the ratio alone, so the quaternion's length does not matter, and the angle
    // lies between 0 and 2 pi. (0, 0, 0.707, 0.707) gives the z axis and 2 * pi/4 = pi/2.
    angle = 2.0f * std::atan2(sinHalf, w);
}

void Quaternion::Transform(Vector3& out, const Vector3& v) const
{
    // v' = v + 2 w (q x v) + 2 q x (q x v), with q the vector part.
    const Vector3 q(x, y, z);
    Vector3 t;
    t.Cross(q, v) *= 2.0f;
    Vector3 u;
    u.Cross(q, t);
    out.Set(v.x + w * t.x + u.x, v.y + w * t.y + u.y, v.z + w * t.z + u.z);
}

void Quaternion::GetMatrix(Matrix33& out) const
{
    const float xx = x * x, yy = y * y, zz = z * z;
    const float xy = x * y, xz = x * z, yz = y * z;
    const float wx = w * x, wy = w * y, wz = w * z;
    out = Matrix33(1.0f - 2.0f * (yy + zz), 2.0f * (xy - wz), 2.0f * (xz + wy), //
                   2.0f * (xy + wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz - wx), //
                   2.0f * (xz - wy), 2.0f * (yz + wx), 1.0f - 2.0f * (xx + yy));
}

void Quaternion::GetMatrix(Matrix44& out) const
{
    Matrix33 r;
    GetMatrix(r);
    out.SetIdentity();
    out.SetMatrix33(r);
}

Quaternion& Quaternion::SetMatrix(const Matrix33& r)
{
    // For a rotation matrix the trace is 4 w * w - 1, so s is above 2 in the first branch. The
    // identity has trace 3, which gives s = 4 and w = 1.
    const float trace = r.m[0] + r.m[4] + r.m[8];
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f; // 4 w
        return Set((r.m[7] - r.m[5]) / s, (r.m[2] - r.m[6]) / s, (r.m[3] - r.m[1]) / s, 0.25f * s);
    }
    // Take the largest diagonal element so that the divisor stays large.
    if (r.m[0] > r.m[4] && r.m[0] > r.m[8]) {
        const float s = std::sqrt(1.0f + r.m[0] - r.m[4] - r.m[8]) * 2.0f; // 4 x
        return Set(0.25f * s, (r.m[1] + r.m[3]) / s, (r.m[2] + r.m[6]) / s, (r.m[7] - r.m[5]) / s);
    }
    if (r.m[4] > r.m[8]) {
        const float s = std::sqrt(1.0f + r.m[4] - r.m[0] - r.m[8]) * 2.0f; // 4 y
        return Set((r.m[1] + r.m[3]) / s, 0.25f * s, (r.m[5] + r.m[7]) / s, (r.m[2] - r.m[6]) / s);
    }
    const float s = std::sqrt(1.0f + r.m[8] - r.m[0] - r.m[4]) * 2.0f; // 4 z
    return Set((r.m[2] + r.m[6]) / s, (r.m[5] + r.m[7]) / s, 0.25f * s, (r.m[3] - r.m[1]) / s);
}

Quaternion& Quaternion::SetMatrix(const Matrix44& rotation)
{
    Matrix33 r;
    rotation.GetMatrix33(r);
    return SetMatrix(r);
}

Quaternion& Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t)
{
    float cosine = a.Dot(b);
    Quaternion end = b;
    if (cosine < 0.0f) { // q and -q are the same rotation: take the shorter arc
        cosine = -cosine;
        end = -b;
    }
    float k0, k1;
    // Nearly equal ends would divide by a sine close to 0, and rounding can lift the cosine above
    // 1, where acos gives NaN. The linear blend used instead shortens the quaternion, hence the
    // Normalize below.
    if (cosine > 0.9995f) {
        k0 = 1.0f - t;
        k1 = t;
    } else {
        const float angle = std::acos(cosine);
        const float inverseSine = 1.0f / std::sin(angle);
        k0 = std::sin((1.0f - t) * angle) * inverseSine;
        k1 = std::sin(t * angle) * inverseSine;
    }
    Set(a.x * k0 + end.x * k1, a.y * k0 + end.y * k1, a.z * k0 + end.z * k1, a.w * k0 + end.w * k1);
    if (cosine > 0.9995f)
        Normalize();
    return *this;
}

} // namespace oxa
