/*
 * Free functions in namespace ai that pass cursor work on to the framework's singletons; nothing
 * is kept here between calls. Position, region and look-at calls go to the cursor manager, which
 * must exist by then, while alpha and visibility calls go to the cursor renderer and are dropped
 * as long as there is none. CursorSet3D joins the two sides: it registers the 3D cursor with the
 * manager and then hands the same actor to the renderer.
 */
#include <ozm_aisdk/Cursor.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/VolmActor.h>

namespace ai {

namespace {

// The hand is drawn on the cursor layer of layer 0.
constexpr uint32_t kCursorLayerIndex = 0;

tavik::CCursorManager& Cursors() { return *tavik::CCursorManager::GetSingletonInstance(); }

// The rendering module makes its cursor renderer when it starts; until
// then there is no renderer to act on.
tavik::CursorRenderer* Renderer() { return tavik::OrvoModuleBase::GetSingletonInstance()->GetCursorRenderer(); }

// The functions below take handles by const reference, but Cast is called through a non-const one.
// The result is used without a test, so the handle must name a cursor resource.
tavik::CursorResource* CursorResourceOf(const ResPtr& handle)
{
    return const_cast<ResPtr&>(handle).Cast<tavik::CursorResource>();
}

} // namespace

tavik::CCursorManager::GrabRailSignal& CursorGetSignalGrabRail() { return Cursors().GetSignalGrabRail(); }
tavik::CCursorManager::PositionSignal& CursorGetSignalPositionChanged() { return Cursors().GetSignalPositionChanged(); }

const oxa::Vector2& CursorGetPosition() { return Cursors().GetPosition(); }
void CursorSetPosition(const oxa::Vector2& position) { Cursors().SetPosition(position); }
void CursorSetPositionCenter() { Cursors().SetPositionCenter(); }
float CursorMoveToCenter(float speed) { return Cursors().MoveCursorToCenter(speed); }
bool CursorIsCentered() { return Cursors().IsCursorCentered(); }
// Y comes before X in both corners. All four are floats, so swapped arguments still compile.
void CursorSetRegion(float minY, float minX, float maxY, float maxX) { Cursors().SetRegion(minY, minX, maxY, maxX); }
void CursorSetAdjustForSpeed(bool adjust) { Cursors().SetAdjustForSpeed(adjust); }
void CursorFix3DPosition(bool fixed) { Cursors().Fix3DPosition(fixed); }
oxa::Vector3 CursorGetLookAtVector() { return Cursors().GetLookAtVector(); }
oxa::Vector3 CursorGetLookAtUpVector() { return Cursors().GetLookAtUpVector(); }

bool CursorCreateRayFromPosition(oxa::Segment3D& ray)
{
    return tavik::OrvoModuleBase::GetSingletonInstance()->CreateRayFromCursorPosition(ray);
}

// Only y is tested, with both ends inside: a converted y of 0 or 1 counts as in, 1.05 as out.
bool CursorIsInWideViewport()
{
    oxa::Vector2 wide;
    tavik::Camera::GetSingletonInstance()->FullViewportToWideViewport(wide, Cursors().GetPosition());
    return wide.y >= 0.0f && wide.y <= 1.0f;
}

// The side is carried over by its number, so both enums must keep the same numbering.
void Cursor3DSetSide(eHandSide side)
{
    Cursors().Cursor3DSetSide(static_cast<tavik::CCursor3D::eHandSide>(side));
}

void Cursor3DSetBlendColor(float red, float green, float blue) { Cursors().Cursor3DSetBlendColor(red, green, blue); }

void Cursor3DSetAlpha(float alpha)
{
    if (tavik::CursorRenderer* renderer = Renderer())
        renderer->SetAlpha(alpha);
}

// 0 also stands for "no renderer yet", so it does not prove that the hand was made transparent.
float Cursor3DGetAlpha()
{
    const tavik::CursorRenderer* renderer = Renderer();
    return renderer ? renderer->GetAlpha() : 0.0f;
}

void Cursor3DSetVisibility(bool visible)
{
    if (tavik::CursorRenderer* renderer = Renderer())
        renderer->SetVisibility(visible);
}

// Both handles must resolve, since the actor is used here directly. The manager gets the cursor
// and the actor its layer even without a renderer; only the last step is then left out.
void CursorSet3D(const ResPtr& cursor, const ResPtr& actor)
{
    tavik::VolmActor* const hand = const_cast<ResPtr&>(actor).Cast<tavik::VolmActor>();
    tavik::CursorResource* const description = CursorResourceOf(cursor);
    Cursors().SetCursor(new tavik::CCursor3D(hand, description), tavik::CCursorManager::CURSOR_3D);
    hand->SetLayerIndex(kCursorLayerIndex);
    hand->SetLayerNodeType(tavik::Node::LAYER_NODE_CURSOR);
    if (tavik::CursorRenderer* renderer = Renderer())
        renderer->SetCursorActor(hand);
}

void CursorAddTargetSprite(const char* name, float width, float height)
{
    Cursors().SetCursor(new tavik::CCursorSprite(oxa::BasicString(name), width, height),
                        tavik::CCursorManager::CURSOR_TARGET_SPRITE);
}

void CursorRemoveTargetSprite() { Cursors().RemoveCursor(tavik::CCursorManager::CURSOR_TARGET_SPRITE); }

float CursorGetDefaultAlpha(const ResPtr& cursor) { return CursorResourceOf(cursor)->m_defaultAlpha; }
void CursorSetDefaultAlpha(const ResPtr& cursor, float alpha) { CursorResourceOf(cursor)->m_defaultAlpha = alpha; }

} // namespace ai
