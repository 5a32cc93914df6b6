/*
 * Keeps one copy of the camera's yaw and pitch limits. Each Save allows one Restore; a further
 * Restore without a new Save leaves the camera alone and returns false.
 */
#include <ozm_ai_worldkit/CameraLimits.h>

#include <ozm_aisdk/Camera.h>

namespace ai {

void CameraLimits::Save()
{
    m_StartYaw = CameraGetStartYaw();
    m_EndYaw = CameraGetEndYaw();
    m_MinPitch = CameraGetMinPitch();
    m_MaxPitch = CameraGetMaxPitch();
    m_Saved = true;
}

bool CameraLimits::Restore()
{
    if (!m_Saved)
        return false;
    m_Saved = false;
    CameraSetStartYaw(m_StartYaw);
    CameraSetEndYaw(m_EndYaw);
    CameraSetMinPitch(m_MinPitch);
    CameraSetMaxPitch(m_MaxPitch);
    return true;
}

} // namespace ai
