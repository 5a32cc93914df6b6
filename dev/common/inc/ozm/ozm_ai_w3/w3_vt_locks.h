#pragma once

#include <ozm_ai_w3/rail_key.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstddef>
#include <cstdint>
#include <map>

namespace tavik {
class Resource;
}

namespace ai {

// The four chord locks of the vantrel puzzle: ruby, roc, quartz and velth.
// Each lock's state video shows it at rest, shaken once, shaken twice and
// open, with a key frame per position. A chord of its first list shakes it
// once, of its second list twice, its unlock chord opens it. The close
// views of the locks follow them through a table both classes share.
class w3_vt_locks : public Ai {
public:
    enum LockAction : uint8_t { LOCK_REST = 0, LOCK_SHAKE1 = 1, LOCK_SHAKE2 = 2, LOCK_OPEN = 4 };
    static constexpr uint32_t kLocks = 4;
    static constexpr uint32_t kKeyFrames = 4;
    // The last affected lock when no chord moved one.
    static constexpr uint8_t kNoLock = kLocks;

    using LockMovedSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    // One chord's effect: the lock, its movement between two key frames of
    // its video, and the state the lock takes.
    struct ChordEntry {
        ResPtr video;
        ResPtr from;
        ResPtr to;
        uint8_t lock = 0;
        uint8_t action = LOCK_REST;
    };

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;
    virtual void ResetLocks();

    // The chord the instrument plays now.
    void Evaluate(rail_key chord);
    bool AllUnlocked() const;
    void ShowPanels(bool visible);

    LockMovedSignal& GetSignalLockMoved() { return m_lockMovedSignal; }

    // The last action given to each lock, shared with the locks' close views.
    static uint8_t GetSharedLockState(uint32_t lock) { return s_sharedLockStates[lock]; }
    static void SetSharedLockState(uint32_t lock, uint8_t action) { s_sharedLockStates[lock] = action; }
    static void ResetSharedLockStates();

    // Probes.
    uint8_t GetLockState(uint32_t lock) const { return m_lockStates[lock]; }
    uint32_t GetLockFrame(uint32_t lock) const { return m_frames[lock]; }
    uint8_t GetLastAffected() const { return m_lastAffected; }
    const std::map<rail_key, ChordEntry>& GetChordMap() const { return m_chordMap; }

    void OnLockVideoLastFrame(tavik::Resource* video, uint32_t lock);
    void OnLockVideoKeyFrame(tavik::Resource* video, uint32_t frame, tavik::Resource* keyFrame, uint32_t lock);

private:
    using Chord = uint32_t[3];
    void AddChords(const Chord* chords, std::size_t count, uint8_t lock, uint8_t action);
    void BuildChordMap();

    static inline uint8_t s_sharedLockStates[kLocks] = {};

    std::map<rail_key, ChordEntry>::const_iterator m_currentEntry;
    std::map<rail_key, ChordEntry> m_chordMap;
    ResPtr m_lock_panel[kLocks];
    ResPtr m_lock_panel_state[kLocks];
    ResPtr m_lock_panel_state_kf[kLocks][kKeyFrames];
    ResPtr m_lock_state_variable[kLocks];
    ResPtr m_lock_current_frame_variable[kLocks];
    uint8_t m_lockStates[kLocks] = {};
    uint32_t m_frames[kLocks] = {};
    ResPtr m_last_affected_material_variable;
    uint8_t m_lastAffected = kNoLock;
    uint32_t m_rubyShake1[13][3] = {};
    uint32_t m_rubyShake2[5][3] = {};
    uint32_t m_rubyUnlock[1][3] = {};
    uint32_t m_rocShake1[18][3] = {};
    uint32_t m_rocShake2[6][3] = {};
    uint32_t m_rocUnlock[1][3] = {};
    uint32_t m_quartzShake1[13][3] = {};
    uint32_t m_quartzShake2[5][3] = {};
    uint32_t m_quartzUnlock[1][3] = {};
    uint32_t m_velthShake1[6][3] = {};
    uint32_t m_velthShake2[3][3] = {};
    uint32_t m_velthUnlock[1][3] = {};
    LockMovedSignal m_lockMovedSignal;
};

} // namespace ai
