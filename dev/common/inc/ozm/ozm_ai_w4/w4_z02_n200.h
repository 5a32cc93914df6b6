#pragma once

#include <ozm_ai_w4/w4_irrigation.h>

#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// Node 200 of zone 2: three jacks hold the chariot's hook, two traps split
// the river (stream 3) between its left branch (stream 4) and its right one
// (stream 6). Either of two handles cranks the jacks; turned to its end with
// the chariot in place (device 2 at 3 or 5), the first handle swings the
// traps and moves device 2's block one step (0 to 1 to 2 at 3, 2 to 1 to 0
// at 5), after whose second step the second handle takes over, which only
// cranks the jacks. While the river runs, the traps' swing hides the hand
// until they come to rest.
class w4_z02_n200 : public w4_irrigation {
public:
    static constexpr uint32_t kJackVideos = 16;
    static constexpr uint32_t kHandles = 2;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void ChooseJackVideo();
    void ShowBlockState(uint32_t block);
    void ShowJacks();
    void OperateTraps();

    void OnHandleClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnHandleRailMove(tavik::Resource* rail, float p);
    void OnHandleRailVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnHandleRailRelease(tavik::Resource* rail, float p);
    void OnRiverLoopEnd(tavik::Resource* video);
    void OnTrapsMoved(tavik::Resource* video);
    void OnJacksMoved(tavik::Resource* video);

    uint32_t GetJackVideo() const { return m_jackVideo; }
    uint32_t GetBlockState() const { return m_blockState; }
    bool UsesSecondHandle() const { return m_secondHandle; }

private:
    bool Water() const { return GetRuisseau3State(); }
    ResPtr& Handle() { return m_h_poignee[m_secondHandle ? 1 : 0]; }
    ResPtr& HandleRail() { return m_r_poignee[m_secondHandle ? 1 : 0]; }
    // Jack 2 moves with the others only when the chariot is at the rail's
    // start.
    bool Jack2Moves() const { return m_device2State > 2; }
    void ShowJack2Still();
    void PlayJacksFrom(uint32_t frame);
    void SwingTraps(uint32_t right, uint32_t left);

    uint32_t m_device2State = 0;
    uint32_t m_blockState = 0;
    uint32_t m_riverVideoIndex = 0;
    uint32_t m_trapVideoIndex = 0;
    bool m_reachedEnd = false;
    bool m_secondHandle = false;
    // A state pair outside the table keeps the video chosen last, the first
    // one before any.
    uint32_t m_jackVideo = 0;
    ResPtr m_cric1_panel;
    ResPtr m_cric2_panel;
    ResPtr m_cric3_panel;
    ResPtr m_riviereDroite_panel;
    ResPtr m_trappeDroite_panel;
    ResPtr m_trappeGauche_panel;
    ResPtr m_cric1_panel_video[kJackVideos];
    ResPtr m_cric2_panel_video[kJackVideos];
    ResPtr m_cric3_panel_video[kJackVideos];
    ResPtr m_riviereDroite_panel_video[2];
    ResPtr m_riviereDroite_panel_video_loop;
    ResPtr m_trappeDroite_panel_video[4];
    ResPtr m_trappeGauche_panel_video[3];
    ResPtr m_cric2_panel_static[3];
    ResPtr m_cric1_panel_video_kfmax[kJackVideos];
    uint32_t m_cric1KfFrame[kJackVideos] = {};
    uint32_t m_railContextualState = 4;
    uint32_t m_railGrabState = 6;
    ResPtr m_h_poignee[kHandles];
    ResPtr m_r_poignee[kHandles];
    ResPtr m_waterLeftR4_fx;
    ResPtr m_waterRightR6_fx;
    ResPtr m_waterRightR6_sound;
    ResPtr m_layer_default;
    oxa::BasicString m_layer_r3off_r4off_r5off_r6off;
    oxa::BasicString m_layer_r3on_r4on_r5on_r6on;
    oxa::BasicString m_layer_r3on_r4on_r5on_r6off;
    oxa::BasicString m_layer_r3on_r4off_r5on_r6on;
};

} // namespace ai
