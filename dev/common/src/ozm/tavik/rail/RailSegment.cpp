/*
 * Models one stretch of a rail between two knots as a pair of cubic Bezier curves, one in 3D and
 * one in viewport units, and slides a position along it. Init fills both curves from the owner's
 * vertices and SetPositions gives the stretch its range on the rail; the lookups and Move need
 * both. Move turns a position into a curve parameter t from 0 to 1 and hands it to MoveRec, which
 * splits the step at sharp bends, and MoveSubdivision does each single advance. The 2D curve
 * steers movement; the debug line follows the 3D one.
 */
#include <ozm_tavik/RailResource.h>

#include <ozm_tavik/DebugLines.h>

#include <nevra/Node.h>
#include <orvo/Array.h>

#include <base/MathUtil.h>

#include <cmath>

namespace tavik {

namespace {

// Successive tangents closer than this turn too sharply for one sub-step.
const float kCos30 = static_cast<float>(std::cos(0.5235987715423107));

// A result only MoveRec and Move exchange: the step was halved kMaxHalvings
// times and still met a sharp turn.
constexpr uint32_t kMoveExhausted = 5;

// A thousandth of a pixel of a large screen, in viewport units.
constexpr float kMinLength = 1e-6f;

oxa::Vector2 PointAt(const BezierCurveDerivative& curve, float t)
{
    oxa::Vector3 point;
    curve.Evaluate(point, t);
    return oxa::Vector2(point.x, point.y);
}

} // namespace

RailSegment::RailSegment(RailResource* owner, uint32_t knotStart, uint32_t knotEnd)
    : m_Owner(owner), m_KnotStart(knotStart), m_KnotEnd(knotEnd)
{
}

RailSegment::~RailSegment()
{
    // The father would otherwise keep the line in the scene after its segment is gone.
    if (m_LineNode && m_LineNode->GetFather())
        m_LineNode->GetFather()->RemoveChild(m_LineNode.Get());
}

void RailSegment::Init()
{
    const RailVertex* start = m_Owner->VertexAt(m_KnotStart);
    const RailVertex* end = m_Owner->VertexAt(m_KnotEnd);
    // With either vertex missing, the curves and m_Length keep their former values.
    if (!start || !end)
        return;
    m_Curve3D[0] = start->GetReferencePosition3D();
    m_Curve3D[1] = start->GetReferenceOutVector3D();
    m_Curve3D[2] = end->GetReferenceInVector3D();
    m_Curve3D[3] = end->GetReferencePosition3D();
    const auto flat = [](const oxa::Vector2& p) { return oxa::Vector3(p.x, p.y, 0.0f); };
    // The curve class takes 3D points, so the flat ones get z = 0 and PointAt drops it again.
    m_Curve2D.Set(flat(start->GetReferencePosition2D()), flat(start->GetReferenceOutVector2D()),
                  flat(end->GetReferenceInVector2D()), flat(end->GetReferencePosition2D()));
    m_Length = Compute2DLength();
    // Rounding in the curve's weights leaves a point-like segment a length
    // of a few millionths: far below a pixel, it is no length at all.
    if (m_Length < kMinLength)
        m_Length = 0.0f;
}

void RailSegment::SetPositions(float start, float end)
{
    m_Start = start;
    m_End = end;
    m_Span = end - start;
}

void RailSegment::SetMaxAngle(float degrees)
{
    m_MaxAngle = degrees * oxa::MATH_DEGREES_TO_RADIANS;
    m_CosMaxAngle = std::cos(m_MaxAngle);
}

float RailSegment::Compute2DLength() const
{
    // Nine sub-steps from 0 to 0.9, and the root of the summed squares: the
    // rails' data were tuned against this measure.
    float sum = 0.0f;
    oxa::Vector2 previous = PointAt(m_Curve2D, 0.0f);
    for (int i = 1; i <= 9; ++i) {
        const oxa::Vector2 point = PointAt(m_Curve2D, 0.1f * static_cast<float>(i));
        sum += (point - previous).GetSquareLength();
        previous = point;
    }
    // Nine even steps of 0.1 give sqrt(0.09) = 0.3, not 0.9, so MoveSubdivision, which divides by
    // this value, advances t further than a true arc length would.
    return std::sqrt(sum);
}

bool RailSegment::GetReferencePoint2D(oxa::Vector2& out, float position) const
{
    if (position < m_Start || position > m_End)
        return false;
    // Linear in the range: from 2 to 6, position 3 gives t = 0.25. An empty range admits only
    // m_Start itself, and t = 0 spares it a division by zero.
    const float t = m_Span > 0.0f ? (position - m_Start) / m_Span : 0.0f;
    out = PointAt(m_Curve2D, t);
    return true;
}

bool RailSegment::GetReferencePoint3D(oxa::Vector3& out, float position) const
{
    if (position < m_Start || position > m_End)
        return false;
    const float t = m_Span > 0.0f ? (position - m_Start) / m_Span : 0.0f;
    EvaluateCubicBezier(out, t, m_Curve3D[0], m_Curve3D[1], m_Curve3D[2], m_Curve3D[3]);
    return true;
}

bool RailSegment::GetActivatedPoint2D(oxa::Vector2& out, float position) const
{
    if (!GetReferencePoint2D(out, position))
        return false;
    // The delta is added on each call, so activation shifts the point without touching the curve.
    out += m_Owner->GetActivationDelta();
    return true;
}

bool RailSegment::GetParametricPositionOfVertex(float& out, uint32_t vertex) const
{
    if (vertex == m_KnotStart) {
        out = m_Start;
        return true;
    }
    if (vertex == m_KnotEnd) {
        out = m_End;
        return true;
    }
    return false;
}

oxa::Vector2 RailSegment::Get2DCurveTangent(float t) const
{
    oxa::Vector3 derivative(0.0f, 0.0f, 0.0f);
    m_Curve2D.EvaluateDerivative(derivative, t, 2);
    oxa::Vector2 tangent(derivative.x, derivative.y);
    // A curve whose control points meet has no direction there.
    const float length = tangent.GetLength();
    return length > 0.0f ? tangent / length : oxa::Vector2(0.0f, 0.0f);
}

float RailSegment::Get2DCurveSpeed(float t) const
{
    oxa::Vector3 derivative(0.0f, 0.0f, 0.0f);
    m_Curve2D.EvaluateDerivative(derivative, t, 2);
    return oxa::Vector2(derivative.x, derivative.y).GetLength();
}

RailSegment::MoveResult RailSegment::Move(float& position, const oxa::Vector2& delta) const
{
    if (m_Direction == DIRECTION_NONE)
        return MOVE_BLOCKED;
    // A segment that projects to a point covers no part of the rail.
    if (m_Span <= 0.0f || m_Length <= 0.0f)
        return MOVE_BLOCKED;
    float t = (position - m_Start) / m_Span;
    const oxa::Vector2 tangent = Get2DCurveTangent(t);
    const float deltaLength = delta.GetLength();
    const float c = deltaLength > 0.0f ? tangent.Dot(delta / deltaLength) : 1.0f;
    // Rounding can push the cosine just past 1 or -1, where acos returns NaN.
    const float angle = c >= 1.0f ? 0.0f : c <= -1.0f ? oxa::MATH_PI : std::acos(c);
    // Forward refuses a delta only if it points against the tangent and exceeds the limit: at 120
    // degrees, one 100 degrees off goes on to MoveRec and one 130 degrees off does not.
    if (m_Direction == DIRECTION_FORWARD && angle > m_MaxAngle && c < 0.0f)
        return MOVE_BROKE_MAX_ANGLE;
    if (m_Direction == DIRECTION_BACKWARD && c > 0.0f)
        return MOVE_BROKE_MAX_ANGLE;
    const float saved = t;
    const MoveResult result = MoveRec(t, delta * m_Sensitivity);
    if (static_cast<uint32_t>(result) == kMoveExhausted) {
        // The curve kept turning however small the step: the control point
        // stays where it was.
        position = saved * m_Span + m_Start;
        return MOVE_BLOCKED;
    }
    position = t * m_Span + m_Start;
    return result;
}

RailSegment::MoveResult RailSegment::MoveRec(float& t, const oxa::Vector2& delta, uint32_t depth) const
{
    if (depth >= kMaxHalvings)
        return static_cast<MoveResult>(kMoveExhausted);
    const oxa::Vector2 half = delta * 0.5f;
    oxa::Vector2 tangent = Get2DCurveTangent(t);
    MoveResult result = MOVE_INSIDE;
    for (int step = 0; step < 2; ++step) {
        const float saved = t;
        result = MoveSubdivision(t, tangent, half);
        // A zero tangent also counts as a sharp turn, since its dot product 0 lies below 0.866;
        // where it stays zero, the halving runs out and Move reports MOVE_BLOCKED.
        const oxa::Vector2 next = Get2DCurveTangent(t);
        // A bend of over 30 degrees (or a reversed tangent): halve the step.
        if (next.Dot(tangent) < kCos30) {
            // Undo this sub-step first, so that the retry starts from the last accepted point; an
            // accepted first sub-step is kept.
            t = saved;
            return MoveRec(t, half, depth + 1);
        }
        if (result != MOVE_INSIDE)
            return result;
        tangent = next;
    }
    return result;
}

RailSegment::MoveResult RailSegment::MoveSubdivision(float& t, const oxa::Vector2& tangent,
                                                     const oxa::Vector2& step) const
{
    if (m_Length <= 0.0f)
        return MOVE_BLOCKED;
    const float along = step.Dot(tangent);
    // With m_Length 0.3 and t 0.5, a step of 0.03 along the tangent gives 0.6, while one of 0.18
    // gives 1.1, which is cut to 1 and reported as MOVE_PASSED_END.
    float b = along / m_Length + t;
    MoveResult result = MOVE_INSIDE;
    if (b < 0.0f) {
        result = MOVE_PASSED_START;
        b = 0.0f;
    } else if (b > 1.0f) {
        result = MOVE_PASSED_END;
        b = 1.0f;
    }
    // Tested before t is written, so a step against the allowed direction leaves t alone even when
    // it would have passed an end.
    if ((along > 0.0f && m_Direction == DIRECTION_BACKWARD) || (along < 0.0f && m_Direction == DIRECTION_FORWARD))
        return MOVE_BLOCKED;
    t = b;
    return result;
}

void RailSegment::BuildOrvoLine()
{
    constexpr uint32_t kPieces = 10;
    oxa::Vector3 points[2 * kPieces];
    // Each piece stores its own start and end, so inner points appear twice: i = 3 fills points[4]
    // at t = 0.2 and points[5] at t = 0.3.
    for (uint32_t i = 1; i <= kPieces; ++i) {
        EvaluateCubicBezier(points[2 * (i - 1)], 0.1f * static_cast<float>(i - 1), m_Curve3D[0], m_Curve3D[1],
                            m_Curve3D[2], m_Curve3D[3]);
        EvaluateCubicBezier(points[2 * i - 1], 0.1f * static_cast<float>(i), m_Curve3D[0], m_Curve3D[1],
                            m_Curve3D[2], m_Curve3D[3]);
    }
    const oxa::RefPtr<orvo::ArrayVertexPos> positions(orvo::ArrayVertexPos::Create(2 * kPieces, points));
    m_LineNode = CreateDebugLineNode(positions.Get());
    if (nevra::Node* owner = m_Owner->GetNode())
        owner->AddChild(m_LineNode.Get());
    m_LineBuilt = true;
}

} // namespace tavik
