#pragma once

#include <ozm_ai_worldkit/OneShotFrame.h>

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// A close view of one of the vantrel puzzle's locks: its own lock with its
// panel and video, the other three through shared panels. It carries on
// what the locks were doing when the room was left: the last lock a chord
// moved replays its movement, every other lock comes to rest, an open one
// after its frame counter has run out.
class w3_vt_subnodes : public Ai {
public:
    static constexpr uint32_t kLocks = 4;
    static constexpr uint32_t kKeyFrames = 4;
    // The step of another open lock's frame counter.
    static constexpr uint32_t kCounterTick = 33;

    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Probes.
    uint8_t GetLockState(uint32_t lock) const { return m_lockStates[lock]; }
    uint32_t GetLockFrame(uint32_t lock) const { return m_frames[lock]; }
    const Timer& GetLockTimer(uint32_t lock) const { return m_lockTimers[lock]; }

    void OnOwnLockKeyFrame(tavik::Resource* video, uint32_t frame, tavik::Resource* keyFrame);
    void OnLockVideoLastFrame(tavik::Resource* video, uint32_t lock);
    void OnLockTimer(Timer& timer, uint32_t lock);

private:
    void OnFirstFrame();
    void UpdateLock(uint32_t lock);
    bool IsOwn(uint32_t lock) const { return lock == m_this_material; }

    ResPtr m_lock_panel;
    ResPtr m_lock_panel_state;
    ResPtr m_lock_panel_state_kf[kKeyFrames];
    ResPtr m_lock_state_variable[kLocks];
    uint8_t m_lockStates[kLocks] = {};
    ResPtr m_lock_current_frame_variable[kLocks];
    uint32_t m_frames[kLocks] = {};
    ResPtr m_last_affected_material_variable;
    uint8_t m_lastAffected = kLocks;
    uint8_t m_this_material = 0;
    Timer m_lockTimers[kLocks];
    uint32_t m_lock_last_frame[kLocks] = {1000, 1000, 1000, 1000};
    uint32_t m_lock_tourne_frame[kLocks] = {1, 1, 1, 1};
    ResPtr m_shared_lock_panel[kLocks];
    ResPtr m_shared_lock_panel_state[kLocks];
    ResPtr m_shared_lock_panel_state_kf[kLocks][kKeyFrames];
    OneShotFrame m_firstFrame;
};

} // namespace ai
