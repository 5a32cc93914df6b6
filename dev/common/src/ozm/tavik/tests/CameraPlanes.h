#pragma once

#include <ozm_tavik/Camera.h>

#include <base/Frustum.h>
#include <base/Vector3.h>

namespace tavik_test {

// Turns the camera singleton (pitch free over the whole half circle) along
// `direction` and answers the world planes of a 90-degree view from it,
// near plane 1, far plane 10000.
inline oxa::Frustum CameraPlanesLooking(const oxa::Vector3& direction)
{
    tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
    camera->SetMinPitch(-90.0f);
    camera->SetMaxPitch(90.0f);
    camera->SetOrientation(direction);
    tavik::Camera::Frustum window;
    window.left = -1.0f;
    window.right = 1.0f;
    window.bottom = -1.0f;
    window.top = 1.0f;
    window.width = 2.0f;
    window.height = 2.0f;
    window.nearPlane = 1.0f;
    window.farPlane = 10000.0f;
    oxa::Frustum planes;
    tavik::Camera::BuildTransformedFrustumPlanes(planes, 1.0f, window, camera->GetTransformationMatrix());
    return planes;
}

} // namespace tavik_test
