#pragma once

// A program run to its end in a process of its own, and the most memory it
// held resident while it ran.

#include <cstdint>
#include <string>
#include <vector>

namespace demo_bench {

struct ChildRun {
    // The program's exit status; -1 when it could not be started or ended
    // by a signal.
    int status = -1;
    // Its peak resident set, in bytes.
    uint64_t peakResidentBytes = 0;
};

// Runs `program` with `arguments` in the environment of this process, its
// standard output and error sent to `outputFile`, and waits for its end.
ChildRun RunAndMeasure(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& outputFile);

} // namespace demo_bench
