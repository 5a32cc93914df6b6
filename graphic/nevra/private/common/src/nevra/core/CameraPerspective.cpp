/*
 * Builds, clones and reconfigures the perspective kind of scene camera around a core perspective
 * camera, which keeps the field of view, the planes and the viewport. The scene object stores none
 * of these itself, so changing them later through SetCameraPerspective needs no second update
 * here. The scene object is made only once its core camera exists.
 */
#include <nevra/CameraPerspective.h>

#include <nevra/NodeVisitor.h>

namespace nevra {

// Returns null when the core camera cannot be made. The last two parameters, the sort modes, are
// ignored.
CameraPerspective* CameraPerspective::Create(orvo::Device* device, float fieldOfView, orvo::Camera::ApertureType type,
                                             float nearPlane, float farPlane, float viewportX, float viewportY,
                                             float viewportWidth, float viewportHeight, float pixelAspectRatio,
                                             orvo::Camera::ProjectionCenterSpace space, float centerX, float centerY,
                                             float multiplierX, float multiplierY, EnumSortMode, EnumSortMode)
{
    // Without a core camera every forwarder would have nothing to call.
    oxa::RefPtr<orvo::CameraPerspective> core(orvo::CameraPerspective::Create(
        device, fieldOfView, type, nearPlane, farPlane, viewportX, viewportY, viewportWidth, viewportHeight,
        pixelAspectRatio, space, centerX, centerY, multiplierX, multiplierY));
    if (!core)
        return nullptr;
    return new CameraPerspective(core.Get());
}

// The core camera is cloned with the same type, and the new object starts without a node, so its
// matrix follows a node only after it is attached to one. Null means an unknown type or a failed
// core clone.
CameraPerspective* CameraPerspective::Clone(orvo::EnumCloneType type)
{
    if (type != orvo::CLONE_SHARED && type != orvo::CLONE_DEEP)
        return nullptr;
    oxa::RefPtr<orvo::CameraPerspective> core(Core()->Clone(type));
    if (!core)
        return nullptr;
    return new CameraPerspective(core.Get());
}

void CameraPerspective::AcceptVisitor(Node* node, NodeVisitor* visitor)
{
    // Visitors see a plain Camera here; one that needs the projection can ask
    // GetCameraPerspective.
    visitor->Visit(node, static_cast<Camera*>(this));
}

void CameraPerspective::SetCameraPerspective(float fieldOfView, orvo::Camera::ApertureType type, float nearPlane,
                                             float farPlane, float viewportX, float viewportY, float viewportWidth,
                                             float viewportHeight, float pixelAspectRatio,
                                             orvo::Camera::ProjectionCenterSpace space, float centerX,
                                             float centerY, float multiplierX, float multiplierY)
{
    Core()->SetCameraPerspective(fieldOfView, type, nearPlane, farPlane, viewportX, viewportY, viewportWidth,
                                 viewportHeight, pixelAspectRatio, space, centerX, centerY, multiplierX,
                                 multiplierY);
}

} // namespace nevra
