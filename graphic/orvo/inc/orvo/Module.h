#pragma once

#include <cstdint>

namespace orvo {

class ConfigOverride;

// Starts the rendering core: the first call brings up the error category,
// the back end, the configuration (with `overrides` applied when given), the
// class-identifier factory, the standard lights and the image-tool limits;
// later calls only count. Always true.
bool Init(ConfigOverride* overrides = nullptr);
// Undoes Init when the last user stops; earlier calls only count down.
void Shutdown();
// How many users started the module and have not stopped it yet.
int32_t GetInitCount();

// The display adapter's description, as the back end filled it in.
const char* GetRendererName();
// The fixed name of the back end linked into this program.
const char* GetRendererImplementation();
// The error category "Orvo", registered by the first Init and kept after.
uint32_t GetOrvoErrorCategory();

} // namespace orvo
