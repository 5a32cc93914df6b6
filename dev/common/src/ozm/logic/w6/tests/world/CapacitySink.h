#pragma once

// A hint page of a fixed capacity, as a text widget's font page would
// give; with `refuseFeed`, line feeds never fit.

#include <ozm_ai_w6/HintPages.h>

#include <cstddef>
#include <string>

namespace ai_menu_test {

class CapacitySink : public ai::HintPageSink {
public:
    explicit CapacitySink(std::size_t capacity, bool refuseFeed = false)
        : m_Capacity(capacity), m_RefuseFeed(refuseFeed)
    {
    }
    bool Offer(char16_t character) override
    {
        if (m_Page.size() >= m_Capacity || (m_RefuseFeed && character == u'\n'))
            return false;
        m_Page.push_back(character);
        return true;
    }
    void Clear() override { m_Page.clear(); }

private:
    std::size_t m_Capacity;
    bool m_RefuseFeed;
    std::u16string m_Page;
};

} // namespace ai_menu_test
