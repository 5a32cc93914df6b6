#include "common/src/base/math/DirectionSetMinimizer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A function of three floats that remembers how far outside the search box
// any evaluation went.
struct Probe {
    float (*shape)(const float* t);
    float lower[3], upper[3];
    float worstExcursion = 0.0f;
};

float Evaluate(const float* t, void* userData)
{
    Probe& probe = *static_cast<Probe*>(userData);
    for (int i = 0; i < 3; ++i) {
        probe.worstExcursion = std::fmax(probe.worstExcursion, probe.lower[i] - t[i]);
        probe.worstExcursion = std::fmax(probe.worstExcursion, t[i] - probe.upper[i]);
    }
    return probe.shape(t);
}

TEST(DirectionSetMinimizer, FindsBoundedMinimaWithoutLeavingTheBox)
{
    struct Case {
        const char* name;
        float (*shape)(const float* t);
        float lower[3], upper[3], initial[3];
        float expected[3];
    };
    const Case cases[] = {
        // A tilted bowl: its axes are not the coordinate axes, so the
        // conjugate directions have to do the work.
        {"interior minimum of a coupled bowl",
         [](const float* t) {
             const float x = t[0] - 0.3f, y = t[1] - 0.7f, z = t[2] - 0.2f;
             return x * x + 2.0f * y * y + 3.0f * z * z + 1.5f * x * y + 0.5f * y * z;
         },
         {-1, -1, -1}, {1, 1, 1}, {-0.9f, 0.9f, -0.5f}, {0.3f, 0.7f, 0.2f}},
        // The unbounded minimum lies outside: the search stops at the corner.
        {"minimum on a corner of the box",
         [](const float* t) { return (t[0] - 5.0f) * (t[0] - 5.0f) + (t[1] + 5.0f) * (t[1] + 5.0f) + t[2] * t[2]; },
         {0, 0, -1}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Probe probe{c.shape, {c.lower[0], c.lower[1], c.lower[2]}, {c.upper[0], c.upper[1], c.upper[2]}};
        oxa::DirectionSetMinimizer minimizer(3, &Evaluate, 8, 8, 32, &probe);
        ASSERT_TRUE(minimizer.IsValid());
        float result[3];
        float minimum = -1.0f;
        minimizer.GetMinimum(c.lower, c.upper, c.initial, result, minimum);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(result[i], c.expected[i], 2e-3f) << c.name << ", component " << i;
        EXPECT_FLOAT_EQ(minimum, c.shape(result)) << c.name << ": the minimum is the value at the result";
        EXPECT_LE(minimum, c.shape(c.initial)) << c.name;
        EXPECT_LE(probe.worstExcursion, 1e-5f) << c.name << ": every evaluation stays inside the bounds";
    }
}

} // namespace
