#pragma once

// Runs a step of a test in a child process whose bench drive kills it
// (SIGKILL) once a named file has received k bytes, as a power cut or a
// killed game would leave the disk; the parent reads what is left.

#include <ozm_ai_testbench/BenchDrive.h>

#include <cstdint>
#include <functional>
#include <string>

namespace ai_bench {

struct ChildOutcome {
    bool started = false; // false when no child could be made
    bool killed = false;  // ended by SIGKILL
    int exitCode = -1;    // when it ended by itself: 0 after the step, 1 when the step threw
};

ChildOutcome RunInKilledChild(BenchDrive& drive, const std::string& name, uint64_t k,
                              const std::function<void()>& step);

} // namespace ai_bench
