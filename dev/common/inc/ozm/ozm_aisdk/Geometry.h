#pragma once

#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/GeometryResource.h>

#include <cstdint>

namespace ai {

// The framework's geometries reached by handle: each function casts the
// handle to tavik::GeometryResource (or the class it names), so a missing
// resource or one of another class raises the handle's error before
// anything changes.

const ozm_base::Class* GeometryClass();

// Layer roles of a geometry's scene node.
void GeometrySetLayerNodeType(ResPtr& handle, LayerNodeType type);
void GeometrySetAsZPlane(ResPtr& handle);
void GeometrySetAsVolumetricLight(ResPtr& handle);
void GeometrySetAsVolumetricLightInWorld(ResPtr& handle);
// Layer 0 first, then the sky's role.
void GeometrySetAsSky(ResPtr& handle);

} // namespace ai
