#pragma once

#include <chrono>
#include <thread>

namespace oxa::test {

// Polls a condition until it holds or the time runs out, so that a thread that
// never arrives fails a test instead of hanging it.
template <class Predicate>
bool WaitUntil(Predicate predicate, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Long enough for a thread that is free to run to get there.
inline void GiveOtherThreadsTime() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

} // namespace oxa::test
