#pragma once

#include <cstdint>

namespace orvo_api {

// An object holding default-pool platform resources: they must all be gone
// before the device resets, and are made again after it. Such objects put
// themselves into their device's list and take themselves out when
// destroyed.
class DeviceResource {
public:
    DeviceResource() = default;
    DeviceResource(const DeviceResource&) = delete;
    DeviceResource& operator=(const DeviceResource&) = delete;
    virtual ~DeviceResource() = default;

    // Releases the default-pool resources.
    virtual void OnDeviceLost() = 0;
    // Makes them again for a back buffer of `width` x `height`.
    virtual void OnDeviceReset(uint16_t width, uint16_t height) = 0;
    // The device is being destroyed while the object lives: it must forget
    // the device.
    virtual void OnDeviceDestroyed() {}
};

} // namespace orvo_api
