#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvo_recording {

// The log of the recording back end: one line per platform operation the
// core asked for, with its arguments ("Device::Clear 7"), and the answers
// tests want the platform to give.
class Recorder {
public:
    static Recorder& Get();

    void Record(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // A line formatted already (one that a platform object repeats).
    void RecordLine(std::string_view line);
    const std::vector<std::string>& GetCalls() const { return m_calls; }
    // The calls so far; the log starts empty again.
    std::vector<std::string> TakeCalls();
    // The calls that start with `prefix`.
    std::vector<std::string> GetCallsStartingWith(const char* prefix) const;
    // Empties the log and restores every answer (and keeping the calls).
    void Reset();
    // Whether Record keeps the calls. A program that never reads them (a
    // fuzz run drawing thousands of frames) spares their formatting.
    void KeepCalls(bool keep) { m_keepCalls = keep; }
    bool KeepsCalls() const { return m_keepCalls; }

    // Answers of the platform.
    bool m_refuseMemoryBudget = false;
    bool m_failDeviceCreation = false;
    bool m_swapFails = false;

private:
    void Keep(std::string_view line);

    std::vector<std::string> m_calls;
    // Lines emptied by Reset, whose storage Record reuses.
    std::vector<std::string> m_spare;
    bool m_keepCalls = true;
};

} // namespace orvo_recording
