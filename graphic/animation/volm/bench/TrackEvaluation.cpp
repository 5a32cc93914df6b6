// Evaluating 1,000-key linear tracks through ComputeValue against the plainest
// peer that finds the same keys: std::upper_bound over the key times and a
// lerp of the two values. Rising times keep the caller's key hint, as
// playback does; random times come without one (0xFFFF), as after a reset.

#include <volm/TrackLinear.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kEvaluationKeys = 1000;
constexpr int kQueries = 4096;

template <class T>
struct Fixture {
    std::vector<float> times;
    std::vector<T> values;
    std::vector<float> rising;
    std::vector<float> random;
};

oxa::Quaternion Rotation(int i)
{
    oxa::Quaternion q;
    return q.SetRotationAxis(oxa::Vector3(0.0f, 0.6f, 0.8f), 0.01f * float(i));
}

// Gives the track and the fixture the same keys, so both sides interpolate identical data. The
// track must come in empty, and the times must rise because Peer searches them by bisection.
template <class Track, class T, class Make>
Fixture<T> Build(Track& track, Make make)
{
    Fixture<T> f;
    for (int i = 0; i < kEvaluationKeys; ++i) {
        f.times.push_back(0.1f * float(i));
        f.values.push_back(make(i));
        track.AddKey({f.times.back(), f.values.back()});
    }
    const float end = f.times.back();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> any(0.0f, end);
    for (int i = 0; i < kQueries; ++i) {
        // Dividing by kQueries rather than kQueries - 1 keeps the last query short of the final
        // key, at about 99.88.
        f.rising.push_back(end * float(i) / float(kQueries));
        f.random.push_back(any(random));
    }
    return f;
}

float Lerp(float a, float b, float u) { return a + (b - a) * u; }
oxa::Quaternion Lerp(const oxa::Quaternion& a, const oxa::Quaternion& b, float u) { return a + (b - a) * u; }

template <class T>
T Peer(const Fixture<T>& f, float time)
{
    const auto after = std::upper_bound(f.times.begin(), f.times.end(), time);
    // upper_bound gives the first key later than `time`; the clamp and the -1 keep both k and k +
    // 1 in range. For 0.25 it gives index 3, so k = 2 and u = 0.5. At the last key's time it gives
    // 1,000, clamped to 999, so k = 998 and u = 1. At least two keys are required, since clamp
    // needs its bounds in order.
    const size_t k = std::clamp<size_t>(static_cast<size_t>(after - f.times.begin()), 1, f.times.size() - 1) - 1;
    const float u = (time - f.times[k]) / (f.times[k + 1] - f.times[k]);
    return Lerp(f.values[k], f.values[k + 1], u);
}

template <class Track, class T>
void Compare(benchmark::State& state, double target, const Track& track, const Fixture<T>& f, bool rising)
{
    const std::vector<float>& times = rising ? f.rising : f.random;
    const VOLM::TrackNormal<T>& normal = track;
    oxa::bench::CompareWithPeer(
        state, target,
        [&] {
            T out{};
            // Declared outside the loop so that a rising pass carries it from query to query, and
            // set afresh for each pass, whose times start again at 0.
            uint16_t hint = VOLM::Track::kNoKeyHint;
            for (float time : times) {
                if (!rising)
                    hint = VOLM::Track::kNoKeyHint;
                normal.ComputeValue(out, time, hint);
                benchmark::DoNotOptimize(out);
            }
        },
        [&] {
            // The peer has no hint in either mode: each query costs a full search, about ten
            // comparisons over 1,000 keys.
            for (float time : times) {
                T out = Peer(f, time);
                benchmark::DoNotOptimize(out);
            }
        },
        kQueries);
}

void RatioLinearRealRising(benchmark::State& state)
{
    VOLM::TrackLinear_Real track;
    // T cannot be deduced from Build's arguments, so the template arguments are spelled out.
    const Fixture<float> f = Build<VOLM::TrackLinear_Real, float>(track, [](int i) { return std::sin(0.1f * float(i)); });
    Compare(state, 1.0, track, f, true);
}
BENCHMARK(RatioLinearRealRising)->Name("Ratio/TrackLinear_Real/ComputeValue/RisingWithHint");

void RatioLinearRealRandom(benchmark::State& state)
{
    VOLM::TrackLinear_Real track;
    const Fixture<float> f = Build<VOLM::TrackLinear_Real, float>(track, [](int i) { return std::sin(0.1f * float(i)); });
    Compare(state, 0.7, track, f, false);
}
BENCHMARK(RatioLinearRealRandom)->Name("Ratio/TrackLinear_Real/ComputeValue/RandomNoHint");

// The track blends rotations along the arc (arc cosine and sines); the peer's
// lerp does not, so the ratio measures what the spherical blend costs.
void RatioLinearQuatRising(benchmark::State& state)
{
    VOLM::TrackLinear_Quat track;
    const Fixture<oxa::Quaternion> f = Build<VOLM::TrackLinear_Quat, oxa::Quaternion>(track, Rotation);
    Compare(state, 0.25, track, f, true);
}
BENCHMARK(RatioLinearQuatRising)->Name("Ratio/TrackLinear_Quat/ComputeValue/RisingWithHint");

void RatioLinearQuatRandom(benchmark::State& state)
{
    VOLM::TrackLinear_Quat track;
    const Fixture<oxa::Quaternion> f = Build<VOLM::TrackLinear_Quat, oxa::Quaternion>(track, Rotation);
    // The target is the same as with rising times, so the search without a hint has to fit in the
    // same allowance of four times the peer's time.
    Compare(state, 0.25, track, f, false);
}
BENCHMARK(RatioLinearQuatRandom)->Name("Ratio/TrackLinear_Quat/ComputeValue/RandomNoHint");

} // namespace
