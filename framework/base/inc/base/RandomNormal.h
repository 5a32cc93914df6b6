#pragma once

#include <base/RandomUniform.h>

#include <cstdint>

namespace oxa {

// Normally distributed values by the polar method, computed two at a time: a
// call that computes a pair returns one value and keeps the other for the next
// call. The logarithm of the method is taken in base 2, so the values spread
// with a standard deviation of about 1.2011 times the stored deviation.
class RandomNormal {
public:
    RandomNormal() : RandomNormal(0.0f, 1.0f, 0) {}
    // The deviation is the square root of the variance. A seed of 0 seeds from
    // the clock.
    RandomNormal(float mean, float variance, int64_t seed);

    // Restarts the stream and drops a kept value.
    void Randomize(int64_t seed);

    float Random();
    // Computes a new pair with this mean and variance instead of the stored
    // ones; a kept value is returned as it was computed.
    float Random(float mean, float variance);

    int64_t GetSeed() const { return m_Generator.GetSeed(); }

private:
    float NextValue(double mean, double deviation);

    RandomUniform m_Generator;
    float m_Mean;
    float m_Deviation;
    bool m_NeedNewPair;
    float m_CachedValue;
};

} // namespace oxa
