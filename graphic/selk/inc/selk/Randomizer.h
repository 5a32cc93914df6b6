#pragma once

#include <base/RandomUniform.h>

#include <cstdint>

namespace selk {

// The effects engine's one shared random source, seeded from the clock when
// the library is loaded. It is not locked: every system is updated from one
// thread.
struct Randomizer {
    static oxa::RandomUniform ms_rnd;

    // Restarts the shared sequence from `seed` (tests fix their draws so).
    static void Seed(int64_t seed) { ms_rnd.Randomize(seed); }

    // lo + u·(hi − lo), u uniform from the shared generator.
    static float Random(float lo, float hi) { return lo + ms_rnd.Random() * (hi - lo); }
    // An integer from lo to hi − 1; lo itself when hi is not above lo.
    static uint32_t Random(uint32_t lo, uint32_t hi);
};

// A range of values drawn uniformly from the shared generator. The bounds are
// not ordered: a range from 5 down to 2 draws between the two.
template <class T>
struct VariableData {
    T m_Min;
    T m_Max;

    VariableData() = default; // bounds left unset
    VariableData(const T& low, const T& high) : m_Min(low), m_Max(high) {}

    void Set(const T& low, const T& high)
    {
        m_Min = low;
        m_Max = high;
    }
    T Random() const { return Randomizer::Random(m_Min, m_Max); }
};

} // namespace selk
