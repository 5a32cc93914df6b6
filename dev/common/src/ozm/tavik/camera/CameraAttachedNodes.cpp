/*
 * Empties the camera's list of attached nodes, which the Camera destructor relies on; attaching
 * answers false and detaching null.
 */
#include <ozm_tavik/AttachTransformer.h>
#include <ozm_tavik/Camera.h>

namespace tavik {

bool Camera::AttachNode(const char*, float, float, float, float, NevraNodeResource*)
{
    return false;
}

NevraNodeResource* Camera::DetachNode(const char*)
{
    return nullptr;
}

void Camera::ClearAttachedNodes()
{
    m_AttachedNodes.clear();
}

void Camera::TransformAttachedNodes() {}

} // namespace tavik
