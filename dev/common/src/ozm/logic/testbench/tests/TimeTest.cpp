#include <ozm_ai_testbench/Bench.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Video.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ai_bench {
namespace {

using Lines = std::vector<std::string>;

// A video of six frames at 25 frames a second (40 ms a frame) with a named
// key frame at 3, watched by the journal.
class TimeTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        Describe(ContextTable("global").Add("clip", "video", {{"frames", "6"}, {"keyframes", "mid:3"}}));
        GetJournal().WatchVideo("global.clip");
    }
    const ai::ResPtr m_Clip{"global.clip"};
};

TEST_F(TimeTest, AVideoStepsAFrameEachFortyMillisecondsWithItsSignalsInOrder)
{
    ai::VideoPlay(m_Clip);
    EXPECT_TRUE(RunUntil([&] { return !ai::VideoIsPlaying(m_Clip); }, 20, 40));
    const Lines lines = GetJournal().Take("video");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("video clip play", lines.front()) << ::testing::PrintToString(lines);
    // The frames climb to the last one, and the stop and last-frame signals
    // come after them all.
    uint32_t last = 0;
    size_t lastFrameLine = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("video clip frame ", 0) != 0)
            continue;
        const uint32_t frame = static_cast<uint32_t>(std::stoul(lines[i].substr(17)));
        EXPECT_GT(frame, last) << ::testing::PrintToString(lines);
        last = frame;
        lastFrameLine = i;
    }
    EXPECT_EQ(6u, last);
    const Lines tail(lines.begin() + static_cast<std::ptrdiff_t>(lastFrameLine) + 1, lines.end());
    EXPECT_EQ((Lines{"video clip stop", "video clip last"}), tail);
    // The decoder's own key frames (every fourth from 1) are signalled.
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "video clip key 5"));
}

TEST_F(TimeTest, LimitsReverseAndLoopsPlayOnTheInjectedClock)
{
    ai::VideoPlay(m_Clip, 2, 4);
    Run(10, 40);
    EXPECT_FALSE(ai::VideoIsPlaying(m_Clip));
    EXPECT_EQ(4u, ai::VideoGetCurrentFrame(m_Clip));

    ai::VideoPlayReverse(m_Clip, 5, 2);
    Run(10, 40);
    EXPECT_EQ(2u, ai::VideoGetCurrentFrame(m_Clip));

    GetJournal().Take();
    ai::VideoSetLooping(m_Clip, true);
    ai::VideoPlay(m_Clip);
    Run(20, 40);
    EXPECT_TRUE(ai::VideoIsPlaying(m_Clip));
    ai::VideoStop(m_Clip);
    const Lines lines = GetJournal().Take("video clip frame 1");
    EXPECT_GE(lines.size(), 2u) << "a looping video comes back to its first frame";
}

TEST_F(TimeTest, RunUntilFailsPastItsFrameBudget)
{
    const uint32_t before = ai::EngineGetCurrentFrameNumber();
    EXPECT_NONFATAL_FAILURE(RunUntil([] { return false; }, 5), "Still waiting after 5 frames");
    EXPECT_EQ(before + 5, ai::EngineGetCurrentFrameNumber());
}

} // namespace
} // namespace ai_bench
