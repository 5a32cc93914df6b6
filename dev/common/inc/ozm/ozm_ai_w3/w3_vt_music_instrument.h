#pragma once

#include <ozm_ai_w3/rail_key.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The vantrel puzzle's note selector: three sliders beside three selector
// panels, each choosing a note from 0 to 12. Together the notes may spend no
// more than the total power sent to the puzzle. Each selector sounds its
// note, from the tuned or the untuned set; the figurines' glows and the
// glare grow with the share of the power in use. Every selection emits the
// chord.
class w3_vt_music_instrument : public Ai {
public:
    static constexpr uint32_t kSelectors = 3;
    static constexpr uint8_t kHighestNote = 12;
    // Per selector: the video's start, then one key frame per note.
    static constexpr uint32_t kKeyFrames = kHighestNote + 2;
    static constexpr uint32_t kGlows = 8;
    static constexpr uint32_t kGlares = 4;
    // The delay before a selector's sound follows its note.
    static constexpr uint32_t kNoteTimerTick = 270;

    using RailKeySignal = oxa::Signal<oxa::DescArg1<void, rail_key>, 1>;
    using SelectorsAtZeroSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Called by the puzzle's manager.
    void ReleaseRails();
    // The selectors run back to note 0 with their sounds stopped.
    void ResetSelectors();
    uint8_t GetRemainingPower() const { return m_remainingPower; }
    void ShowSelectPanels(bool visible);
    void EnableRailHotspots(bool enable);
    // The selectors' videos run from their start to note 0.
    void PlaySelectorsIntro();
    void UpdateGlows();

    RailKeySignal& GetSignalRailKey() { return m_railKeySignal; }
    SelectorsAtZeroSignal& GetSignalSelectorsAtZero() { return m_selectorsAtZeroSignal; }

    rail_key GetNotes() const { return {m_notes[0], m_notes[1], m_notes[2]}; }
    uint8_t GetNote(uint32_t selector) const { return m_notes[selector]; }
    bool IsWellTuned() const { return m_wellTuned; }
    // Probes.
    uint8_t GetTotalPower() const { return m_totalPower; }
    uint8_t GetSoundingNote(uint32_t selector) const { return m_soundingNotes[selector]; }
    const Timer& GetNoteTimer() const { return m_noteTimer; }

    void OnSelectorHotspotClick(tavik::Resource* hotspot, bool& handled, bool& stop, uint32_t selector);
    void OnSelectorMoved(tavik::Resource* rail, float position, uint32_t selector);
    void OnSelectorReleased(tavik::Resource* rail, float position, uint32_t selector);
    void OnSelectorVideoLastFrame(tavik::Resource* video, uint32_t selector);
    void OnBavettePositionChanged(tavik::Resource* variable);
    void OnSelectPanelEnterFrustum(tavik::Resource* panel);
    void OnNoteTimer(Timer& timer);

private:
    ResPtr& Sound(uint32_t selector, uint8_t note) { return m_sound[m_wellTuned ? 1 : 0][selector][note - 1]; }
    rail_key Notes() const { return GetNotes(); }
    void ComputeRemainingPower();

    ResPtr m_select_panel[kSelectors];
    ResPtr m_select_panel_state[kSelectors];
    ResPtr m_select_panel_state_keyframe[kSelectors][kKeyFrames];
    ResPtr m_current_note_variable[kSelectors];
    uint8_t m_notes[kSelectors] = {};
    ResPtr m_rail[kSelectors];
    ResPtr m_rail_hotspot[kSelectors];
    ResPtr m_instrument_well_tuned_variable;
    bool m_wellTuned = false;
    ResPtr m_selecteur_on_statue_variable;
    bool m_onStatue = false;
    ResPtr m_sound[2][kSelectors][kHighestNote];
    uint8_t m_soundingNotes[kSelectors] = {};
    uint8_t m_totalPower = 0;
    uint8_t m_remainingPower = 0;
    uint32_t m_firstFrame = 0;
    uint32_t m_nb_frames_between_keyframes = 5;
    float m_rail_sensitivity = 0.3f;
    ResPtr m_bavette_position_variable;
    bool m_flapLowered = false;
    ResPtr m_figurines_glow[kGlows];
    ResPtr m_glare[kGlares];
    Timer m_noteTimer{1000};
    uint8_t m_timerSelector = 0;
    RailKeySignal m_railKeySignal;
    SelectorsAtZeroSignal m_selectorsAtZeroSignal;
};

} // namespace ai
