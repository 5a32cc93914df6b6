#pragma once

#include <ozm_ai_w5/w5_elevator_lever.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>
#include <span>

namespace tavik {
class Resource;
}

namespace ai {

// The zone-2 landing: a full pull turns the camera to the door, whose one
// video opens it up to its key frame and closes it from there to the end.
class w5_z02_n130 : public w5_elevator_door {
public:
    static Ai* Create();
    ~w5_z02_n130() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

protected:
    std::span<const char* const> KeptFromNodes() const override;
    ResPtr& DoorTarget() override { return m_elevator_panel; }
    float LookAtSpeed() const override;
    ResPtr& OpeningVideo() override { return m_elevator_panel_state; }
    ResPtr& ClosingVideo() override { return m_elevator_panel_state; }
    void ShowDoorOpen() override;
    void ShowDoorClosed() override;
    void PlayDoorOpening() override;
    void PlayDoorClosing() override;
    // The lever counts as pulled, which a grab clears again.
    void HoldLeverOpenOnArrival() override;

private:
    ResPtr m_elevator_panel;
    ResPtr m_elevator_panel_state;
    ResPtr m_elevator_panel_state_kf;
};

} // namespace ai
