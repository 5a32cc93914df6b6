#pragma once

#include <cstddef>
#include <string>

namespace oxa::test {

// Takes what reaches the debugger output (the error manager's reports and
// traces, allocator statistics, the debugger stream) for as long as it lives,
// so that a test that provokes diagnostics stays quiet and can check them.
// Only the first kKeptBytes of text are kept; the counts cover everything.
// Captures nest: the inner one takes the output until it goes.
class DebuggerCapture {
public:
    static constexpr std::size_t kKeptBytes = 64 * 1024;

    DebuggerCapture();
    ~DebuggerCapture();
    DebuggerCapture(const DebuggerCapture&) = delete;
    DebuggerCapture& operator=(const DebuggerCapture&) = delete;

    // The text received so far (its first kKeptBytes).
    std::string Text() const;
    bool Contains(const std::string& piece) const { return Text().find(piece) != std::string::npos; }
    // How many messages and bytes arrived, kept or not.
    std::size_t MessageCount() const;
    std::size_t ByteCount() const;
    // Forgets what was received so far.
    void Clear();

private:
    static void Receive(const char* message);

    using OutputFunction = void (*)(const char*);

    DebuggerCapture* m_Outer;
    OutputFunction m_PreviousOutput;
    std::string m_Text;
    std::size_t m_Messages = 0;
    std::size_t m_Bytes = 0;
};

} // namespace oxa::test
