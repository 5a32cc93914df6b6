#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Timer.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace ai {

// The bell of world 4 that the shaman rings while he is at his post: a ring
// at a random interval, a longer pause after every fifth, and the bell's
// sound (a command block) a while after each ring. Other nodes reach the
// one object ("shared.w4_ring_bell") to listen to its rings, to hurry,
// hold or resume them, and to silence the sound from the next node on (the
// node that shows the bell itself plays its own).
class w4_ring_bell : public Ai {
public:
    using RingSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    // The rings between two long pauses.
    static constexpr uint32_t kRingsPerRound = 5;
    static constexpr const char* kSilentBlock = "NULL";

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnRingTimer(Timer& timer);
    void OnSoundTimer(Timer& timer);
    void OnContextActivate(uint32_t world, uint32_t zone, uint32_t node);

    // For the nodes that work with the bell.
    void AdvanceRingCount();
    void StopRinging();
    void RestartRinging();
    void RingSoon();
    void SetMuteAtNextContext(bool mute) { m_muteAtNextContext = mute; }
    bool GetMuteAtNextContext() const { return m_muteAtNextContext; }
    RingSignal& GetSignalRing() { return m_signalRing; }

    uint32_t GetRingCount() const { return m_ringCount; }
    const Timer& GetRingTimer() const { return m_ringTimer; }
    const Timer& GetSoundTimer() const { return m_soundTimer; }
    ResPtr& GetCommandBlock() { return m_commandBlock; }

private:
    RingSignal m_signalRing;
    ResPtr m_isShamanN20;
    uint32_t m_timeBeforeRingBellMin = 4500;
    uint32_t m_timeBeforeRingBellMax = 5000;
    uint32_t m_timeBeforeRingBellLastMin = 10000;
    uint32_t m_timeBeforeRingBellLastMax = 15000;
    uint32_t m_timeBeforeStartSound = 1000;
    uint32_t m_ringCount = 0;
    ResPtr m_commandBlock;
    ResPtr m_savedCommandBlock;
    bool m_muteAtNextContext = false;
    Timer m_ringTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
    Timer m_soundTimer{1000, false, Timer::TIMER_TYPE_CONTEXT};
};

} // namespace ai
