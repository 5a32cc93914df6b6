#pragma once

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
class VolmActor;
class VolmClip;
} // namespace tavik

namespace ai {

// World 1's cover over an opening, with fireflies looping behind it. The
// player drags a rail to open the cover; once its video reaches the open key
// frame the fireflies finish their current loop and fly out one by one. The
// state variable remembers that they are out, so later visits show the cover
// open and no firefly.
class w1_z04_n122 : public Ai {
public:
    static constexpr uint32_t kMaxFireflies = 10;

    w1_z04_n122() = default;
    ~w1_z04_n122() override = default;
    w1_z04_n122(const w1_z04_n122&) = delete;
    w1_z04_n122& operator=(const w1_z04_n122&) = delete;

    void OnActivate() override;
    void OnDesactivate() override {}
    void OnLoadInitStruct(InitStruct& init) override;

    // Probes.
    bool AreFirefliesOut() const { return m_butterflysOut; }
    uint32_t GetFireflyCount() const { return m_fireflies; }

private:
    void OnRailHotspotClick(tavik::Resource* resource, bool& handled, bool& stop);
    void OnRailReleased(tavik::Resource* resource, float position);
    void OnRailControlPointAtVertex(tavik::Resource* resource, uint32_t vertex, float position);
    void OnCoverOpened(tavik::Resource* resource);
    void OnFirstFrame(uint32_t elapsed, uint32_t frame);
    void OnCarrierClipEnded(tavik::VolmActor* actor, tavik::VolmClip* clip);
    void OnCarrierClipFinished(tavik::VolmActor* actor, tavik::VolmClip* clip);

    void OpenCover(float position);
    void UpdateLayers();
    void SetGlowLayer(uint32_t layer);
    uint32_t CountFireflies();

    ResPtr m_door_panel;
    ResPtr m_door_panel_state;
    ResPtr m_door_panel_state_kf_open;
    ResPtr m_butterflysOut_variable;
    ResPtr m_rail;
    ResPtr m_railHotspot;
    ResPtr m_multiActorLuci;
    ResPtr m_clip;
    ResPtr m_multiActor;
    ResPtr m_clip_fly_in[kMaxFireflies];
    ResPtr m_clip_fly_out[kMaxFireflies];
    float m_luci_scaling_factor = 1.0f;
    ResPtr m_glowAi;

    bool m_butterflysOut = false;
    uint32_t m_fireflies = 0;
    AiRailBindVideo m_railBindVideo;
};

} // namespace ai
