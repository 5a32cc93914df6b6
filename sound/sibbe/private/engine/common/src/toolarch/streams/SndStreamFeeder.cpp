#include "toolarch/streams/SndStreamFeeder.h"

#include "toolarch/streams/SndStreamedSample.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

// A ring holds about half a second: waking at this pace tops it up long before
// it empties, and costs nothing while the rings are full.
constexpr std::chrono::milliseconds kFillPeriod{20};

} // namespace

SndStreamFeeder::~SndStreamFeeder() { Stop(); }

bool SndStreamFeeder::Start()
{
    if (m_Thread.joinable())
        return true;
    m_bStopRequested = false;
    try {
        m_Thread = std::thread(&SndStreamFeeder::Run, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void SndStreamFeeder::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_WakeMutex);
        m_bStopRequested = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
}

void SndStreamFeeder::Add(SndStreamedSample* pStreamed)
{
    if (!pStreamed)
        return;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (std::find(m_apStreams.begin(), m_apStreams.end(), pStreamed) == m_apStreams.end())
        m_apStreams.push_back(pStreamed);
}

void SndStreamFeeder::Remove(SndStreamedSample* pStreamed)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::erase(m_apStreams, pStreamed);
}

void SndStreamFeeder::FillAll()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (SndStreamedSample* pStreamed : m_apStreams)
        pStreamed->Fill();
}

void SndStreamFeeder::Run()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_WakeMutex);
            if (m_Wake.wait_for(lock, kFillPeriod, [this] { return m_bStopRequested; }))
                return;
        }
        try {
            FillAll();
        } catch (...) {
            // Nothing unwinds out of the thread: a ring that could not be
            // filled now runs dry, which the synchronisation reports.
        }
    }
}
