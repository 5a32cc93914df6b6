#include "PeakResident.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace demo_bench {

ChildRun RunAndMeasure(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& outputFile)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ChildRun run;
    const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (output < 0)
        return run;
    // A child forked from this small process starts with its few pages; the
    // kernel keeps the high-water mark of the resident set across the exec
    // and reports it at the end (ru_maxrss, in kilobytes).
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output, STDOUT_FILENO);
        ::dup2(output, STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(output);
    if (child < 0)
        return run;
    int status = 0;
    struct rusage usage = {};
    pid_t ended = -1;
    do {
        ended = ::wait4(child, &status, 0, &usage);
    } while (ended < 0 && errno == EINTR);
    if (ended != child)
        return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakResidentBytes = static_cast<uint64_t>(usage.ru_maxrss) * 1024u;
    return run;
}

} // namespace demo_bench
