// The vantrel puzzle's four chord locks.
#include <ozm_ai_w3/w3_vt_locks.h>

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/SavedValue.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <iterator>

namespace ai {

namespace {

// The rate the locks' videos play at.
constexpr uint32_t kVtLocksLockFps = 15;

// A chord's three notes are the low bytes of its three values.
rail_key KeyOf(const uint32_t (&chord)[3])
{
    // The cast keeps the low byte alone, so a value of 256 would give the same note as 0. Values
    // from 0 to 255 keep their meaning.
    return {static_cast<uint8_t>(chord[0]), static_cast<uint8_t>(chord[1]), static_cast<uint8_t>(chord[2])};
}

} // namespace

Ai* w3_vt_locks::Create() { return CreateLogic<w3_vt_locks>(); }

// Clears the shared copy and nothing else: m_lockStates is untouched, and OnActivate fills the
// copy again from the restored states.
void w3_vt_locks::ResetSharedLockStates()
{
    for (uint8_t& state : s_sharedLockStates)
        state = LOCK_REST;
}

void w3_vt_locks::OnLoadInitStruct(InitStruct& init)
{
    InitReadArray(init, "m_lock_state_variable", m_lock_state_variable, "");
    InitReadArray(init, "m_lock_current_frame_variable", m_lock_current_frame_variable, "");
    init.ReadMember("m_last_affected_material_variable", m_last_affected_material_variable, ResPtr(""));
    InitReadArray(init, "m_lock_panel", m_lock_panel, "");
    InitReadArray(init, "m_lock_panel_state", m_lock_panel_state, "");
    InitReadArray(init, "m_lock_panel_state_kf", m_lock_panel_state_kf, "");
    InitReadArray(init, "m_rubyShake1", m_rubyShake1, 0u);
    InitReadArray(init, "m_rubyShake2", m_rubyShake2, 0u);
    InitReadArray(init, "m_rubyUnlock", m_rubyUnlock, 0u);
    InitReadArray(init, "m_rocShake1", m_rocShake1, 0u);
    InitReadArray(init, "m_rocShake2", m_rocShake2, 0u);
    InitReadArray(init, "m_rocUnlock", m_rocUnlock, 0u);
    InitReadArray(init, "m_quartzShake1", m_quartzShake1, 0u);
    InitReadArray(init, "m_quartzShake2", m_quartzShake2, 0u);
    InitReadArray(init, "m_quartzUnlock", m_quartzUnlock, 0u);
    InitReadArray(init, "m_velthShake1", m_velthShake1, 0u);
    InitReadArray(init, "m_velthShake2", m_velthShake2, 0u);
    InitReadArray(init, "m_velthUnlock", m_velthUnlock, 0u);
}

void w3_vt_locks::AddChords(const Chord* chords, std::size_t count, uint8_t lock, uint8_t action)
{
    // Each movement runs from the key frame of the position before it.
    const uint32_t from = action == LOCK_SHAKE1 ? 0 : (action == LOCK_SHAKE2 ? 1 : 2);
    for (std::size_t c = 0; c < count; ++c) {
        // Insert or replace: a chord written again, for any lock, takes the
        // later entry.
        ChordEntry& entry = m_chordMap[KeyOf(chords[c])];
        entry.video = m_lock_panel_state[lock];
        // Four key frames per lock bound its three movements. LOCK_SHAKE1 runs from key frame 0 to
        // 1, LOCK_SHAKE2 from 1 to 2 and LOCK_OPEN from 2 to 3, so from + 1 never passes index 3.
        entry.from = m_lock_panel_state_kf[lock][from];
        entry.to = m_lock_panel_state_kf[lock][from + 1];
        entry.lock = lock;
        entry.action = action;
    }
}

void w3_vt_locks::BuildChordMap()
{
    m_chordMap.clear();
    // The shake lists carry their lengths because they may differ between locks. The unlock list
    // needs none, since a single chord of it is added.
    struct Lists {
        const Chord* shake1;
        std::size_t shake1Count;
        const Chord* shake2;
        std::size_t shake2Count;
        const Chord* unlock;
    };
    // The row is the lock's index, used for its panel, video, key frames and saved variables: ruby
    // is 0, roc 1, quartz 2 and velth 3. Moving a row would tie its chords to another lock's
    // video.
    const Lists lists[kLocks] = {
        {m_rubyShake1, std::size(m_rubyShake1), m_rubyShake2, std::size(m_rubyShake2), m_rubyUnlock},
        {m_rocShake1, std::size(m_rocShake1), m_rocShake2, std::size(m_rocShake2), m_rocUnlock},
        {m_quartzShake1, std::size(m_quartzShake1), m_quartzShake2, std::size(m_quartzShake2), m_quartzUnlock},
        {m_velthShake1, std::size(m_velthShake1), m_velthShake2, std::size(m_velthShake2), m_velthUnlock},
    };
    // The order settles duplicates, because the later entry wins. A chord listed both as a shake
    // and as the unlock of one lock opens it, and a chord shared by ruby and velth ends up with
    // velth.
    for (uint8_t lock = 0; lock < kLocks; ++lock) {
        AddChords(lists[lock].shake1, lists[lock].shake1Count, lock, LOCK_SHAKE1);
        AddChords(lists[lock].shake2, lists[lock].shake2Count, lock, LOCK_SHAKE2);
        AddChords(lists[lock].unlock, 1, lock, LOCK_OPEN);
    }
    // Clearing the map invalidates iterators into it, so the current entry is set to the end until
    // Evaluate finds one.
    m_currentEntry = m_chordMap.end();
}

void w3_vt_locks::OnActivate()
{
    BuildChordMap();
    // Saved values outside what the locks know are reported and rest.
    ReadSavedValue(m_last_affected_material_variable, m_lastAffected, 0, kNoLock, kNoLock);
    // The states and frame rates are set for the whole row of locks before the next loop starts
    // any video.
    for (uint32_t i = 0; i < kLocks; ++i) {
        ConnectWithUserData(VideoGetSignalLastFrame(m_lock_panel_state[i]), this, &w3_vt_locks::OnLockVideoLastFrame,
                            i);
        ConnectWithUserData(VideoGetSignalKeyFrame(m_lock_panel_state[i]), this, &w3_vt_locks::OnLockVideoKeyFrame,
                            i);
        ReadSavedValue(m_lock_state_variable[i], m_lockStates[i], LOCK_REST, LOCK_OPEN, LOCK_REST);
        VariableGetValue(m_lock_current_frame_variable[i], m_frames[i]);
        VideoSetFPS(m_lock_panel_state[i], kVtLocksLockFps);
        s_sharedLockStates[i] = m_lockStates[i];
    }
    for (uint32_t i = 0; i < kLocks; ++i) {
        PanelSetState(m_lock_panel[i], m_lock_panel_state[i]);
        // A movement under way when the room was left carries on.
        switch (m_lockStates[i]) {
        case LOCK_SHAKE1:
            VideoPlay(m_lock_panel_state[i], m_lock_panel_state_kf[i][0], m_lock_panel_state_kf[i][1]);
            break;
        case LOCK_SHAKE2:
            VideoPlay(m_lock_panel_state[i], m_lock_panel_state_kf[i][1], m_lock_panel_state_kf[i][2]);
            break;
        case LOCK_OPEN:
            // An opening resumes from the saved key frame instead of a fixed one, because Evaluate
            // can extend a running shake to the open position, so the opening may have begun at an
            // earlier key frame than 2.
            VideoPlay(m_lock_panel_state[i], m_frames[i], m_lock_panel_state_kf[i][3]);
            break;
        default:
            break;
        }
    }
}

void w3_vt_locks::OnDesactivate()
{
    for (uint32_t i = 0; i < kLocks; ++i) {
        VariableSetValue(m_lock_state_variable[i], m_lockStates[i]);
        VariableSetValue(m_lock_current_frame_variable[i], m_frames[i]);
    }
    VariableSetValue(m_last_affected_material_variable, m_lastAffected);
}

void w3_vt_locks::Evaluate(rail_key chord)
{
    // An unknown chord leaves the locks and their videos alone and just records that no lock was
    // affected.
    m_currentEntry = m_chordMap.find(chord);
    if (m_currentEntry == m_chordMap.end()) {
        m_lastAffected = kNoLock;
        return;
    }
    ChordEntry entry = m_currentEntry->second;
    // An idle lock takes the chord's action and plays its stretch of video. A moving lock ignores
    // shake chords, but accepts the opening chord by moving its stop frame. For example, a shake
    // running from key frame 0 to 1 then goes on to key frame 3 without a jump.
    if (!VideoIsPlaying(entry.video)) {
        m_lockStates[entry.lock] = entry.action;
        VideoPlay(entry.video, entry.from, entry.to);
    } else if (entry.action == LOCK_OPEN) {
        // The running movement carries on to the open position.
        m_lockStates[entry.lock] = LOCK_OPEN;
        VideoSetStopFrame(entry.video, entry.to);
    }
    s_sharedLockStates[entry.lock] = entry.action;
    m_lastAffected = entry.lock;
}

// LOCK_OPEN lasts only while the opening is under way, because OnLockVideoLastFrame puts the lock
// back to rest. The answer is therefore true just while the four locks are opening at the same
// time.
bool w3_vt_locks::AllUnlocked() const
{
    for (const uint8_t state : m_lockStates)
        if (state != LOCK_OPEN)
            return false;
    return true;
}

void w3_vt_locks::ShowPanels(bool visible)
{
    for (ResPtr& panel : m_lock_panel)
        GeometrySetVisibility(panel, visible);
}

void w3_vt_locks::ResetLocks()
{
    for (uint32_t i = 0; i < kLocks; ++i) {
        m_lockStates[i] = LOCK_REST;
        m_frames[i] = 1;
        m_lastAffected = kNoLock;
        // Frame 1 is the rest position, matching the value stored in m_frames, so a stopped lock
        // and its saved frame agree.
        VideoGoto(m_lock_panel_state[i], 1u);
        VideoStop(m_lock_panel_state[i]);
    }
}

void w3_vt_locks::OnLockVideoKeyFrame(tavik::Resource*, uint32_t frame, tavik::Resource*, uint32_t lock)
{
    // Remembers the last key frame the video reported. OnDesactivate saves it and OnActivate
    // resumes an opening from it.
    if (lock < kLocks)
        m_frames[lock] = frame;
}

void w3_vt_locks::OnLockVideoLastFrame(tavik::Resource*, uint32_t lock)
{
    if (lock >= kLocks)
        return;
    // The lock rests again when its movement ends; the manager answers by
    // playing the held chord again.
    m_lockStates[lock] = LOCK_REST;
    m_frames[lock] = 1;
    // The signal comes after the state is written, because the manager's answer calls Evaluate,
    // which may set a new movement for this lock. Resetting afterwards could wipe that out.
    m_lockMovedSignal.Emit();
}

} // namespace ai
