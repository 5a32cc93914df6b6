#pragma once

#include <base/NativeStorage.h>

#include <cstdint>

namespace oxa {

// The operations of a semaphore; the base forms do nothing.
struct SemaphoreBase {
    void Wait() {}
    void Post(int32_t) {}
};

// A counting semaphore (maximum 0x7FFFFFFF) without time-outs.
class Semaphore : public SemaphoreBase {
public:
    static constexpr int32_t kMaximumCount = 0x7FFFFFFF;

    explicit Semaphore(int32_t initialCount = 0);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Blocks until the count is above 0, then takes one.
    void Wait();
    // Adds n to the count, waking up to n waiters.
    void Post(int32_t n);

private:
    NativeMutexStorage m_Mutex;
    NativeConditionStorage m_Condition;
    int32_t m_Count;
};

} // namespace oxa
