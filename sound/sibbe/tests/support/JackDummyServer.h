#pragma once

#include <gtest/gtest.h>

#include <string>

// A JACK server on the dummy back end (44100 Hz, 512-frame periods), started
// for one test under a name of its own and stopped by its process id. The
// test's own JACK clients find it by that name. Servers starting side by side
// race on JACK's shared registry, so test processes take turns: a server runs
// while its test holds a lock file shared by every test process.
class JackDummyServer {
public:
    JackDummyServer();
    ~JackDummyServer();
    JackDummyServer(const JackDummyServer&) = delete;
    JackDummyServer& operator=(const JackDummyServer&) = delete;

    // Why a test cannot run here (empty when it can): jackd or jack_wait missing.
    static std::string WhyUnavailable();

    // Starts the server and waits until it answers; false with the reason.
    bool Start(std::string& strReason);
    void Stop();

private:
    std::string m_strName;
    std::string m_strPidFile;
    std::string m_strLogFile;
    long m_lPid = 0;
    int m_iTurnLock = -1; // descriptor of the lock file while this test has its turn
};

// A test on a dummy server of its own, started before the test's body;
// skipped where no server can run.
class JackServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string strUnavailable = JackDummyServer::WhyUnavailable();
        if (!strUnavailable.empty())
            GTEST_SKIP() << strUnavailable;
        std::string strReason;
        ASSERT_TRUE(m_Server.Start(strReason)) << strReason;
    }

    JackDummyServer m_Server;
};
