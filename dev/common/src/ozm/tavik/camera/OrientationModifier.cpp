/*
 * Counts down a modifier's lifetime and provides two modifiers that add a constant force or
 * velocity to the update manager at each step.
 */
#include <ozm_tavik/OrientationModifier.h>
#include <ozm_tavik/OrientationUpdateManager.h>

namespace tavik {

bool COrientationModifier::IsExpired(float dt)
{
    // A lifetime that is negative from the start never runs out.
    if (m_Lifetime < 0.0f)
        return false;
    m_Lifetime -= dt;
    return m_Lifetime < 0.0f;
}

bool COrientationModifierForce::Apply(float dt)
{
    COrientationUpdateManager::GetSingletonInstance()->AddForce(m_Force);
    return IsExpired(dt);
}

bool COrientationModifierVelocity::Apply(float dt)
{
    COrientationUpdateManager::GetSingletonInstance()->AddVelocity(m_Velocity);
    return IsExpired(dt);
}

} // namespace tavik
