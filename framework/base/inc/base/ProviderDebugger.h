#pragma once

#include <base/Provider.h>

#include <cstdint>

namespace oxa {

// Sends written text to the debugger output, one message per window: text
// longer than a window reaches the debugger in chunks of 1023 characters.
// On Linux the debugger output is the standard error.
class DebuggerProvider : public Provider {
public:
    // Where the messages go. The default writes them to the standard error.
    using OutputFunction = void (*)(const char* message);

    DebuggerProvider() { SetReady(true); }

    void Request(uint32_t position, uint8_t*& begin, uint8_t*& current, uint8_t*& end) override;
    void Return(uint8_t* begin, uint8_t* current) override;
    void Return(uint8_t* begin) override;

    // Replaces the output for every debugger provider (null restores the
    // default) and returns the previous one. Meant for start-up and tests.
    static OutputFunction SetOutputFunction(OutputFunction output);

    static constexpr uint32_t kTextSize = 1024;

private:
    // The platform's debugger output.
    static void SendToDebugger(const char* message);

    char m_Text[kTextSize] = {};
};

} // namespace oxa
