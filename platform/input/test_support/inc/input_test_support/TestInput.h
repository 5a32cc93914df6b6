#pragma once

#include <input/Input.h>
#include <input/InputControl.h>
#include <input/InputDevice.h>
#include <input/InputFactory.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace input::test {

// What a test device is made of: its code, name and controls. A control of
// code 0 is offered to the device, which drops it as unusable.
struct ControlScript {
    uint32_t code;
    std::string name;
};

struct DeviceScript {
    uint32_t code;
    std::string name;
    std::vector<ControlScript> controls;
};

class TestDevice;

// Reads its datum from the device's published sample at `m_offset`: a button
// is pressed when its datum is above 0 (its value then is plus its scale,
// otherwise minus it); any other control's value is its datum times its scale.
// Whether it is a button is fixed when it is made, from the code it is made
// with, as a back end's control class is.
class TestControl : public CInputControl {
public:
    TestControl(TestDevice* device, uint32_t offset, uint32_t code);
    void Update() override;

    // The value `Update` gives a control for the datum. Without branches
    // (a released button is the scale with its sign bit flipped, which is
    // what negating it does): which buttons are down follows the sample.
    // `buttonMask` is all ones for a button, 0 for any other control.
    static float ValueOf(float datum, float scale, uint32_t buttonMask)
    {
        const uint32_t button = std::bit_cast<uint32_t>(ButtonValueOf(datum, scale));
        const uint32_t axis = std::bit_cast<uint32_t>(datum * scale);
        return std::bit_cast<float>((button & buttonMask) | (axis & ~buttonMask));
    }
    static float ButtonValueOf(float datum, float scale)
    {
        const uint32_t released = datum > 0.0f ? 0u : 0x80000000u;
        return std::bit_cast<float>(std::bit_cast<uint32_t>(scale) ^ released);
    }
    uint32_t ButtonMask() const { return m_button ? ~0u : 0u; }

    uint32_t m_offset;
    bool m_button;
};

// A device whose samples come from a script: `Read` (on the polling thread)
// takes the script's current sample, or asks its generator for one, into
// the private buffer and publishes it as back ends do.
class TestDevice : public CInputDevice {
public:
    explicit TestDevice(DeviceScript script);

    void Detect() override;
    void Read() override;

    // The next sample `Read` takes (one datum per control of the script).
    // Copied into the device's own buffer, which keeps its storage from one
    // sample to the next.
    void SetSample(const std::vector<float>& sample);
    // Fills each sample `Read` takes, for devices that publish continuously.
    void SetGenerator(std::function<void(std::vector<float>&)> generator);
    // Reads and publishes at once, on the calling thread.
    void Publish(const std::vector<float>& sample);

    const std::vector<float>& Published() const { return m_published; }
    uint64_t GetReadCount() const { return m_reads.load(); }

protected:
    // Controls detected into one block, the one of datum k in slot k: one
    // pass over the block's arrays and the sample. Any other list of
    // controls (changed since the detection) gets each control's Update.
    void UpdateControls() override;

private:
    // Whether the controls are still those the last detection laid out.
    bool LaidOut() const;
    // Read's two steps: the next sample into the private buffer (under the
    // read lock), then published.
    void TakeSample();
    void PublishTaken();
    // Copies the next sample out of the published one, where Publish left it.
    void KeepNextApart();

    DeviceScript m_script;
    // The next sample and the generator are guarded by `m_readLock`, which
    // every Read holds while it takes them.
    std::vector<float> m_next;
    bool m_nextIsPublished = false;
    std::function<void(std::vector<float>&)> m_generator;
    std::vector<float> m_private;
    std::vector<float> m_published;
    // Counted under `m_dataLock`, read from any thread.
    std::atomic<uint64_t> m_reads{0};

    // The detection's layout: its block, each slot's button mask (0 for a
    // datum whose control was dropped), whether every control kept is a
    // button, and what the list was then.
    ControlBlock m_block;
    std::vector<uint32_t> m_buttonMasks;
    bool m_allButtons = false;
    std::size_t m_laidOutCount = 0;
    uint32_t m_laidOutGeneration = 0;
};

// Detects one device per script entry, keeping those that initialise.
class TestFactory : public CInputFactory {
public:
    // What the next detection finds; reset by the tests' fixtures.
    static std::vector<DeviceScript>& Script();

    void Detect() override;

    TestDevice* Device(uint32_t index) const { return static_cast<TestDevice*>(m_devices[index]); }
};

// The test root: on `Initialize` it makes a test factory and detects; a
// polling worker reads the factory on a second thread while the root runs
// and `StartWorker` was called.
class TestInput : public CInput {
public:
    explicit TestInput(void* window) : m_window(window) {}
    ~TestInput() override;

    bool Initialize() override;
    void Close() override;
    void Resume() override;
    void Pause() override;

    void StartWorker();
    void StopWorker();

    TestFactory* Factory() const { return static_cast<TestFactory*>(m_factory); }
    void* GetWindow() const { return m_window; }

    static TestInput* Get() { return static_cast<TestInput*>(Instance); }

private:
    void* m_window;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
};

// The stand-in for the system's virtual-key to scan-code mapping: a few keys
// of a US keyboard ("A" 0x41 → 0x1E, Escape 0x1B → 0x01, Return 0x0D → 0x1C,
// Space 0x20 → 0x39), 0 for any other key.
uint32_t TestScanCode(uint32_t virtualKey);

} // namespace input::test
