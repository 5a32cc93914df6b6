#include <base/AllocatorLock.h>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace oxa {

namespace {

void FutexWait(std::atomic<uint32_t>* word, uint32_t value)
{
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAIT_PRIVATE, value, nullptr, nullptr, 0);
}

void FutexWake(std::atomic<uint32_t>* word)
{
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

} // namespace

void AllocatorLock::LockSlow(uintptr_t self)
{
    // The holder usually leaves within a few hundred cycles: spin first.
    for (int spin = 0; spin < 100; ++spin) {
        uint32_t expected = kFree;
        if (m_State.load(std::memory_order_relaxed) == kFree &&
            m_State.compare_exchange_weak(expected, kLocked, std::memory_order_acquire, std::memory_order_relaxed)) {
            m_Owner.store(self, std::memory_order_relaxed);
            return;
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    // Then sleep, marking the lock contended so that its holder wakes us.
    while (m_State.exchange(kContended, std::memory_order_acquire) != kFree)
        FutexWait(&m_State, kContended);
    m_Owner.store(self, std::memory_order_relaxed);
}

void AllocatorLock::Wake() { FutexWake(&m_State); }

} // namespace oxa
