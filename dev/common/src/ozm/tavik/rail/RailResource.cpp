/*
 * Moves a control point along a chain of curve segments between vertices, as seen through the
 * camera, and keeps the cursor, an attached hotspot and an overlay in step with it. Init builds
 * the projected vertices, the segments and their shares of the 0 to 1 parametric axis, each step
 * using the results of the one before. Pointer moves go through UpdateControlPoint, then the range
 * clamp, then FinishMove, which emits the signals; SetControlPoint and the interpolator behind
 * MoveTo set the position directly. m_ControlPoint and m_CurrentSegment describe one place and are
 * updated together. A field-of-view change redoes the projection and places the hotspot again.
 */
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/RailResource.h>

#include "core/Warning.h"

#include <orvo/Texture.h>
#include <orvo_tools/TextureLoading.h>

#include <base/Exception.h>

#include <algorithm>
#include <cmath>

namespace tavik {

const ozm_base::Class RailResource::ms_class("RailResource", &NevraNodeResource::ms_class, 0, nullptr);

namespace {

// The longest step of a pointer's move along the rail, in wide-viewport
// units: about a pixel, short enough for the curve's pace to hold over it.
constexpr float kPointerStep = 0.0025f;

// The distance between two positions on a circle of period 1.
float CircularDistance(float a, float b)
{
    // The short way round may cross the seam: 0.9 and 0.1 differ by 0.8, so the result is 0.2.
    // Both inputs are expected within 0 to 1.
    const float d = std::fabs(a - b);
    return d > 0.5f ? 1.0f - d : d;
}

} // namespace

// --- Lazy textures -----------------------------------------------------------

RailResource::LazyTexture::LazyTexture(const char* fileName) : m_FileName(fileName) {}

RailResource::LazyTexture::~LazyTexture() = default;

// Loads the picture on first use and returns a pointer that this object keeps owning. Null means
// the picture could not be read, and the markers are then drawn without it.
orvo::Texture* RailResource::LazyTexture::GetTexture()
{
    if (!m_Texture && !m_Tried) {
        // Set before the load, so a picture that fails is tried and warned about once, not on each
        // request. Release clears the flag and allows another attempt.
        m_Tried = true;
        try {
            gfx_tools::FormatHint hint;
            m_Texture = orvo_tools::LoadTextureFromFile(m_FileName.c_str(), orvo::ACCESS_DEFAULT, nullptr, hint);
        } catch (const oxa::Exception&) {
            m_Texture.Reset();
        }
        if (!m_Texture)
            TAVIK_WARNING("Rail: the marker picture \"%s\" cannot be read; markers are drawn untextured.",
                          m_FileName.c_str());
    }
    return m_Texture.Get();
}

void RailResource::LazyTexture::Release()
{
    m_Texture.Reset();
    m_Tried = false;
}

// --- Life --------------------------------------------------------------------

RailResource::RailResource()
{
    m_FOVSlot.Set(this, &RailResource::OnFOVChanged);
    m_LerpValueSlot.Set(this, &RailResource::OnLerpValueChanged);
    m_LerpFinishedSlot.Set(this, &RailResource::OnLerpFinished);
    m_Interpolator.SetName("rail_interpolator");
}

RailResource::~RailResource()
{
    // The slots go first, so that no camera or interpolator signal reaches the rail while its
    // vertices and segments are being destroyed.
    DisconnectSlots();
    Clear();
}

void RailResource::Clear()
{
    SetOverlay(nullptr);
    // Attach and detach are kept in pairs through m_Showing, so a rail that was never shown is not
    // detached.
    if (m_Showing)
        DetachFromParent();
    m_Showing = false;
    m_Segments.clear();
    m_Vertices.clear();
    m_SegmentsBuilt = false;
}

// The rail owns its overlay: the previous one is deleted unless the same pointer is passed again,
// so an overlay handed over must come from new and must not be deleted elsewhere.
void RailResource::SetOverlay(GraphicOverlay* overlay)
{
    if (overlay != m_Overlay)
        delete m_Overlay;
    m_Overlay = overlay;
    m_HasOverlay = overlay != nullptr;
}

// Both Activate and ResResume come here, in either order; the connection checks keep a slot that
// is already connected from being connected again.
void RailResource::ConnectSlots()
{
    if (!m_FOVSlot.IsConnected())
        Camera::GetSingletonInstance()->SignalFOVChanged.Connect(m_FOVSlot);
    if (!m_LerpValueSlot.IsConnected())
        m_Interpolator.InterpolatorValueSignal.Connect(m_LerpValueSlot);
    if (!m_LerpFinishedSlot.IsConnected())
        m_Interpolator.InterpolatorFinishedSignal.Connect(m_LerpFinishedSlot);
}

void RailResource::DisconnectSlots()
{
    m_FOVSlot.Disconnect();
    m_LerpValueSlot.Disconnect();
    m_LerpFinishedSlot.Disconnect();
}

void RailResource::Activate()
{
    NevraNodeResource::Activate();
    ConnectSlots();
}

// Only the camera slot is dropped here. The interpolator slots stay connected, so values from a
// MoveTo still under way keep reaching the control point.
void RailResource::Deactivate()
{
    NevraNodeResource::Deactivate();
    if (m_Grabbed) {
        // Cleared before the signal, so a handler that calls Release finds nothing grabbed and no
        // second release is emitted.
        m_Grabbed = false;
        m_SignalForcedRelease.Emit(this, m_ControlPoint);
    }
    m_FOVSlot.Disconnect();
}

void RailResource::ResPause()
{
    NevraNodeResource::ResPause();
    DisconnectSlots();
    if (m_Interpolator.Playing())
        m_Interpolator.Paused(true);
}

void RailResource::ResResume()
{
    NevraNodeResource::ResResume();
    // Reconnected before the interpolator is unpaused, so that the values it gives from then on
    // reach the control point.
    ConnectSlots();
    if (m_Interpolator.Playing())
        m_Interpolator.Paused(false);
}

// --- Initialisation ----------------------------------------------------------

void RailResource::Init()
{
    // The order matters: projecting the vertices needs m_View, the segments refer to vertices by
    // index, the parametric shares need the segment lengths, the control point needs those shares,
    // and the hotspot needs m_InitialPoint from the control point.
    InitOrientation();
    InitVertices(true);
    CreateSegments();
    InitSegments();
    InitParametricPositions();
    InitControlPoint();
    InitHotspot();
}

void RailResource::InitOrientation()
{
    oxa::Matrix44 rx, rz;
    m_Orientation.Multiply(rz.SetRotationZ(m_Yaw), rx.SetRotationX(m_Pitch));
    // The inverse of m_Orientation, made by negating both angles and swapping the order of the
    // factors. The look-at point is the rail's forward axis, +Y, turned by the same orientation.
    m_View.Multiply(rx.SetRotationX(-m_Pitch), rz.SetRotationZ(-m_Yaw));
    m_Orientation.TransformVector(m_LookAtPoint, oxa::Vector3(0.0f, 1.0f, 0.0f));
}

// Projects each vertex with the camera's current projection. Init passes true and gives every
// vertex the rail-wide snap factor; a field-of-view change passes false, so factors set on single
// vertices survive it.
void RailResource::InitVertices(bool withSnap)
{
    m_Projection.Multiply(Camera::GetSingletonInstance()->GetProjectionMatrix(), m_View);
    for (const auto& vertex : m_Vertices) {
        vertex->ProjectReference3D(m_Projection);
        if (withSnap)
            vertex->SetSnapFactor(m_SnapFactor);
    }
}

// Makes one segment per pair of neighbouring vertices, plus one from the last back to the first on
// a closed rail. Four vertices give three segments when open and four when closed, the last being
// 3 to 0; fewer than two vertices give none.
void RailResource::CreateSegments()
{
    m_Segments.clear();
    const uint32_t count = GetNumberOfVertices();
    m_Segments.reserve(count > 1 ? (m_Closed ? count : count - 1) : 0);
    for (uint32_t i = 0; i + 1 < count; ++i)
        m_Segments.push_back(std::make_unique<RailSegment>(this, i, i + 1));
    if (m_Closed && count > 1)
        m_Segments.push_back(std::make_unique<RailSegment>(this, count - 1, 0));
    // The new segments have no display lines yet; ShowReferenceSegments builds them on demand.
    m_SegmentsBuilt = false;
}

void RailResource::InitSegments()
{
    for (const auto& segment : m_Segments) {
        segment->SetSensitivity(m_Sensitivity);
        segment->SetDirection(m_Direction);
        segment->SetMaxAngle(m_MaxAngle);
        segment->Init();
    }
}

// Shares the 0 to 1 axis out among the segments by length. Lengths 1 and 3 total 4, so the first
// segment covers 0 to 0.25 and the second 0.25 to 1, and the three vertices of an open rail sit at
// 0, 0.25 and 1.
void RailResource::InitParametricPositions()
{
    m_TotalLength = 0.0f;
    for (const auto& segment : m_Segments)
        m_TotalLength += segment->GetLength();
    float running = 0.0f;
    for (uint32_t k = 0; k < m_Segments.size(); ++k) {
        RailSegment& segment = *m_Segments[k];
        // A rail that projects to a point has nowhere to go: every vertex
        // sits at 0.
        const float share = m_TotalLength > 0.0f ? segment.GetLength() / m_TotalLength : 0.0f;
        segment.SetPositions(running, running + share);
        m_Vertices[k]->SetParametricPosition(running);
        running += share;
    }
    if (m_Segments.empty())
        return;
    RailSegment& last = *m_Segments.back();
    // The sum of the shares can miss 1 by rounding, so the last end is set exactly; otherwise a
    // position of 1 could lie beyond every segment.
    last.SetPositions(last.GetStart(), m_TotalLength > 0.0f ? 1.0f : 0.0f);
    // The loop gives a position to the start vertex of each segment. On an open rail the last
    // vertex starts none, so it takes the end of the last segment; on a closed rail it already has
    // its own.
    if (!m_Closed)
        m_Vertices.back()->SetParametricPosition(last.GetEnd());
}

void RailResource::InitControlPoint()
{
    if (m_Vertices.empty())
        return;
    long segment = 0;
    m_ControlPoint = VertexIndexToParametricPosition(m_InitialVertex, segment);
    m_CurrentSegment = static_cast<uint32_t>(segment);
    m_InitialPoint = m_Vertices[m_InitialVertex]->GetReferencePosition2D();
}

void RailResource::InitHotspot()
{
    if (m_HotspotName.empty() || m_HotspotName == "null")
        return;
    // The name may belong to a resource of another kind, so the type is checked before the cast. A
    // wrong or unknown name leaves the rail usable without a hotspot.
    Resource* found = Resource::GetResource(m_HotspotName.c_str());
    GeometryResource* hotspot = found && found->GetType()->IsInstanceOf(GeometryResource::GetStaticType())
                                    ? static_cast<GeometryResource*>(found)
                                    : nullptr;
    if (!hotspot) {
        TAVIK_WARNING("Rail \"%s\": the hotspot \"%s\" is no geometry; the rail carries none.", GetName(),
                      m_HotspotName.c_str());
        return;
    }
    SetAttachedHotspot(hotspot);
}

// Starts holding the control point at a vertex, provided its snap factor is above 0. The
// accumulator restarts at 0 so that movement made before the arrival does not count towards
// breaking free.
void RailResource::InitSnap(uint32_t vertex)
{
    const RailVertex* v = VertexAt(vertex);
    if (v && v->GetSnapFactor() > 0.0f) {
        m_Snapping = true;
        m_SnapAccumulator = 0.0f;
    }
}

// --- Queries -----------------------------------------------------------------

float RailResource::VertexIndexToParametricPosition(uint32_t vertex, long& segment) const
{
    // A vertex between two segments belongs to both; the search stops at the first, so an inner
    // vertex is reported with the segment it ends.
    for (uint32_t i = 0; i < m_Segments.size(); ++i) {
        float position = 0.0f;
        if (m_Segments[i]->GetParametricPositionOfVertex(position, vertex)) {
            segment = static_cast<long>(i);
            return position;
        }
    }
    segment = m_Segments.empty() ? 0 : static_cast<long>(m_Segments.size() - 1);
    return 0.0f;
}

float RailResource::GetVertexPosition(uint32_t vertex) const
{
    const RailVertex* v = VertexAt(vertex);
    return v ? v->GetParametricPosition() : 0.0f;
}

// Finds the first segment whose end is not before the position, relying on the ends rising along
// the rail. With ends 0.25 and 1, position 0.25 gives segment 0 and 0.3 gives segment 1. A
// position beyond all ends gives 0.
uint32_t RailResource::GetSegmentIndexOfControlPoint(float position) const
{
    for (uint32_t i = 0; i < m_Segments.size(); ++i)
        if (m_Segments[i]->GetEnd() >= position)
            return i;
    return 0;
}

uint32_t RailResource::GetClosestVertexIndex() const
{
    const RailSegment* segment = SegmentAt(m_CurrentSegment);
    if (!segment)
        return 0;
    // Compares the parametric distances to both ends of the current segment: on 0.25 to 1 with the
    // point at 0.5, the distances are 0.5 and 0.25, so the start vertex is nearer. A tie goes to
    // the end vertex.
    return segment->GetEnd() - m_ControlPoint > m_ControlPoint - segment->GetStart() ? segment->GetKnotStartIndex()
                                                                                     : segment->GetKnotEndIndex();
}

bool RailResource::GetScreenPosition(oxa::Vector2& out, float position) const
{
    // The current segment is asked first: it is the usual answer, and at a vertex shared by two
    // segments it keeps the lookup on the one the control point is on. The search runs only when
    // that segment does not accept the position.
    const RailSegment* current = SegmentAt(m_CurrentSegment);
    if (current && current->GetReferencePoint2D(out, position))
        return true;
    const RailSegment* segment = SegmentAt(GetSegmentIndexOfControlPoint(position));
    return segment && segment->GetReferencePoint2D(out, position);
}

bool RailResource::Get3DPosition(oxa::Vector3& out, float position) const
{
    const RailSegment* current = SegmentAt(m_CurrentSegment);
    if (current && current->GetReferencePoint3D(out, position))
        return true;
    const RailSegment* segment = SegmentAt(GetSegmentIndexOfControlPoint(position));
    return segment && segment->GetReferencePoint3D(out, position);
}

// --- Settings ----------------------------------------------------------------

void RailResource::SetDirection(long index, DirectionType direction)
{
    // Index -1 sets all segments and also the rail's stored value, which InitSegments gives to
    // segments made later. Another index changes that one segment only, and the change is lost
    // when CreateSegments rebuilds them. Sensitivity and maximum angle work alike.
    if (index == -1) {
        m_Direction = direction;
        for (const auto& segment : m_Segments)
            segment->SetDirection(direction);
    } else if (RailSegment* segment = SegmentAt(static_cast<uint32_t>(index))) {
        segment->SetDirection(direction);
    }
}

void RailResource::SetSensitivity(long index, float sensitivity)
{
    if (index == -1) {
        m_Sensitivity = sensitivity;
        for (const auto& segment : m_Segments)
            segment->SetSensitivity(sensitivity);
    } else if (RailSegment* segment = SegmentAt(static_cast<uint32_t>(index))) {
        segment->SetSensitivity(sensitivity);
    }
}

void RailResource::SetMaxAngle(long index, float degrees)
{
    if (index == -1) {
        m_MaxAngle = degrees;
        for (const auto& segment : m_Segments)
            segment->SetMaxAngle(degrees);
    } else if (RailSegment* segment = SegmentAt(static_cast<uint32_t>(index))) {
        segment->SetMaxAngle(degrees);
    }
}

void RailResource::SetSnapFactor(long index, float factor)
{
    // With -1 the factor is also stored for InitVertices to apply on Init, which overwrites
    // factors given to single vertices before it.
    if (index == -1) {
        m_SnapFactor = factor;
        for (const auto& vertex : m_Vertices)
            vertex->SetSnapFactor(factor);
    } else if (RailVertex* vertex = VertexAt(static_cast<uint32_t>(index))) {
        vertex->SetSnapFactor(factor);
    }
}

// Stores the limits without moving the control point; they take effect at the next pointer move.
// On a closed rail min may exceed max, which makes the range run across the seam.
void RailResource::SetRange(float min, float max)
{
    m_Range[0] = min;
    m_Range[1] = max;
}

// --- Driving -----------------------------------------------------------------

void RailResource::Grab(bool updateCursor)
{
    // A running MoveTo would keep setting the control point against the pointer, so it ends before
    // the grab begins.
    StopMoveTo();
    m_UpdatingCursorPos = updateCursor;
    oxa::Vector2 reference(0.0f, 0.0f);
    GetScreenPosition(reference, m_ControlPoint);
    Camera* camera = Camera::GetSingletonInstance();
    const oxa::Vector3 lookAt = CCursorManager::GetSingletonInstance()->GetLookAtVector();
    oxa::Vector2 projected;
    camera->Project3DPointToViewport(projected, m_AttachedToCamera ? camera->GetTransformationMatrix() : m_Orientation,
                                     lookAt);
    // Remembers how far the pointer is from the control point on screen, so the cursor does not
    // jump at the first move. With the point at x 0.50 and the pointer at 0.52, the offset is
    // 0.02, and FinishMove puts the cursor at 0.62 once the point is at 0.60.
    m_ActivationDelta = projected - reference;
    for (const auto& vertex : m_Vertices)
        vertex->SetActivateDirty(true);
    m_Grabbed = true;
}

void RailResource::Release()
{
    if (!m_Grabbed)
        return;
    m_Grabbed = false;
    m_SignalReleased.Emit(this, m_ControlPoint);
}

// Applies one move to the current segment, steps to a neighbour when the move passes an end, and
// handles the hold at snapping vertices. Moves the control point and the current segment but emits
// nothing and ignores the range, so callers can run several steps before FinishMove.
RailResource::UpdateStatus RailResource::UpdateControlPoint(const oxa::Vector2& delta)
{
    RailSegment* segment = SegmentAt(m_CurrentSegment);
    if (!segment)
        return UPDATE_MOVED;
    float v = m_ControlPoint;
    const RailSegment::MoveResult r = segment->Move(v, delta);
    if (r == RailSegment::MOVE_BROKE_MAX_ANGLE)
        return UPDATE_BROKE_ANGLE;
    long next = static_cast<long>(m_CurrentSegment);
    if (r == RailSegment::MOVE_PASSED_START)
        --next;
    else if (r == RailSegment::MOVE_PASSED_END)
        ++next;
    const bool crossed = r == RailSegment::MOVE_PASSED_START || r == RailSegment::MOVE_PASSED_END;
    const long count = static_cast<long>(m_Segments.size());
    bool out = false;
    if (!m_Closed) {
        // An open rail stops at its ends: passing the end of segment 2 of 3 gives next 3, which is
        // marked as out and brought back to 2. A closed rail instead goes on at the other side of
        // the seam, with v moved there as well.
        out = next < 0 || next >= count;
        next = next < 0 ? 0 : next >= count ? count - 1 : next;
    } else if (next < 0) {
        next = count - 1;
        v = 1.0f;
    } else if (next >= count) {
        next = 0;
        v = 0.0f;
    }

    if (m_Snapping) {
        if (m_TotalLength > 0.0f)
            m_SnapAccumulator += (v - m_ControlPoint) / m_TotalLength;
        const RailVertex* snapVertex = VertexAt(m_SnapVertex);
        const float s = snapVertex ? snapVertex->GetSnapFactor() : 0.0f;
        // While held, the control point stays where it is and the signed moves add up, so going
        // back and forth cancels out. Once the sum leaves the band from -s to s, the hold ends and
        // this same move is carried out below.
        if (m_SnapAccumulator < -s || m_SnapAccumulator > s) {
            m_Snapping = false;
        } else {
            const RailSegment* target = m_Segments[next].get();
            // The point rests on a vertex shared by two segments, so the current segment may
            // switch between them according to the pull, while a segment that does not touch the
            // vertex is refused.
            if (target->GetKnotStartIndex() == m_SnapVertex || target->GetKnotEndIndex() == m_SnapVertex)
                m_CurrentSegment = static_cast<uint32_t>(next);
            return UPDATE_SNAPPED;
        }
    }

    m_CurrentSegment = static_cast<uint32_t>(next);
    m_ControlPoint = v;
    if (!crossed) {
        // Moving away inside a segment forgets the vertex, so that coming back to it counts as a
        // new arrival.
        m_SnapVertex = kNoVertex;
        return UPDATE_MOVED;
    }
    if (m_Snapping)
        return UPDATE_MOVED;
    const RailSegment& reached = *m_Segments[next];
    // Entering the next segment lands on its start and entering the previous one on its end. When
    // the rail ran out, next is still the same segment and the sides swap: passing the last end
    // stays at that end, and passing the first start stays at that start.
    const bool atEnd = (r == RailSegment::MOVE_PASSED_END) == out;
    const uint32_t vertex = atEnd ? reached.GetKnotEndIndex() : reached.GetKnotStartIndex();
    m_ControlPoint = atEnd ? reached.GetEnd() : reached.GetStart();
    const uint32_t previous = m_SnapVertex;
    m_SnapVertex = vertex;
    InitSnap(vertex);
    // Pushing on against the end of an open rail reaches the same vertex again and again; only the
    // first arrival is reported as new.
    return vertex != previous ? UPDATE_NEW_VERTEX : UPDATE_MOVED;
}

bool RailResource::ClampToRange()
{
    const float min = m_Range[0];
    const float max = m_Range[1];
    const float before = m_ControlPoint;
    if (m_Closed) {
        // With min 0.8 and max 0.2 the range crosses the seam: 0.9 and 0.1 are inside. A point at
        // 0.6 is outside, 0.2 from min and 0.4 from max, so it goes to 0.8.
        const bool inside = min <= max ? (before >= min && before <= max) : (before >= min || before <= max);
        if (!inside)
            m_ControlPoint = CircularDistance(before, min) <= CircularDistance(before, max) ? min : max;
    } else if (before < min) {
        m_ControlPoint = min;
    } else if (before > max) {
        m_ControlPoint = max;
    }
    if (m_ControlPoint == before)
        return false;
    // The clamp can carry the point into another segment, so the segment is looked up again to
    // match.
    m_CurrentSegment = GetSegmentIndexOfControlPoint(m_ControlPoint);
    return true;
}

// Takes the delta as the segments measure it and makes a single step. FollowPointer is the
// counterpart that converts a pointer move first and divides it.
void RailResource::MoveCursor(const oxa::Vector2& delta, bool fixed3D)
{
    const UpdateStatus status = UpdateControlPoint(delta);
    const bool moved = status == UPDATE_NEW_VERTEX || status == UPDATE_MOVED;
    const bool clamped = moved && ClampToRange();
    FinishMove(status, clamped, fixed3D);
}

// Publishes the outcome of a whole move: cursor first, then hotspot, signals and overlay. A held
// point gets no signals, and a broken maximum angle gets only its own.
void RailResource::FinishMove(UpdateStatus status, bool clamped, bool fixed3D)
{
    const bool moved = status == UPDATE_NEW_VERTEX || status == UPDATE_MOVED;
    Camera* camera = Camera::GetSingletonInstance();
    oxa::Vector2 activated(0.0f, 0.0f);
    GetScreenPosition(activated, m_ControlPoint);
    activated += m_ActivationDelta;
    oxa::Vector2 full;
    camera->WideViewportToFullViewport(full, activated);

    if (m_UpdatingCursorPos) {
        CCursorManager* cursor = CCursorManager::GetSingletonInstance();
        // A fixed 3D cursor is set again even when the point did not move, so it stays on the rail
        // point; a 2D cursor is placed only after a move.
        if (fixed3D) {
            if (camera->IsFrustumDirty())
                camera->RefreshFrustum();
            const Camera::Frustum& frustum = camera->GetWideFrustum();
            // Turns the screen position into a direction through the near plane, with Y forward:
            // the centre (0.5, 0.5) gives (0, nearPlane, 0), straight ahead. The orientation then
            // turns it from the rail's frame to the world.
            oxa::Vector3 direction((activated.x - 0.5f) * frustum.width, frustum.nearPlane,
                                   (activated.y - 0.5f) * frustum.height);
            m_Orientation.TransformVector(direction, direction);
            cursor->SetFix3DVector(direction);
        } else if (moved) {
            cursor->SetPosition(full);
        }
    }

    if (status == UPDATE_BROKE_ANGLE) {
        m_SignalBustedMaxAngle.Emit(this);
        return;
    }
    if (!moved)
        return;
    if (m_Hotspot)
        MoveHotspot();
    m_SignalControlPointChanged.Emit(this, m_ControlPoint);
    // A clamp has moved the point away from the vertex it reached, so the arrival is not announced
    // then.
    if (status == UPDATE_NEW_VERTEX && !clamped)
        m_SignalControlPointAtVertex.Emit(this, m_SnapVertex, m_ControlPoint);
    if (m_HasOverlay && m_Overlay)
        m_Overlay->OffsetPosition(full);
}

oxa::Vector2 RailResource::PointerStepHere(const oxa::Vector2& wide, float aspect) const
{
    const RailSegment* segment = SegmentAt(m_CurrentSegment);
    // Span and sensitivity are divisors below, and a length of 0 would shrink every step to
    // nothing; in these cases the step is passed on as it came.
    if (!segment || segment->GetSpan() <= 0.0f || segment->GetSensitivity() <= 0.0f || segment->GetLength() <= 0.0f)
        return wide;
    const float t = std::clamp((m_ControlPoint - segment->GetStart()) / segment->GetSpan(), 0.0f, 1.0f);
    const oxa::Vector2 tangent = segment->Get2DCurveTangent(t);
    const float speed = segment->Get2DCurveSpeed(t);
    // The tangent as pixels see it: the wide viewport's units are not square.
    const oxa::Vector2 seen(tangent.x * aspect, tangent.y);
    const float seenLength = seen.GetLength();
    if (speed <= 0.0f || seenLength <= 0.0f)
        return wide;
    // The pointer's move along the rail on screen, as a length of the rail's
    // own units there.
    const float along = oxa::Vector2(wide.x * aspect, wide.y).Dot(seen / seenLength) / seenLength;
    // A move of `along` advances the segment's curve parameter by
    // along x sensitivity / length measure, where the curve's point goes at
    // its speed on screen per unit of the parameter: undone here.
    return tangent * (along * segment->GetLength() / (speed * segment->GetSensitivity()));
}

void RailResource::FollowPointer(const oxa::Vector2& delta, bool fixed3D)
{
    // The pointer moves over the whole window, the curve is measured in the
    // wide viewport, which is a band of it: the same move is longer there.
    Camera* camera = Camera::GetSingletonInstance();
    const Camera::Viewport& viewport = camera->GetWideViewport();
    const oxa::Vector2 wide(viewport.width > 0.0f ? delta.x / viewport.width : 0.0f,
                            viewport.height > 0.0f ? delta.y / viewport.height : 0.0f);
    if (camera->IsFrustumDirty())
        camera->RefreshFrustum();
    const Camera::Frustum& frustum = camera->GetWideFrustum();
    const float aspect = frustum.height > 0.0f ? frustum.width / frustum.height : 1.0f;
    // The curve's pace and direction on screen change along it (its
    // perspective, its bends), so a long move goes in short steps, each
    // taken where it starts; the signals and the cursor follow once, for the
    // whole move.
    const int steps = std::max(1, static_cast<int>(std::ceil(wide.GetLength() / kPointerStep)));
    const oxa::Vector2 step = wide / static_cast<float>(steps);
    // UPDATE_SNAPPED stands here for nothing moved yet. A plain move replaces it, and a new vertex
    // replaces either, so an arrival in an early step is not hidden by the steps after it.
    UpdateStatus status = UPDATE_SNAPPED;
    bool clamped = false;
    for (int i = 0; i < steps; ++i) {
        const UpdateStatus now = UpdateControlPoint(PointerStepHere(step, aspect));
        if (now == UPDATE_BROKE_ANGLE) {
            // What moved before the break still counts as moved.
            if (status == UPDATE_SNAPPED)
                status = UPDATE_BROKE_ANGLE;
            break;
        }
        if (now == UPDATE_SNAPPED)
            continue;
        clamped = ClampToRange();
        if (now == UPDATE_NEW_VERTEX || status == UPDATE_SNAPPED)
            status = now;
        // The range limit has been reached, so the rest of the move is dropped.
        if (clamped)
            break;
    }
    FinishMove(status, clamped, fixed3D);
}

// Places the point directly, without the range clamp or the snapping that pointer moves go
// through, and emits the change even if the position is the same.
void RailResource::SetControlPoint(float position)
{
    m_ControlPoint = position;
    m_CurrentSegment = GetSegmentIndexOfControlPoint(position);
    if (m_Hotspot)
        MoveHotspot();
    m_SignalControlPointChanged.Emit(this, m_ControlPoint);
}

void RailResource::SetControlPointOnVertex(uint32_t vertex)
{
    SetControlPoint(GetVertexPosition(vertex));
}

void RailResource::MoveTo(float target, float speed)
{
    const float distance = std::fabs(m_ControlPoint - target);
    if (distance <= 0.0001f) {
        // Already there: listeners still get the finished signal, so code waiting for the end of
        // the move need not treat this case apart.
        m_SignalMoveToFinished.Emit(this);
        return;
    }
    m_Interpolator.Stop();
    m_Interpolator.Reset();
    m_Interpolator.Start(m_ControlPoint);
    m_Interpolator.End(target);
    // Speed is in parametric units per second and must be above 0; the factor turns seconds into
    // milliseconds. From 0.25 to 0.75 at speed 0.5 takes 1000. The distance is the plain
    // difference, so on a closed rail 0.9 to 0.1 runs back along the rail and not across the seam.
    m_Interpolator.Duration(distance / speed * 1000.0f);
    m_Moving = true;
    m_Interpolator.Play();
}

void RailResource::StopMoveTo()
{
    m_Moving = false;
    m_Interpolator.Stop();
    m_Interpolator.Reset();
}

void RailResource::OnLerpValueChanged(Resource*, ozm_base::Any& value)
{
    // The rail's own interpolator gives floats; anything else is not a
    // position.
    if (const float* position = value.Get<float>())
        SetControlPoint(*position);
}

void RailResource::OnLerpFinished(Resource*)
{
    m_Moving = false;
    // Stopped before the signal goes out, so a MoveTo started by a handler is not cut short by
    // this one's end.
    m_Interpolator.Stop();
    m_SignalMoveToFinished.Emit(this);
}

// --- Hotspot -----------------------------------------------------------------

void RailResource::SetAttachedHotspot(GeometryResource* hotspot)
{
    if (!hotspot) {
        m_Hotspot = nullptr;
        return;
    }
    // The initial matrix is taken only when the hotspot changes. OnFOVChanged passes the same one
    // again after it has been moved, and reading its matrix then would make the moved place the
    // new origin.
    if (hotspot != m_Hotspot) {
        m_Hotspot = hotspot;
        m_HotspotInitialMatrix = hotspot->GetLocalMatrix();
    }
    m_HotspotMatrix = m_HotspotInitialMatrix;

    oxa::Vector3 translation;
    m_HotspotInitialMatrix.GetTranslation(translation);
    oxa::Vector3 q;
    m_View.TransformPoint(q, translation);
    m_HotspotDepth = q.y;
    Camera* camera = Camera::GetSingletonInstance();
    camera->RefreshFrustum();
    const Camera::Frustum& frustum = camera->GetWideFrustum();
    // Scales the near plane to the hotspot's depth by similar triangles: depth 10, near plane 0.1
    // and width 0.2 give a plane 20 wide. Screen positions are mapped onto this plane to get the
    // hotspot's place in the world.
    const float scale = frustum.nearPlane != 0.0f ? m_HotspotDepth / frustum.nearPlane : 0.0f;
    m_HotspotPlaneWidth = scale * frustum.width;
    m_HotspotPlaneHeight = scale * frustum.height;
    m_Orientation.TransformPoint(m_HotspotInitialPosition,
                                 oxa::Vector3((m_InitialPoint.x - 0.5f) * m_HotspotPlaneWidth, m_HotspotDepth,
                                              (m_InitialPoint.y - 0.5f) * m_HotspotPlaneHeight));
}

void RailResource::MoveHotspot()
{
    if (!m_Hotspot)
        return;
    oxa::Vector2 reference(0.0f, 0.0f);
    GetScreenPosition(reference, m_ControlPoint);
    oxa::Vector3 world;
    m_Orientation.TransformPoint(world, oxa::Vector3((reference.x - 0.5f) * m_HotspotPlaneWidth, m_HotspotDepth,
                                                     (reference.y - 0.5f) * m_HotspotPlaneHeight));
    oxa::Matrix44 translation = oxa::Matrix44::Identity;
    // The offset is measured from the initial position and applied to the initial matrix, not to
    // the last one, so rounding errors do not build up over many moves.
    translation.SetTranslation(world - m_HotspotInitialPosition);
    m_HotspotMatrix.Multiply(translation, m_HotspotInitialMatrix);
    // For a rail attached to the camera the matrix is only stored; SetLocalMatrix combines it with
    // the rail's own matrix and hands the result to the hotspot.
    if (!m_AttachedToCamera)
        m_Hotspot->SetLocalMatrix(m_HotspotMatrix);
}

void RailResource::SetLocalMatrix(const oxa::Matrix44& matrix)
{
    if (m_Hotspot && m_AttachedToCamera)
        m_Hotspot->SetLocalMatrix(matrix * m_HotspotMatrix);
    NevraNodeResource::SetLocalMatrix(matrix);
}

// --- Field of view -----------------------------------------------------------

void RailResource::OnFOVChanged(float)
{
    // The projection has changed, so the vertices are projected again before the segments that are
    // built on them, and m_InitialPoint is refreshed before the hotspot's plane is computed from
    // it.
    InitVertices(false);
    if (const RailVertex* initial = VertexAt(m_InitialVertex))
        m_InitialPoint = initial->GetReferencePosition2D();
    for (const auto& segment : m_Segments)
        segment->Init();
    if (m_Hotspot) {
        SetAttachedHotspot(m_Hotspot);
        // SetAttachedHotspot puts m_HotspotMatrix back to the initial matrix, so the hotspot must
        // be moved to the control point again.
        MoveHotspot();
    }
    m_SignalFOVChanged.Emit(this);
}

// --- Display -----------------------------------------------------------------

void RailResource::ShowReferenceVertices(bool on)
{
    // The picture is requested only when turning the markers on, so hiding them never causes a
    // file to be read.
    orvo::Texture* texture = on ? m_ReferenceTexture.GetTexture() : nullptr;
    for (const auto& vertex : m_Vertices)
        vertex->Show(on, RailVertex::SHOW_REFERENCE, texture);
}

void RailResource::ShowActivatedVertices(bool on)
{
    orvo::Texture* texture = on ? m_ActivatedTexture.GetTexture() : nullptr;
    for (const auto& vertex : m_Vertices)
        vertex->Show(on, RailVertex::SHOW_ACTIVATED, texture);
}

void RailResource::ShowReferenceSegments(bool on)
{
    // Lines are built at the first showing and kept when hidden. The test against m_Showing makes
    // repeated calls harmless to the parent: it is attached to or detached from only on a real
    // change.
    if (on && !m_Showing) {
        for (const auto& segment : m_Segments)
            if (!segment->IsLineBuilt())
                segment->BuildOrvoLine();
        m_SegmentsBuilt = true;
        AttachToParent();
    } else if (!on && m_Showing) {
        DetachFromParent();
    }
    m_Showing = on;
}

} // namespace tavik
