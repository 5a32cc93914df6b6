/*
 * Makes the camera follow a target in one of two ways, chosen by the constructor. With two gains,
 * each Apply compares the target's angles with the camera's and adds a velocity to the update
 * manager. In the fixed form the camera's angles are set outright whenever the target's local
 * matrix changes, and Apply only checks the lifetime. Both forms read the target through
 * GetTargetOrientation and start with a lifetime of -1, which does not run out.
 */
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CameraAngles.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/OrientationModifierTargetAnim.h>
#include <ozm_tavik/OrientationUpdateManager.h>
#include <ozm_tavik/PanelResource.h>

#include "camera/OrientationAngles.h"

#include <base/Matrix44.h>
#include <base/Quaternion.h>

#include <cmath>

namespace tavik {

COrientationModifierTargetAnim::COrientationModifierTargetAnim(GeometryResource* target, float k1, float k2)
    : COrientationModifier(-1.0f), m_Target(target), m_K1(k1), m_K2(k2), m_Fixed(false)
{
    // The first step sees no motion of the target.
    float roll = 0.0f;
    GetTargetOrientation(m_PreviousYaw, m_PreviousPitch, roll);
}

COrientationModifierTargetAnim::COrientationModifierTargetAnim(GeometryResource* target)
    : COrientationModifier(-1.0f), m_Target(target), m_Fixed(true)
{
    m_MatrixSlot.Set(this, &COrientationModifierTargetAnim::OnObjectMatrixChanged);
    if (m_Target)
        m_Target->m_SignalLocalMatrixChanged.Connect(m_MatrixSlot);
}

COrientationModifierTargetAnim::~COrientationModifierTargetAnim()
{
    // Without this the target's signal could still call a destroyed modifier.
    m_MatrixSlot.Disconnect();
}

void COrientationModifierTargetAnim::GetTargetOrientation(float& yaw, float& pitch, float& roll) const
{
    // Angles are in radians. A null target gives zero for all three, and roll stays zero wherever
    // it is not set below.
    yaw = pitch = roll = 0.0f;
    if (!m_Target)
        return;
    if (!m_Target->IsInstanceOf(PanelResource::GetStaticType())) {
        // Toward the node's position as seen from the origin.
        const oxa::Matrix44& local = m_Target->GetLocalMatrix();
        // The translation is in the fourth column of a matrix stored row by row, hence elements 3,
        // 7 and 11.
        const oxa::Vector3 position(local.m[3], local.m[7], local.m[11]);
        yaw = YawOfDirection(position);
        pitch = PitchOfDirection(position);
        return;
    }
    oxa::Quaternion orientation;
    static_cast<const PanelResource*>(m_Target)->GetOrientation(orientation);
    oxa::Matrix44 r;
    orientation.GetMatrix(r);
    // Inverts R = Rz(yaw) * Rx(pitch) * Ry(roll), the camera's own order.
    const float s = r.m[9];
    // With the view straight up or down, yaw and roll turn about the same axis and cannot be told
    // apart. Roll stays zero and yaw takes both: their sum at the top, yaw minus roll at the
    // bottom. The comparison also keeps asin within its range.
    if (s >= 1.0f) {
        pitch = oxa::MATH_PI * 0.5f;
        yaw = std::atan2(r.m[2], r.m[0]);
    } else if (s <= -1.0f) {
        pitch = -oxa::MATH_PI * 0.5f;
        yaw = -std::atan2(r.m[2], r.m[0]);
    } else {
        pitch = std::asin(s);
        yaw = std::atan2(-r.m[1], r.m[5]);
        roll = std::atan2(-r.m[8], r.m[10]);
    }
}

void COrientationModifierTargetAnim::OnObjectMatrixChanged(Resource*, const oxa::Matrix44&)
{
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    GetTargetOrientation(yaw, pitch, roll);
    Camera* camera = Camera::GetSingletonInstance();
    camera->SetYaw(yaw * kDegreesPerRadian);
    camera->SetPitch(pitch * kDegreesPerRadian);
    camera->SetRoll(roll * kDegreesPerRadian);
}

bool COrientationModifierTargetAnim::Apply(float dt)
{
    if (m_Fixed)
        return IsExpired(dt);
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    GetTargetOrientation(yaw, pitch, roll);
    const Camera* camera = Camera::GetSingletonInstance();
    const float cameraYaw = camera->GetYaw() * kRadiansPerDegree;
    const float cameraPitch = camera->GetPitch() * kRadiansPerDegree;

    const float pitchError = pitch - cameraPitch;
    const float yawError = WrapPi(yaw - cameraYaw);
    // Previous minus present, so a target whose yaw grows gives a negative change.
    const float pitchChange = m_PreviousPitch - pitch;
    const float yawChange = WrapPi(m_PreviousYaw - yaw);
    const float error = std::sqrt(yawError * yawError + pitchError * pitchError);
    // On the target (no error) or without time there is no direction to pull
    // in: no impulse, which would otherwise be NaN and ruin the view for good.
    if (error > 0.0f && dt > 0.0f) {
        // With positive gains, a target running away from the view makes both terms negative and
        // the impulse larger. For K1 = 2, K2 = 0 and a yaw error of 0.1 alone, strength is -0.2
        // and the impulse (-0.2, 0, 0).
        const float strength =
            m_K2 * (yawError * yawChange / dt + pitchError * pitchChange / dt) / error - m_K1 * error;
        COrientationUpdateManager::GetSingletonInstance()->AddVelocity(
            oxa::Vector3(strength * yawError / error, strength * pitchError / error, 0.0f));
    }
    // Kept even when no impulse was given, so that the next change covers one step only.
    m_PreviousYaw = yaw;
    m_PreviousPitch = pitch;
    return IsExpired(dt);
}

} // namespace tavik
