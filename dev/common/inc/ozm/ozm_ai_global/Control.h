#pragma once

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A control that the player drags along a cursor rail: a hotspot to grab, the
// rail whose control point follows the cursor, and a video on a panel whose
// frame follows the rail. Its value in [0, 1] may snap to evenly spaced
// control points, to a target within a tolerance, or (in relative mode) be
// moved by the drag around an initial position to which the rail springs
// back. Every new value is reported through the position-changed signal.
// Not made from a context: a world node class holds it, has it read its keys
// in its own init-file scope and drives it through its operations.
class Control : public Ai {
public:
    // The position, whether the report comes from a move the owner asked for
    // (SetPosition's flag) or, while dragging, true, and the owner's data.
    using PositionSignal = oxa::Signal<oxa::DescArg3<void, float, bool, void*>, 1>;

    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    ~Control() override = default;

    void Serialize(InitStruct& init);

    // Binds the video, makes the control-point count an interval count,
    // places the rail at `position` (or the initial position), connects the
    // handlers and leaves the control inactive.
    void Init(bool useGiven, float position);
    // Places the rail again and leaves the control inactive.
    void ReInit(bool useGiven, float position);
    // Glides the rail to the (snapped) position and reports it.
    void SetPosition(float position, bool flag);
    void ResetPosition();
    float GetPosition() const { return m_position; }
    // Activating enables the hotspot unless the rail is still gliding;
    // deactivating leaves the hotspot as it is.
    void SetActivity(bool active);
    void SetRealTimeUpdate(bool update) { m_realTimeUpdate = update; }
    void SetStayAtInitialPosition(bool stay, float position);
    void SetTargetValue(float target, float tolerance);
    void RemoveTargetValue();
    void SetUpdateUserData(void* data) { m_updateUserData = data; }

    bool IsRepositioning() const { return m_repositioning; }
    uint32_t GetControlPointCount() const { return m_nbControlPoints; }

    PositionSignal m_signalPositionChanged;

private:
    float ComputeNewPosition(float x) const;
    void PlaceRail(bool useGiven, float position);
    // Where the rail glides to: back to the initial position in relative
    // mode, to the value otherwise.
    float RailTarget() const;

    void OnGeometryCursorClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnCursorRailMovement(tavik::Resource* rail, float position);
    void OnCursorRailRelease(tavik::Resource* rail, float position);
    void OnDoFrame(uint32_t timeStep, uint32_t frame);

    ResPtr m_pannel;
    ResPtr m_video;
    ResPtr m_rail;
    ResPtr m_hotspot;
    uint32_t m_contextualState = 0;
    uint32_t m_grabState = 0;
    AiRailBindVideo m_binder;
    float m_initialPosition = 0.0f;
    uint32_t m_nbControlPoints = 0;
    float m_repositionningSpeed = 0.0f;
    bool m_repositioning = false;
    float m_position = 0.0f;
    bool m_active = false;
    bool m_realTimeUpdate = false;
    bool m_stayAtInitialPosition = false;
    bool m_targetSet = false;
    float m_targetValue = 0.0f;
    float m_targetTolerance = 0.0f;
    void* m_updateUserData = nullptr;
};

} // namespace ai
