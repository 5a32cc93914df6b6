#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Node 230 of zone 2: a plan pulled out along the hand's rail. While idle a
// panel plays its video over and over; released at the rail's end the plan
// stays out and a click puts it back, released elsewhere it slides back.
// Every visit starts idle.
class w2_z02_n230 : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

private:
    void ResetPlan();
    void ShowIdlePanel();
    uint32_t RailEndFrame();

    void OnPlanVideoLastFrame(tavik::Resource* video);
    void OnPlanHotspotClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnPlanPanelClick(tavik::Resource* geometry, bool& handled, bool& stop);
    void OnPlanRailChanged(tavik::Resource* rail, float position);
    void OnPlanRailReleased(tavik::Resource* rail, float position);

    ResPtr m_plan_panel[2];
    ResPtr m_plan_panel_state[2];
    ResPtr m_plan_rail;
    ResPtr m_plan_hotspot;
    uint32_t m_plan_fps = 90;
};

} // namespace ai
