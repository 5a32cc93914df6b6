// Decoding packed rotation keys (one 32-bit word, or three 16-bit words)
// against copying the same number of plain four-float keys. The copy runs at
// the speed of vector moves; a decode converts three codes and takes a square
// root, so a tenth of the copy's speed is the goal.

#include <volm/CompressedQuaternion.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr size_t kCount = 4096;

std::vector<oxa::Quaternion> Rotations()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> any(-1.0f, 1.0f);
    std::vector<oxa::Quaternion> out;
    while (out.size() < kCount) {
        oxa::Quaternion q(any(random), any(random), any(random), any(random));
        if (q.GetSquareLength() > 0.01f)
            out.push_back(q.Normalize());
    }
    return out;
}

template <class Packed>
void Compare(benchmark::State& state, double target)
{
    const std::vector<oxa::Quaternion> plain = Rotations();
    const std::vector<Packed> packed(plain.begin(), plain.end());
    std::vector<oxa::Quaternion> out(kCount);
    oxa::bench::CompareWithPeer(
        state, target,
        [&] {
            for (size_t i = 0; i < kCount; ++i)
                out[i] = packed[i];
            benchmark::ClobberMemory();
        },
        [&] {
            for (size_t i = 0; i < kCount; ++i)
                out[i] = plain[i];
            benchmark::ClobberMemory();
        },
        kCount);
}

void RatioDecodeU32(benchmark::State& state) { Compare<oxa::CompressedQuaternionU32>(state, 0.1); }
BENCHMARK(RatioDecodeU32)->Name("Ratio/CompressedQuaternionU32/Decode");

void RatioDecode3U16(benchmark::State& state) { Compare<oxa::CompressedQuaternion3U16>(state, 0.1); }
BENCHMARK(RatioDecode3U16)->Name("Ratio/CompressedQuaternion3U16/Decode");

} // namespace
