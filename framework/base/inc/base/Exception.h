#pragma once

#include <cstdint>

namespace oxa {

// The error type that crosses the class libraries. The object is its message
// and nothing else: one 4096-byte buffer, thrown by value and copied whole.
// Subclasses append their data after the buffer and format their text through
// the protected accessors.
class Exception {
public:
    static constexpr uint32_t kSize = 4096;

    Exception() { m_Message[0] = '\0'; }
    explicit Exception(const char* message);

    const char* GetReason() const { return m_Message; }

    static void ShowWarnings(bool show) { ms_showWarnings = show; }
    static bool IsShowingWarnings() { return ms_showWarnings; }

protected:
    char* GetBegin() { return m_Message; }
    char* GetEnd() { return m_Message + kSize; }
    uint32_t GetSize() const { return kSize; }

private:
    char m_Message[kSize];

    static bool ms_showWarnings;
};

class MemoryException : public Exception {
public:
    MemoryException() : Exception("There is not enough memory!") {}
};

// Leaving the application is not an error: these do not derive from Exception,
// so a handler for Exception never swallows an exit.
class ApplicationException {};
class ExitException : public ApplicationException {};
class ExitNowException : public ApplicationException {};

} // namespace oxa
