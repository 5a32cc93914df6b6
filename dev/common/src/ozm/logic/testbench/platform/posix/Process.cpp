/*
 * Runs a step in a forked child and reports how it ended, so that a step which kills its own
 * process leaves the caller running.
 */
#include "Process.h"

#include <csignal>
#include <cstdlib>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ai_bench::platform {

ChildEnd RunChild(const std::function<int()>& child)
{
    ChildEnd end;
    const pid_t pid = fork();
    if (pid < 0)
        return end;
    if (pid == 0) {
        int code = 1;
        try {
            code = child();
        } catch (...) {
            // An exception must not unwind into the child's copy of the caller's stack, so it
            // becomes exit code 1.
            code = 1;
        }
        _exit(code);
    }
    end.started = true;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // Death by a signal other than SIGKILL leaves killed false and exitCode at -1.
    if (WIFSIGNALED(status))
        end.killed = WTERMSIG(status) == SIGKILL;
    else if (WIFEXITED(status))
        end.exitCode = WEXITSTATUS(status);
    return end;
}

void KillSelf()
{
    kill(getpid(), SIGKILL);
    // SIGKILL cannot be caught; should it not arrive at once, wait for it.
    for (;;)
        pause();
}

} // namespace ai_bench::platform
