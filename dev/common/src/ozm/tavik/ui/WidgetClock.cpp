/*
 * Relays the engine's per-frame signal into the signal the widget timers use, through one static
 * relay that is made on the first call and connected again whenever its slot is found unconnected.
 */
#include "ui/WidgetClock.h"

#include <ozm_tavik/Engine.h>

namespace tavik {

namespace {

struct ClockRelay {
    ClockRelay() { m_Slot.Set(this, &ClockRelay::OnFrame); }
    void OnFrame(uint32_t step, uint32_t frame) { m_Signal.Emit(step, frame); }

    ozm_base::Timer::EngineSignal m_Signal;
    Engine::DoFrameSignalType::Descriptor::FunctionMember<ClockRelay> m_Slot;
};

} // namespace

ozm_base::Timer::EngineSignal& WidgetClock()
{
    static ClockRelay relay;
    if (!relay.m_Slot.IsConnected())
        Engine::GetSingletonInstance()->SignalDoFrame.Connect(relay.m_Slot, ozm_base::Timer::kEngineLevel);
    return relay.m_Signal;
}

} // namespace tavik
