#include <orvo_recording/Recorder.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace orvo_recording {

Recorder& Recorder::Get()
{
    static Recorder recorder;
    return recorder;
}

void Recorder::Record(const char* format, ...)
{
    if (!m_keepCalls)
        return;
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    m_calls.emplace_back(line);
}

std::vector<std::string> Recorder::TakeCalls()
{
    std::vector<std::string> calls;
    calls.swap(m_calls);
    return calls;
}

std::vector<std::string> Recorder::GetCallsStartingWith(const char* prefix) const
{
    std::vector<std::string> calls;
    const std::size_t length = std::strlen(prefix);
    for (const std::string& call : m_calls) {
        if (call.compare(0, length, prefix) == 0)
            calls.push_back(call);
    }
    return calls;
}

void Recorder::Reset()
{
    m_calls.clear();
    m_keepCalls = true;
    m_refuseMemoryBudget = false;
    m_failDeviceCreation = false;
    m_swapFails = false;
}

} // namespace orvo_recording
