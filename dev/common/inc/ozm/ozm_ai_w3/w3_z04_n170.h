#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The winch station of zone 4: a rock jams the first of three winches; a
// click on the rock frees it, and a full pull of the lever along its rail
// then turns all three winches and frees the road. Both steps are recorded
// in global state that other nodes of the zone show.
class w3_z04_n170 : public Ai {
public:
    // A release at this share of the lever's travel or beyond is a pull.
    static constexpr float kPulled = 0.95f;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    bool IsWheelFree() const { return m_wheelFree; }
    bool IsRoadFree() const { return m_roadFree; }

private:
    void OnLeverHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRockClick(tavik::Resource* rock, bool& handled, bool& stop);
    void OnWinchVideoLastFrame(tavik::Resource* video);
    void OnLeverRailControlPointChanged(tavik::Resource* rail, float position);
    void OnLeverRailReleased(tavik::Resource* rail, float position);
    void OnLeverRailAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void LeverBack();

    // Read from the init file, in its order.
    ResPtr m_treuil1_panel;
    ResPtr m_treuil2_panel;
    ResPtr m_treuil3_panel;
    ResPtr m_roche_panel;
    ResPtr m_manette_panel;
    ResPtr m_treuil1_panel_video_bloque;
    ResPtr m_treuil1_panel_video_tourne;
    ResPtr m_treuil1_panel_video_tourne_lkf;
    ResPtr m_treuil2_panel_video_tourne;
    ResPtr m_treuil2_panel_video_tourne_lkf;
    ResPtr m_treuil3_panel_video_tourne;
    ResPtr m_treuil3_panel_video_tourne_lkf;
    ResPtr m_roche_panel_video_deprise;
    ResPtr m_manette_panel_video_active;
    ResPtr m_blockingroad_rock_free;
    ResPtr m_blockingwheel_rock_free;
    ResPtr m_lever_rail;
    ResPtr m_lever_hotspot;

    // Each goes from false to true only, and is written back as it does.
    bool m_wheelFree = false;
    bool m_roadFree = false;
};

} // namespace ai
