#pragma once

#include <ozm_base/Timer.h>

namespace tavik {

// The clock the widgets' timers run on: the engine's per-frame signal,
// relayed into the signal the base library's timers listen to. Asking for
// it (re)connects the relay to the current engine.
ozm_base::Timer::EngineSignal& WidgetClock();

} // namespace tavik
