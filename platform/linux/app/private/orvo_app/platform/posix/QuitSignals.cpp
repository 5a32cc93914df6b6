#include <orvo_app/NativeQuitSignals.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <thread>

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

namespace orvo_app::native {

namespace {

// Set from the handler: it must be lock-free to be safe there.
std::atomic<bool> g_QuitRequested{false};
std::atomic<int> g_LastSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free, "the quit request is set from a signal handler");
static_assert(std::atomic<int>::is_always_lock_free, "the signal is kept from a signal handler");

// An interrupt from the terminal, a termination request, and the hang-up of
// a closed terminal or an ended session.
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kQuitSignalCount = sizeof(kQuitSignals) / sizeof(kQuitSignals[0]);

// What each signal did before it was caught, and whether it was.
struct sigaction g_Previous[kQuitSignalCount];
bool g_Caught[kQuitSignalCount] = {};

// The watch over the run's end: woken by each signal (posting a semaphore is
// safe in a handler), it gives the run its grace to end and ends the process
// itself when the run has not, as the signal would have without the handler.
sem_t g_Wake;
bool g_WakeMade = false;
std::atomic<bool> g_Stopping{false};
std::thread g_Watch;

void OnQuitSignal(int signal)
{
    const int saved = errno;
    g_LastSignal.store(signal, std::memory_order_relaxed);
    g_QuitRequested.store(true, std::memory_order_relaxed);
    sem_post(&g_Wake);
    errno = saved;
}

void WaitWake()
{
    while (sem_wait(&g_Wake) != 0 && errno == EINTR) {
    }
}

// True when the run ended (ReleaseQuitSignals posted) before the deadline.
bool WaitWakeUntil(const timespec& deadline)
{
    while (sem_timedwait(&g_Wake, &deadline) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

void Watch(std::chrono::milliseconds grace)
{
    // The signals go to the other threads, whose waits they end.
    sigset_t quit;
    sigemptyset(&quit);
    for (const int signal : kQuitSignals)
        sigaddset(&quit, signal);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);

    WaitWake();
    if (g_Stopping.load())
        return;
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    const auto total = static_cast<long long>(deadline.tv_nsec) + grace.count() % 1000 * 1000000LL;
    deadline.tv_sec += static_cast<time_t>(grace.count() / 1000 + total / 1000000000LL);
    deadline.tv_nsec = static_cast<long>(total % 1000000000LL);
    // Later signals wake the wait too: only the run's end stops it.
    while (WaitWakeUntil(deadline)) {
        if (g_Stopping.load())
            return;
    }
    if (g_Stopping.load())
        return;
    // The run is held (a read that never returns, a wait without end): it
    // cannot write anything on its way out, but it must not outlive the
    // request.
    const int signal = g_LastSignal.load();
    std::fprintf(stderr, "\nThe game did not end within %lld ms of signal %d: it is ended now.\n",
                 static_cast<long long>(grace.count()), signal);
    std::fflush(stderr);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    kill(getpid(), signal);
}

} // namespace

void CatchQuitSignals(std::chrono::milliseconds grace)
{
    g_QuitRequested.store(false, std::memory_order_relaxed);
    if (!g_WakeMade)
        g_WakeMade = sem_init(&g_Wake, 0, 0) == 0;
    if (g_WakeMade && !g_Watch.joinable()) {
        g_Stopping.store(false);
        g_Watch = std::thread(&Watch, grace);
    }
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
    if (g_Watch.joinable()) {
        g_Stopping.store(true);
        sem_post(&g_Wake);
        g_Watch.join();
        // Wakes the watch did not take belong to this run only.
        while (sem_trywait(&g_Wake) == 0) {
        }
    }
}

bool TakeQuitRequest()
{
    return g_QuitRequested.exchange(false, std::memory_order_relaxed);
}

} // namespace orvo_app::native
