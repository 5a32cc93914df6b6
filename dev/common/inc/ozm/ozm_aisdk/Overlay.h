#pragma once

#include <ozm_aisdk/ResPtr.h>

namespace ozm_base {
class Class;
}

namespace ai {

// The framework's screen overlays reached by handle: each function casts
// the overlay handle to tavik::GraphicOverlay and the picture handle to the
// class it names, so a missing resource or one of another class raises the
// handle's error before anything changes. Scripts have no overlay commands.

const ozm_base::Class* OverlayClass();
// Shows the rendering texture of a tavik::TextureResource.
void OverlaySetTexture(ResPtr& overlay, ResPtr& texture);
// Shows the current frame of a tavik::Video.
void OverlaySetVideo(ResPtr& overlay, ResPtr& video);

} // namespace ai
