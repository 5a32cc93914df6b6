#pragma once

#include <ozm_aisdk/ResPtr.h>

namespace ai {

// The framework's z-planes: the depth planes that layer a node's scene.

// Replaces the planes of the handle's tavik::ZPlanesResource by one plane
// per depth greater than zero, in argument order: 0, a negative depth or
// not-a-number gives no plane.
void ZPlanesSetDepths(ResPtr& handle, float d1, float d2, float d3, float d4, float d5);
// Shows or hides the planes through the rendering module's z-planes render
// method; before the device has made that method there is nothing to show,
// and the call is refused with a warning.
void ZPlanesShow(bool show);

// Adds the z-plane commands to the command manager.
void RegisterCommandsZPlanes();

} // namespace ai
