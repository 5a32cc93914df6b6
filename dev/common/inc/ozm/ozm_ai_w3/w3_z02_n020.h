#pragma once

#include <ozm_ai_worldkit/NamedLookAt.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The zone-2 landing of the two-cabin elevator: a call while the cabins
// stand above or below turns the view to the shaft and brings them here by
// their videos; the way on to node 10 opens when cabin 01 has arrived. The
// cabins' level is cached and written back on deactivation.
class w3_z02_n020 : public Ai {
public:
    static constexpr uint8_t kHere = 1;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    uint8_t GetElevatorState() const { return m_elevatorState; }

    void OnCallButtonClick(tavik::Resource* button, bool& handled, bool& stop);
    void OnCabinVideoStop(tavik::Resource* video);
    void OnEndOfLookAt(const oxa::BasicString& name);

private:
    ResPtr m_callbutton_panel;
    ResPtr m_callbutton_panel_video;
    ResPtr m_ascenseur01_panel;
    ResPtr m_ascenseur02_panel;
    ResPtr m_ascenseur01_panel_descend_video;
    ResPtr m_ascenseur01_panel_monte_video;
    ResPtr m_ascenseur02_panel_descend_video;
    ResPtr m_ascenseur02_panel_monte_video;
    ResPtr m_h_to_w3_z02_n010;
    ResPtr m_global_elevator_state;
    ResPtr m_ascenseur01_panel_descend_video_kf_end;
    ResPtr m_ascenseur02_panel_descend_video_kf_end;
    ResPtr m_callbutton_sound[2];
    uint8_t m_elevatorState = 0;
    NamedLookAt m_lookAt;
};

} // namespace ai
