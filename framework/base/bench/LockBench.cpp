// The cost of taking and releasing the system's locks: alone (the common case
// of the allocators and the registries) and shared by four threads.
#include <base/AllocatorLock.h>
#include <base/CriticalSection.h>

#include <benchmark/benchmark.h>

namespace {

oxa::CriticalSection g_Section;
oxa::AllocatorLock g_AllocatorLock;

void CriticalSectionLockUnlock(benchmark::State& state)
{
    oxa::CriticalSection section;
    oxa::CriticalSection& used = state.threads() > 1 ? g_Section : section;
    for (auto _ : state) {
        used.Lock();
        used.Unlock();
    }
}
BENCHMARK(CriticalSectionLockUnlock)->Threads(1)->Threads(4)->UseRealTime();

void CriticalSectionScopedLock(benchmark::State& state)
{
    oxa::CriticalSection section;
    for (auto _ : state) {
        oxa::ScopedLock guard(section);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CriticalSectionScopedLock);

void AllocatorLockLockUnlock(benchmark::State& state)
{
    oxa::AllocatorLock lock;
    oxa::AllocatorLock& used = state.threads() > 1 ? g_AllocatorLock : lock;
    for (auto _ : state) {
        used.Lock();
        used.Unlock();
    }
}
BENCHMARK(AllocatorLockLockUnlock)->Threads(1)->Threads(4)->UseRealTime();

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

BENCHMARK_MAIN();
