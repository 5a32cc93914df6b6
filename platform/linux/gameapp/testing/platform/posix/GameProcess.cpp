/*
 * Starts a program with fork and exec, follows it through waitpid and ends it by signal. m_Id
 * stays -1 when nothing was started; m_Ended and m_Status record the end, because a child can be
 * collected only once. Running() does that collecting, and both Quit() and the destructor go
 * through it before they send a signal.
 */
#include "GameProcess.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace play_test {

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& outputFile)
{
    // The pointers borrow the caller's strings, which outlive the execv below; execv needs the
    // closing null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output < 0)
        return;
    // The player's data folder of the run (where the game writes what it
    // detects of the machine): beside the output, never the machine's own.
    const size_t slash = outputFile.rfind('/');
    // "/tmp/run/output.txt" gives "/tmp/run/home"; a name without a slash gives "./home".
    const std::string dataHome = (slash == std::string::npos ? std::string(".") : outputFile.substr(0, slash)) + "/home";
    const pid_t child = ::fork();
    // If execv fails, the child leaves with 127 through _exit, which does not flush the stdio
    // buffers copied from the parent. Started() is true even then; the failure shows in Running()
    // and Quit().
    if (child == 0) {
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        ::dup2(output, 1);
        ::dup2(output, 2);
        ::close(output);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(output);
    m_Id = child;
}

GameProcess::~GameProcess()
{
    if (m_Id > 0 && Running()) {
        ::kill(m_Id, SIGKILL);
        ::waitpid(m_Id, nullptr, 0);
    }
}

bool GameProcess::Running()
{
    if (m_Id <= 0 || m_Ended)
        return false;
    int status = 0;
    const pid_t done = ::waitpid(m_Id, &status, WNOHANG);
    if (done == 0)
        return true;
    // Remembered so that the id, which the system may give to another process once collected, is
    // not waited for or signalled again.
    m_Ended = true;
    m_Status = done == m_Id && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

int GameProcess::Quit(double seconds)
{
    if (!Running())
        return m_Status;
    ::kill(m_Id, SIGTERM);
    const double end = WallSeconds() + seconds;
    while (Running() && WallSeconds() < end)
        SleepSeconds(0.05);
    // Asked once more, since a program that ended right at the deadline keeps its own exit status.
    if (Running()) {
        ::kill(m_Id, SIGKILL);
        ::waitpid(m_Id, nullptr, 0);
        m_Ended = true;
        m_Status = -1;
    }
    return m_Status;
}

double GameProcess::ProcessorSeconds() const
{
    std::ifstream stat("/proc/" + std::to_string(m_Id) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command's name, in parentheses, may hold blanks: fields count from
    // the last parenthesis; user and system time are the 14th and 15th.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    // Skipping the parenthesis and the blank after it leaves the third field first, hence the
    // index from 3.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            user = std::stoull(field);
        else if (index == 15)
            system = std::stoull(field);
    }
    const long ticks = ::sysconf(_SC_CLK_TCK);
    // With 100 ticks a second, 250 user and 50 system ticks make 3.0 seconds.
    return ticks > 0 ? static_cast<double>(user + system) / static_cast<double>(ticks) : -1.0;
}

double WallSeconds()
{
    // The steady clock does not jump when the system time is set, so deadlines computed from it
    // hold.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace play_test
