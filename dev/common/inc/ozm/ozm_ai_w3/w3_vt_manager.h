#pragma once

#include <ozm_ai_w3/rail_key.h>

#include <ozm_ai_worldkit/OneShotFrame.h>
#include <ozm_ai_worldkit/OwnedTransition.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

class w3_vantrel_lights;
class w3_vt_figurines;
class w3_vt_locks;
class w3_vt_music_instrument;
class w3_vt_utils;

// The vantrel puzzle room's coordinator. It finds the room's puzzle objects
// by name on the first frame, routes the instrument's chords to the locks
// and the figurines, detects the solution (all four locks open), shows the
// power left on the light chain and runs the room's mechanisms: a lever, a
// trap with its button and gears that open only at full power, a side
// button and the flap. An exit first brings the selectors back to note 0
// and then leaves through a transition.
class w3_vt_manager : public Ai {
public:
    enum bavette_videos : uint32_t { BAVETTE_VIDEO_0 = 0, BAVETTE_VIDEO_1 = 1, BAVETTE_VIDEO_2 = 2 };
    enum Phase : uint8_t { PHASE_UNTUNED = 0, PHASE_LISTENING = 1, PHASE_SOLVED = 2, PHASE_FIGURINES = 3 };
    enum ExitChoice : uint8_t { EXIT_LEVER = 0, EXIT_TRAP = 1, EXIT_FLAP_0 = 2, EXIT_FLAP_1 = 3, EXIT_FLAP_2 = 4,
                                EXIT_NONE = 5 };
    static constexpr uint32_t kBavetteVideos = 3;
    static constexpr uint8_t kFullPower = 36;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Probes.
    Phase GetPhase() const { return m_phase; }
    ExitChoice GetExitChoice() const { return m_exitChoice; }
    bool IsSolved() const { return m_puzzleOver; }
    bool IsFlapLowered() const { return m_bavettePosition; }
    bool IsTrapOpen() const { return m_trapOpen; }
    Transition* GetTransition() const { return m_transition.Get(); }
    const Timer& GetTrapTimer() const { return m_trapTimer; }

    void OnRailKey(rail_key chord);
    void OnSelectorsAtZero();
    void OnLockMoved();
    void OnTrapTimer(Timer& timer);
    void OnTrapClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnTrapButtonClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnSideButtonClick(tavik::Resource* panel, bool& handled, bool& stop);
    void OnLeverHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnTrapVideoLastFrame(tavik::Resource* video);
    void OnLeverControlPointChanged(tavik::Resource* rail, float position);
    void OnLeverReleased(tavik::Resource* rail, float position);
    void OnLeverControlPointAtVertex(tavik::Resource* rail, uint32_t vertex, float position);
    void OnLeverVideoLastFrame(tavik::Resource* video);
    void OnBavetteVideoLastFrame(tavik::Resource* video, uint32_t which);
    void OnBavetteVideoPlay(tavik::Resource* video);

private:
    void OnFirstFrame();
    void SetInteractive(bool on);
    void ResetTrap();
    void CloseTrap();
    void StopPuzzle(bool resetLocks);
    // The lights show the power the notes leave while the flap is lowered.
    void ShowRemainingPower();
    void Solve();
    // The puzzle counts as interactive unless solved with the flap raised.
    bool IsInteractive() const { return !(m_puzzleOver && !m_bavettePosition); }

    oxa::BasicString m_lights_string;
    w3_vantrel_lights* m_lights = nullptr;
    oxa::BasicString m_music_instrument_string;
    w3_vt_music_instrument* m_instrument = nullptr;
    oxa::BasicString m_utils_string;
    w3_vt_utils* m_utils = nullptr;
    oxa::BasicString m_locks_string;
    w3_vt_locks* m_locks = nullptr;
    oxa::BasicString m_figurines_string;
    w3_vt_figurines* m_figurines = nullptr;
    uint8_t m_figurineChordTaken = 0;
    ResPtr m_slider_panel;
    ResPtr m_slider_panel_state;
    ResPtr m_rail;
    ResPtr m_hotspotRail;
    bool m_leverAtEnd = false;
    ResPtr m_bridge_panel;
    ResPtr m_bridge_panel_state[2];
    ResPtr m_trap_panel;
    ResPtr m_trap_panel_state[2];
    ResPtr m_trap_panel_state_kf;
    ResPtr m_trap_button_panel;
    ResPtr m_trap_button_panel_state;
    bool m_trapOpen = false;
    ResPtr m_gears_panel;
    ResPtr m_gears_panel_state;
    ResPtr m_gears_panel_state_kf;
    ResPtr m_side_button_panel;
    ResPtr m_side_button_panel_state;
    ResPtr m_transition_panel[2];
    ResPtr m_transition_panel_state[2];
    ResPtr m_bavette_panel[kBavetteVideos];
    ResPtr m_bavette_panel_state[kBavetteVideos];
    ResPtr m_layer_default;
    oxa::BasicString m_layer_states[2];
    ResPtr m_puzzle_over_variable;
    bool m_puzzleOver = false;
    ResPtr m_bavette_position_variable;
    bool m_bavettePosition = false;
    ResPtr m_z06_n040_selector_position_variable;
    bool m_z06SelectorPosition = false;
    ResPtr m_door_z05_n050_opened_variable;
    bool m_doorOpened = false;
    ExitChoice m_exitChoice = EXIT_NONE;
    Phase m_phase = PHASE_UNTUNED;
    Timer m_trapTimer;
    uint32_t m_timer_duration = 7000;
    OwnedTransition m_transition;
    float m_pitch = 10.0f;
    float m_yaw = 10.0f;
    ResPtr m_mask[3];
    ResPtr m_tuning_glow;
    OneShotFrame m_firstFrame;
};

} // namespace ai
