/*
 * Builds, clones and reconfigures the orthogonal kind of scene camera, each time by wrapping or
 * calling a core orthogonal camera that holds the actual projection settings. Create and Clone
 * make the core camera first and the scene object second, so a failure in the core yields null and
 * never an object without a camera.
 */
#include <nevra/CameraOrthogonal.h>

#include <nevra/NodeVisitor.h>

namespace nevra {

// The two sort modes at the end are accepted but have no effect, which is why they are unnamed.
CameraOrthogonal* CameraOrthogonal::Create(orvo::Device* device, float viewportSize, orvo::Camera::ApertureType type,
                                             float nearPlane, float farPlane, float viewportX, float viewportY,
                                             float viewportWidth, float viewportHeight, float pixelAspectRatio,
                                             orvo::Camera::ProjectionCenterSpace space, float centerX, float centerY,
                                             float multiplierX, float multiplierY, EnumSortMode, EnumSortMode)
{
    // Without a core camera every forwarder would have nothing to call.
    oxa::RefPtr<orvo::CameraOrthogonal> core(orvo::CameraOrthogonal::Create(
        device, viewportSize, type, nearPlane, farPlane, viewportX, viewportY, viewportWidth, viewportHeight,
        pixelAspectRatio, space, centerX, centerY, multiplierX, multiplierY));
    if (!core)
        return nullptr;
    // The local reference keeps the core camera alive until the new object holds its own.
    return new CameraOrthogonal(core.Get());
}

// Carries over the core camera's settings but not the node: the clone is attached to nothing until
// a node takes it. An unknown clone type gives null.
CameraOrthogonal* CameraOrthogonal::Clone(orvo::EnumCloneType type)
{
    if (type != orvo::CLONE_SHARED && type != orvo::CLONE_DEEP)
        return nullptr;
    oxa::RefPtr<orvo::CameraOrthogonal> core(Core()->Clone(type));
    if (!core)
        return nullptr;
    return new CameraOrthogonal(core.Get());
}

void CameraOrthogonal::AcceptVisitor(Node* node, NodeVisitor* visitor)
{
    // The cast names the Camera overload, so a visitor handles orthogonal and perspective cameras
    // in one Visit.
    visitor->Visit(node, static_cast<Camera*>(this));
}

void CameraOrthogonal::SetCameraOrthogonal(float viewportSize, orvo::Camera::ApertureType type, float nearPlane,
                                             float farPlane, float viewportX, float viewportY, float viewportWidth,
                                             float viewportHeight, float pixelAspectRatio,
                                             orvo::Camera::ProjectionCenterSpace space, float centerX,
                                             float centerY, float multiplierX, float multiplierY)
{
    Core()->SetCameraOrthogonal(viewportSize, type, nearPlane, farPlane, viewportX, viewportY, viewportWidth,
                                 viewportHeight, pixelAspectRatio, space, centerX, centerY, multiplierX,
                                 multiplierY);
}

} // namespace nevra
