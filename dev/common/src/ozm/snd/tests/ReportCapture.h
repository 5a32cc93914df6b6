#pragma once

#include <ozm_snd/Manager.h>

#include <base/ErrorManager.h>
#include <base/TextOutputDevice.h>

#include <string>

namespace snd_test {

// Takes the sound layer's reports while it lives, and gives the category its
// previous output back afterwards.
class ReportCapture : public oxa::TextOutputDevice {
public:
    ReportCapture() : oxa::TextOutputDevice(false), m_Category(snd::Manager::GetErrorId())
    {
        oxa::ErrorManager& errors = *oxa::ErrorManager::GetSingletonInstance();
        m_Previous = errors.GetOutputDevice(m_Category);
        if (m_Previous)
            m_Previous->Reserve();
        errors.RegisterOutputDevice(m_Category, this);
    }
    ~ReportCapture() override
    {
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(m_Category, m_Previous);
        if (m_Previous)
            m_Previous->Release();
    }
    void Write(const char* text) override { written += text; }

    std::string written;

private:
    uint32_t m_Category;
    oxa::TextOutputDevice* m_Previous = nullptr;
};

} // namespace snd_test
