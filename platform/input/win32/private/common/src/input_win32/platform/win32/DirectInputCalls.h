#pragma once

// The DirectInput calls of the device families. Interfaces are opaque here.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace input::win32 {

using InstanceGuid = std::array<uint8_t, 16>;

enum class DeviceType { Mouse, Keyboard, Joystick, Other };
enum class JoystickSubtype { FlightStick, Gamepad, Wheel, Other };
enum class DataFormat { Mouse, Keyboard, Joystick };
enum class AxisGuid { X, Y, Z, RotationX, RotationY, RotationZ, Slider, Other };
// Lost: input lost or not acquired. The values are those of the devices'
// sample results.
enum class ReadResult { Read = 0, Lost = 1, Failed = 2 };

constexpr uint32_t kObjectRelativeAxis = 0x01;
constexpr uint32_t kObjectAbsoluteAxis = 0x02;
constexpr uint32_t kObjectPushButton = 0x04;
constexpr uint32_t kObjectToggleButton = 0x08;
constexpr uint32_t kObjectPointOfView = 0x10;

struct DeviceInfo {
    std::string name;
    std::string guidText; // registry form, braces and upper-case digits
    DeviceType type;
    JoystickSubtype subtype;
};

struct ObjectInfo {
    uint32_t id; // the object's type word, which identifies it
    uint32_t offset;
    uint32_t kinds; // the kObject bits
    uint32_t instance;
    AxisGuid axis;
    std::string name;
};

void* CreateDirectInput(uint32_t version);
void ReleaseDirectInput(void* directInput);
void EnumerateAttachedDevices(void* directInput, const std::function<void(const InstanceGuid&)>& visit);
void* CreateDevice(void* directInput, const InstanceGuid& instance);
// The second interface of a created device, or null.
void* QueryDevice2(void* device);
void ReleaseDevice(void* device);

bool GetDeviceInfo(void* device, DeviceInfo& info);
bool SetDataFormat(void* device, DataFormat format);
// Sets the cooperative level (foreground; exclusive or not) and acquires.
bool Reacquire(void* device, void* window, bool exclusive);
void Unacquire(void* device);
// False when the capabilities cannot be read.
bool GetAttached(void* device, bool& attached);

void EnumerateObjects(void* device, uint32_t kinds, const std::function<void(const ObjectInfo&)>& visit);
bool GetObjectInfo(void* device, uint32_t id, ObjectInfo& info);
bool GetRange(void* device, uint32_t id, int32_t& minimum, int32_t& maximum);
void SetDeadZone(void* device, uint32_t offset, uint32_t value);
void SetSaturation(void* device, uint32_t offset, uint32_t value);

// The window the user works with, with which DirectInput 3 devices reacquire.
void* GetForegroundWindowHandle();

ReadResult Poll(void* device2);
ReadResult GetState(void* device, uint32_t size, void* data);

} // namespace input::win32
