// The close view of one of the vantrel puzzle's locks.
#include <ozm_ai_w3/w3_vt_locks.h>
#include <ozm_ai_w3/w3_vt_subnodes.h>

#include "Controls.h"

#include <ozm_ai_worldkit/InitArrays.h>
#include <ozm_ai_worldkit/SavedValue.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

namespace ai {

namespace {

// Shows the puzzle's locks from one close view and keeps their saved states and frame counters up
// to date. The lock picked by m_this_material plays on the view's own panel; the others use the
// shared videos or, when already open on entry, counting timers. Activation loads the states, the
// counters and the last affected lock, then resumes what was moving. When a lock's video ends,
// UpdateLock either puts the lock to rest or replays the movement that w3_vt_locks reports.
// Deactivation stops the timers and writes states and counters back.
constexpr uint32_t kVtSubnodesLockFps = 15;
constexpr uint32_t kVtSubnodesFrameLevel = 5;

} // namespace

Ai* w3_vt_subnodes::Create() { return CreateLogic<w3_vt_subnodes>(); }

void w3_vt_subnodes::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_last_affected_material_variable", m_last_affected_material_variable, ResPtr(""));
    init.ReadMember("m_this_material", m_this_material, uint8_t{0});
    InitReadArray(init, "m_lock_state_variable", m_lock_state_variable, "");
    InitReadArray(init, "m_lock_current_frame_variable", m_lock_current_frame_variable, "");
    init.ReadMember("m_lock_panel", m_lock_panel, ResPtr(""));
    init.ReadMember("m_lock_panel_state", m_lock_panel_state, ResPtr(""));
    InitReadArray(init, "m_lock_panel_state_kf", m_lock_panel_state_kf, "");
    InitReadArray(init, "m_lock_last_frame", m_lock_last_frame, 1000u);
    InitReadArray(init, "m_lock_tourne_frame", m_lock_tourne_frame, 1u);
    InitReadArray(init, "m_shared_lock_panel", m_shared_lock_panel, "");
    InitReadArray(init, "m_shared_lock_panel_state", m_shared_lock_panel_state, "");
    InitReadArray(init, "m_shared_lock_panel_state_kf", m_shared_lock_panel_state_kf, "");
}

void w3_vt_subnodes::OnActivate()
{
    m_firstFrame.Arm<&w3_vt_subnodes::OnFirstFrame>(*this, kVtSubnodesFrameLevel);
    Connect(VideoGetSignalKeyFrame(m_lock_panel_state), this, &w3_vt_subnodes::OnOwnLockKeyFrame);
    // A view that names no lock of its own shows every lock as another.
    ConnectWithUserData(VideoGetSignalLastFrame(m_lock_panel_state), this, &w3_vt_subnodes::OnLockVideoLastFrame,
                        uint32_t{m_this_material});
    for (uint32_t k = 0; k < kLocks; ++k)
        if (!IsOwn(k))
            ConnectWithUserData(VideoGetSignalLastFrame(m_shared_lock_panel_state[k]), this,
                                &w3_vt_subnodes::OnLockVideoLastFrame, k);
    for (uint32_t i = 0; i < kLocks; ++i) {
        ReadSavedValue(m_lock_state_variable[i], m_lockStates[i], w3_vt_locks::LOCK_REST, w3_vt_locks::LOCK_OPEN,
                       w3_vt_locks::LOCK_REST);
        VariableGetValue(m_lock_current_frame_variable[i], m_frames[i]);
        ConnectWithUserData(m_lockTimers[i], this, &w3_vt_subnodes::OnLockTimer, i);
    }
    // The range runs up to and including kNoLock, which is thus a legal saved value as well as the
    // fallback.
    ReadSavedValue(m_last_affected_material_variable, m_lastAffected, 0, w3_vt_locks::kNoLock, w3_vt_locks::kNoLock);
    PanelSetState(m_lock_panel, m_lock_panel_state);
    for (uint32_t i = 0; i < kLocks; ++i) {
        switch (m_lockStates[i]) {
        case w3_vt_locks::LOCK_SHAKE1:
        case w3_vt_locks::LOCK_SHAKE2:
            if (IsOwn(i)) {
                // Neighbouring key frame slots bound one movement: 0 to 1 is the first shake, 1 to
                // 2 the second and 2 to 3 the opening. UpdateLock uses the same slots.
                const uint32_t from = m_lockStates[i] == w3_vt_locks::LOCK_SHAKE1 ? 0 : 1;
                VideoSetLooping(m_lock_panel_state, true);
                VideoPlay(m_lock_panel_state, m_lock_panel_state_kf[from], m_lock_panel_state_kf[from + 1]);
            }
            break;
        case w3_vt_locks::LOCK_OPEN:
            if (IsOwn(i)) {
                // Resumes from the saved counter and not from slot 2, so an opening that was under
                // way goes on where it was left.
                VideoPlay(m_lock_panel_state, m_frames[i], m_lock_panel_state_kf[3]);
            } else {
                // No video is started for another view's open lock; the timer advances its counter
                // instead, and OnLockTimer decides when it ends.
                m_lockTimers[i].SetTick(kCounterTick);
                m_lockTimers[i].Start();
            }
            break;
        default:
            break;
        }
    }
    vantrel::EnableDepthOfField(false);
}

void w3_vt_subnodes::OnDesactivate()
{
    // The counters are stopped before they are written back below.
    for (Timer& timer : m_lockTimers)
        timer.Stop();
    for (uint32_t i = 0; i < kLocks; ++i) {
        VariableSetValue(m_lock_state_variable[i], m_lockStates[i]);
        VariableSetValue(m_lock_current_frame_variable[i], m_frames[i]);
    }
    vantrel::EnableDepthOfField(true);
}

void w3_vt_subnodes::OnFirstFrame()
{
    VideoSetFPS(m_lock_panel_state, kVtSubnodesLockFps);
    for (uint32_t k = 0; k < kLocks; ++k)
        if (!IsOwn(k))
            VideoSetFPS(m_shared_lock_panel_state[k], kVtSubnodesLockFps);
}

// Keeps the own lock's counter at the latest key frame its video reported. OnDesactivate saves it,
// and OnActivate starts an open lock's video from it.
void w3_vt_subnodes::OnOwnLockKeyFrame(tavik::Resource*, uint32_t frame, tavik::Resource*)
{
    // A view that names no lock keeps no counter of its own.
    if (m_this_material < kLocks)
        m_frames[m_this_material] = frame;
}

void w3_vt_subnodes::OnLockVideoLastFrame(tavik::Resource*, uint32_t lock) { UpdateLock(lock); }

void w3_vt_subnodes::UpdateLock(uint32_t lock)
{
    if (lock >= kLocks)
        return;
    // A lock other than the last affected one has finished its movement: it rests, and its counter
    // goes back to frame 1.
    if (lock != m_lastAffected) {
        m_lockStates[lock] = w3_vt_locks::LOCK_REST;
        m_frames[lock] = 1;
        return;
    }
    // The last lock a chord moved replays the movement the locks gave it.
    m_lockStates[lock] = w3_vt_locks::GetSharedLockState(lock);
    // The slot where the movement starts: LOCK_SHAKE2 gives 1, so the video runs from slot 1 to
    // slot 2. A state with no movement returns without playing anything.
    uint32_t from = 0;
    switch (m_lockStates[lock]) {
    case w3_vt_locks::LOCK_SHAKE1:
        from = 0;
        break;
    case w3_vt_locks::LOCK_SHAKE2:
        from = 1;
        break;
    case w3_vt_locks::LOCK_OPEN:
        from = 2;
        break;
    default:
        return;
    }
    if (IsOwn(lock))
        VideoPlay(m_lock_panel_state, m_lock_panel_state_kf[from], m_lock_panel_state_kf[from + 1]);
    else
        VideoPlay(m_shared_lock_panel_state[lock], m_shared_lock_panel_state_kf[lock][from],
                  m_shared_lock_panel_state_kf[lock][from + 1]);
}

// Counts frames for a lock that was open on entry and isn't the view's own.
void w3_vt_subnodes::OnLockTimer(Timer&, uint32_t lock)
{
    if (lock >= kLocks)
        return;
    ++m_frames[lock];
    // With a last frame of 100, counts up to 99 return here and 100 goes on. For the last affected
    // lock, a tourne frame of 40 then makes the count run from 40 again, a loop of 60 ticks.
    if (m_frames[lock] < m_lock_last_frame[lock])
        return;
    if (lock != m_lastAffected) {
        m_frames[lock] = 1;
        m_lockTimers[lock].Stop();
        m_lockStates[lock] = w3_vt_locks::LOCK_REST;
    } else {
        // The last affected lock's count loops while the view lasts.
        m_frames[lock] = m_lock_tourne_frame[lock];
    }
}

} // namespace ai
