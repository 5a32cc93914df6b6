#pragma once

#include <base/CriticalSection.h>

#include <atomic>
#include <cstddef>
#include <deque>

// Work that the engine hands from wherever it arises to a point where the
// sound region may be taken: {function, argument} pairs, run front first.
class SndDeferredCallbackQueue {
public:
    using Callback = void (*)(void* pvArgument);

    // The queue of the engine's sound manager, which the renderer drains.
    static SndDeferredCallbackQueue& GetManagerQueue();

    SndDeferredCallbackQueue() = default;
    SndDeferredCallbackQueue(const SndDeferredCallbackQueue&) = delete;
    SndDeferredCallbackQueue& operator=(const SndDeferredCallbackQueue&) = delete;

    void Push(Callback pfnCallback, void* pvArgument);
    bool IsEmpty() const;
    // Under the sound region, takes each pair off the front and calls it until
    // the queue is empty; pairs pushed by the calls run too. Never waits: an
    // empty queue costs no lock, and while another thread holds the sound
    // region the pairs stay queued for a later call. True when it drained.
    bool TryDrain();
    // Forgets every pair without calling it.
    void Clear();

private:
    struct Entry {
        Callback pfnCallback;
        void* pvArgument;
    };

    // The queue is filled under other locks than the sound region.
    mutable oxa::CriticalSection m_Lock;
    std::deque<Entry> m_Entries;
    // The entries' count, read without the lock by the mixing thread.
    std::atomic<size_t> m_ulCount{0};
};
