#include <orvo_app/NativeQuitSignals.h>

#include <atomic>
#include <cstddef>

#include <signal.h>

namespace orvo_app::native {

namespace {

// Set from the handler: it must be lock-free to be safe there.
std::atomic<bool> g_QuitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the quit request is set from a signal handler");

constexpr int kQuitSignals[] = {SIGINT, SIGTERM};
constexpr std::size_t kQuitSignalCount = sizeof(kQuitSignals) / sizeof(kQuitSignals[0]);

// What each signal did before it was caught, and whether it was.
struct sigaction g_Previous[kQuitSignalCount];
bool g_Caught[kQuitSignalCount] = {};

void OnQuitSignal(int)
{
    g_QuitRequested.store(true, std::memory_order_relaxed);
}

} // namespace

void CatchQuitSignals()
{
    g_QuitRequested.store(false, std::memory_order_relaxed);
    for (std::size_t i = 0; i < kQuitSignalCount; ++i) {
        if (g_Caught[i])
            continue;
        struct sigaction current {};
        if (sigaction(kQuitSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = &OnQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART; // reads and waits go on; the loop looks at the flag
        g_Caught[i] = sigaction(kQuitSignals[i], &action, &g_Previous[i]) == 0;
    }
}

void ReleaseQuitSignals()
{
    for (std::size_t i = 0; i < kQuitSignalCount; ++i) {
        if (g_Caught[i])
            sigaction(kQuitSignals[i], &g_Previous[i], nullptr);
        g_Caught[i] = false;
    }
}

bool TakeQuitRequest()
{
    return g_QuitRequested.exchange(false, std::memory_order_relaxed);
}

} // namespace orvo_app::native
