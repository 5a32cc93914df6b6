#pragma once

#include <base/QueryDevice.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace oxa::test {

// Takes what reaches the debugger output (the error manager's reports and
// traces, allocator statistics, the debugger stream) for as long as it lives,
// so that a test that provokes diagnostics stays quiet and can check them.
// The questions put to the user meanwhile (an assert's box) are answered with
// their default answer without being shown, and kept apart from the output.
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

    // The questions asked so far, each as its caption and text on two lines.
    std::string Questions() const;
    std::size_t QuestionCount() const;

private:
    static void Receive(const char* message);
    static uint32_t Answer(const QueryDevice::Question& question);

    using OutputFunction = void (*)(const char*);

    DebuggerCapture* m_Outer;
    OutputFunction m_PreviousOutput;
    QueryDevice::Presenter m_PreviousPresenter;
    std::string m_Text;
    std::string m_Questions;
    std::size_t m_QuestionCount = 0;
    std::size_t m_Messages = 0;
    std::size_t m_Bytes = 0;
};

} // namespace oxa::test
