#pragma once

#include <ozm_ai_tavik/LogicSingleton.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/SlotHolder.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ai {

// The game's music: a table read from the init file maps contexts to
// conditional playlists of sound-layer sequences. Each context change picks
// a playlist and changes the sequence with cross-fades; the position is
// kept in global state variables so that a saved game resumes the same
// music; the menus pause the game's music while they play their own; and the
// player's music-frequency option breaks the music into periods of play and
// silence. The global context holds the one instance.
class AiMusicFrequency : public Ai, public LogicSingleton<AiMusicFrequency> {
public:
    static constexpr char kInstanceName[] = "AiMusicFrequency";
    static Ai* Create();

    // The value of the position variables that means none.
    static constexpr uint32_t kNone = 99999;
    // The world of the start nodes and the game menus.
    static constexpr uint32_t kMenuWorld = 6;
    // The context the table may give for what follows a forced sequence.
    static constexpr uint32_t kAfterForcedWorld = 77;
    static constexpr uint32_t kAfterForcedZone = 7;
    static constexpr uint32_t kAfterForcedNode = 10;

    // One sequence of a playlist and its family that fades slowly when the
    // sequence is replaced.
    struct SequenceEntry {
        void Serialize(InitStruct& init);

        oxa::BasicString m_familly{"NULL"};
        ResPtr m_sound{"NULL"};
    };

    // A playlist: applies while its condition variable (if any) holds
    // `m_state`, and plays its sequences in order, looping.
    class VariableList {
    public:
        VariableList();
        void Serialize(InitStruct& init);

        // Connects the finish of each existing sequence to the advance.
        void Connect(AiMusicFrequency& owner);
        // A sequence of the list ended.
        void OnSequenceFinish();

        ResPtr m_variable{"NULL"};
        bool m_state = false;
        bool m_newState = false;
        std::vector<SequenceEntry> m_sound;
        uint32_t m_position = 0;

    private:
        AiMusicFrequency* m_owner = nullptr;
        // Behind a pointer so that the list stays movable inside its table.
        std::unique_ptr<oxa::SlotHolder> m_registry;
    };

    // The playlists of one context; zone 0 and node 0 stand for any.
    struct NodeEntry {
        void Serialize(InitStruct& init);

        uint32_t m_world = 0;
        uint32_t m_zone = 0;
        uint32_t m_node = 0;
        std::vector<VariableList> m_variable;
    };

    AiMusicFrequency();
    AiMusicFrequency(const AiMusicFrequency&) = delete;
    AiMusicFrequency& operator=(const AiMusicFrequency&) = delete;
    ~AiMusicFrequency() override;

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    // Besides the connections' pause, the forced sequence's end is no
    // longer awaited, and the save point is taken.
    void ResPause() override;

    // Makes the sequence the current one; it starts after the play delay.
    // `save` writes it into the sequence variables.
    void PlaySequence(ResPtr& sequence, oxa::BasicString& familly, bool save);
    // Plays a sequence outside the table, then goes back to the table.
    void ForceSequencePlayingOnce(ResPtr& sequence, oxa::BasicString& familly);
    void OnForceSequencePlayingOnceFinish();

    // 0 silences the music, 1 plays it all the time, a share between plays
    // that share of each period. Held to [0, 1].
    void SetMusicFrequency(float frequency);
    float GetMusicFrequency() const { return m_frequency; }
    // On applies the stored frequency again; off freezes the periods.
    void MusicFrequencyEnable(bool on);
    // Chooses the music of the current context again.
    void MusicFrequencyRefresh();
    void MusicFrequencySetVolume(float decibels, uint32_t milliseconds);
    // Pauses nest: the music comes back with the last resume.
    void PauseSequence(uint32_t milliseconds);
    void ResumeSequence(uint32_t milliseconds);

    bool IsInMenu() const { return m_inMenu; }
    uint32_t GetNode() const { return m_nodeIndex; }
    void SetNode(uint32_t index) { m_nodeIndex = index; }
    uint32_t GetVariable() const { return m_listIndex; }
    void SetVariable(uint32_t index) { m_listIndex = index; }
    VariableList* GetCurSequence() const { return m_curSequence; }
    void SetCurSequence(VariableList* list) { m_curSequence = list; }

    // For the tests and the fuzzers: the state that is otherwise seen only
    // through the sound layer.
    const std::vector<NodeEntry>& GetTable() const { return m_node; }
    ResPtr& GetCurrentSequence() { return m_currentSequence; }
    const oxa::BasicString& GetCurrentFamilly() const { return m_currentFamilly; }
    ResPtr& GetSuspendedSequence() { return m_suspendedSequence; }
    int32_t GetPauseCount() const { return m_pauseCount; }
    bool IsMusicOff() const { return m_musicOff; }
    bool IsStoppedByPeriod() const { return m_stoppedByPeriod; }
    const Timer& GetStopTimer() const { return m_stopTimer; }
    const Timer& GetStartTimer() const { return m_startTimer; }

private:
    void SequenceToPlay(uint32_t world, uint32_t zone, uint32_t node);
    void StartList(VariableList& list);
    void RestoreRemembered();
    // The list's finish handler, when the list is the current one.
    void AdvanceList(VariableList& list);

    void OnContextChange(uint32_t world, uint32_t zone, uint32_t node);
    void OnRequestContextChange(uint32_t world, uint32_t zone, uint32_t node, bool& refused, bool updatesLastNode);
    void OnRequestContextResume(uint32_t world, uint32_t zone, uint32_t node, bool& allowed);
    void OnMusicStart(Timer& timer);
    void OnMusicStop(Timer& timer);
    void OnTimerSequencePlay(Timer& timer);
    void SetTimerForStart();
    void SetTimerForEnd();

    // Init-file keys.
    uint32_t m_minMusicTime = 120000;
    uint32_t m_maxMusicTime = 600000;
    uint32_t m_fadeTime = 2000;
    uint32_t m_blankMinTime = 20000;
    uint32_t m_forceTime = 500;
    uint32_t m_exceptionTime = 5000;
    ResPtr m_sequencePlayingName{"global.state.game.sequencePlaying"};
    ResPtr m_sequenceFamillyName{"global.state.game.sequenceFamilly"};
    std::vector<NodeEntry> m_node;

    float m_frequency = 1.0f;
    Timer m_stopTimer{1000};
    Timer m_startTimer{1000};
    Timer m_playDelayTimer{1000};
    bool m_inMenu = false;
    ResPtr m_currentSequence;
    oxa::BasicString m_currentFamilly;
    ResPtr m_suspendedSequence{"NULL"};
    oxa::BasicString m_suspendedFamilly{"NULL"};
    uint32_t m_world = 0;
    uint32_t m_zone = 0;
    uint32_t m_nodeId = 0;
    bool m_musicOff = false;
    bool m_chosenAtRequest = false;
    oxa::BasicString m_sequenceName;
    int32_t m_pauseCount = 0;
    bool m_stoppedByPeriod = false;
    uint32_t m_nodeIndex = 0;
    uint32_t m_listIndex = 0;
    VariableList* m_curSequence = nullptr;
};

// Adds the music's five commands, which act on the one instance.
void RegisterCommandsMusicFrequency();

} // namespace ai
