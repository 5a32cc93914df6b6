#include "world/PanelVideoWorld.h"

#include <ozm_ai_worldkit/RailFrame.h>

#include <ozm_aisdk/Video.h>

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

using KeyFrameSpanTest = ai_logic_test::PanelVideoWorld;

// The slide video ends at frame 10; its key frames sit at 1, 4 and 8.
TEST_F(KeyFrameSpanTest, EachKeyFrameRunsToTheFrameBeforeTheNextAndTheLastToTheFrameBeforeTheVideosEnd)
{
    ASSERT_EQ(10u, ai::VideoGetLastFrame(m_SlideHandle));
    const uint32_t keys[] = {1, 4, 8};
    const uint32_t zeroNext[] = {5, 0, 8};
    struct Case {
        std::span<const uint32_t> keyFrames;
        uint32_t index;
        float position;
        uint32_t frame;
    };
    for (const Case& c : {Case{keys, 0, 0.0f, 1}, Case{keys, 0, 1.0f, 3}, Case{keys, 1, 0.0f, 4},
                          Case{keys, 1, 1.0f, 7}, Case{keys, 2, 0.0f, 8}, Case{keys, 2, 1.0f, 9},
                          // An index past the last key frame takes the last one's span.
                          Case{keys, 3, 0.0f, 8}, Case{keys, 200, 1.0f, 9},
                          // A next key frame 0 leaves a reversed range, and no keys no range.
                          Case{zeroNext, 0, 0.5f, 1}, Case{{}, 0, 0.5f, 1}}) {
        EXPECT_EQ(c.frame, ai::RailPositionToKeyFrameSpan(m_SlideHandle, c.keyFrames, c.index, c.position))
            << "key " << c.index << " of " << c.keyFrames.size() << " at " << c.position;
    }
}

} // namespace
