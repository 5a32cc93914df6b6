#include <base/AllocatorLock.h>

#include "common/src/base/thread/NativeThread.h"

namespace oxa {

void AllocatorLock::WaitTurn(uint32_t attempt)
{
    if (attempt < 8) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    } else {
        native::YieldThread();
    }
}

void AllocatorLock::LockTaken(uintptr_t self)
{
    if (m_Owner.load(std::memory_order_relaxed) == self) {
        // Only this thread ever stores its own tag, so seeing it means this
        // thread holds the lock already.
        ++m_Depth;
        return;
    }
    // The holder usually leaves within a few hundred cycles: look again a few
    // times, then give the processor away so that a holder that was preempted
    // can finish. Longer spinning only keeps taking the lock's line from the
    // holder: with several threads on one allocator it lowered the throughput
    // of all of them together.
    for (uint32_t attempt = 0;; ++attempt) {
        if (m_State.load(std::memory_order_relaxed) == kFree &&
            m_State.exchange(kLocked, std::memory_order_acquire) == kFree) {
            Acquired(self);
            return;
        }
        WaitTurn(attempt);
    }
}

void AllocatorLock::Revoke()
{
    // Only a holder of the shared lock gets here, so revokers come one at a
    // time. The owner stores its tag in m_BiasHeld and then reads m_Bias;
    // this thread stores m_Bias and then reads m_BiasHeld. The barrier
    // between the two steps here stands for the fence the owner leaves out:
    // either its tag is seen below, and is waited for, or its next read of
    // m_Bias sees 0 and it takes the shared way, where it waits for this
    // thread's release.
    m_Bias.store(0, std::memory_order_relaxed);
    ProcessBarrier();
    // The owner's release of its region publishes what it wrote there.
    for (uint32_t attempt = 0; m_BiasHeld.load(std::memory_order_acquire) != 0; ++attempt) {
        WaitTurn(attempt);
    }
}

void AllocatorLock::OwnerReleased()
{
    // The lock is still held: no revoker is at work, and whoever takes the
    // lock next sees the bias through the release that follows.
    if (++m_OwnerRun < kRebiasRun)
        return;
    m_OwnerRun = 0;
    m_Bias.store(m_BiasOwner, std::memory_order_relaxed);
}

} // namespace oxa
