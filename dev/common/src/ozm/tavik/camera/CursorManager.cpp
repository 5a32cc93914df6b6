#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/RailResource.h>

#include "core/ResettableSingleton.h"

namespace tavik {

CCursorManager* CCursorManager::ms_SingletonInstance = nullptr;

CCursorManager* CCursorManager::GetSingletonInstance()
{
    if (ms_SingletonInstance)
        return ms_SingletonInstance;
    return CreateResettableSingleton(ms_SingletonInstance, &DestroySingletonInstance,
                                     [] { return new CCursorManager(); });
}

void CCursorManager::DestroySingletonInstance()
{
    CCursorManager* instance = ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
    delete instance;
}

void CCursorManager::DeInit() {}

void CCursorManager::GrabRail(RailResource* rail, bool grab)
{
    if (rail)
        rail->Grab(grab);
    m_sigGrabRail.Emit(rail);
}

void CCursorManager::SetPosition(const oxa::Vector2& position)
{
    m_position = position;
    if (m_position.x < m_region[1])
        m_position.x = m_region[1];
    else if (m_position.x > m_region[3])
        m_position.x = m_region[3];
    if (m_position.y < m_region[0])
        m_position.y = m_region[0];
    else if (m_position.y > m_region[2])
        m_position.y = m_region[2];
    m_sigPositionChanged.Emit(m_position);
}

oxa::Vector3 CCursorManager::GetLookAtVector()
{
    Camera* camera = Camera::GetSingletonInstance();
    oxa::Vector2 wide;
    camera->FullViewportToWideViewport(wide, m_position);
    if (camera->IsFrustumDirty())
        camera->RefreshFrustum();
    const Camera::Frustum& frustum = camera->GetWideFrustum();
    oxa::Vector3 lookAt((wide.x - 0.5f) * frustum.width, frustum.nearPlane, (wide.y - 0.5f) * frustum.height);
    // A direction: the camera's position takes no part, wherever it stands.
    camera->GetTransformationMatrix().TransformVector(lookAt, lookAt);
    // Before the render module made its cameras there is no near plane: the
    // cursor then looks where the camera looks.
    if (lookAt.GetSquareLength() == 0.0f)
        return camera->GetOrientation();
    lookAt.Normalize();
    return lookAt;
}

} // namespace tavik
