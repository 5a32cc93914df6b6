#pragma once

#include <base/AllocationOperators.h>
#include <base/DescArg.h>
#include <base/Matrix44.h>
#include <base/Vector4.h>

namespace tavik {

class NevraNodeResource;
class Resource;

// Keeps a scene node turned with the player's head (Camera::AttachNode).
// While the view stays within the pitch and yaw limits the node follows the
// whole camera transformation; outside them it is placed by the clamped yaw
// and pitch alone (no roll, no rotation offset). The node's local matrix at
// attach time is the base of every placement and is put back by
// ResetGeometry.
//
// The node is not held. A node destroyed while attached is forgotten (its
// deletion is watched), and the transformer then places nothing.
class AttachTransformer {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Limits in degrees; `node` must not be null.
    AttachTransformer(float minPitch, float maxPitch, float startYaw, float endYaw, NevraNodeResource* node);
    AttachTransformer(const AttachTransformer&) = delete;
    AttachTransformer& operator=(const AttachTransformer&) = delete;

    // Angles in radians; `cameraToWorld` is the camera's transformation.
    void Transform(float pitch, float yaw, const oxa::Vector4& position, const oxa::Matrix44& cameraToWorld);
    void ResetGeometry();

    // Null once the node was destroyed.
    NevraNodeResource* GetNevraNodeResource() const { return m_Node; }

private:
    // The node's local matrix for a view: `base` placed by the camera, or by
    // the clamped angles and the position when the view is past a limit.
    oxa::Matrix44 Place(float pitch, float yaw, const oxa::Vector4& position, const oxa::Matrix44& cameraToWorld,
                        const oxa::Matrix44& base) const;
    void OnNodeDeleted(Resource* node);

    float m_MinPitch;
    float m_MaxPitch;
    float m_StartYaw;
    float m_EndYaw;
    NevraNodeResource* m_Node;
    oxa::Matrix44 m_SavedMatrix;
    oxa::DescArg1<void, Resource*>::FunctionMember<AttachTransformer> m_NodeDeletedSlot;
};

} // namespace tavik
