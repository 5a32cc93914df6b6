#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>
#include <span>

namespace tavik {
class Resource;
}

namespace ai {

// The base of world 5's landing levers: a lever video on a panel state that
// follows a cursor rail frame by frame. Reaching the rail's last vertex lets
// go of the cursor and marks the lever as pulled; the landing's own release
// handler then sees the mark and calls OnLeverPulled.
class w5_elevator_lever : public Ai {
public:
    ~w5_elevator_lever() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // The landing's reaction to a full pull.
    virtual void OnLeverPulled() = 0;

    // A blocked lever moves only through the first tenth of its rail and
    // cannot reach the last vertex; unblocking gives the whole rail back.
    void BlockRail();
    void UnBlockRail();

    bool IsLeverAtEnd() const { return m_leverAtEnd; }

protected:
    void OnRailCursorClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailMove(tavik::Resource* rail, float position);
    void OnRailVertex(tavik::Resource* rail, uint32_t vertex, float position);

    // Unless the lever rests at frame 1, its video plays back there with the
    // hotspot off, so that it cannot be grabbed half way.
    void PlayLeverBack();

    ResPtr m_lever_panel;
    ResPtr m_lever_panel_state;
    ResPtr m_rail;
    ResPtr m_railHotspot;
    float m_railSensitivity = 0.5f;
    bool m_leverAtEnd = false;
};

// A landing whose lever opens the elevator door for a set time. The door
// routine is shared; each landing gives its door videos, the camera's
// target, the nodes from which the door is found as it was left, and
// whether the elevator has power. While the door is open the hotspot into
// the cabin is on and the lever blocked; when the time is up the door closes
// by itself and the lever is freed.
class w5_elevator_door : public w5_elevator_lever {
public:
    static constexpr uint32_t kDoorTick = 1000;

    void OnDesactivate() override;
    void ResPause() override;
    void OnLeverPulled() override;

    bool IsDoorOpened() const { return m_doorOpened; }
    uint32_t GetTimerValue() const { return m_timerValue; }
    bool IsLeverLocked() const { return m_lockLever; }

protected:
    // The door's members, which every landing reads after its door panels.
    void ReadDoorMembers(InitStruct& init);
    // The door's part of the activation, after the lever's: reads the
    // variables, connects the door's handlers when `powered` and shows the
    // door as the arrival finds it.
    void ActivateDoor(bool powered);

    // What differs from landing to landing.
    virtual std::span<const char* const> KeptFromNodes() const = 0;
    virtual ResPtr& DoorTarget() = 0;
    virtual float LookAtSpeed() const = 0;
    // The door's opening video, heard for its last frame, and the closing
    // one (the same video at one landing).
    virtual ResPtr& OpeningVideo() = 0;
    virtual ResPtr& ClosingVideo() = 0;
    virtual void ShowDoorOpen() = 0;
    virtual void ShowDoorClosed() = 0;
    virtual void PlayDoorOpening() = 0;
    virtual void PlayDoorClosing() = 0;
    // The lever's state when the arrival finds the door open.
    virtual void HoldLeverOpenOnArrival() = 0;

    void RefreshDoor();
    void SettleLever();
    void OnRailRelease(tavik::Resource* rail, float position);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnLeverLastFrame(tavik::Resource* video);
    void OnDoorLastFrame(tavik::Resource* video);
    void OnDoorTimer(Timer& timer);
    void WriteDoorState();

    ResPtr m_h_to_w5_z01_n290;
    ResPtr m_last_node_variable;
    ResPtr m_door_openedVariable;
    ResPtr m_timer_valueVariable;
    uint32_t m_timer_length = 10000;
    oxa::BasicString m_lastNode;
    bool m_doorOpened = false;
    Timer m_doorTimer{kDoorTick, false, Timer::TIMER_TYPE_CONTEXT};
    uint32_t m_timerValue = 0;
    bool m_lockLever = false;
};

} // namespace ai
