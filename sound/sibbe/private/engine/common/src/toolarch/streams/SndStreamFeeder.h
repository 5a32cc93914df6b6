#pragma once

#include "system/SndAllocator.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class SndStreamedSample;

// Keeps the rings of the playing streamed samples filled. The engine's
// per-frame synchronisation fills them on the game's thread; beside an output
// that keeps real time, a thread of the feeder's own fills them as well, so
// that a game thread that blocks for longer than a ring lasts (a node change
// loading its data, a long decoding under the sound region) does not let
// streamed music run dry. The feeder's thread takes none of the engine's
// regions. A ring is filled on one thread at a time.
class SndStreamFeeder {
public:
    SndStreamFeeder() = default;
    ~SndStreamFeeder();
    SndStreamFeeder(const SndStreamFeeder&) = delete;
    SndStreamFeeder& operator=(const SndStreamFeeder&) = delete;

    // Starts the thread; false when it cannot be made (the rings are then
    // filled by the synchronisation alone).
    bool Start();
    // Stops the thread and waits for it.
    void Stop();
    bool IsRunning() const { return m_Thread.joinable(); }

    // The streamed sample's ring is filled from now on until Remove, which
    // waits for a fill in progress; the sample must outlive its membership.
    void Add(SndStreamedSample* pStreamed);
    void Remove(SndStreamedSample* pStreamed);
    // Fills every ring now, on the calling thread.
    void FillAll();

private:
    void Run();

    // Guards the list and every fill.
    std::mutex m_Mutex;
    SndVector<SndStreamedSample*> m_apStreams;

    std::mutex m_WakeMutex;
    std::condition_variable m_Wake;
    bool m_bStopRequested = false;
    std::thread m_Thread;
};
