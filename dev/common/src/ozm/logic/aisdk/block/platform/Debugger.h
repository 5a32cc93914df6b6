#pragma once

namespace ai::platform {

// Whether a debugger (a tracer) is attached to the process now.
bool IsDebuggerAttached();
// Hands control to the attached debugger.
void BreakIntoDebugger();

} // namespace ai::platform
