#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <ozm_base/Any.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The node where the game ends. On a normal visit the character's opening
// plays, the player pulls one of two levers on the control panel (with
// reminders when the wait is long): lever 0 leads to her death, lever 1 to
// the other outcome. With the final puzzle in state 2 the state-2 video,
// a fade to black and the full-screen ending with its ambient loops close
// the game into menu 7; the end of the mask video (played elsewhere) runs
// a like ending into menu 0.
class w4_z06_n210 : public Ai {
public:
    static constexpr uint32_t kLevers = 2;
    static constexpr uint32_t kLivePanels = 2;
    static constexpr uint32_t kLiveSlots = 6;
    static constexpr uint32_t kBulbs = 4;
    // The final puzzle's state that selects the state-2 ending.
    static constexpr uint32_t kFinalState2 = 2;
    // Slots of the live panels' videos.
    enum Slot : uint32_t {
        SLOT_OPENING = 0,
        SLOT_FIRST_REMINDER = 1,
        SLOT_REMINDER = 2,
        SLOT_LEVER_1 = 3,
        SLOT_LEVER_0 = 4,
        SLOT_FINAL = 5,
    };

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnFirstFrame(uint32_t step, uint32_t frame);
    void OnEndOfLookAt(const oxa::BasicString& name);
    void OnDeathVideoEnd(tavik::Resource* video);
    void OnEndingVideoPlay(tavik::Resource* video);
    void OnState2VideoEnd(tavik::Resource* video);
    void OnMaskVideoEnd(tavik::Resource* video);
    void OnWaitTimer(Timer& timer);
    void OnRailVideoEnd(tavik::Resource* video, uint32_t lever);
    void OnRailCursorClick(tavik::Resource* hotspot, bool& handled, bool& stop, uint32_t lever);
    void OnRailHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailMove(tavik::Resource* rail, float position, uint32_t lever);
    void OnRailRelease(tavik::Resource* rail, float position, uint32_t lever);
    void OnRailVertex(tavik::Resource* rail, uint32_t vertex, float position, uint32_t lever);
    void OnFadeValue(tavik::Resource* interpolator, ozm_base::Any& value);

    const Timer& GetWaitTimer() const { return m_waitTimer; }
    bool IsReminderGiven() const { return m_reminderGiven; }
    bool IsRailAtEnd() const { return m_railAtEnd; }
    int8_t GetPulledLever() const { return m_pulledLever; }
    bool IsFinalState2() const { return m_finalState2; }
    bool IsIlvanneDead() const { return m_ilvanneDead; }
    bool IsFadingOut() const { return m_fadeOut; }
    bool IsEndingPending() const { return m_endingPending; }
    bool IsEndingPlayed() const { return m_endingPlayed; }

    // The three ambient loops of the full-screen ending.
    static constexpr const char* kAmbientSounds[] = {"shared.sound.Amb_WK_Wind_Night_LP",
                                                     "shared.sound.Amb_WK_Kitchen_RT_LP",
                                                     "shared.sound.Amb_WK_Night_Ins_Far_LP"};
    static constexpr const char* kBulbNames[kBulbs] = {
        "w4_z06_n210.lightflare_bulb1", "w4_z06_n210.lightflare_bulb2", "w4_z06_n210.lightflare_bulb3",
        "w4_z06_n210.lightflare_bulb4"};

private:
    void SetBulbsLayer();
    void PlayLiveSlot(uint32_t slot);
    void EnableLevers(bool enable);
    void EnableBarButtons(bool enable);
    void CloseIntoMenu(uint32_t menu);

    ResPtr m_live_panel[kLivePanels];
    ResPtr m_live_panel_state[kLivePanels][kLiveSlots];
    ResPtr m_ending_full_panel;
    ResPtr m_ending_full_panel_state[2];
    ResPtr m_live_mask_panel;
    ResPtr m_live_mask_panel_state;
    ResPtr m_mask_panel;
    ResPtr m_mask_panel_state;
    ResPtr m_hotSpots[2];
    ResPtr m_rail_panel[kLevers];
    ResPtr m_rail_panel_state[kLevers];
    ResPtr m_rail_panel_state_kf[kLevers][2];
    ResPtr m_rail[kLevers];
    ResPtr m_hotspotRail[kLevers];
    uint32_t m_timer_total_length = 3000;
    ResPtr m_manettePulledVariable;
    ResPtr m_firstTimeInNodeVariable;
    ResPtr m_ilvanne_deadVariable;
    ResPtr m_final_puzzle;
    ResPtr m_fade_interpolator;
    ResPtr m_black;
    ResPtr m_memory_globe;
    ResPtr m_memory_globe_i;

    Timer m_waitTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    uint32_t m_railLastFrame[kLevers] = {};
    uint32_t m_railVertex[kLevers] = {};
    bool m_reminderGiven = false;
    bool m_railAtEnd = false;
    int8_t m_pulledLever = -1;
    bool m_firstTimeInNode = false;
    bool m_ilvanneDead = false;
    bool m_finalState2 = false;
    bool m_fadeOut = false;
    bool m_endingPending = false;
    bool m_endingPlayed = false;
};

} // namespace ai
