#pragma once

#include <cstdint>
#include <pthread.h>

namespace oxa {

// The operations every lock names. The base forms do nothing: a lock class
// overrides what it implements and keeps the rest.
struct CriticalSectionBase {
    bool IsLocked() const { return false; }
    bool TestAndLock() { return false; }
    void Lock() {}
    void Unlock() {}
};

struct MutexBase {
    bool IsLocked() const { return false; }
    bool TestAndLock() { return false; }
    void Lock() {}
    void Unlock() {}
};

struct SemaphoreBase {
    void Wait() {}
    void Post(int32_t) {}
};

struct EventBase {
    void Pulse() {}
    void Wait() {}
};

// A recursive lock: the owning thread may lock again and unlocks as often.
class CriticalSection : public CriticalSectionBase {
public:
    CriticalSection();
    ~CriticalSection();
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void Lock();
    void Unlock();

private:
    pthread_mutex_t m_Mutex;
};

// A plain, non-recursive lock. Nothing in the system locks one; it is kept for
// clients.
class Mutex : public MutexBase {
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    bool TestAndLock();

private:
    pthread_mutex_t m_Mutex;
};

// A counting semaphore (maximum 0x7FFFFFFF) without time-outs.
class Semaphore : public SemaphoreBase {
public:
    static constexpr int32_t kMaximumCount = 0x7FFFFFFF;

    explicit Semaphore(int32_t initialCount = 0);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Blocks until the count is above 0, then takes one.
    void Wait();
    // Adds n to the count, waking up to n waiters.
    void Post(int32_t n);

private:
    pthread_mutex_t m_Mutex;
    pthread_cond_t m_Condition;
    int32_t m_Count;
};

// A manual-reset event used only through Pulse: a pulse releases the threads
// waiting at that moment and leaves the event unsignalled, so a pulse that
// nobody waits for is lost.
class Event : public EventBase {
public:
    Event();
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Pulse();
    void Wait();

private:
    pthread_mutex_t m_Mutex;
    pthread_cond_t m_Condition;
    uint64_t m_Generation = 0;
};

// Holds a critical section for the length of a block, also when an exception
// leaves it.
class ScopedLock {
public:
    explicit ScopedLock(CriticalSection& section) : m_Section(&section), m_Locked(true) { section.Lock(); }
    explicit ScopedLock(CriticalSection* section) : ScopedLock(*section) {}
    ~ScopedLock()
    {
        if (m_Locked)
            m_Section->Unlock();
    }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

    // Releases the section before the end of the block.
    void Unlock()
    {
        if (m_Locked) {
            m_Locked = false;
            m_Section->Unlock();
        }
    }

private:
    CriticalSection* m_Section;
    bool m_Locked;
};

} // namespace oxa
