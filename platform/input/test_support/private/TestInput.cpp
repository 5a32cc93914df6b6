#include <input_test_support/TestInput.h>

#include <input/InputPlatform.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace input {

CInput* CreatePlatformInput(void* window)
{
    return new test::TestInput(window);
}

uint32_t MapVirtualKeyToScanCode(uint32_t virtualKey)
{
    return test::TestScanCode(virtualKey);
}

} // namespace input

namespace input::test {

TestControl::TestControl(TestDevice* device, uint32_t offset, uint32_t code)
    : CInputControl(device), m_offset(offset), m_button((code & 0xFFFF0000u) == kInputControlButton)
{
    m_code = code;
}

void TestControl::Update()
{
    const std::vector<float>& sample = static_cast<const TestDevice*>(m_device)->Published();
    const float datum = m_offset < sample.size() ? sample[m_offset] : 0.0f;
    SetValue(ValueOf(datum, Scale(), ButtonMask()));
}

TestDevice::TestDevice(DeviceScript script) : m_script(std::move(script))
{
    m_code = m_script.code;
    m_name = m_script.name.c_str();
    m_description = ("Test device " + m_script.name).c_str();
}

void TestDevice::Detect()
{
    Clear();
    const auto count = static_cast<uint32_t>(m_script.controls.size());
    m_block = ReserveControls(count);
    m_buttonMasks.assign(count, 0u);
    for (uint32_t offset = 0; offset < count; ++offset) {
        const ControlScript& entry = m_script.controls[offset];
        auto* control = new TestControl(this, offset, entry.code);
        control->m_name = entry.name.c_str();
        control->m_displayName = entry.name.c_str();
        if (control->m_code != 0) {
            m_controls.push_back(control);
            m_buttonMasks[offset] = control->ButtonMask();
        } else {
            delete control;
        }
    }
    m_allButtons = std::all_of(m_controls.begin(), m_controls.end(),
                               [](const CInputControl* control) { return static_cast<const TestControl*>(control)->m_button; });
    m_laidOutCount = m_controls.size();
    m_laidOutGeneration = OwnControlsGeneration();
    m_private.assign(count, 0.0f);
    m_published.assign(count, 0.0f);
}

void TestDevice::Read()
{
    // The read lock is held until the sample is published: a Publish on
    // another thread then never writes the private buffer in between, nor
    // publishes between this one's taking and publishing.
    oxa::ScopedLock read(m_readLock);
    TakeSample();
    PublishTaken();
}

void TestDevice::TakeSample()
{
    if (m_generator) {
        m_generator(m_private);
    } else if (m_nextIsPublished) {
        // The last Publish left its sample only where it published it.
        oxa::ScopedLock data(m_dataLock);
        m_private = m_published;
    } else {
        m_private = m_next;
    }
    m_private.resize(m_script.controls.size(), 0.0f);
}

void TestDevice::PublishTaken()
{
    oxa::ScopedLock data(m_dataLock);
    m_newData = true;
    m_private.swap(m_published);
    // Every count is made here, under the data lock: no other writer can come
    // between the load and the store, and a frame's Publish pays no locked
    // increment.
    m_reads.store(m_reads.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void TestDevice::KeepNextApart()
{
    if (!m_nextIsPublished)
        return;
    oxa::ScopedLock data(m_dataLock);
    m_next = m_published;
    m_nextIsPublished = false;
}

bool TestDevice::LaidOut() const
{
    return m_block.values && m_laidOutGeneration == OwnControlsGeneration() && m_controls.size() == m_laidOutCount;
}

void TestDevice::UpdateControls()
{
    if (!LaidOut()) {
        CInputDevice::UpdateControls();
        return;
    }
    // Slots of dropped controls are computed too: nothing reads them.
    const float* const sample = m_published.data();
    const uint32_t* const masks = m_buttonMasks.data();
    const float* const scales = m_block.scales;
    float* const values = m_block.values;
    const std::size_t size = std::min<std::size_t>(m_published.size(), m_block.size);
    if (m_allButtons) {
        // A keyboard: no axis to compute, nor masks to read. The vector loop
        // unrolled in twos: the loop's own counting and branch then cost half
        // as much per control, and a frame of a 300-key keyboard measured
        // about a twenty-fifth faster.
#pragma GCC unroll 2
        for (std::size_t k = 0; k < size; ++k)
            values[k] = TestControl::ButtonValueOf(sample[k], scales[k]);
    } else {
        for (std::size_t k = 0; k < size; ++k)
            values[k] = TestControl::ValueOf(sample[k], scales[k], masks[k]);
    }
    for (std::size_t k = size; k < m_block.size; ++k)
        values[k] = TestControl::ValueOf(0.0f, scales[k], masks[k]);
}

void TestDevice::SetSample(const std::vector<float>& sample)
{
    oxa::ScopedLock read(m_readLock);
    m_next.assign(sample.begin(), sample.end());
    m_nextIsPublished = false;
}

void TestDevice::SetGenerator(std::function<void(std::vector<float>&)> generator)
{
    oxa::ScopedLock read(m_readLock);
    // The sample a later Read takes once the generator is gone.
    KeepNextApart();
    m_generator = std::move(generator);
}

void TestDevice::Publish(const std::vector<float>& sample)
{
    oxa::ScopedLock read(m_readLock);
    if (m_generator) {
        m_next.assign(sample.begin(), sample.end());
        m_nextIsPublished = false;
        m_generator(m_private);
    } else {
        // One copy: the next Read takes the sample back from where it is
        // published, as long as no other sample is set before.
        m_private.assign(sample.begin(), sample.end());
        m_nextIsPublished = true;
    }
    m_private.resize(m_script.controls.size(), 0.0f);
    PublishTaken();
}

std::vector<DeviceScript>& TestFactory::Script()
{
    static std::vector<DeviceScript> script;
    return script;
}

void TestFactory::Detect()
{
    Clear();
    for (const DeviceScript& entry : Script()) {
        auto* device = new TestDevice(entry);
        if (device->Initialize())
            m_devices.push_back(device);
        else
            delete device;
    }
    RebuildControlTable();
}

TestInput::~TestInput()
{
    // Close is virtual: the base destructor no longer reaches this class.
    Close();
}

bool TestInput::Initialize()
{
    if (!CInput::Initialize())
        return false;
    m_factory = new TestFactory;
    m_factory->Initialize();
    m_factory->Detect();
    return true;
}

void TestInput::Close()
{
    CInput::Close();
    StopWorker();
    delete m_factory;
    m_factory = nullptr;
}

void TestInput::Resume()
{
    CInput::Resume();
    m_running = true;
}

void TestInput::Pause()
{
    CInput::Pause();
    m_running = false;
}

void TestInput::StartWorker()
{
    if (m_worker.joinable())
        return;
    m_stop = false;
    m_worker = std::thread([this] {
        while (!m_stop) {
            if (m_running && m_factory)
                m_factory->Read();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
}

void TestInput::StopWorker()
{
    if (!m_worker.joinable())
        return;
    m_stop = true;
    m_worker.join();
}

uint32_t TestScanCode(uint32_t virtualKey)
{
    switch (virtualKey) {
    case 0x41: return 0x1E;
    case 0x1B: return 0x01;
    case 0x0D: return 0x1C;
    case 0x20: return 0x39;
    default: return 0;
    }
}

} // namespace input::test
