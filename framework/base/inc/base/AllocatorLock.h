#pragma once

#include <atomic>
#include <cstdint>

namespace oxa {

// The lock of an allocator and of the page manager: a recursive lock, like a
// critical section, tuned for the allocators' very short critical regions.
// Taking a free lock costs one atomic exchange and releasing it one release
// store; the owner is only consulted when the exchange finds the lock taken,
// either by this thread (a nested acquire) or by another one, which is then
// waited for with a short spin and, past it, by yielding the time slice until
// the holder is done.
class AllocatorLock {
public:
    AllocatorLock() = default;
    AllocatorLock(const AllocatorLock&) = delete;
    AllocatorLock& operator=(const AllocatorLock&) = delete;

    void Lock()
    {
        // Exchanging "locked" into a lock that is already held leaves it as
        // it was, so the exchange can come first and the owner check after.
        if (m_State.exchange(kLocked, std::memory_order_acquire) != kFree) [[unlikely]] {
            LockTaken();
            return;
        }
        m_Owner.store(ThreadTag(), std::memory_order_relaxed);
    }

    // True while the process has a single thread.
    static bool IsSingleThreaded() { return *ms_SingleThreaded != 0; }

    void Unlock()
    {
        if (m_Depth) {
            --m_Depth;
            return;
        }
        m_Owner.store(0, std::memory_order_relaxed);
        m_State.store(kFree, std::memory_order_release);
    }

private:
    static constexpr uint32_t kFree = 0;
    static constexpr uint32_t kLocked = 1;
    static constexpr uint32_t kCacheLine = 64;

    static uintptr_t ThreadTag()
    {
        static thread_local char tag;
        return reinterpret_cast<uintptr_t>(&tag);
    }

    // The exchange found the lock held: by this thread, which then nests,
    // or by another, which is waited for.
    void LockTaken();

    // Nonzero while the process has a single thread: the platform layer
    // points it at the C runtime's own flag, or at a constant 0 where the
    // runtime keeps none.
    static const char* const ms_SingleThreaded;

    // The lock's own cache line: threads waiting for it read it over and
    // over, and data of the allocator sharing that line would be taken from
    // the holder on every one of those reads. Padding on both sides keeps the
    // fields alone on their line whatever the object's alignment.
    [[maybe_unused]] char m_Before[kCacheLine] = {};
    std::atomic<uint32_t> m_State{kFree};
    uint32_t m_Depth = 0;
    std::atomic<uintptr_t> m_Owner{0};
    [[maybe_unused]] char m_After[kCacheLine] = {};
};

// Holds an allocator lock for the length of a block, where the caller knows
// that another thread may be about: no test of the thread count on the way.
class AllocatorLockGuard {
public:
    explicit AllocatorLockGuard(AllocatorLock& lock) : m_Lock(lock) { m_Lock.Lock(); }
    ~AllocatorLockGuard() { m_Lock.Unlock(); }
    AllocatorLockGuard(const AllocatorLockGuard&) = delete;
    AllocatorLockGuard& operator=(const AllocatorLockGuard&) = delete;

private:
    AllocatorLock& m_Lock;
};

// Holds an allocator lock for the length of a block. While the process has a
// single thread the lock is not touched at all: nothing can contend for it,
// and the thread cannot gain company inside the block, since no allocator
// starts a thread while it holds its lock. The guard remembers whether it
// took the lock, so that its release matches whatever the flag says by then.
class AllocatorScopedLock {
public:
    explicit AllocatorScopedLock(AllocatorLock& lock) : m_Lock(AllocatorLock::IsSingleThreaded() ? nullptr : &lock)
    {
        if (m_Lock)
            m_Lock->Lock();
    }
    ~AllocatorScopedLock()
    {
        if (m_Lock)
            m_Lock->Unlock();
    }
    AllocatorScopedLock(const AllocatorScopedLock&) = delete;
    AllocatorScopedLock& operator=(const AllocatorScopedLock&) = delete;

private:
    AllocatorLock* m_Lock;
};

} // namespace oxa
