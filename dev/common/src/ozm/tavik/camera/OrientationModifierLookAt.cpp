/*
 * Turns the camera from its present pitch and yaw to a target direction. The constructor records
 * the starting angles, works out the duration and the angles to cover, and stretches the
 * interpolator to that duration. Apply then advances the time, gets the covered fraction from
 * Progress and writes the angles to the camera. Past the duration it sets the target itself and
 * signals the end under the modifier's name.
 */
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CameraAngles.h>
#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/OrientationModifierLookAt.h>
#include <ozm_tavik/ResourceManager.h>

#include "camera/OrientationAngles.h"

#include <ozm_base/Any.h>

#include <cmath>

namespace tavik {

COrientationModifierLookAt::NameSignal COrientationModifierLookAt::m_sigEndOfLookAt;

COrientationModifierLookAt::COrientationModifierLookAt(const char* name, const oxa::Vector3& direction, float speed,
                                                       Interpolator* interpolator)
    : COrientationModifier(0.0f), m_Interpolator(interpolator), m_Target(direction), m_Name(name ? name : "")
{
    // Unit length is needed because ComputeAngularDistanceTo uses the dot product as a cosine.
    m_Target.Normalize();
    Camera* camera = Camera::GetSingletonInstance();
    m_StartPitch = camera->GetPitch() * kRadiansPerDegree;
    m_StartYaw = camera->GetYaw() * kRadiansPerDegree;

    // Radians over speed give seconds: a quarter turn at speed 0.5 lasts 1.5708 / 0.5, about 3.14.
    // Anything under one second is raised to one.
    m_Duration = ComputeAngularDistanceTo(m_Target) / speed;
    // Also catches a quotient that is not a number.
    if (!(m_Duration >= 1.0f))
        m_Duration = 1.0f;

    if (!m_Interpolator) {
        if (const ResourceManager* resources = ResourceManager::GetSingletonInstanceFast()) {
            Resource* found = resources->GetResource("global.default_look_at");
            if (found && found->IsInstanceOf(Interpolator::GetStaticType()))
                m_Interpolator = static_cast<Interpolator*>(found);
        }
    }
    // The interpolator's whole curve spans the look-at's duration.
    if (m_Interpolator)
        m_Interpolator->TimeWarpFactor(m_Duration / (m_Interpolator->Duration() * 0.001f));

    // From 350 to 10 degrees the plain difference is -340, which WrapPi turns into +20. Pitch does
    // not go round, so its difference is used as it is.
    m_YawDelta = WrapPi(YawOfDirection(m_Target) - m_StartYaw);
    m_PitchDelta = PitchOfDirection(m_Target) - m_StartPitch;
}

COrientationModifierLookAt::~COrientationModifierLookAt()
{
    // The interpolator may be the default one found by name, so the stretch must not outlast this
    // look-at.
    if (m_Interpolator)
        m_Interpolator->TimeWarpFactor(1.0f);
}

float COrientationModifierLookAt::ComputeAngularDistanceTo(const oxa::Vector3& direction) const
{
    Camera* camera = Camera::GetSingletonInstance();
    if (camera->IsTransformationMatrixDirty())
        camera->BuildTransformationMatrix();
    // The view axis is a direction: the camera's translation has no part in it.
    oxa::Vector3 axis;
    camera->GetTransformationMatrix().TransformVector(axis, oxa::Vector3(0.0f, 1.0f, 0.0f));
    const float cosine = axis.Dot(direction);
    // Rounding can carry the product of two unit vectors slightly past 1, where acos gives NaN.
    if (cosine >= 1.0f)
        return 0.0f;
    if (cosine <= -1.0f)
        return oxa::MATH_PI;
    float angle = std::fabs(std::acos(cosine));
    if (angle > oxa::MATH_PI)
        angle = oxa::MATH_TWO_PI - angle;
    return angle;
}

float COrientationModifierLookAt::Progress() const
{
    // The curve is read in milliseconds. Without an interpolator, or when its value is not a
    // float, progress is linear.
    if (m_Interpolator) {
        ozm_base::Any value;
        m_Interpolator->EvaluateInstant(m_Elapsed * 1000.0f, value);
        if (const float* progress = value.Get<float>())
            return *progress;
    }
    return m_Elapsed / m_Duration;
}

bool COrientationModifierLookAt::Apply(float dt)
{
    m_Elapsed += dt;
    Camera* camera = Camera::GetSingletonInstance();
    // m_Duration alone ends the turn; IsExpired is not called, so the zero lifetime given to the
    // base has no effect.
    if (m_Elapsed > m_Duration) {
        camera->SetOrientation(m_Target);
        m_sigEndOfLookAt.Emit(m_Name);
        return true;
    }
    m_Progress = Progress();
    float yaw = m_Progress * m_YawDelta + m_StartYaw;
    // Brings the sum back into one turn: 350 degrees plus 20 gives 370, set as 10.
    while (yaw < 0.0f)
        yaw += oxa::MATH_TWO_PI;
    while (yaw > oxa::MATH_TWO_PI)
        yaw -= oxa::MATH_TWO_PI;
    camera->SetPitch((m_Progress * m_PitchDelta + m_StartPitch) * kDegreesPerRadian);
    camera->SetYaw(yaw * kDegreesPerRadian);
    return false;
}

} // namespace tavik
