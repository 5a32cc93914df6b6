#pragma once

#include <base/AllocatorLock.h>
#include <base/AllocatorStatistics.h>
#include <base/PageManager.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace oxa::test {

// Collects a statistics dump as text.
class StringStatisticsWriter : public StatisticsWriter {
public:
    void Write(const char* text, uint32_t length) override { m_Text.append(text, length); }
    const std::string& Text() const { return m_Text; }
    void Clear() { m_Text.clear(); }

private:
    std::string m_Text;
};

// A page manager of the test's own, so that limits, metapages and counters
// start fresh whatever the process did before.
inline std::unique_ptr<PageManagerPageTable> MakePageManager(uint32_t initial = 0x500000, uint32_t limit = 0xFFFFFFFF,
                                                             uint32_t step = 0x200000)
{
    auto pageManager = std::make_unique<PageManagerPageTable>();
    pageManager->SetLimits(initial, limit, step);
    return pageManager;
}

// Paces the threads of a test of a lock biased to one of them, the owner:
// the owner runs alone until it has had the bias back for certain, then every
// other thread takes the lock in a burst, all of them starting together, so
// that they race to revoke the bias while the owner keeps taking the lock; the
// next burst opens once all of them are done and the owner has again run
// alone long enough.
class BiasBursts {
public:
    BiasBursts(int others, int bursts) : m_Others(others), m_Bursts(bursts) {}

    int Count() const { return m_Bursts; }

    // For another thread, before burst `burst` (from 0).
    void AwaitBurst(int burst) const
    {
        while (m_Opened.load(std::memory_order_acquire) <= burst)
            std::this_thread::yield();
    }
    // For another thread, once its burst is done.
    void EndBurst() { m_Ended.fetch_add(1, std::memory_order_release); }

    // For the owner, after each step that took the lock at least once:
    // opens the next burst when it is due, and answers false once every
    // burst is over.
    bool OwnerStep()
    {
        const int opened = m_Opened.load(std::memory_order_relaxed);
        if (m_Ended.load(std::memory_order_acquire) < opened * m_Others) {
            m_Alone = 0;
            return true;
        }
        if (opened == m_Bursts)
            return false;
        if (++m_Alone >= 2 * AllocatorLock::kRebiasRun) {
            m_Alone = 0;
            m_Opened.store(opened + 1, std::memory_order_release);
        }
        return true;
    }

private:
    const int m_Others;
    const int m_Bursts;
    std::atomic<int> m_Opened{0};
    std::atomic<int> m_Ended{0};
    uint32_t m_Alone = 0;
};

inline std::string Hex(const void* address)
{
    char text[32];
    std::snprintf(text, sizeof(text), OXA_DUMP_ADDRESS, reinterpret_cast<uintptr_t>(address));
    return text;
}

} // namespace oxa::test
