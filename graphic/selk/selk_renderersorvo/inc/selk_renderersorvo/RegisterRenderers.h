#pragma once

namespace selk_renderer {

// Registers the sprite and geometry renderers with the effects engine's
// renderer factory (which must exist: the particle-system manager is
// initialised) and, on the first call in the process, the class descriptors
// of the scene-node binding and the particle-system external data, which
// live until the program ends. A type the factory already serves is not
// registered again, so a second call changes nothing.
void RegisterRenderers();

} // namespace selk_renderer
