#pragma once

#include <base/CriticalSection.h>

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
    // the queue is empty; pairs pushed by the calls run too.
    void Drain();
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
};
