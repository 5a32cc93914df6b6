#pragma once

#include <cstdint>

namespace orvo_tools {

// Starts the rendering tools once the rendering core is up: the first call
// registers the error category "Orvo_Tools" (once per process), the glyph
// page effect and the line effect; later calls only count.
void Init();
// The last of as many calls as Init unregisters the two effects; the others
// only count down.
void Shutdown();
// How many users started the tools and have not stopped them yet.
int32_t GetInitCount();
// The error category "Orvo_Tools"; 0 before the first Init.
uint32_t GetOrvoToolsErrorCategory();

// The line effect's class registration, by the module's start and stop.
void InitializeLineEffect();
void ShutdownLineEffect();

} // namespace orvo_tools
