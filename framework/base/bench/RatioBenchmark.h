#pragma once

// Benchmarks that measure one of our paths against a peer doing the same work
// (the C library, the standard library, another well-known library) in the
// same process, and report the comparison in a form tools/bench collects.
//
// The convention, for any library's bench/ programs:
// - the benchmark's name starts with "Ratio/" (tools/bench runs only those);
//   one that runs several threads says "threads:N" in its name, so that it is
//   given N cores;
// - it reports the user counters
//     ours, peer  nanoseconds per unit of work of each side,
//     ratio       peer / ours: our speed over the peer's (1 = as fast),
//     target      the ratio the path is meant to reach;
//   or, for a path with an absolute goal and no peer, `ours` and
//     limit       the nanoseconds per unit it must not exceed.
// CompareWithPeer and CompareWithLimit below do the measuring; a benchmark
// that measures in its own way (several threads, say) only has to set the
// same counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace oxa::bench {

namespace detail {

using Clock = std::chrono::steady_clock;

// Each timed batch runs long enough for the clock and short enough that an
// interrupt spoils few of them.
constexpr double kBatchNanoseconds = 50'000.0;

template <class Work>
double TimeBatch(Work& work, uint64_t repetitions)
{
    const Clock::time_point start = Clock::now();
    for (uint64_t i = 0; i < repetitions; ++i)
        work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Repetitions of the faster side that fill one batch, found on measured
// batches after one warm-up call of each side.
template <class Ours, class Peer>
uint64_t BatchRepetitions(Ours& ours, Peer& peer)
{
    ours();
    peer();
    uint64_t repetitions = 1;
    while (repetitions < (uint64_t(1) << 32)) {
        const double elapsed = std::min(TimeBatch(ours, repetitions), TimeBatch(peer, repetitions));
        if (elapsed >= kBatchNanoseconds)
            break;
        const double factor = elapsed > 0.0 ? std::min(kBatchNanoseconds / elapsed, 16.0) : 16.0;
        repetitions = std::max(repetitions + 1, static_cast<uint64_t>(double(repetitions) * factor));
    }
    return repetitions;
}

inline double Median(std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace detail

// Runs `ours` and `peer` (each one call doing `units` units of work) in
// alternating timed batches of the same size, one pair per benchmark
// iteration, the side that goes first swapping each time. Reports the medians
// over the pairs: the two sides' nanoseconds per unit and the ratio of the
// peer's time to ours, against `target`.
template <class Ours, class Peer>
void CompareWithPeer(benchmark::State& state, double target, Ours&& ours, Peer&& peer, uint64_t units = 1)
{
    const uint64_t repetitions = detail::BatchRepetitions(ours, peer);
    const double perUnit = 1.0 / (double(repetitions) * double(units));
    std::vector<double> oursTimes;
    std::vector<double> peerTimes;
    std::vector<double> ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        double oursTime;
        double peerTime;
        if (oursFirst) {
            oursTime = detail::TimeBatch(ours, repetitions);
            peerTime = detail::TimeBatch(peer, repetitions);
        } else {
            peerTime = detail::TimeBatch(peer, repetitions);
            oursTime = detail::TimeBatch(ours, repetitions);
        }
        oursFirst = !oursFirst;
        oursTimes.push_back(oursTime * perUnit);
        peerTimes.push_back(peerTime * perUnit);
        ratios.push_back(peerTime / std::max(oursTime, 1.0));
    }
    state.counters["ours"] = detail::Median(oursTimes);
    state.counters["peer"] = detail::Median(peerTimes);
    state.counters["ratio"] = detail::Median(ratios);
    state.counters["target"] = target;
}

// Times `ours` (one call doing `units` units of work) in batches and reports
// the median nanoseconds per unit against `limitNanoseconds`.
template <class Ours>
void CompareWithLimit(benchmark::State& state, double limitNanoseconds, Ours&& ours, uint64_t units = 1)
{
    const uint64_t repetitions = detail::BatchRepetitions(ours, ours);
    const double perUnit = 1.0 / (double(repetitions) * double(units));
    std::vector<double> times;
    for (auto _ : state)
        times.push_back(detail::TimeBatch(ours, repetitions) * perUnit);
    state.counters["ours"] = detail::Median(times);
    state.counters["limit"] = limitNanoseconds;
}

} // namespace oxa::bench
