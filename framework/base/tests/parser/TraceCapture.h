#pragma once

// Takes the traces of one error category (the base library's by default) for
// the life of the object, so a test can read them and the log stays quiet.

#include <base/ErrorManager.h>
#include <base/TextOutputDevice.h>

#include <string>
#include <vector>

namespace oxa::test {

class TraceCapture {
public:
    explicit TraceCapture(uint32_t category = ErrorManager::kBaseCategory)
        : m_Manager(ErrorManager::GetSingletonInstance()), m_Category(category)
    {
        m_Previous = m_Manager->GetOutputDevice(category);
        if (m_Previous)
            m_Previous->Reserve(); // kept alive while it is not registered
        m_Manager->RegisterOutputDevice(category, &m_Device);
    }
    ~TraceCapture()
    {
        m_Manager->RegisterOutputDevice(m_Category, m_Previous);
        if (m_Previous)
            m_Previous->Release();
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<std::string>& Texts() const { return m_Device.m_Texts; }

private:
    struct Device : TextOutputDevice {
        Device() : TextOutputDevice(false) {}
        void Write(const char* text) override { m_Texts.emplace_back(text); }
        std::vector<std::string> m_Texts;
    };

    ErrorManager* m_Manager;
    uint32_t m_Category;
    TextOutputDevice* m_Previous = nullptr;
    Device m_Device;
};

} // namespace oxa::test
