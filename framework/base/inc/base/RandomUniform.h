#pragma once

#include <cstdint>

namespace oxa {

// A subtractive random generator over a 55-entry table of integers modulo
// 1,000,000,000. Each object is an independent stream: two generators seeded
// alike give the same sequence on every platform.
class RandomUniform {
public:
    static constexpr int32_t kModulus = 1000000000;
    // The single-precision float closest to 1e-9.
    static constexpr float kOutputFactor = 9.9999997e-10f;

    // A seed of 0 seeds from the clock, or from the fixed seed once one is
    // set (FixClockSeed).
    explicit RandomUniform(int64_t seed = 0);

    // Makes every later seed of 0 take `seed` instead of the clock, so that a
    // run that must replay alike (one played from an input script) draws the
    // same values each time; a `seed` of 0 gives the clock back. Generators
    // seeded before keep their streams: their owners restart them.
    static void FixClockSeed(int64_t seed);

    // Restarts the stream. Only the low 32 bits of the seed count; a seed and
    // its negation give the same stream.
    void Randomize(int64_t seed);

    // The next value in [0, 1].
    float Random();
    // The next value in [min, max].
    float Random(float min, float max);
    // The next `count` values of Random, in order, into `out`: the same
    // sequence as as many calls, without a call per value.
    void Random(float* out, uint32_t count);
    // The next raw value of the stream, in [0, 999,999,999]; Random scales it.
    int32_t RandomInteger();

    // The stored seed: never positive.
    int64_t GetSeed() const { return m_Seed; }

private:
    static constexpr int32_t kTableSize = 56; // entry 0 is not used

    int32_t m_NextIndex;
    int32_t m_SecondIndex;
    int32_t m_Table[kTableSize];
    int32_t m_Seed;
};

} // namespace oxa
