/*
 * Runs a step in a child process, with the drive set to kill it at byte k of a named file, and
 * reports how it ended.
 */
#include <ozm_ai_testbench/KilledChild.h>

#include "platform/posix/Process.h"

namespace ai_bench {

ChildOutcome RunInKilledChild(BenchDrive& drive, const std::string& name, uint64_t k,
                              const std::function<void()>& step)
{
    const platform::ChildEnd end = platform::RunChild([&] {
        drive.KillAfter(name, k);
        step();
        // Reached only if the step returns without being killed.
        return 0;
    });
    ChildOutcome outcome;
    outcome.started = end.started;
    outcome.killed = end.killed;
    outcome.exitCode = end.exitCode;
    return outcome;
}

} // namespace ai_bench
