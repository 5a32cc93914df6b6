#pragma once

#include <ozm_ai_w3/w3_vantrel.h>

#include <ozm_ai_worldkit/CameraLimits.h>
#include <ozm_ai_worldkit/OneShotFrame.h>

#include <base/String.h>

#include <cstdint>

namespace ai {

class w3_vantrel_lights;

// The slider node of the vantrel puzzle. From the middle of its rail
// (vertex 2) the slider is pushed to one end (vertex 0) for node 070 or to
// the other (vertex 4) for node 090, each through a transition; let go in
// the middle it runs back to its neutral key frame. The total power frees
// the slider: not below 4, part of its travel up to 10, all of it from 11.
// The node also lights the puzzle's lights by the power and the trays' by
// the puzzle's flags.
class w3_z05_n080 : public w3_vantrel {
public:
    static constexpr uint32_t kMiddleVertex = 2;
    static constexpr uint32_t kEndVertex = 4;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void OnRailMoved(tavik::Resource* rail, float position) override;
    void OnRailReleased(tavik::Resource* rail, float position) override;

    void OnSliderHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLateralButtonClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnSliderAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnSliderVideoEnd(tavik::Resource* video);

    // Probes.
    uint32_t GetSliderVertex() const { return m_sliderVertex; }

private:
    void OnFirstFrame();
    void StartTransit(uint32_t side, uint32_t node);

    float m_MinPitch = -43.0f;
    float m_MaxPitch = 80.0f;
    float m_MinYaw = 75.0f;
    float m_MaxYaw = 260.0f;
    ResPtr m_slider_panel;
    ResPtr m_slider_panel_state;
    ResPtr m_slider_panel_state_keyframe_neutral;
    ResPtr m_lateral_button_panel;
    ResPtr m_lateral_button_panel_state;
    // [0] the way at vertex 0, [1] the way at vertex 4.
    ResPtr m_transit_panel[2];
    ResPtr m_transit_panel_state[2];
    // The slider's own rail and hotspot; the base's keys stay unread here.
    ResPtr m_rail;
    ResPtr m_hotspotRail;
    oxa::BasicString m_lights_string;
    ResPtr m_bac_light[3];
    ResPtr m_fig_bac_light[3];
    CameraLimits m_savedCamera;
    uint32_t m_sliderVertex = kMiddleVertex;
    w3_vantrel_lights* m_lightsObject = nullptr;
    OneShotFrame m_firstFrame;
};

} // namespace ai
