#pragma once

#include <base/NativeStorage.h>

namespace oxa {

// The operations every lock names. The base forms do nothing: a lock class
// overrides what it implements and keeps the rest (Mutex.h, Semaphore.h and
// Event.h hold the other locks).
struct CriticalSectionBase {
    bool IsLocked() const { return false; }
    bool TestAndLock() { return false; }
    void Lock() {}
    void Unlock() {}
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
    NativeMutexStorage m_Mutex;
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
