#pragma once

#include <input/InputControl.h>
#include <input/InputDevice.h>
#include <input/InputFactory.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace input {

// Keyboards, mice and game controllers through DirectInput 5.
class CInputDI5Factory : public CInputFactory {
public:
    // `window` is the root's window, with which lost devices are reacquired.
    explicit CInputDI5Factory(void* window);
    ~CInputDI5Factory() override;

    bool Initialize() override;
    void Detect() override;

    void* m_directInput; // null when DirectInput could not be created
    void* m_window;

protected:
    CInputDI5Factory(void* window, uint32_t version);
};

class CInputDI5Device : public CInputDevice {
public:
    // Keeps the device interface, which it releases.
    CInputDI5Device(void* device, void* window);
    ~CInputDI5Device() override;

    void Detect() override;
    void Read() override;

    // Game thread, under the data lock (the controls' `Update`).
    uint8_t* GetPublished() { return m_published.data(); }
    void* GetInterface() const { return m_device; }

    void* m_device;
    uint32_t m_sampleSize;
    oxa::Vector<uint8_t> m_published;
    oxa::Vector<uint8_t> m_private;
    bool m_exclusive;
    void* m_window;

protected:
    // `joysticks`: whether game controllers are accepted.
    CInputDI5Device(void* device, void* window, bool joysticks);

    // Lost: input lost or not acquired, which a reacquire may mend.
    enum class SampleResult { Read, Lost, Failed };
    // Takes one state into the private buffer.
    virtual SampleResult Sample();
    // From the platform's read result, whose values are the same.
    static SampleResult ToSampleResult(int result);
    virtual void* GetReacquireWindow() const { return m_window; }
    // Whether a detached device's published sample is zeroed.
    virtual bool ZeroWhenDetached() const { return true; }
};

class CInputDI5Control : public CInputControl {
public:
    CInputDI5Control(CInputDI5Device* device, uint32_t objectId);

    uint32_t m_offset;

protected:
    const uint8_t* Datum() const;
    uint32_t Word() const;
};

class CInputDI5Button : public CInputDI5Control {
public:
    using CInputDI5Control::CInputDI5Control;
    void Update() override;
};

class CInputDI5AbsoluteAxis : public CInputDI5Control {
public:
    CInputDI5AbsoluteAxis(CInputDI5Device* device, uint32_t objectId);
    void Update() override;
    void SetDeadband(float deadband) override;
    void SetSaturation(float saturation) override;

    float m_rangeFactor;
    float m_rangeOffset;
};

class CInputDI5RelativeAxis : public CInputDI5Control {
public:
    using CInputDI5Control::CInputDI5Control;
    void Update() override;
};

class CInputDI5PointOfView : public CInputDI5Control {
public:
    CInputDI5PointOfView(CInputDI5Device* device, uint32_t objectId);
    void Update() override;
};

} // namespace input
