/*
 * Runs a jackd process through shell commands and tracks it by the process id the shell writes to
 * a file. Start takes a machine-wide lock, launches the server, points JACK_DEFAULT_SERVER at it
 * and waits for an answer. Stop undoes these steps and gives the lock up last, so the next test
 * process starts its server only after this one has been told to end.
 */
#include "support/JackDummyServer.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Zero means the command succeeded; callers treat every other status as failure.
int Run(const std::string& strCommand) { return std::system(strCommand.c_str()); }

} // namespace

JackDummyServer::JackDummyServer()
{
    std::random_device device;
    std::ostringstream name;
    // Random bits and the clock keep the server name, and the files named after it, apart between
    // test processes.
    name << "sibbe_test_" << std::hex << device() << std::chrono::steady_clock::now().time_since_epoch().count();
    m_strName = name.str();
    m_strPidFile = "/tmp/" + m_strName + ".pid";
    m_strLogFile = "/tmp/" + m_strName + ".log";
}

JackDummyServer::~JackDummyServer() { Stop(); }

std::string JackDummyServer::WhyUnavailable()
{
    if (Run("command -v jackd >/dev/null 2>&1") != 0)
        return "jackd is not installed (package jackd2)";
    if (Run("command -v jack_wait >/dev/null 2>&1") != 0)
        return "jack_wait is not installed (package jackd2)";
    return {};
}

// After a failure the lock, and the process id if one was read, stay held until Stop or the
// destructor releases them.
bool JackDummyServer::Start(std::string& strReason)
{
    if (m_iTurnLock < 0) {
        // The lock belongs to the open file, which a forked child shares; O_CLOEXEC keeps jackd
        // from inheriting it and prolonging the turn.
        m_iTurnLock = ::open("/tmp/oxa-jack-dummy-server.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_iTurnLock >= 0)
            ::flock(m_iTurnLock, LOCK_EX);
    }
    // jackd runs in the background, so this status is the shell's, not the server's; only
    // jack_wait below shows whether the server answers. The id is already written when the shell
    // returns.
    if (Run("jackd --no-realtime -n " + m_strName + " -d dummy -r 44100 -p 512 >" + m_strLogFile + " 2>&1 & echo $! >" +
            m_strPidFile) != 0) {
        strReason = "jackd did not start";
        return false;
    }
    std::ifstream pidFile(m_strPidFile);
    if (!(pidFile >> m_lPid) || m_lPid <= 0) {
        strReason = "jackd left no process id";
        m_lPid = 0;
        return false;
    }
    // The test's clients (PortAudio's JACK host) connect to the default server.
    setenv("JACK_DEFAULT_SERVER", m_strName.c_str(), 1);
    if (Run("jack_wait -s " + m_strName + " -w -t 20 >/dev/null 2>&1") != 0) {
        std::ifstream log(m_strLogFile);
        strReason = "the JACK server did not answer within 20 s; it said: " +
                    std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
        return false;
    }
    return true;
}

void JackDummyServer::Stop()
{
    if (m_lPid > 0) {
        const std::string strPid = std::to_string(m_lPid);
        // Asks politely first, then polls for up to 50 * 0.1 = 5 seconds; the final kill -9
        // matters only to a process that outlasts that.
        Run("kill " + strPid + " 2>/dev/null; for i in $(seq 50); do kill -0 " + strPid +
            " 2>/dev/null || break; sleep 0.1; done; kill -9 " + strPid + " 2>/dev/null");
        m_lPid = 0;
    }
    unsetenv("JACK_DEFAULT_SERVER");
    Run("rm -f " + m_strPidFile + " " + m_strLogFile);
    if (m_iTurnLock >= 0) {
        ::close(m_iTurnLock); // ends this test's turn
        m_iTurnLock = -1;
    }
}
