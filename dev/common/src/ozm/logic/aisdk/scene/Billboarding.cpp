#include <ozm_aisdk/Billboarding.h>

#include <nevra/Node.h>

#include <base/MathUtil.h>
#include <base/Vector3.h>

#include <cmath>

namespace ai {

namespace {

// The angle between two unit vectors; rounding may carry their dot product
// just past 1 either way, which is taken as parallel or opposite.
float AngleBetween(float cosine)
{
    if (cosine >= 1.0f)
        return 0.0f;
    if (cosine <= -1.0f)
        return oxa::MATH_PI;
    return std::acos(cosine);
}

bool IsZero(const oxa::Vector3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

} // namespace

void BillboardingSpherical(nevra::Node* node, const oxa::Matrix44* reference, oxa::Matrix44& heading)
{
    if (!node)
        return;
    const oxa::Matrix44& local = *node->GetLocalMatrix();
    oxa::Vector3 point;
    (reference ? *reference : local).GetTranslation(point);
    const float distance = point.GetLength();
    // At the origin there is no direction to face; a point straight above
    // or below it has no heading (and a non-finite one no direction at all).
    const float horizontal = std::sqrt(point.x * point.x + point.y * point.y);
    if (!(distance > 0.0f) || !std::isfinite(distance) || !(horizontal > 0.0f))
        return;

    const oxa::Vector3 facing(-point.x / distance, -point.y / distance, -point.z / distance);
    const oxa::Vector3 level(-point.x / horizontal, -point.y / horizontal, 0.0f);
    const oxa::Vector3 up(0.0f, 1.0f, 0.0f);

    // Heading: +Y turned about Z onto the horizontal direction.
    oxa::Vector3 headingAxis = oxa::CrossProduct(up, level);
    if (IsZero(headingAxis))
        headingAxis = oxa::Vector3(0.0f, 0.0f, 1.0f);
    else
        headingAxis.Normalize();
    oxa::Matrix44 turn;
    turn.SetRotationAxis(headingAxis, AngleBetween(up.Dot(level)));

    // Elevation: the turned +Y tilted onto the full direction.
    oxa::Vector3 turnedUp;
    turn.TransformVector(turnedUp, up);
    oxa::Vector3 tiltAxis = oxa::CrossProduct(turnedUp, facing);
    oxa::Matrix44 tilt = oxa::Matrix44::Identity;
    if (!IsZero(tiltAxis)) {
        tiltAxis.Normalize();
        tilt.SetRotationAxis(tiltAxis, AngleBetween(turnedUp.Dot(facing)));
    }

    const oxa::Matrix44 rotation = tilt * turn;
    if (reference) {
        node->SetLocalMatrix(rotation);
    } else {
        oxa::Matrix44 placed;
        placed.SetTranslation(point);
        node->SetLocalMatrix(placed * rotation);
    }
    heading = turn;
}

void BillboardingSpherical(nevra::Node* node, const oxa::Matrix44* reference)
{
    oxa::Matrix44 heading = oxa::Matrix44::Identity;
    BillboardingSpherical(node, reference, heading);
}

void BillboardingSpherical(nevra::Node* node) { BillboardingSpherical(node, nullptr); }

} // namespace ai
