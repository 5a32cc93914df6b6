#pragma once

#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/GeometryResource.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace nevra {
class Node;
}

namespace tavik {
class Resource;
class rippleModifier;
} // namespace tavik

namespace ai {

// The framework's geometries reached by handle: each function casts the
// handle to tavik::GeometryResource (or the class it names), so a missing
// resource or one of another class raises the handle's error before
// anything changes.

using CollisionPrecision = tavik::GeometryResource::CollisionPrecision;

const ozm_base::Class* GeometryClass();
tavik::GeometryResource::CursorSignal& GeometryGetSignalPostActivate();

// The cursor signals switch the geometry's picking on: listening to one is
// enough to make the geometry pickable.
tavik::GeometryResource::CursorSignal& GeometryGetSignalCursorEnter(const ResPtr& handle);
tavik::GeometryResource::CursorSignal& GeometryGetSignalCursorLeave(const ResPtr& handle);
tavik::GeometryResource::ClickSignal& GeometryGetSignalCursorClick(const ResPtr& handle);
tavik::GeometryResource::CursorSignal& GeometryGetSignalVertexPosChanged(const ResPtr& handle);

// Display and blending.
void GeometrySetVisibility(ResPtr& handle, bool visible);
void GeometrySetVisibilityNotRecursive(ResPtr& handle, bool visible);
bool GeometryIsVisible(ResPtr& handle);
void GeometrySetBlendAlpha(ResPtr& handle, float alpha);
float GeometryGetBlendAlpha(ResPtr& handle);
void GeometrySetVertexDiffuseAlpha(ResPtr& handle, float alpha);
void GeometryModulateVertexDiffuseAlpha(ResPtr& handle, float factor);
void GeometrySetBlendColor(ResPtr& handle, float red, float green, float blue);
void GeometrySetEmittedBlendColor(ResPtr& handle, float red, float green, float blue);
// Blend arguments numbered from 1 (the rendering engine's argument 0) to
// 15; a number outside that range changes nothing and warns.
void GeometrySetBlendMode(ResPtr& handle, int32_t source, int32_t destination);
void GeometryRenderWireframe(ResPtr& handle, bool on);
bool GeometryIsRenderingWireframe(ResPtr& handle);
void GeometryWriteToColor(ResPtr& handle, bool on);
bool GeometryIsWritingToColor(ResPtr& handle);
void GeometrySortUsingTransparency(ResPtr& handle, bool on);
void GeometrySetTransparencyPriority(ResPtr& handle, int32_t priority);

// Picking. Switching it off while the cursor is over the geometry emits the
// cursor leave first.
void GeometryEnable(ResPtr& handle, bool enable);
bool GeometryIsEnable(ResPtr& handle);
bool GeometryIsIntersected(ResPtr& handle);
float GeometryGetCollisionSquaredDistance(ResPtr& handle);
void GeometrySetCollisionPrecision(const ResPtr& handle, CollisionPrecision precision);
CollisionPrecision GeometryGetCollisionPrecision(const ResPtr& handle);
void GeometrySetCollisionAlphaTestValue(const ResPtr& handle, float value);
float GeometryGetCollisionAlphaTestValue(const ResPtr& handle);
// The lower value is offered a click first.
void GeometrySetCollisionPriority(ResPtr& handle, uint32_t priority);
uint32_t GeometryGetCollisionPriority(ResPtr& handle);
// A sound geometry takes a click only when it is the first in the order.
void GeometrySetCollisionIsSound(ResPtr& handle, bool isSound);
bool GeometryGetCollisionIsSound(ResPtr& handle);
void GeometryRemoveBoundingVolume(ResPtr& handle);

// Layer roles of a geometry's scene node.
void GeometrySetLayerNodeType(ResPtr& handle, LayerNodeType type);
void GeometrySetAsZPlane(ResPtr& handle);
void GeometrySetAsVolumetricLight(ResPtr& handle);
void GeometrySetAsVolumetricLightInWorld(ResPtr& handle);
// Layer 0 first, then the sky's role.
void GeometrySetAsSky(ResPtr& handle);
// Bare nodes hung in a layer of the current context's scene root; nothing
// without a current context.
void GeometrySetNodeAsVolumetricLight(nevra::Node* node, uint32_t layer);
void GeometrySetAsGraphic(nevra::Node* node);

uint32_t MultiGeometryGetNbrOfClones(const ResPtr& handle);
tavik::Resource* MultiGeometryGetClones(const ResPtr& handle, uint32_t index);

// A handle bound to the geometry's pixel effect of that index, counted from
// 0 in load order; past the list an empty handle, with a warning.
ResPtr GeometryGetPixelEffect(ResPtr& handle, uint32_t index);
// Moves the vertices by the ripples, then announces the move.
void GeometryApplyRippleModifiers(ResPtr& handle, oxa::List<tavik::rippleModifier*>& ripples, uint32_t value);

// A ripple driver from a handle: a handle naming nothing clears it, one
// naming an interpolator sets it, anything else leaves it.
void SetRippleModifierAmplitudeInterpolator(ResPtr& handle, tavik::rippleModifier* modifier);
void SetRippleModifierFactorInterpolator(ResPtr& handle, tavik::rippleModifier* modifier);
void SetRippleModifierFrequencyInterpolator(ResPtr& handle, tavik::rippleModifier* modifier);
// Binds `out` to the driver; without one `out` is left as it was.
void GetRippleModifierAmplitudeInterpolator(tavik::rippleModifier* modifier, ResPtr& out);
void GetRippleModifierFactorInterpolator(tavik::rippleModifier* modifier, ResPtr& out);
void GetRippleModifierFrequencyInterpolator(tavik::rippleModifier* modifier, ResPtr& out);

// Blending of a widget or a geometry; any other resource is left alone and
// answers 1.
void BlendSetAlpha(ResPtr& handle, float alpha);
void BlendSetColor(ResPtr& handle, float red, float green, float blue);
float BlendGetAlpha(ResPtr& handle);

// Whether the rendering engine projects textures per pixel; false before
// the engine has a configuration.
bool IsPerPixelProjectionSupported();

// Adds the geometry commands, the three cursor waits among them, to the
// command manager.
void RegisterCommandsGeometry();

} // namespace ai
