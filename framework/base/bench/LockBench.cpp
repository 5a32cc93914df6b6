// The cost of taking and releasing the system's locks: alone (the common case
// of the allocators and the registries) and shared by four threads.
#include <base/AllocatorLock.h>
#include <base/CriticalSection.h>

#include <benchmark/benchmark.h>

namespace {

oxa::CriticalSection g_Section;
oxa::AllocatorLock g_AllocatorLock;

// A lock of the benchmark's own when alone; threads share the global one.
template <class Lock, Lock& Shared>
void LockUnlock(benchmark::State& state)
{
    Lock own;
    Lock& used = state.threads() > 1 ? Shared : own;
    for (auto _ : state) {
        used.Lock();
        used.Unlock();
    }
}
BENCHMARK(LockUnlock<oxa::CriticalSection, g_Section>)
    ->Name("CriticalSectionLockUnlock")
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime();

void CriticalSectionScopedLock(benchmark::State& state)
{
    oxa::CriticalSection section;
    for (auto _ : state) {
        oxa::ScopedLock guard(section);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CriticalSectionScopedLock);

BENCHMARK(LockUnlock<oxa::AllocatorLock, g_AllocatorLock>)
    ->Name("AllocatorLockLockUnlock")
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime();

void AllocatorLockRecursive(benchmark::State& state)
{
    oxa::AllocatorLock lock;
    for (auto _ : state) {
        lock.Lock();
        lock.Lock();
        lock.Unlock();
        lock.Unlock();
    }
}
BENCHMARK(AllocatorLockRecursive);

} // namespace
