#pragma once

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/HotspotResource.h>

namespace ai {

// The framework's hotspots: the geometries of a node that the collision
// manager offers the cursor, navigation hotspots among them.

const ozm_base::Class* HotSpotClass();
// Heard for every hotspot whose contextual cursor is set or removed; the
// argument is the hotspot.
tavik::GeometryResource::CursorSignal& HotspotGetSignalContextualSet();
tavik::GeometryResource::CursorSignal& HotspotGetSignalContextualRemove();
// The signal the framework asks whether a hotspot with a destination is
// active; a listener may clear the flag.
tavik::HotspotResource::QuerySignal& HotspotGetSignalBeforeChangeContext(const ResPtr& handle);

// Picking of any geometry, under the hotspot names.
inline void HotspotEnable(ResPtr& handle, bool enable) { GeometryEnable(handle, enable); }
inline bool HotstopIsEnable(ResPtr& handle) { return GeometryIsEnable(handle); }

// Whether the handle names a hotspot called "h_to_w?_z??_n???", any
// characters in the world, zone and node places. Never raises the cast
// error.
bool HotspotIsNavigationHotspot(ResPtr& handle);

// Adds the hotspot commands to the command manager.
void RegisterCommandsHotspot();

} // namespace ai
