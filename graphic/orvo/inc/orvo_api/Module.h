#pragma once

// What every back end provides beside its classes. Exactly one back end is
// linked into a program; the core calls these functions directly.

#include <loaders/PixelFormat.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo {
class Light;
}

namespace orvo_api {

// Starts the back end (its error category, the platform's root objects);
// called by the core's first Init, after the core's own error category.
void Init();
// Stops it; called by the core's last Shutdown.
void Shutdown();

// The format a texture of `format` is held in: the format itself when the
// platform can hold it, else the substitute the back end chooses.
gfx_tools::EnumPixelFormat ConvertPixelFormat(gfx_tools::EnumPixelFormat format);

// Asked when the lights of a render task changed since its last compile:
// true lets the task recompile its effect for the new set. `lights` holds the
// old list followed by this frame's new lights; `activated` lights were
// activated this frame, `compiled` were kept at the last compile, and the
// first `lastIndexOk` + 1 of them were found unchanged (-1: none).
bool IsLightActivationAllowed(const oxa::Vector<oxa::RefPtr<orvo::Light>>& lights, uint32_t activated,
                              uint32_t compiled, int32_t lastIndexOk);

} // namespace orvo_api
