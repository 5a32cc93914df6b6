/*
 * Owns the cursors, one per type, and keeps the single screen position they share. The position
 * can be set directly, by an interpolated move or by a pinned view direction; these routes meet in
 * SetPosition, which limits it to the region and emits a signal. The frame callback then hands it
 * to the cursors while the cursor renderer is visible. Conversions between screen and world go
 * through the Camera singleton, whose wide viewport, frustum and matrix they use.
 */
#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/RailResource.h>

#include "core/ResettableSingleton.h"

#include <ozm_base/Any.h>

#include <cmath>
#include <limits>

namespace tavik {

CCursorManager* CCursorManager::ms_SingletonInstance = nullptr;

CCursorManager::CCursorManager()
{
    m_moveToPointInterpolator.SetName("cursor_move_to_point");
    // The slots are bound to their methods before being connected, so a signal cannot reach a slot
    // with no target.
    m_valueSlot.Set(this, &CCursorManager::OnMoveValueChanged);
    m_finishedSlot.Set(this, &CCursorManager::OnMoveFinished);
    m_frameSlot.Set(this, &CCursorManager::OnDoFrame);
    m_moveToPointInterpolator.InterpolatorValueSignal.Connect(m_valueSlot);
    m_moveToPointInterpolator.InterpolatorFinishedSignal.Connect(m_finishedSlot);
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_frameSlot, kFrameLevel);
}

CCursorManager::~CCursorManager()
{
    // Runs first, while the members it uses are still whole; the slots are then disconnected so
    // that no signal calls into a destroyed manager.
    DeInit();
    m_frameSlot.Disconnect();
    m_valueSlot.Disconnect();
    m_finishedSlot.Disconnect();
}

CCursorManager* CCursorManager::GetSingletonInstance()
{
    if (ms_SingletonInstance)
        return ms_SingletonInstance;
    return CreateResettableSingleton(ms_SingletonInstance, &DestroySingletonInstance,
                                     [] { return new CCursorManager(); });
}

void CCursorManager::DestroySingletonInstance()
{
    // As with the camera, the pointer is cleared first so that a cursor destructor cannot fetch
    // the manager being destroyed.
    CCursorManager* instance = ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
    delete instance;
}

void CCursorManager::DeInit()
{
    for (CCursor*& cursor : m_cursors) {
        // Out of the slot first: a cursor's destructor may reach back here.
        CCursor* const removed = cursor;
        cursor = nullptr;
        delete removed;
    }
    m_moveToPointInterpolator.Stop();
}

void CCursorManager::SetCursor(CCursor* cursor, CursorType type)
{
    // The manager takes ownership even when it refuses the type: the cursor is deleted, and the
    // caller must not use it afterwards.
    if (type >= kCursorTypeCount) {
        delete cursor;
        return;
    }
    CCursor* const replaced = m_cursors[type];
    // Setting the same cursor again must do nothing, or the delete below would destroy the one
    // still in the slot.
    if (replaced == cursor)
        return;
    // The slot is updated before the old cursor goes, so a destructor that reaches back finds the
    // new one. A null cursor just empties the slot.
    m_cursors[type] = cursor;
    delete replaced;
}

CCursor3D* CCursorManager::GetCursor3D() const
{
    CCursor* const cursor = m_cursors[CURSOR_3D];
    // The hand's slot may hold any cursor; only a hand has a side.
    return cursor && cursor->GetType() == CCursor3D::GetStaticType() ? static_cast<CCursor3D*>(cursor) : nullptr;
}

void CCursorManager::Cursor3DSetSide(CCursor3D::eHandSide side)
{
    if (CCursor3D* hand = GetCursor3D())
        hand->SetHandSide(side);
}

CCursor3D::eHandSide CCursorManager::Cursor3DGetSide() const
{
    const CCursor3D* hand = GetCursor3D();
    // With no hand in the slot the answer is right, the same default a hand without a resource
    // gives.
    return hand ? hand->GetHandSide() : CCursor3D::HAND_RIGHT;
}

void CCursorManager::Cursor3DSetBlendColor(float red, float green, float blue)
{
    if (CCursor3D* hand = GetCursor3D())
        hand->SetBlendColor(red, green, blue);
}

void CCursorManager::SetAdjustForSpeed(bool adjust)
{
    if (CCursor3D* hand = GetCursor3D())
        hand->SetAdjustForSpeed(adjust);
}

void CCursorManager::SetRegion(float minY, float minX, float maxY, float maxX)
{
    // The order is y before x, so SetPosition uses entries 1 and 3 for x and 0 and 2 for y. The
    // current position is not touched until the next SetPosition.
    m_region[0] = minY;
    m_region[1] = minX;
    m_region[2] = maxY;
    m_region[3] = maxX;
}

oxa::Vector2 CCursorManager::GetCenterInFullViewport()
{
    oxa::Vector2 centre;
    Camera::GetSingletonInstance()->WideViewportToFullViewport(centre, oxa::Vector2(0.5f, 0.5f));
    return centre;
}

bool CCursorManager::IsCursorCentered()
{
    const oxa::Vector2 centre = GetCenterInFullViewport();
    // Compared exactly, so a position even slightly off the computed centre counts as not centred.
    return m_position.x == centre.x && m_position.y == centre.y;
}

float CCursorManager::MoveCursorToPoint(const oxa::Vector2& target, float speed)
{
    // A move still running is stopped first, so the new one starts from where the cursor is now.
    m_moveToPointInterpolator.Stop();
    float duration = kMinimumMoveDuration;
    if (speed > 0.0f) {
        const float distance = (target - m_position).GetLength();
        // Speed is distance per second and the duration is in milliseconds: 0.5 at a speed of 0.25
        // takes 2000. A zero, negative or NaN speed never gets here and leaves the minimum
        // duration.
        duration = 1000.0f * distance / speed;
        // Also a speed so small that the duration overflows to infinity or
        // NaN: such a move takes the longest time a float holds.
        if (!(duration <= std::numeric_limits<float>::max()))
            duration = std::numeric_limits<float>::max();
        if (duration < kMinimumMoveDuration)
            duration = kMinimumMoveDuration;
    }
    m_moveToPointInterpolator.Reset();
    m_moveToPointInterpolator.Start(m_position);
    m_moveToPointInterpolator.End(target);
    m_moveToPointInterpolator.Duration(duration);
    m_moveToPointInterpolator.Play();
    return duration;
}

void CCursorManager::OnMoveValueChanged(Resource*, ozm_base::Any& value)
{
    // A value of another type gives null and is ignored. Interpolated points pass through
    // SetPosition, so the region holds during a move too.
    if (const oxa::Vector2* position = value.Get<oxa::Vector2>())
        SetPosition(*position);
}

void CCursorManager::OnMoveFinished(Resource*)
{
    m_moveToPointInterpolator.Stop();
}

void CCursorManager::Fix3DPosition(bool fixed)
{
    m_fixed3D = fixed;
    // The direction is taken at the moment of pinning. OnDoFrame then moves the cursor so that it
    // keeps pointing that way while the camera turns.
    if (fixed)
        m_fix3DVector = GetLookAtVector();
}

void CCursorManager::OnDoFrame(uint32_t elapsedMs, uint32_t)
{
    const float dt = static_cast<float>(elapsedMs) * 0.001f;
    // Done before the cursors are updated, so they get this frame's position and do not trail the
    // camera by one frame. It also runs while the cursors are hidden.
    if (m_fixed3D)
        UpdateFixed3D(dt);
    const OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    const CursorRenderer* renderer = module ? module->GetCursorRenderer() : nullptr;
    if (renderer && renderer->IsVisible())
        UpdatePosition(dt);
}

void CCursorManager::UpdateFixed3D(float)
{
    Camera* camera = Camera::GetSingletonInstance();
    const oxa::Matrix44& cameraMatrix = camera->GetTransformationMatrix();
    // The pinned vector is a direction (as GetLookAtVector gives it): seen
    // from wherever the camera stands.
    oxa::Vector3 eye;
    cameraMatrix.GetTranslation(eye);
    oxa::Vector2 wide;
    // Adding the eye cancels the camera's translation inside the projection, so moving the camera
    // without turning it leaves the cursor where it is.
    camera->Project3DPointToViewport(wide, cameraMatrix, eye + m_fix3DVector);
    // A direction in the camera's plane has no point on the screen.
    if (!std::isfinite(wide.x) || !std::isfinite(wide.y))
        return;
    oxa::Vector2 full;
    camera->WideViewportToFullViewport(full, wide);
    // A direction that has left the region is held at its edge by the clamp in SetPosition; the
    // pinned vector itself stays unchanged.
    SetPosition(full);
}

void CCursorManager::UpdatePosition(float)
{
    const oxa::Matrix44& cameraMatrix = Camera::GetSingletonInstance()->GetTransformationMatrix();
    for (CCursor* cursor : m_cursors) {
        if (cursor)
            cursor->SetPosition(m_position, cameraMatrix);
    }
}

void CCursorManager::GrabRail(RailResource* rail, bool grab)
{
    if (rail)
        rail->Grab(grab);
    // Emitted for a grab and a release alike, and also for a null rail, so listeners must accept
    // null.
    m_sigGrabRail.Emit(rail);
}

void CCursorManager::SetPosition(const oxa::Vector2& position)
{
    m_position = position;
    // The minimum is tested first, so a value below it is raised to it even if the region's bounds
    // cross.
    if (m_position.x < m_region[1])
        m_position.x = m_region[1];
    else if (m_position.x > m_region[3])
        m_position.x = m_region[3];
    if (m_position.y < m_region[0])
        m_position.y = m_region[0];
    else if (m_position.y > m_region[2])
        m_position.y = m_region[2];
    // Emitted on every call, even when the clamped position is the same as before.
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
    // The point under the cursor on the near plane, in camera space with y forward and z up. With
    // a frustum 2 wide at near 1, a wide position of (0.75, 0.5) gives (0.5, 1, 0), to the right
    // of straight ahead.
    oxa::Vector3 lookAt((wide.x - 0.5f) * frustum.width, frustum.nearPlane, (wide.y - 0.5f) * frustum.height);
    // A direction: the camera's position takes no part, wherever it stands.
    camera->GetTransformationMatrix().TransformVector(lookAt, lookAt);
    // Before the render module made its cameras there is no near plane: the
    // cursor then looks where the camera looks.
    if (lookAt.GetSquareLength() == 0.0f)
        return camera->GetOrientation();
    // The zero vector has been dealt with above, so there is a length to divide by.
    lookAt.Normalize();
    return lookAt;
}

oxa::Vector3 CCursorManager::GetLookAtUpVector()
{
    const oxa::Vector3 lookAt = GetLookAtVector();
    oxa::Vector3 horizontal(lookAt.x, lookAt.y, 0.0f);
    // Looking straight up or down there is no horizontal part to turn: the
    // world's y axis stands in for it, so the answer stays a unit vector.
    if (horizontal.GetSquareLength() == 0.0f)
        horizontal = oxa::Vector3(0.0f, 1.0f, 0.0f);
    horizontal.Normalize();
    // The horizontal heading turned a quarter to the right. Looking along (0, 1, 0), side is (1,
    // 0, 0) and the cross product below gives (0, 0, 1); looking straight up, it gives (0, -1, 0).
    const oxa::Vector3 side(horizontal.y, -horizontal.x, 0.0f);
    // The order of the operands matters: swapping them would make the vector point down.
    oxa::Vector3 up = oxa::CrossProduct(side, lookAt);
    up.Normalize();
    return up;
}

} // namespace tavik
