#pragma once

#include <base/AllocatorStatistics.h>
#include <base/PageManager.h>

#include <memory>
#include <string>

namespace oxa::test {

// Collects a statistics dump as text.
class StringStatisticsWriter : public StatisticsWriter {
public:
    void Write(const char* text, uint32_t length) override { m_Text.append(text, length); }
    const std::string& Text() const { return m_Text; }
    void Clear() { m_Text.clear(); }

private:
    std::string m_Text;
};

// A page manager of the test's own, so that limits, metapages and counters
// start fresh whatever the process did before.
inline std::unique_ptr<PageManagerPageTable> MakePageManager(uint32_t initial = 0x500000, uint32_t limit = 0xFFFFFFFF,
                                                             uint32_t step = 0x200000)
{
    auto pageManager = std::make_unique<PageManagerPageTable>();
    pageManager->SetLimits(initial, limit, step);
    return pageManager;
}

inline std::string Hex(const void* address)
{
    char text[32];
    std::snprintf(text, sizeof(text), OXA_DUMP_ADDRESS, reinterpret_cast<uintptr_t>(address));
    return text;
}

} // namespace oxa::test
