#pragma once

#include <ozm_ai_w4/BathysphereState.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Inside the bathysphere: the door, dragged shut or open on its rail, and
// the lever, pulled with the door shut to send the bathysphere on its run,
// which the porthole shows by the chamber's water level. With the door shut
// zipping within the world is off and the way out closed.
class w4_z06_n080 : public Ai {
public:
    // One porthole panel for each water level up to the fourth, and two runs
    // for each after the still loop.
    static constexpr uint32_t kPortholes = 5;
    static constexpr uint32_t kPortholeVideos = 2 * kPortholes + 1;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnDoorClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnLeverClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnDoorMove(tavik::Resource* rail, float position);
    void OnLeverMove(tavik::Resource* rail, float position);
    void OnDoorRelease(tavik::Resource* rail, float position);
    void OnLeverRelease(tavik::Resource* rail, float position);
    void OnDoorMoveToFinished(tavik::Resource* rail);
    void OnLeverMoveToFinished(tavik::Resource* rail);
    void OnPortholeOddVideoEnd(tavik::Resource* video);
    void OnPortholeEvenVideoEnd(tavik::Resource* video);

    const BathysphereState& GetBathysphere() const { return m_bathysphere; }
    uint32_t GetPortholeVideo() const { return m_portholeVideo; }

private:
    void SetPortholeVideo(bool odd);
    // The porthole of the current level; above the last one the last serves.
    uint32_t Porthole() const;

    BathysphereState m_bathysphere;
    ResPtr m_barre_panel[2];
    ResPtr m_barre_panel_state[2][2];
    ResPtr m_cache_panel;
    ResPtr m_cache_panel_state;
    ResPtr m_chute_panel[2];
    ResPtr m_chute_panel_state[2];
    ResPtr m_hublot_panel[kPortholes];
    ResPtr m_hublot_panel_state[kPortholeVideos];
    ResPtr m_pompe_panel;
    ResPtr m_pompe_panel_state;
    ResPtr m_porte_panel[2];
    ResPtr m_porte_panel_state[2];
    ResPtr m_porte_h;
    ResPtr m_porte_r;
    ResPtr m_barre_h;
    ResPtr m_barre_r;
    ResPtr m_outside_h;

    bool m_noIrrigation = true;
    uint32_t m_portholeVideo = 0;
};

} // namespace ai
