#pragma once

// What every back end provides beside its classes. Exactly one back end is
// linked into a program; the core calls these functions directly.

#include <loaders/PixelFormat.h>

namespace orvo_api {

// Starts the back end (its error category, the platform's root objects);
// called by the core's first Init, after the core's own error category.
void Init();
// Stops it; called by the core's last Shutdown.
void Shutdown();

// The format a texture of `format` is held in: the format itself when the
// platform can hold it, else the substitute the back end chooses.
gfx_tools::EnumPixelFormat ConvertPixelFormat(gfx_tools::EnumPixelFormat format);

// Asked before a render task switches a light on.
bool IsLightActivationAllowed();

} // namespace orvo_api
