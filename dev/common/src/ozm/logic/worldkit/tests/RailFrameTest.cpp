#include <ozm_ai_worldkit/RailFrame.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(RailFrameTest, PositionsAreHeldToTheRangeAndAReversedRangeShowsFrameOne)
{
    struct Case {
        uint32_t first;
        uint32_t last;
        float position;
        uint32_t frame;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case& c : {Case{1, 9, 0.0f, 1}, Case{1, 9, 1.0f, 9}, Case{1, 9, 0.5f, 5}, Case{1, 9, 0.3f, 3},
                          Case{1, 9, -0.5f, 1}, Case{1, 9, 3.0f, 9}, Case{1, 9, nan, 1}, Case{1, 9, inf, 9},
                          Case{1, 9, -inf, 1}, Case{5, 5, 0.7f, 5},
                          // A one-frame video's "last frame - 1" and a key frame 0.
                          Case{1, 0, 0.5f, 1}, Case{12, 0, 1.0f, 1}, Case{7, 3, 0.0f, 1}}) {
        EXPECT_EQ(c.frame, ai::RailPositionToFrame(c.first, c.last, c.position))
            << c.first << ".." << c.last << " at " << c.position;
    }
}

} // namespace
