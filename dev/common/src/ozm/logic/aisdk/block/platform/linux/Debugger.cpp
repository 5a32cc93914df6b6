#include "../Debugger.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ai::platform {

bool IsDebuggerAttached()
{
    // The kernel names the tracer in the status file: "TracerPid:\t0" when
    // none is attached.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return false;
    char line[256];
    bool attached = false;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            attached = std::strtol(line + 10, nullptr, 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return attached;
}

void BreakIntoDebugger()
{
    std::raise(SIGTRAP);
}

} // namespace ai::platform
