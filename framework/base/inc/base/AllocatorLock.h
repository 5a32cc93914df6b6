#pragma once

#include <atomic>
#include <cstdint>

#if defined(__x86_64__) && defined(__has_builtin)
#if __has_builtin(__builtin_thread_pointer)
#define OXA_ALLOCATOR_LOCK_THREAD_POINTER 1
#endif
#endif

namespace oxa {

// The lock of an allocator and of the page manager: a recursive lock, like a
// critical section, tuned for the allocators' very short critical regions.
//
// Most allocators are used by one thread nearly all the time, even in a
// process with several: the lock starts out biased to the thread that
// constructs it, which takes and releases it with plain loads and stores, no
// atomic exchange and no fence. The first time another thread takes the lock
// it revokes the bias: it marks the lock unbiased, has every thread of the
// process pass a memory barrier (so that the owner either shows that it is
// inside the lock or sees the mark on its next attempt), and waits for the
// owner to leave; from then on every thread takes the lock the shared way.
// Once the owner has taken the shared lock kRebiasRun times with no other
// thread taking it in between, the bias is given back to it: a thread that
// only now and then uses an allocator costs its owner one revocation each
// time, not the shared lock for good. Where the platform cannot make the
// barrier the lock is never biased.
//
// Taking a free shared lock costs one atomic exchange and releasing it one
// release store; the owner is only consulted when the exchange finds the lock
// taken, either by this thread (a nested acquire) or by another one, which is
// then waited for with a short spin and, past it, by yielding the time slice
// until the holder is done.
class AllocatorLock {
public:
    AllocatorLock() : m_BiasOwner(ProcessBarrierAvailable() ? ThreadTag() : 0), m_Bias(m_BiasOwner) {}
    AllocatorLock(const AllocatorLock&) = delete;
    AllocatorLock& operator=(const AllocatorLock&) = delete;

    void Lock()
    {
        const uintptr_t self = ThreadTag();
        // A nested acquire of the owner, which holds the lock through its
        // bias (even when a revoker is already waiting for it to leave).
        if (m_BiasHeld.load(std::memory_order_relaxed) == self) [[unlikely]] {
            ++m_Depth;
            return;
        }
        if (!EnterBiased(self)) [[unlikely]]
            LockShared(self);
    }

    // Takes the lock when it is biased to this thread and this thread does
    // not hold it yet, and answers whether it did; it does nothing
    // otherwise. The cheap way in for the common paths, which take the
    // general way (Lock) when this answers false. A nested acquire goes
    // that way too, so that the release after this one has no count to
    // look at.
    bool LockOutermostIfBiased()
    {
        const uintptr_t self = ThreadTag();
        return m_BiasHeld.load(std::memory_order_relaxed) != self && EnterBiased(self);
    }

    void Unlock()
    {
        // The count is the holder's, whichever way it holds the lock.
        if (m_Depth) [[unlikely]] {
            --m_Depth;
            return;
        }
        if (m_BiasHeld.load(std::memory_order_relaxed) == ThreadTag()) [[likely]] {
            UnlockOutermostBiased();
            return;
        }
        m_Owner.store(0, std::memory_order_relaxed);
        if (m_BiasOwner == ThreadTag()) [[unlikely]]
            OwnerReleased();
        m_State.store(kFree, std::memory_order_release);
    }

    // Unlock for a caller that took the lock through LockOutermostIfBiased.
    void UnlockOutermostBiased()
    {
        // Publishes the region's writes to a revoker waiting for it.
        m_BiasHeld.store(0, std::memory_order_release);
    }

    // True while the process has a single thread.
    static bool IsSingleThreaded() { return *ms_SingleThreaded != 0; }

    // Whether the lock is biased to the thread that constructed it.
    bool IsBiased() const { return m_Bias.load(std::memory_order_relaxed) != 0; }

    // The owner's uninterrupted run of shared acquisitions that gives it
    // back the bias.
    static constexpr uint32_t kRebiasRun = 4096;

    // Whether every thread of the process can be made to pass a full memory
    // barrier (see ProcessBarrier); asked once, when the first lock is
    // constructed (defined by the platform layer).
    static bool ProcessBarrierAvailable();
    // Returns once every thread of the process has passed a full memory
    // barrier: whatever a thread stored before that point is seen by this
    // one, and whatever this one stored before the call is seen by every
    // thread after it. The pool's thread caches use it too, to take the
    // blocks of a cache whose thread uses it without a fence.
    static void ProcessBarrier();
    // One wait for another thread to move on, the `attempt`th in a row: a
    // few short pauses first, then the time slice given away, so that a
    // thread that was preempted can finish.
    static void WaitTurn(uint32_t attempt);

private:
    static constexpr uint32_t kFree = 0;
    static constexpr uint32_t kLocked = 1;
    static constexpr uint32_t kCacheLine = 64;

    // A value that tells the threads apart, never 0. The thread pointer is
    // one load, in a shared library too, where a thread_local's address
    // costs a call; the thread_local serves where the compiler cannot read
    // the thread pointer.
    static uintptr_t ThreadTag()
    {
#if OXA_ALLOCATOR_LOCK_THREAD_POINTER
        return reinterpret_cast<uintptr_t>(__builtin_thread_pointer());
#else
        static thread_local char tag;
        return reinterpret_cast<uintptr_t>(&tag);
#endif
    }

    // The owner's way in while the lock is biased to it, for a thread that
    // does not hold the lock yet.
    bool EnterBiased(uintptr_t self)
    {
        if (m_Bias.load(std::memory_order_relaxed) != self) [[unlikely]]
            return false;
        // Show that this thread is inside, then look whether the bias still
        // holds: a revoker marks the lock before its barrier and looks at
        // the holder after it, so one of the two sees the other.
        m_BiasHeld.store(self, std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        if (m_Bias.load(std::memory_order_relaxed) == self) [[likely]]
            return true;
        m_BiasHeld.store(0, std::memory_order_release);
        return false;
    }

    void LockShared(uintptr_t self)
    {
        // Exchanging "locked" into a lock that is already held leaves it as
        // it was, so the exchange can come first and the owner check after.
        if (m_State.exchange(kLocked, std::memory_order_acquire) != kFree) [[unlikely]] {
            LockTaken(self);
            return;
        }
        Acquired(self);
    }

    // Bookkeeping of a shared acquire, with the lock held: another thread
    // than the owner ends the owner's run and revokes a bias still in force.
    void Acquired(uintptr_t self)
    {
        m_Owner.store(self, std::memory_order_relaxed);
        if (self != m_BiasOwner)
            m_OwnerRun = 0;
        if (m_Bias.load(std::memory_order_relaxed)) [[unlikely]]
            Revoke();
    }

    // The exchange found the lock held: by this thread, which then nests,
    // or by another, which is waited for.
    void LockTaken(uintptr_t self);
    // Called by a thread other than the owner with the shared lock held:
    // ends the bias and waits until the owner is out of the lock.
    [[gnu::noinline]] void Revoke();
    // The owner releases the shared lock: counts its run, and gives it the
    // bias back at the end of it.
    [[gnu::noinline]] void OwnerReleased();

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
    // Nested acquires beyond the first, of whichever thread holds the lock.
    uint32_t m_Depth = 0;
    std::atomic<uintptr_t> m_Owner{0};
    // The tag of the thread that constructed the lock, 0 when the lock is
    // never biased.
    const uintptr_t m_BiasOwner;
    // m_BiasOwner while the lock is biased to it, else 0.
    std::atomic<uintptr_t> m_Bias;
    // The owner's tag while it holds the lock through its bias, else 0.
    std::atomic<uintptr_t> m_BiasHeld{0};
    // The owner's shared acquisitions since another thread's last one.
    uint32_t m_OwnerRun = 0;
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
