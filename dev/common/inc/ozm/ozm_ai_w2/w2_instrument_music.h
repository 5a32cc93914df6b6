#pragma once

#include <ozm_ai_global/AiRailBindVideo.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/String.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The three-wheel instrument. Each wheel is a rail the player grabs and
// turns; its sound plays while it turns and fades out when it stands. The
// length of each turn makes a short or a long note of that wheel; the last
// three notes are matched against seven solutions, and every comparison
// emits the tune: the index of the matched solution, or kNoTune. The
// wheels' positions live in float state variables.
class w2_instrument_music : public Ai {
public:
    using TuneSignal = oxa::Signal<oxa::DescArg1<void, uint8_t>, 1>;

    static constexpr uint32_t kWheels = 3;
    static constexpr uint32_t kSolutions = 7;
    // The tune of a comparison that matched no solution.
    static constexpr uint8_t kNoTune = 7;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    void ResPause() override;

    // Heard by the nodes that answer the melodies.
    TuneSignal m_tuneSignal;

    // The window of the last three notes (0: not a note) and how many notes
    // were analysed since it was last cleared.
    const uint16_t (&Notes() const)[kWheels] { return m_notes; }
    uint8_t NoteCount() const { return m_noteCount; }
    bool IsGrabbed() const { return m_grabbed; }

private:
    void OnWheelClick(tavik::Resource* hotspot, bool& handled, bool& stop);
    void OnRailReleased(tavik::Resource* rail, float position);
    void OnControlPointChanged(tavik::Resource* rail, float position);
    void OnDoFrame(uint32_t elapsed, uint32_t frame);
    void OnCursorStopTimer(Timer& timer);
    void OnBetweenNoteExpire(Timer& timer);

    void AnalyseNote();
    void DetectionValidSound();
    // The held wheel's sound fades out and its caption goes.
    void Silence();
    void ShowCaption(bool show);

    bool m_isDebug = false;
    Timer m_cursorStopTimer{1000};
    Timer m_betweenNotesTimer{1000};
    float m_noteLength = 0.0f;
    uint8_t m_noteCount = 0;
    uint16_t m_timeCursorStop = 100;
    uint16_t m_timeBeforeReset = 3000;
    uint16_t m_shortNoteMin = 400;
    uint16_t m_shortNoteMax = 600;
    uint16_t m_longNoteMin = 900;
    uint16_t m_longNoteMax = 1100;
    float m_lastPosition = 0.0f;
    float m_position = 0.0f;
    float m_deplacementTolerence = 0.05f;
    bool m_silent = true;
    bool m_grabbed = false;
    uint8_t m_noteBase = 10;
    uint8_t m_wheel = 0;
    // False before the first note: a first hold counts from the grab.
    bool m_noteClosed = false;
    bool m_soundStarted[kWheels] = {};
    float m_posWheel[kWheels] = {};
    uint16_t m_notes[kWheels] = {};
    uint16_t m_resultatOmni[kSolutions][kWheels] = {};
    ResPtr m_rail[kWheels];
    ResPtr m_hotspotRail[kWheels];
    ResPtr m_panelWheel[kWheels];
    ResPtr m_videoWheel[kWheels];
    ResPtr m_soundWheel[kWheels];
    oxa::BasicString m_posWheelName[kWheels];
    AiRailBindVideo m_railBindVideo[kWheels];
    ResPtr m_widgetText[kWheels];
};

} // namespace ai
