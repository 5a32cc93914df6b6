#pragma once

// The clear colours beyond 0 to 1 that every back end's render command holds
// to the range (not a number to 0) rather than wraps, as 8-bit ARGB.

#include <orvo_api/Commands.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace orvo_test {

inline void ExpectClearColoursHeldToTheRange(orvo_api::CommandRender& render)
{
    struct Case {
        float red, green, blue, alpha;
        uint32_t packed;
    };
    for (const Case& c : {Case{1.5f, -0.5f, 0.0f, 1.0f, 0xFFFF0000u}, Case{1e30f, -1e30f, 2.0f, 3.0f, 0xFFFF00FFu},
                          Case{std::nanf(""), 0.0f, 1.0f, 1.0f, 0xFF0000FFu}}) {
        render.SetClearColor(c.red, c.green, c.blue, c.alpha);
        EXPECT_EQ(render.GetClearColor(), c.packed) << c.red << " " << c.green << " " << c.blue << " " << c.alpha;
    }
}

} // namespace orvo_test
