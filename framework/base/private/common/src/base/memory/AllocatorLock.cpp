#include <base/AllocatorLock.h>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace oxa {

namespace {

long Futex(std::atomic<uint32_t>& word, int operation, uint32_t value)
{
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));
    return syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), operation | FUTEX_PRIVATE_FLAG, value, nullptr,
                   nullptr, 0);
}

} // namespace

void AllocatorLock::LockSlow()
{
    // Spin while the holder is likely to leave soon.
    for (uint32_t attempt = 0; attempt < 100; ++attempt) {
        uint32_t expected = kFree;
        if (m_State.load(std::memory_order_relaxed) == kFree &&
            m_State.compare_exchange_weak(expected, kLocked, std::memory_order_acquire, std::memory_order_relaxed))
            return;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    // Then sleep. The lock is taken in the contended state: this thread
    // cannot know whether others sleep too, so its release wakes one.
    while (m_State.exchange(kContended, std::memory_order_acquire) != kFree)
        Futex(m_State, FUTEX_WAIT, kContended);
}

void AllocatorLock::WakeOne() { Futex(m_State, FUTEX_WAKE, 1); }

} // namespace oxa
