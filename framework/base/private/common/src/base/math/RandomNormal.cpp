/*
 * Turns uniform random integers into bell-shaped random values by the polar method, two at a time.
 * One value of a pair is returned at once and the other is kept for the next call.
 */
#include <base/RandomNormal.h>

#include <cmath>

namespace oxa {

namespace {

// -2 / ln 2 as a float: with it, ln(s) / s * c is -2 log2(s) / s.
constexpr float kLogFactor = -2.8853900f;

float NextCoordinate(RandomUniform& generator)
{
    const double value = 2.0 * generator.RandomInteger() * static_cast<double>(RandomUniform::kOutputFactor) - 1.0;
    return static_cast<float>(value);
}

} // namespace

RandomNormal::RandomNormal(float mean, float variance, int64_t seed)
    : m_Generator(seed), m_Mean(mean), m_Deviation(std::sqrt(variance)), m_NeedNewPair(true), m_CachedValue(0.0f)
{
}

void RandomNormal::Randomize(int64_t seed)
{
    m_Generator.Randomize(seed);
    // A value kept from the old sequence must not come out after reseeding.
    m_NeedNewPair = true;
}

float RandomNormal::Random() { return NextValue(m_Mean, m_Deviation); }

float RandomNormal::Random(float mean, float variance) { return NextValue(mean, std::sqrt(variance)); }

float RandomNormal::NextValue(double mean, double deviation)
{
    if (!m_NeedNewPair) {
        m_NeedNewPair = true;
        return m_CachedValue;
    }
    float x = 0.0f;
    float y = 0.0f;
    float s = 0.0f;
    do {
        x = NextCoordinate(m_Generator);
        y = NextCoordinate(m_Generator);
        s = y * y + x * x;
    } while (s >= 1.0f || s == 0.0f);

    // s is below 1, so its logarithm is negative and the root's argument positive. With x = y =
    // 0.5, s is 0.5, the root is 2 and the result is mean + deviation.
    const double factor = deviation * std::sqrt(std::log(static_cast<double>(s)) / s * kLogFactor);
    m_CachedValue = static_cast<float>(x * factor + mean);
    m_NeedNewPair = false;
    return static_cast<float>(y * factor + mean);
}

} // namespace oxa
