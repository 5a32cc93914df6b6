#include <ozm_tavik/AttachTransformer.h>
#include <ozm_tavik/CameraAngles.h>

#include <base/MathUtil.h>

namespace tavik {

oxa::Matrix44 AttachTransformer::Place(float pitch, float yaw, const oxa::Vector4& position,
                                       const oxa::Matrix44& cameraToWorld, const oxa::Matrix44& base) const
{
    bool limited = false;
    if (pitch < m_MinPitch) {
        pitch = m_MinPitch;
        limited = true;
    } else if (pitch > m_MaxPitch) {
        pitch = m_MaxPitch;
        limited = true;
    }
    if (ClampAngle(yaw, m_StartYaw, m_EndYaw, oxa::MATH_TWO_PI))
        limited = true;

    oxa::Matrix44 placed;
    if (!limited)
        return placed.Multiply(cameraToWorld, base);
    // Past a limit the node stops turning: Rz(yaw) Rx(pitch) T(position),
    // without the roll and the rotation offset of the view.
    oxa::Matrix44 step;
    placed.Multiply(step.SetTranslation(oxa::Vector3(position.x, position.y, position.z)), base);
    placed.Multiply(step.SetRotationX(pitch), placed);
    return placed.Multiply(step.SetRotationZ(yaw), placed);
}

} // namespace tavik
