/*
 * Controls cursor rails: resources with a control point that moves along a line of vertices. Each
 * call casts its handle to the rail and forwards to it, so the state lives in the rail and not
 * here. Grabbing is the exception, as it goes through the cursor manager. The functions that move
 * to a vertex or to the nearer of two places first turn their target into a position on the rail
 * and then use the same timed MoveTo as CursorRailMoveTo. RegisterCommandsCursor makes part of
 * these functions callable by name.
 */
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Cursor.h>

#include <ozm_tavik/GeometryResource.h>

#include <cmath>

namespace ai {

namespace {

// The bounds that CursorRailResetRange puts back, undoing an earlier CursorRailSetRange.
constexpr float kRangeStart = 0.0f;
constexpr float kRangeEnd = 1.0f;

// Callers use the result without a test, so the handle must name a rail. The const is dropped
// because Cast is called through a non-const handle.
tavik::RailResource* RailOf(const ResPtr& handle) { return const_cast<ResPtr&>(handle).Cast<tavik::RailResource>(); }

} // namespace

const ozm_base::Class* RailClass() { return tavik::RailResource::GetStaticType(); }

// This and the other signal getters return a reference to a member of the rail itself, so it must
// not be kept longer than the rail resource lives.
tavik::RailResource::PositionSignal& CursorGetSignalRailControlPointChanged(const ResPtr& rail)
{
    return RailOf(rail)->m_SignalControlPointChanged;
}

tavik::RailResource::PositionSignal& CursorGetSignalRailReleased(const ResPtr& rail)
{
    return RailOf(rail)->m_SignalReleased;
}

tavik::RailResource::PositionSignal& CursorGetSignalRailForcedRelease(const ResPtr& rail)
{
    return RailOf(rail)->m_SignalForcedRelease;
}

tavik::RailResource::VertexSignal& CursorGetSignalRailControlPointAtVertex(const ResPtr& rail)
{
    return RailOf(rail)->m_SignalControlPointAtVertex;
}

tavik::RailResource::RailSignal& CursorGetSignalRailBustedMaxAngle(const ResPtr& rail)
{
    return RailOf(rail)->m_SignalBustedMaxAngle;
}

tavik::RailResource::RailSignal& CursorGetSignalMoveToFinished(const ResPtr& rail)
{
    return RailOf(rail)->m_SignalMoveToFinished;
}

// Goes through the cursor manager, whereas CursorRailRelease goes straight to the rail.
void CursorRailGrab(const ResPtr& rail, bool updateCursor)
{
    tavik::CCursorManager::GetSingletonInstance()->GrabRail(RailOf(rail), updateCursor);
}

void CursorRailMove(const ResPtr& rail, const oxa::Vector2& motion, bool fixed3D)
{
    RailOf(rail)->MoveCursor(motion, fixed3D);
}

void CursorRailFollowPointer(const ResPtr& rail, const oxa::Vector2& motion, bool fixed3D)
{
    RailOf(rail)->FollowPointer(motion, fixed3D);
}

void CursorRailRelease(const ResPtr& rail) { RailOf(rail)->Release(); }
void CursorRailMoveTo(const ResPtr& rail, float position, float time) { RailOf(rail)->MoveTo(position, time); }
void CursorRailStopMove(const ResPtr& rail) { RailOf(rail)->StopMoveTo(); }
float CursorRailGetControlPointPosition(const ResPtr& rail) { return RailOf(rail)->GetControlPoint(); }
void CursorRailSetControlPointPosition(const ResPtr& rail, float position) { RailOf(rail)->SetControlPoint(position); }

void CursorRailSetControlPointPositionOnVertex(const ResPtr& rail, uint32_t vertex)
{
    RailOf(rail)->SetControlPointOnVertex(vertex);
}

void CursorRailGetOrientation(const ResPtr& rail, float& pitch, float& yaw) { RailOf(rail)->GetOrientation(pitch, yaw); }
const oxa::Vector3& CursorRailGetLookAtPoint(const ResPtr& rail) { return RailOf(rail)->GetLookAtPoint(); }
uint32_t CursorRailGetNumberOfSegments(const ResPtr& rail) { return RailOf(rail)->GetNumberOfSegments(); }
uint32_t CursorRailGetNumberOfVertices(const ResPtr& rail) { return RailOf(rail)->GetNumberOfVertices(); }
uint32_t CursorRailGetClosestVertexIndex(const ResPtr& rail) { return RailOf(rail)->GetClosestVertexIndex(); }

float CursorRailGetVertexPosition(const ResPtr& rail, uint32_t vertex)
{
    return RailOf(rail)->GetVertexPosition(vertex);
}

uint32_t CursorRailGetInitialVertex(const ResPtr& rail) { return RailOf(rail)->GetInitialVertex(); }
tavik::Resource* CursorRailGetHotspot(const ResPtr& rail) { return RailOf(rail)->GetHotspot(); }

// The hotspot handle must name a geometry resource, as it is cast to one before it is attached.
void CursorRailAttachHotspot(const ResPtr& rail, const ResPtr& hotspot)
{
    tavik::RailResource* const target = RailOf(rail);
    target->SetAttachedHotspot(const_cast<ResPtr&>(hotspot).Cast<tavik::GeometryResource>());
}

// Moves the control point, not a hotspot object: it is set on the rail's initial vertex at once,
// with no timed move.
void CursorRailResetHotspotInitialPosition(const ResPtr& rail)
{
    tavik::RailResource* const target = RailOf(rail);
    target->SetControlPointOnVertex(target->GetInitialVertex());
}

void CursorRailGetRange(const ResPtr& rail, float& min, float& max) { RailOf(rail)->GetRange(min, max); }
void CursorRailSetRange(const ResPtr& rail, float min, float max) { RailOf(rail)->SetRange(min, max); }
void CursorRailResetRange(const ResPtr& rail) { RailOf(rail)->SetRange(kRangeStart, kRangeEnd); }

// The direction is passed on by its number, so callers must use the numbering of
// RailResource::DirectionType.
void CursorRailSetDirection(const ResPtr& rail, int32_t index, uint32_t direction)
{
    RailOf(rail)->SetDirection(index, static_cast<tavik::RailResource::DirectionType>(direction));
}

void CursorRailSetSensitivity(const ResPtr& rail, int32_t index, float sensitivity)
{
    RailOf(rail)->SetSensitivity(index, sensitivity);
}

void CursorRailSetMaxAngle(const ResPtr& rail, int32_t index, float degrees) { RailOf(rail)->SetMaxAngle(index, degrees); }

void CursorRailSetSnapFactor(const ResPtr& rail, int32_t index, float factor)
{
    RailOf(rail)->SetSnapFactor(index, factor);
}

void CursorRailShow(const ResPtr& rail, bool show) { RailOf(rail)->ShowReferenceSegments(show); }
bool CursorRailIsShowing(const ResPtr& rail) { return RailOf(rail)->IsShowing(); }
bool CursorRailIsAttachedToCamera(const ResPtr& rail) { return RailOf(rail)->IsAttachedToCamera(); }
bool CursorRailIsGrabbed(const ResPtr& rail) { return RailOf(rail)->IsGrabbed(); }
bool CursorRailIsUpdatingCursorPosition(const ResPtr& rail) { return RailOf(rail)->IsUpdatingCursorPos(); }
bool CursorRailIsMoving(const ResPtr& rail) { return RailOf(rail)->IsMoving(); }

void CursorRailGet2DPosition(const ResPtr& rail, oxa::Vector2& out, float position)
{
    RailOf(rail)->GetScreenPosition(out, position);
}

void CursorRailGet3DPosition(const ResPtr& rail, oxa::Vector3& out, float position)
{
    RailOf(rail)->Get3DPosition(out, position);
}

// The vertex index is turned into a position once, when the call is made; from there on it is an
// ordinary timed move to that position.
void CursorRailMoveToVertex(const ResPtr& rail, uint32_t vertex, float time)
{
    tavik::RailResource* const target = RailOf(rail);
    target->MoveTo(target->GetVertexPosition(vertex), time);
}

// The closest vertex is chosen from where the control point is at the time of the call and is not
// chosen again during the move.
void CursorRailMoveToClosestNeighbour(const ResPtr& rail, float time)
{
    tavik::RailResource* const target = RailOf(rail);
    target->MoveTo(target->GetVertexPosition(target->GetClosestVertexIndex()), time);
}

// Moves to whichever of a and b lies nearer to the control point. With the control point at 0.4, a
// = 0.1 and b = 0.6 the distances are 0.3 and 0.2, so it moves to b. The comparison is strict, so
// a tie goes to a: from 0.5, with 0.25 and 0.75, it moves to 0.25.
void CursorRailMoveToClosestPosition(const ResPtr& rail, float a, float b, float time)
{
    tavik::RailResource* const target = RailOf(rail);
    const float current = target->GetControlPoint();
    target->MoveTo(std::fabs(b - current) < std::fabs(a - current) ? b : a, time);
}

// Compares positions along the rail, not vertex indices, and on a tie takes va, as the function it
// calls takes its first position.
void CursorRailMoveToClosestVertex(const ResPtr& rail, uint32_t va, uint32_t vb, float time)
{
    const tavik::RailResource* const target = RailOf(rail);
    CursorRailMoveToClosestPosition(rail, target->GetVertexPosition(va), target->GetVertexPosition(vb), time);
}

// The name strings are written apart from the function names, so renaming a function does not
// rename its command. A function without a line here does not become a command through this call.
// CursorMoveToCenter is the one entry that acts on the cursor itself and not on a rail.
void RegisterCommandsCursor()
{
    CommandManager::AddCommand(MakeCommand("CursorMoveToCenter", &CursorMoveToCenter));
    CommandManager::AddCommand(MakeCommand("CursorRailSetControlPointPosition", &CursorRailSetControlPointPosition));
    CommandManager::AddCommand(
        MakeCommand("CursorRailSetControlPointPositionOnVertex", &CursorRailSetControlPointPositionOnVertex));
    CommandManager::AddCommand(MakeCommand("CursorRailAttachHotspot", &CursorRailAttachHotspot));
    CommandManager::AddCommand(MakeCommand("CursorRailShow", &CursorRailShow));
    CommandManager::AddCommand(MakeCommand("CursorRailSetRange", &CursorRailSetRange));
    CommandManager::AddCommand(MakeCommand("CursorRailMoveTo", &CursorRailMoveTo));
    CommandManager::AddCommand(MakeCommand("CursorRailMoveToVertex", &CursorRailMoveToVertex));
    CommandManager::AddCommand(MakeCommand("CursorRailMoveToClosestVertex", &CursorRailMoveToClosestVertex));
    CommandManager::AddCommand(MakeCommand("CursorRailMoveToClosestNeighbour", &CursorRailMoveToClosestNeighbour));
    CommandManager::AddCommand(MakeCommand("CursorRailMoveToClosestPosition", &CursorRailMoveToClosestPosition));
    CommandManager::AddCommand(MakeCommand("CursorRailSetSnapFactor", &CursorRailSetSnapFactor));
    CommandManager::AddCommand(MakeCommand("CursorRailSetDirection", &CursorRailSetDirection));
}

} // namespace ai
