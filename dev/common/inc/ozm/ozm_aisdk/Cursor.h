#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/RailResource.h>

#include <base/Line3D.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <cstdint>

namespace ai {

// The contextual cursor (the cursor manager, made on first use) and the
// rails a cursor drags a control point along. Cursor positions are
// full-viewport coordinates, 0 to 1 across the screen.

// The side of the 3-D hand, handed to the cursor manager as it is.
enum eHandSide : uint32_t { HAND_SIDE_LEFT = 0, HAND_SIDE_RIGHT = 1 };

const ozm_base::Class* RailClass();

tavik::CCursorManager::GrabRailSignal& CursorGetSignalGrabRail();
tavik::CCursorManager::PositionSignal& CursorGetSignalPositionChanged();
tavik::RailResource::PositionSignal& CursorGetSignalRailControlPointChanged(const ResPtr& rail);
tavik::RailResource::PositionSignal& CursorGetSignalRailReleased(const ResPtr& rail);
tavik::RailResource::PositionSignal& CursorGetSignalRailForcedRelease(const ResPtr& rail);
tavik::RailResource::VertexSignal& CursorGetSignalRailControlPointAtVertex(const ResPtr& rail);
tavik::RailResource::RailSignal& CursorGetSignalRailBustedMaxAngle(const ResPtr& rail);
tavik::RailResource::RailSignal& CursorGetSignalMoveToFinished(const ResPtr& rail);

// --- The cursor.
const oxa::Vector2& CursorGetPosition();
void CursorSetPosition(const oxa::Vector2& position);
// The cursor manager's centre of the full viewport.
void CursorSetPositionCenter();
// Starts a move to the centre of the wide viewport; gives its duration in
// milliseconds (the distance over the speed, at least 300).
float CursorMoveToCenter(float speed);
bool CursorIsCentered();
// The four values go to the cursor manager in this order.
void CursorSetRegion(float minY, float minX, float maxY, float maxX);
void CursorSetAdjustForSpeed(bool adjust);
// Pins the 3-D cursor to the direction under it, or frees it.
void CursorFix3DPosition(bool fixed);
oxa::Vector3 CursorGetLookAtVector();
oxa::Vector3 CursorGetLookAtUpVector();
// The picking ray through the cursor; false when there is none.
bool CursorCreateRayFromPosition(oxa::Segment3D& ray);
// Whether the cursor's height lies within the wide viewport (its ends
// included); across, it is not tested.
bool CursorIsInWideViewport();
void Cursor3DSetSide(eHandSide side);
void Cursor3DSetBlendColor(float red, float green, float blue);
// The cursor renderer's alpha and visibility: nothing (alpha 0) before the
// rendering module has its renderer.
void Cursor3DSetAlpha(float alpha);
float Cursor3DGetAlpha();
void Cursor3DSetVisibility(bool visible);
// Installs the 3-D hand: a cursor from the description `cursor` (a
// tavik::CursorResource) drawing the animated actor `actor` (a
// tavik::VolmActor), which moves to the cursor layer and becomes the
// cursor renderer's actor.
void CursorSet3D(const ResPtr& cursor, const ResPtr& actor);
// Installs the target sprite, an image file drawn at that size.
void CursorAddTargetSprite(const char* name, float width, float height);
void CursorRemoveTargetSprite();
float CursorGetDefaultAlpha(const ResPtr& cursor);
void CursorSetDefaultAlpha(const ResPtr& cursor, float alpha);

// --- Rails: every first handle names a tavik::RailResource.
void CursorRailGrab(const ResPtr& rail, bool updateCursor);
void CursorRailMove(const ResPtr& rail, const oxa::Vector2& motion, bool fixed3D);
// The control point follows a pointer's motion on screen one to one.
void CursorRailFollowPointer(const ResPtr& rail, const oxa::Vector2& motion, bool fixed3D);
void CursorRailRelease(const ResPtr& rail);
// A timed move of the control point to a position.
void CursorRailMoveTo(const ResPtr& rail, float position, float time);
void CursorRailStopMove(const ResPtr& rail);
float CursorRailGetControlPointPosition(const ResPtr& rail);
void CursorRailSetControlPointPosition(const ResPtr& rail, float position);
void CursorRailSetControlPointPositionOnVertex(const ResPtr& rail, uint32_t vertex);
void CursorRailGetOrientation(const ResPtr& rail, float& pitch, float& yaw);
const oxa::Vector3& CursorRailGetLookAtPoint(const ResPtr& rail);
uint32_t CursorRailGetNumberOfSegments(const ResPtr& rail);
uint32_t CursorRailGetNumberOfVertices(const ResPtr& rail);
// The vertex closest to the control point.
uint32_t CursorRailGetClosestVertexIndex(const ResPtr& rail);
float CursorRailGetVertexPosition(const ResPtr& rail, uint32_t vertex);
uint32_t CursorRailGetInitialVertex(const ResPtr& rail);
tavik::Resource* CursorRailGetHotspot(const ResPtr& rail);
// The hotspot names a tavik::GeometryResource.
void CursorRailAttachHotspot(const ResPtr& rail, const ResPtr& hotspot);
// Puts the control point on the initial vertex.
void CursorRailResetHotspotInitialPosition(const ResPtr& rail);
void CursorRailGetRange(const ResPtr& rail, float& min, float& max);
void CursorRailSetRange(const ResPtr& rail, float min, float max);
// Range 0 to 1.
void CursorRailResetRange(const ResPtr& rail);
// Per segment, or for all with -1.
void CursorRailSetDirection(const ResPtr& rail, int32_t index, uint32_t direction);
void CursorRailSetSensitivity(const ResPtr& rail, int32_t index, float sensitivity);
void CursorRailSetMaxAngle(const ResPtr& rail, int32_t index, float degrees);
void CursorRailSetSnapFactor(const ResPtr& rail, int32_t index, float factor);
// Shows or hides the rail's reference segments.
void CursorRailShow(const ResPtr& rail, bool show);
bool CursorRailIsShowing(const ResPtr& rail);
bool CursorRailIsAttachedToCamera(const ResPtr& rail);
bool CursorRailIsGrabbed(const ResPtr& rail);
bool CursorRailIsUpdatingCursorPosition(const ResPtr& rail);
bool CursorRailIsMoving(const ResPtr& rail);
void CursorRailGet2DPosition(const ResPtr& rail, oxa::Vector2& out, float position);
void CursorRailGet3DPosition(const ResPtr& rail, oxa::Vector3& out, float position);
void CursorRailMoveToVertex(const ResPtr& rail, uint32_t vertex, float time);
// To the vertex closest to the control point.
void CursorRailMoveToClosestNeighbour(const ResPtr& rail, float time);
// To whichever of a and b is nearer the control point; a on a tie.
void CursorRailMoveToClosestPosition(const ResPtr& rail, float a, float b, float time);
// The same with two vertices' positions, va first.
void CursorRailMoveToClosestVertex(const ResPtr& rail, uint32_t va, uint32_t vb, float time);

// Adds the cursor and rail commands to the command manager.
void RegisterCommandsCursor();

} // namespace ai
