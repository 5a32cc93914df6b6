#pragma once

// A rendering module started over the recording back end, and a device on
// demand. Everything class-wide (module count, current device, the log) is
// put back between tests.

#include <orvo/Configuration.h>
#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/ErrorManager.h>
#include <base/RefPtr.h>
#include <base/TextOutputDevice.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvo_test {

class RenderingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log().Reset();
        orvo::Init();
    }
    void TearDown() override
    {
        m_device.Reset();
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        Log().Reset();
    }

    static orvo_recording::Recorder& Log() { return orvo_recording::Recorder::Get(); }
    static orvo::Configuration& Config() { return *orvo::Configuration::Get(); }

    orvo::Device* CreateDevice(uint32_t width = 800, uint32_t height = 600)
    {
        m_device = orvo::Device::Create(nullptr, width, height, 1024, 768, false);
        return m_device.Get();
    }

    oxa::RefPtr<orvo::Device> m_device;
};

using Calls = std::vector<std::string>;

// Takes what the rendering core reports on its error category while it
// lives; the category gets its previous output back afterwards. The module
// must be started.
class ReportCapture : public oxa::TextOutputDevice {
public:
    ReportCapture() : TextOutputDevice(false), m_previous(Errors().GetOutputDevice(orvo::GetOrvoErrorCategory()))
    {
        if (m_previous)
            m_previous->Reserve();
        Errors().RegisterOutputDevice(orvo::GetOrvoErrorCategory(), this);
    }
    ~ReportCapture() override
    {
        Errors().RegisterOutputDevice(orvo::GetOrvoErrorCategory(), m_previous);
        if (m_previous)
            m_previous->Release();
    }

    void Write(const char* text) override
    {
        m_text += text;
        ++m_count;
    }
    bool Contains(const std::string& piece) const { return m_text.find(piece) != std::string::npos; }

    std::string m_text;
    int m_count = 0;

private:
    static oxa::ErrorManager& Errors() { return *oxa::ErrorManager::GetSingletonInstance(); }

    oxa::TextOutputDevice* m_previous;
};

} // namespace orvo_test
