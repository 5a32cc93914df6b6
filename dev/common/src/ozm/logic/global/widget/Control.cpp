/*
 * Lets the player drag a cursor rail through a hotspot and reports the resulting position to
 * listeners. A click grabs the rail, movement can be reported live, and the release ends in
 * SetPosition, which settles the final value and starts the rail gliding to its place. During the
 * glide the hotspot is off and rail movement is ignored, until OnDoFrame sees the rail arrive.
 * Serialize must come before Init, and the control answers the hotspot only once SetActivity has
 * turned it on.
 */
#include <ozm_ai_global/Control.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>

#include <algorithm>
#include <cmath>

namespace ai {

namespace {
// How near the rail must come to its target for the glide to be over.
constexpr float kArrivalTolerance = 0.0001f;
} // namespace

void Control::Serialize(InitStruct& init)
{
    init.ReadMember("m_pannel", m_pannel, ResPtr("---"));
    init.ReadMember("m_video", m_video, ResPtr("---"));
    init.ReadMember("m_rail", m_rail, ResPtr("---"));
    init.ReadMember("m_hotspot", m_hotspot, ResPtr("---"));
    init.ReadMember("m_initialPosition", m_initialPosition, 0.0f);
    init.ReadMember("m_nbControlPoints", m_nbControlPoints, 0u);
    init.ReadMember("m_repositionningSpeed", m_repositionningSpeed, 1.0f);
    init.ReadMember("contextualState", m_contextualState, 4u);
    init.ReadMember("grabState", m_grabState, 6u);
}

void Control::Init(bool useGiven, float position)
{
    PanelSetState(m_pannel, m_video);
    m_binder.SetRail(m_rail);
    // A second Init binds the video again rather than twice.
    m_binder.RemoveVideo(m_video);
    m_binder.AddVideo(m_video);
    // From here on the field counts the intervals between control points: 5 points leave 4. Zero
    // means no snapping, which is also what a single point comes to.
    if (m_nbControlPoints != 0)
        --m_nbControlPoints;
    PlaceRail(useGiven, position);
    Connect(GeometryGetSignalCursorClick(m_hotspot), this, &Control::OnGeometryCursorClick, 5);
    Connect(CursorGetSignalRailReleased(m_rail), this, &Control::OnCursorRailRelease, 0);
    Connect(CursorGetSignalRailControlPointChanged(m_rail), this, &Control::OnCursorRailMovement, 0);
    // Connected and disabled at once; SetPosition enables it for the length of a glide, so an idle
    // control does no work per frame.
    Connect(EngineGetSignalDoFrame(), this, &Control::OnDoFrame, 5);
    DisableConnection(EngineGetSignalDoFrame(), this, &Control::OnDoFrame);
    AiUserControls::GetInstance().ConnectContextualClick(GeometryGetSignalCursorClick(m_hotspot), this,
                                                         &Control::OnGeometryCursorClick, m_hotspot,
                                                         AiUserControls::CursorState(m_contextualState));
    m_active = false;
    HotspotEnable(m_hotspot, false);
}

void Control::ReInit(bool useGiven, float position)
{
    PlaceRail(useGiven, position);
    m_active = false;
    HotspotEnable(m_hotspot, false);
}

void Control::PlaceRail(bool useGiven, float position)
{
    if (!useGiven)
        position = m_initialPosition;
    // Placing the rail is immediate and drops any glide in progress, since OnDoFrame does nothing
    // while this flag is off.
    m_repositioning = false;
    m_position = position;
    CursorRailSetControlPointPosition(m_rail, position);
}

float Control::ComputeNewPosition(float x) const
{
    if (!m_stayAtInitialPosition)
        return x;
    // When the rail returns to its initial position, its place is a change to the value, with the
    // middle meaning none. From a value of 0.25, a rail at 0.75 adds 0.5 and gives 0.75; the
    // result stays within 0 and 1.
    return std::clamp(m_position + (2.0f * x - 1.0f), 0.0f, 1.0f);
}

// In the staying mode the rail's resting place and the value in m_position are separate things.
float Control::RailTarget() const { return m_stayAtInitialPosition ? m_initialPosition : m_position; }

void Control::OnGeometryCursorClick(tavik::Resource*, bool& handled, bool& stop)
{
    AiUserControls::GetInstance().CursorChangeState(AiUserControls::CursorState(m_grabState));
    handled = true;
    stop = true;
    CursorRailGrab(m_rail, true);
}

void Control::OnCursorRailMovement(tavik::Resource*, float x)
{
    // Movement during a glide is not a drag. Taking it would overwrite m_position, which is the
    // target OnDoFrame waits for.
    if (m_repositioning)
        return;
    if (!m_stayAtInitialPosition)
        m_position = x;
    // In the staying mode m_position keeps its value until the release, so every live value is
    // measured from the same base.
    if (m_realTimeUpdate)
        m_signalPositionChanged.Emit(ComputeNewPosition(x), true, m_updateUserData);
}

void Control::OnCursorRailRelease(tavik::Resource*, float x)
{
    float arrival = ComputeNewPosition(x);
    // A release near the target lands on it: with target 0.6 and tolerance 0.05, 0.63 becomes 0.6.
    // SetPosition may still move that to a control point.
    if (m_targetSet && std::fabs(arrival - m_targetValue) <= m_targetTolerance)
        arrival = m_targetValue;
    SetPosition(arrival, false);
}

void Control::SetPosition(float position, bool flag)
{
    m_repositioning = true;
    HotspotEnable(m_hotspot, false);
    EnableConnection(EngineGetSignalDoFrame(), this, &Control::OnDoFrame);
    if (m_stayAtInitialPosition) {
        m_position = position;
    } else {
        if (m_nbControlPoints != 0) {
            // Rounds to the nearest control point, halves upwards. With 4 intervals, 0.4 gives
            // 1.6, which rounds to 2 and so to 0.5.
            const float intervals = static_cast<float>(m_nbControlPoints);
            const float x = position * intervals;
            const float below = std::floor(x);
            position = (x - below < 0.5f ? below : below + 1.0f) / intervals;
        }
        m_position = position;
    }
    // RailTarget reads m_position, so the new value has to be stored before this call.
    CursorRailMoveTo(m_rail, RailTarget(), m_repositionningSpeed);
    // Listeners hear the final value as the glide starts, not when the rail arrives.
    m_signalPositionChanged.Emit(m_position, flag, m_updateUserData);
}

void Control::OnDoFrame(uint32_t, uint32_t)
{
    if (!m_repositioning)
        return;
    if (std::fabs(RailTarget() - CursorRailGetControlPointPosition(m_rail)) > kArrivalTolerance)
        return;
    m_repositioning = false;
    // A control deactivated during the glide keeps its hotspot off.
    if (m_active)
        HotspotEnable(m_hotspot, true);
    DisableConnection(EngineGetSignalDoFrame(), this, &Control::OnDoFrame);
}

void Control::ResetPosition()
{
    CursorRailRelease(m_rail);
    // In the staying mode the value goes to 0 while the rail itself returns to m_initialPosition.
    SetPosition(m_stayAtInitialPosition ? 0.0f : m_initialPosition, false);
}

void Control::SetActivity(bool active)
{
    m_active = active;
    // During a glide the hotspot must wait; OnDoFrame turns it on at arrival.
    if (active && !m_repositioning)
        HotspotEnable(m_hotspot, true);
}

void Control::SetStayAtInitialPosition(bool stay, float position)
{
    m_stayAtInitialPosition = stay;
    m_position = position;
}

void Control::SetTargetValue(float target, float tolerance)
{
    m_targetSet = true;
    m_targetValue = target;
    m_targetTolerance = tolerance;
}

void Control::RemoveTargetValue()
{
    m_targetSet = false;
    m_targetValue = 0.0f;
    m_targetTolerance = 0.0f;
}

} // namespace ai
