/*
 * Moves a geometry along a chain of Bezier curves whose inner control points are drawn at random,
 * one curve between two neighbouring waypoints. Adding a waypoint stores its position with a copy
 * of the present settings and marks the curves out of date. Start rebuilds them if needed, selects
 * a curve and connects the frame handler. That handler turns elapsed time into a curve parameter,
 * places the geometry, and at the end of a curve goes on to the next, loops or stops before it
 * emits the end signals.
 */
#include <ozm_ai_global/AiSplinePath.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Warning.h>

#include <base/MathUtil.h>
#include <base/Matrix33.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ai {

namespace {

constexpr float kNearZero = 0.0001f;

const oxa::Vector3 kZero(0.0f, 0.0f, 0.0f);
const oxa::Vector3 kLocalZ(0.0f, 0.0f, 1.0f);

// The translation is in column 3 of the matrix, the same cells that OnDoFrame writes.
oxa::Vector3 Translation(const oxa::Matrix44& m) { return oxa::Vector3(m(0, 3), m(1, 3), m(2, 3)); }

bool IsNonZero(const oxa::Vector3& v)
{
    return std::fabs(v.x) > kNearZero || std::fabs(v.y) > kNearZero || std::fabs(v.z) > kNearZero;
}

// The rotation that carries the local Z axis onto the unit direction.
oxa::Matrix33 RotationFromLocalZ(const oxa::Vector3& direction)
{
    // The cross product gives the axis and the dot product the cosine of the angle: for direction
    // (1, 0, 0) the axis is (0, 1, 0) and c is 0, a quarter turn about Y that takes Z to X.
    oxa::Vector3 axis = oxa::CrossProduct(kLocalZ, direction);
    const float c = direction.Dot(kLocalZ);
    if (axis.GetLength() <= kNearZero) {
        // Along Z already, or against it: a half turn about Z would leave Z
        // where it is, so the reversed direction turns about X instead.
        axis = c < 0.0f ? oxa::Vector3(1.0f, 0.0f, 0.0f) : kLocalZ;
    }
    axis.Normalize();
    // Rounding can push the dot product of two unit vectors slightly past 1 or -1, where acos
    // would return NaN.
    const float angle = c >= 1.0f ? 0.0f : (c <= -1.0f ? oxa::MATH_PI : std::acos(c));
    oxa::Matrix33 rotation;
    rotation.SetRotationAxis(axis, angle);
    return rotation;
}

} // namespace

// One generator serves every path: activating one path reseeds the draws of the others as well.
oxa::RandomUniform AiSplinePath::m_sRandom(0);

Ai* AiSplinePath::Create() { return CreateLogic<AiSplinePath>(); }
Ai* AiSplinePathLoadWaypoint::Create() { return CreateLogic<AiSplinePathLoadWaypoint>(); }

AiSplinePath::AiSplinePath() = default;
AiSplinePath::~AiSplinePath() = default;
AiSplinePathLoadWaypoint::~AiSplinePathLoadWaypoint() = default;

void AiSplinePath::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_bGenerateSmoothPath", m_bGenerateSmoothPath, false);
    init.ReadMember("m_speed", m_speed, 1.0f);
    init.ReadMember("m_accel", m_accel, 0.0f);
    init.ReadMember("m_min_cylinder_ray", m_min_cylinder_ray, 1.0f);
    init.ReadMember("m_max_cylinder_ray", m_max_cylinder_ray, 1.0f);
    init.ReadMember("m_geometry", m_geometry, ResPtr("NULL"));
}

void AiSplinePathLoadWaypoint::OnLoadInitStruct(InitStruct& init)
{
    // The base settings must be read first, because AddWaypoint copies speed, acceleration and
    // radii into the section of each waypoint added below.
    AiSplinePath::OnLoadInitStruct(init);
    uint32_t count = 0;
    init.ReadMember("num_waypoint", count, 0u);
    ResPtr names[kWaypointNameCount];
    InitStructReadArray(init, "waypoint", names, "NULL");
    // Only twenty names exist: a larger count would read past them.
    if (count > kWaypointNameCount) {
        AI_WARNING("AiSplinePathLoadWaypoint '%s': %u waypoints asked for, %u read", GetShortName(), count,
                   kWaypointNameCount);
        count = kWaypointNameCount;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // A name without a node is left out and its neighbours close up: if the second of three is
        // missing, one curve joins the first and the third.
        if (!names[i].Exist()) {
            AI_WARNING("AiSplinePathLoadWaypoint '%s': waypoint '%s' names no node", GetShortName(),
                       names[i].GetName());
            continue;
        }
        AddWaypoint(names[i]);
    }
}

void AiSplinePath::OnActivate() { m_sRandom.Randomize(EngineGetCurrentFrameNumber()); }

void AiSplinePath::OnDesactivate() { Stop(); }

void AiSplinePath::AddWaypoint(const oxa::Vector3& position)
{
    m_waypoints.push_back(position);
    // Waypoints and sections grow together, so one index serves both. Section i belongs to the
    // curve from waypoint i to i + 1.
    m_sections.push_back(path_section{m_speed, m_accel, m_min_cylinder_ray, m_max_cylinder_ray});
    m_curvesOutOfDate = true;
}

void AiSplinePath::AddWaypoint(const oxa::Vector<oxa::Vector3>& positions)
{
    for (const oxa::Vector3& position : positions)
        AddWaypoint(position);
}

void AiSplinePath::AddWaypoint(const oxa::Matrix44& matrix) { AddWaypoint(Translation(matrix)); }

// The node's position is taken once, here; moving the node later does not move the waypoint.
void AiSplinePath::AddWaypoint(const ResPtr& node) { AddWaypoint(NevraNodeGetGlobalMatrix(node)); }

void AiSplinePath::RemoveAllWaypoint()
{
    m_waypoints.clear();
    m_sections.clear();
    m_curvesOutOfDate = true;
}

void AiSplinePath::SetSpeedAtIndex(uint32_t index, const float& speed)
{
    // An index without a section is ignored. A curve already being followed keeps its speed, since
    // _SetCurrentPath copied the section when the curve began.
    if (index < m_sections.size())
        m_sections[index].speed = speed;
}

void AiSplinePath::SetAccelerationAtIndex(uint32_t index, const float& acceleration)
{
    if (index < m_sections.size())
        m_sections[index].acceleration = acceleration;
}

void AiSplinePath::SetRadiusRangeAtPathIndex(uint32_t index, float minRadius, float maxRadius)
{
    if (index < m_sections.size()) {
        m_sections[index].minRadius = minRadius;
        m_sections[index].maxRadius = maxRadius;
    }
}

void AiSplinePath::Start()
{
    // The curves are drawn again only after a change of waypoints, so a restart otherwise follows
    // the same random shape.
    if (m_curvesOutOfDate) {
        GenerateAllRandomSpline();
        m_curvesOutOfDate = false;
    }
    if (m_curves.empty()) {
        // A run on the curves just dropped must not go on either.
        Stop();
        AI_WARNING("AiSplinePath '%s': fewer than two waypoints, nothing to follow", GetShortName());
        return;
    }
    // After a run that ended, or an index set beyond the curves, the path
    // starts over.
    if (m_currentPath >= m_curves.size())
        m_currentPath = 0;
    // This also resets the elapsed time, so Start begins the current curve from its first point,
    // unlike Resume.
    _SetCurrentPath(m_currentPath);
    m_stopped = false;
    Connect(EngineGetSignalDoFrame(), this, &AiSplinePath::OnDoFrame, 5);
}

void AiSplinePath::Stop()
{
    m_stopped = true;
    DisableConnection(EngineGetSignalDoFrame(), this, &AiSplinePath::OnDoFrame);
}

void AiSplinePath::Pause()
{
    if (m_stopped)
        return;
    // The elapsed time and the current curve are left alone, so Resume continues from the point
    // where the geometry halted.
    DisableConnection(EngineGetSignalDoFrame(), this, &AiSplinePath::OnDoFrame);
    m_stopped = true;
}

void AiSplinePath::Resume()
{
    if (!m_stopped)
        return;
    Connect(EngineGetSignalDoFrame(), this, &AiSplinePath::OnDoFrame, 5);
    m_stopped = false;
}

void AiSplinePath::_SetCurrentPath(uint32_t index)
{
    m_currentPath = index;
    m_elapsed = 0;
    m_currentCurve = m_curves[index];
    // The straight distance between the curve's ends, which OnDoFrame uses as the length to cover.
    m_chord = (m_currentCurve.GetEnd() - m_currentCurve.GetStart()).GetLength();
    m_currentSection = m_sections[index];
}

void AiSplinePath::GenerateAllRandomSpline()
{
    m_curves.clear();
    // Zero means no point is carried over. Without the reset, the last curve of the previous set
    // would shape the first of this one.
    m_pendingFirstControlPoint = kZero;
    // Written as i + 1 < size because size - 1 would wrap around for an empty list. Four waypoints
    // give three curves, one or none gives no curve.
    for (std::size_t i = 0; i + 1 < m_waypoints.size(); ++i) {
        oxa::BezierCurve curve;
        GenerateBezierCurve(curve, m_waypoints[i], m_waypoints[i + 1], m_sections[i]);
        m_curves.push_back(curve);
    }
}

void AiSplinePath::GenerateBezierCurve(oxa::BezierCurve& out, const oxa::Vector3& start, const oxa::Vector3& end,
                                       path_section section)
{
    const oxa::Vector3 d = end - start;
    const float length = d.GetLength();
    // Two waypoints in one place have no direction: the local frame stays
    // the world's rather than filling the curve with NaN.
    const oxa::Vector3 direction = length > 0.0f ? d / length : kLocalZ;

    oxa::Vector3 inner[2];
    for (int i = 0; i < 2; ++i) {
        // On a smooth path the first inner point is the one left by the previous curve; the first
        // curve has none and draws its own. The second inner point is drawn in either case.
        if (i == 0 && m_bGenerateSmoothPath && IsNonZero(m_pendingFirstControlPoint)) {
            inner[0] = m_pendingFirstControlPoint;
        } else {
            const float radius = m_sRandom.Random(section.minRadius, section.maxRadius);
            // Drawn in degrees, turned as radians: the paths were tuned so.
            const float angle = m_sRandom.Random(0.0f, 360.0f);
            const float half = 0.5f * length;
            // The first point is drawn over the first half of the chord and the second over the
            // other half: for a length of 10, heights from 0 to 5 and from 5 to 10.
            const float height = m_sRandom.Random(static_cast<float>(i) * half, static_cast<float>(i + 1) * half);
            inner[i] = oxa::Vector3(radius * std::cos(angle), radius * std::sin(angle), height);
        }
        // The next curve starts with this one's second point mirrored
        // through the shared waypoint, in its own frame.
        if (i == 1 && m_bGenerateSmoothPath)
            m_pendingFirstControlPoint = oxa::Vector3(-inner[1].x, -inner[1].y, length - inner[1].z);
    }

    // The inner points were built around the origin with Z along the chord, so they are turned
    // onto the direction before the start is added.
    const oxa::Matrix33 rotation = RotationFromLocalZ(direction);
    oxa::Vector3 world[2];
    for (int i = 0; i < 2; ++i) {
        rotation.Transform(world[i], inner[i]);
        world[i] += start;
    }
    out.Set(start, world[0], world[1], end);
}

void AiSplinePath::OnDoFrame(uint32_t elapsedMs, uint32_t)
{
    m_elapsed += elapsedMs;
    // With speed 2, a chord of 10 and 2500 ms elapsed, t is 2 * 2.5 / 10 = 0.5. Since t follows
    // the chord, a curve takes chord / speed seconds however far it bulges.
    float t = 1.0f;
    // A curve without length is over at once.
    if (m_chord > 0.0f)
        t = m_currentSection.speed * (static_cast<float>(m_elapsed) * 0.001f) / m_chord;
    // The negated test is also true for NaN, which then ends the curve instead of reaching
    // Evaluate.
    if (!(t <= 1.0f))
        t = 1.0f;
    else if (t < 0.0f)
        t = 0.0f;

    if (m_geometry.Exist()) {
        oxa::Vector3 point;
        m_currentCurve.Evaluate(point, t);
        // The present matrix is read first so that just the translation is replaced and the rest
        // of the local transform is kept.
        oxa::Matrix44 local = NevraNodeGetLocalMatrix(m_geometry);
        local(0, 3) = point.x;
        local(1, 3) = point.y;
        local(2, 3) = point.z;
        NevraNodeSetLocalMatrix(m_geometry, local);
    }

    if (t < 1.0f)
        return;
    const uint32_t finished = m_currentPath;
    const uint32_t curveCount = GetMaxPath();
    if (curveCount == 0) {
        Stop();
        return;
    }
    // After the last of three curves this is 3. Without looping it stays 3, which Start takes as a
    // finished run and sets back to 0; with looping, _SetCurrentPath makes it 0.
    m_currentPath = finished + 1;
    if (m_currentPath != curveCount || m_looping)
        _SetCurrentPath(m_currentPath % curveCount);
    else
        Stop();
    // Emitted once the path has advanced or stopped, so a handler that calls Start or Stop is not
    // overruled by the steps above. The finished index was saved because m_currentPath has changed
    // by now.
    m_signalPathEnd.Emit(finished);
    // When looping, m_currentPath has wrapped to 0, so this signal belongs to a run that ends.
    if (m_currentPath == curveCount)
        m_signalAllPathEnd.Emit();
}

} // namespace ai
