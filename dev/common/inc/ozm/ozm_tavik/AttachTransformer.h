#pragma once

#include <base/AllocationOperators.h>
#include <base/Matrix44.h>
#include <base/Vector4.h>

namespace tavik {

class NevraNodeResource;

// Keeps a scene node turned with the player's head (Camera::AttachNode).
// While the view stays within the pitch and yaw limits the node follows the
// whole camera transformation; outside them it is placed by the clamped yaw
// and pitch alone (no roll, no rotation offset). The node's local matrix at
// attach time is the base of every placement and is put back by
// ResetGeometry.
class AttachTransformer {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Limits in degrees; the node is not held and must outlive the
    // transformer.
    AttachTransformer(float minPitch, float maxPitch, float startYaw, float endYaw, NevraNodeResource* node);

    // Angles in radians; `cameraToWorld` is the camera's transformation.
    void Transform(float pitch, float yaw, const oxa::Vector4& position, const oxa::Matrix44& cameraToWorld);
    void ResetGeometry();

    NevraNodeResource* GetNevraNodeResource() const { return m_Node; }

    // The node's local matrix for a view: `base` placed by the camera, or by
    // the clamped angles and the position when the view is past a limit.
    oxa::Matrix44 Place(float pitch, float yaw, const oxa::Vector4& position, const oxa::Matrix44& cameraToWorld,
                        const oxa::Matrix44& base) const;

private:
    float m_MinPitch;
    float m_MaxPitch;
    float m_StartYaw;
    float m_EndYaw;
    NevraNodeResource* m_Node;
    oxa::Matrix44 m_SavedMatrix;
};

} // namespace tavik
