/*
 * Rings a bell at random intervals: each tick of the ring timer draws the next pause, emits
 * m_signalRing and starts the sound timer, which later runs a command block. A longer pause closes
 * each round of kRingsPerRound rings. Context activations choose between the silent block and the
 * configured one, and the last methods let a caller stop, restart or hurry the ringing.
 */
#include <ozm_ai_w4/w4_ring_bell.h>

#include "../core/Draws.h"

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

namespace {

// After the framework's own handlers of the activation.
constexpr uint32_t kRingBellContextLevel = 1;
// A hurried ring.
constexpr uint32_t kSoonMin = 500;
constexpr uint32_t kSoonMax = 1000;

} // namespace

Ai* w4_ring_bell::Create() { return CreateLogic<w4_ring_bell>(); }

void w4_ring_bell::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_isShamanN20", m_isShamanN20, ResPtr("global.state.mainage_general.is_shaman_n20"));
    init.ReadMember("m_timeBeforeRingBellMin", m_timeBeforeRingBellMin, 4500u);
    init.ReadMember("m_timeBeforeRingBellMax", m_timeBeforeRingBellMax, 5000u);
    init.ReadMember("m_timeBeforeRingBellLastMin", m_timeBeforeRingBellLastMin, 10000u);
    init.ReadMember("m_timeBeforeRingBellLastMax", m_timeBeforeRingBellLastMax, 15000u);
    init.ReadMember("m_timeBeforeStartSound", m_timeBeforeStartSound, 1000u);
    init.ReadMember("m_commandBlock", m_commandBlock, ResPtr(kSilentBlock));
    // Kept aside because OnContextActivate may replace m_commandBlock with the silent block and
    // later needs this one back.
    m_savedCommandBlock = m_commandBlock;
}

void w4_ring_bell::OnActivate()
{
    bool shamanAtPost = false;
    VariableGetValue(m_isShamanN20, shamanAtPost);
    Connect(m_ringTimer, this, &w4_ring_bell::OnRingTimer);
    Connect(m_soundTimer, this, &w4_ring_bell::OnSoundTimer);
    Connect(ContextGetSignalActivate(), this, &w4_ring_bell::OnContextActivate, kRingBellContextLevel);
    // Both periods are set even when the shaman is away, so a later RestartRinging has one to run
    // on.
    m_soundTimer.SetTick(m_timeBeforeStartSound);
    m_ringTimer.SetTick(w4::DrawBetween(m_timeBeforeRingBellMin, m_timeBeforeRingBellMax));
    m_ringCount = 0;
    m_muteAtNextContext = false;
    if (shamanAtPost)
        m_ringTimer.Start();
}

void w4_ring_bell::OnRingTimer(Timer&)
{
    m_ringTimer.Stop();
    ++m_ringCount;
    uint32_t period = 0;
    // If a round had 3 rings, rings 1 and 2 would each draw a short pause, and ring 3 a long one
    // and a count back at 0.
    if (m_ringCount < kRingsPerRound) {
        period = w4::DrawBetween(m_timeBeforeRingBellMin, m_timeBeforeRingBellMax);
    } else {
        period = w4::DrawBetween(m_timeBeforeRingBellLastMin, m_timeBeforeRingBellLastMax);
        m_ringCount = 0;
    }
    m_ringTimer.SetTick(period);
    m_ringTimer.Reset();
    m_ringTimer.Start();
    // Emitted after the timer is rearmed, so a handler that calls StopRinging is not overruled by
    // the start above.
    m_signalRing.Emit();
    m_soundTimer.Stop();
    m_soundTimer.Reset();
    m_soundTimer.Start();
}

void w4_ring_bell::OnSoundTimer(Timer&)
{
    m_soundTimer.Stop();
    if (m_commandBlock.Exist())
        CommandBlockStart(m_commandBlock);
}

void w4_ring_bell::OnContextActivate(uint32_t, uint32_t, uint32_t)
{
    if (m_muteAtNextContext)
        m_commandBlock = kSilentBlock;
    else
        m_commandBlock = m_savedCommandBlock;
    // The mute lasts for one activation; the next brings the saved block back unless the flag is
    // set again.
    m_muteAtNextContext = false;
}

void w4_ring_bell::AdvanceRingCount()
{
    if (++m_ringCount >= kRingsPerRound)
        m_ringCount = 0;
}

void w4_ring_bell::StopRinging() { m_ringTimer.Stop(); }

void w4_ring_bell::RestartRinging()
{
    m_ringTimer.Reset();
    m_ringTimer.Start();
}

// The hurried period serves a single ring, as OnRingTimer then draws a normal one.
void w4_ring_bell::RingSoon()
{
    m_ringTimer.SetTick(w4::DrawBetween(kSoonMin, kSoonMax));
    m_ringTimer.Start();
}

} // namespace ai
