/*
 * Hands out a fixed text buffer as the write window and, on its return, ends the text with a zero
 * and passes it to the output function shared by all providers, or to SendToDebugger when none is
 * set.
 */
#include <base/ProviderDebugger.h>

#include <atomic>

namespace oxa {

namespace {
std::atomic<DebuggerProvider::OutputFunction> g_Output{nullptr};
} // namespace

void DebuggerProvider::Request(uint32_t, uint8_t*& begin, uint8_t*& current, uint8_t*& end)
{
    // The last character is kept for the terminating zero.
    begin = reinterpret_cast<uint8_t*>(m_Text);
    current = begin;
    end = begin + (kTextSize - 1);
}

void DebuggerProvider::Return(uint8_t*, uint8_t* current)
{
    auto* const text = reinterpret_cast<uint8_t*>(m_Text);
    // A full window ends at kTextSize - 1, where the zero still fits.
    if (current < text || current > text + (kTextSize - 1))
        return;
    *current = 0;
    if (OutputFunction output = g_Output.load(std::memory_order_acquire))
        output(m_Text);
    else
        SendToDebugger(m_Text);
}

void DebuggerProvider::Return(uint8_t* begin) { Return(begin, reinterpret_cast<uint8_t*>(m_Text) + (kTextSize - 1)); }

DebuggerProvider::OutputFunction DebuggerProvider::SetOutputFunction(OutputFunction output)
{
    return g_Output.exchange(output, std::memory_order_acq_rel);
}

} // namespace oxa
