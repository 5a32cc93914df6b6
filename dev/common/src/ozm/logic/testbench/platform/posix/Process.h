#pragma once

// The process calls the bench needs: a child that runs a step, and a
// process that kills itself at once.

#include <functional>

namespace ai_bench::platform {

struct ChildEnd {
    bool started = false;
    bool killed = false;
    int exitCode = -1;
};

// Forks; the child runs `child` and leaves with its result as exit code
// (without running the parent's exit handlers); the parent waits for it.
ChildEnd RunChild(const std::function<int()>& child);

// SIGKILL to this process.
[[noreturn]] void KillSelf();

} // namespace ai_bench::platform
