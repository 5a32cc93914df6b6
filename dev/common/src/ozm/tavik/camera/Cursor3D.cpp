/*
 * Places a three-dimensional hand cursor in front of the camera and turns it to follow a 2D screen
 * position. SetPosition drives the work: it optionally shifts the point and tilts the hand by the
 * current orientation velocity, converts the point to camera space, and composes the actor's
 * matrix. Tuning values and the hand side come from the cursor resource. The two velocity helpers
 * keep their previous results for smoothing, so their output depends on earlier calls.
 */
#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/OrientationUpdateManager.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <nevra/Camera.h>

#include <base/MathUtil.h>

#include <algorithm>
#include <cmath>

namespace tavik {

const ozm_base::Class CCursor::ms_class("CCursor", nullptr);
const ozm_base::Class CCursor3D::ms_class("CCursor3D", &CCursor::ms_class, 0, nullptr);

namespace {

constexpr float kHalfPi = 1.5707963f;
// Below this a velocity component counts as none.
constexpr float kStillVelocity = 0.0001f;

// value / range as a share of it; a range of 0 or less is crossed at once.
float ShareOf(float value, float range)
{
    return range > 0.0f ? value / range : 1.0f;
}

} // namespace

CCursor3D::CCursor3D(GeometryResource* actor, CursorResource* description) : m_resource(description), m_actor(actor)
{
}

void CCursor3D::SetHandSide(eHandSide side)
{
    // The side is stored in the resource rather than in the cursor, so cursors given the same
    // resource share it.
    if (m_resource)
        m_resource->m_rightHand = side == HAND_RIGHT;
}

CCursor3D::eHandSide CCursor3D::GetHandSide() const
{
    // Without a resource the hand counts as right.
    return !m_resource || m_resource->m_rightHand ? HAND_RIGHT : HAND_LEFT;
}

void CCursor3D::SetBlendColor(float red, float green, float blue)
{
    if (m_actor)
        m_actor->SetBlendColor(red, green, blue);
}

void CCursor3D::SetPosition(const oxa::Vector2& position, const oxa::Matrix44& cameraMatrix)
{
    // The helpers below use m_resource without testing it, so this check must stay ahead of them.
    if (!m_actor || !m_resource)
        return;
    oxa::Vector2 p = position;
    float speedAngles[3] = {0.0f, 0.0f, 0.0f};
    if (m_adjustForSpeed) {
        oxa::Vector3 velocity;
        COrientationUpdateManager::GetSingletonInstance()->GetVelocity(velocity);
        velocity.z = 0.0f;
        oxa::Vector2 displacement;
        ComputeDisplacementFromVelocity(displacement, velocity);
        p = p + displacement;
        // The shift could carry the point past the screen edge; clamping keeps the hand within 0
        // to 1 on both axes.
        p.x = std::clamp(p.x, 0.0f, 1.0f);
        p.y = std::clamp(p.y, 0.0f, 1.0f);
        ComputeOrientationFromVelocity(speedAngles[0], speedAngles[1], speedAngles[2], velocity);
    }
    oxa::Vector3 q;
    // Position and orientation use the same shifted point, so the hand is turned for the place
    // where it is drawn.
    CursorSpaceToCameraSpace(q, p);
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    Compute3DCursorOrientation(yaw, pitch, roll, p);
    yaw += speedAngles[0];
    pitch += speedAngles[1];
    roll += speedAngles[2];

    const float scale = m_resource->m_scale;
    // A negative x scale mirrors the model, which lets one model serve as either hand.
    const float sideScale = GetHandSide() == HAND_RIGHT ? scale : -scale;
    oxa::Matrix44 step;
    oxa::Matrix44 hand;
    // Later factors go on the left: scale and mirror first, then roll, pitch and yaw, then the
    // move in camera space, and last the camera matrix into the world. Scaling first keeps the
    // hand's distance independent of its size.
    hand.SetScale(oxa::Vector3(sideScale, scale, scale));
    hand.Multiply(step.SetRotationY(roll), hand);
    hand.Multiply(step.SetRotationX(pitch), hand);
    hand.Multiply(step.SetRotationZ(yaw), hand);
    hand.Multiply(step.SetTranslation(q), hand);
    hand.Multiply(cameraMatrix, hand);
    m_actor->SetLocalMatrix(hand);
}

void CCursor3D::CursorSpaceToCameraSpace(oxa::Vector3& out, const oxa::Vector2& p) const
{
    const float depth = m_resource->m_depth;
    const OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    // With no module or no camera the frustum stays zero, and the hand is put straight ahead at
    // its depth.
    const nevra::Camera* camera = module ? nevra::Camera::FromNode(module->GetCursorCamera()) : nullptr;
    float f[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    if (camera)
        camera->GetFrustum(f[0], f[1], f[2], f[3], f[4], f[5]);
    // Without a near plane the hand stays on the view axis.
    const float k = f[4] != 0.0f ? depth / f[4] : 0.0f;
    // The near-plane size is scaled up to the hand's depth. With a frustum 2 wide at near 1 and a
    // depth of 10, p.x = 0.75 gives 2 * 0.25 * 10 = 5 to the right.
    out.Set((f[1] - f[0]) * (p.x - 0.5f) * k, depth, (f[3] - f[2]) * (p.y - 0.5f) * k);
}

void CCursor3D::Compute3DCursorOrientation(float& yaw, float& pitch, float& roll, const oxa::Vector2& p) const
{
    const float sigma = GetHandSide() == HAND_RIGHT ? 1.0f : -1.0f;
    const oxa::Vector3& pivot = m_resource->m_pivotOffset;
    // The direction from the pivot to the point, with the pivot mirrored for the left hand. For a
    // pivot of (0, 0, 1) and a centred point this is (0, 0, -1), which the quarter turn makes (0,
    // 1, 0): straight ahead, with yaw and pitch 0.
    const oxa::Vector3 v((p.x - 0.5f) - sigma * pivot.x, (p.y - 0.5f) - pivot.y, -pivot.z);
    // Turned a quarter about x: the view plane's vertical becomes depth.
    const float c = std::cos(kHalfPi);
    const float s = std::sin(kHalfPi);
    const oxa::Vector3 r(v.x, c * v.y - s * v.z, s * v.y + c * v.z);
    const float length = r.GetLength();
    yaw = 0.0f;
    pitch = 0.0f;
    // A point exactly on the pivot has no direction, so both angles stay 0 before the offsets and
    // nothing is divided by zero.
    if (length > 0.0f) {
        yaw = std::atan2(-r.x / length, r.y / length);
        if (yaw < 0.0f)
            yaw += oxa::MATH_TWO_PI;
        // Rounding can put the ratio just beyond 1, where asin has no result; the tests below
        // return a quarter turn instead.
        const float sine = r.z / length;
        pitch = sine >= 1.0f ? kHalfPi : sine <= -1.0f ? -kHalfPi : std::asin(sine);
    }
    yaw = sigma > 0.0f ? yaw - m_resource->m_yawOffset : yaw + m_resource->m_yawOffset;
    pitch += m_resource->m_pitchOffset;
    roll = m_resource->m_roll;
}

void CCursor3D::ComputeDisplacementFromVelocity(oxa::Vector2& out, const oxa::Vector3& velocity)
{
    const CursorResource& d = *m_resource;
    const float ax = std::fabs(velocity.x);
    const float ay = std::fabs(velocity.y);
    const float range = d.m_speedMax - d.m_speedMin;
    // Nothing moves up to the minimum speed, and the shift then grows linearly. With speeds from 1
    // to 3 and a maximum of 0.1, a speed of 2 gives half, 0.05.
    float mx = ax > d.m_speedMin ? ShareOf(ax - d.m_speedMin, range) * d.m_maxDisplacementX : 0.0f;
    float my = ay > d.m_speedMin ? ShareOf(ay - d.m_speedMin, range) * d.m_maxDisplacementY : 0.0f;
    const float k = d.m_displacementSmoothing;
    mx = (1.0f - k) * mx + k * m_prevDisplacement.x;
    my = (1.0f - k) * my + k * m_prevDisplacement.y;
    // std::clamp needs its lower bound not to exceed the upper one; the inner maximum ensures that
    // even for a negative setting.
    mx = std::clamp(mx, 0.0f, std::max(0.0f, d.m_maxDisplacementX));
    my = std::clamp(my, 0.0f, std::max(0.0f, d.m_maxDisplacementY));
    // The y axis is reversed: a positive y velocity shifts the cursor towards smaller y.
    out.Set(velocity.x >= 0.0f ? mx : -mx, velocity.y >= 0.0f ? -my : my);
    m_prevDisplacement = out;
}

void CCursor3D::ComputeOrientationFromVelocity(float& yaw, float& pitch, float& roll, const oxa::Vector3& velocity)
{
    if (std::fabs(velocity.x) <= kStillVelocity && std::fabs(velocity.y) <= kStillVelocity &&
        std::fabs(velocity.z) <= kStillVelocity) {
        yaw = pitch = roll = 0.0f;
        return;
    }
    const CursorResource& d = *m_resource;
    const auto tilt = [&](float maximum, float speed) {
        // A negative maximum reverses the tilt but must not reverse the clamp's bounds, so the
        // bounds use its absolute value.
        const float bound = std::fabs(maximum);
        // A reference speed of zero cannot be divided by and stands for full tilt at once.
        const float share = d.m_referenceSpeed != 0.0f ? speed / d.m_referenceSpeed : (speed > 0.0f ? 1.0f : -1.0f);
        return std::clamp(maximum * share, -bound, bound);
    };
    // The share of the previous angles that is kept per call. At 0.8, a steady target of 1 is
    // approached from 0 as 0.2, then 0.36. It counts calls, not time.
    const float k = d.m_orientationSmoothing;
    const float target[3] = {tilt(d.m_maxYaw, -velocity.x), tilt(d.m_maxPitch, -velocity.y),
                             tilt(d.m_maxRoll, velocity.x)};
    for (int i = 0; i < 3; ++i)
        m_prevAngles[i] = k * m_prevAngles[i] + (1.0f - k) * target[i];
    yaw = m_prevAngles[0];
    pitch = m_prevAngles[1];
    roll = m_prevAngles[2];
}

} // namespace tavik
