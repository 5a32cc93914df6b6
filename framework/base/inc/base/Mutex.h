#pragma once

#include <base/NativeStorage.h>

namespace oxa {

// The operations of a plain lock; the base forms do nothing.
struct MutexBase {
    bool IsLocked() const { return false; }
    bool TestAndLock() { return false; }
    void Lock() {}
    void Unlock() {}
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
    NativeMutexStorage m_Mutex;
};

} // namespace oxa
