#include <base/AllocatorLock.h>

#include "common/src/base/thread/NativeThread.h"

namespace oxa {

void AllocatorLock::LockTaken()
{
    const uintptr_t self = ThreadTag();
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
            m_Owner.store(self, std::memory_order_relaxed);
            return;
        }
        if (attempt < 8) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        } else {
            native::YieldThread();
        }
    }
}

} // namespace oxa
