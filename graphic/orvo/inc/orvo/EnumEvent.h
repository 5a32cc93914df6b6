#pragma once

#include <cstdint>

namespace orvo {

// The event code that the rendering core's change signals carry. Only the
// codes the core itself sends or handles are named; others pass through.
enum EnumEvent : uint32_t {
    EVENT_PRIMITIVE_CHANGED = 3,
    EVENT_ARRAYVERTEXINDEX_CHANGED = 4,
    EVENT_ARRAYVERTEXPOS_CHANGED = 5,
    EVENT_ARRAYVERTEXNORMAL_CHANGED = 6,
    EVENT_ARRAYVERTEXCOLOR_CHANGED = 7,
    EVENT_ARRAYVERTEXTEXCOORD_CHANGED = 8,
    EVENT_ARRAYSPRITEINFO_CHANGED = 10,
    EVENT_ARRAYVERTEXBLENDINGWEIGHT_CHANGED = 11,
    EVENT_ARRAYVERTEXBLENDINGINDEX_CHANGED = 12,
    // The device finished rendering a frame.
    EVENT_DEVICE_END_RENDERING = 15,
    // The device's render target changed or the device was reset.
    EVENT_DEVICE_RENDERTARGET_CHANGED = 16,
    // A critical parameter of an effect changed.
    EVENT_EFFECT_PARAMETER_MODIFIED = 26,
    EVENT_SKINNINGPARAMETERS_CHANGED = 28
};

} // namespace orvo
