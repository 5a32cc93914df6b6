#include <ozm_tavik/FramePacer.h>

#include <gtest/gtest.h>

#include <vector>

namespace tavik_test {
namespace {

using tavik::FramePacer;

// A clock that moves only when told to, or by what is slept.
class SteppedTiming final : public FramePacer::Timing {
public:
    uint64_t NowMicroseconds() const override { return m_Now; }
    void SleepMicroseconds(uint64_t microseconds) override
    {
        m_Sleeps.push_back(microseconds);
        m_Now += microseconds;
    }
    void Work(uint64_t microseconds) { m_Now += microseconds; }

    uint64_t m_Now = 1000;
    std::vector<uint64_t> m_Sleeps;
};

TEST(FramePacerTest, EachFrameSleepsWhatIsLeftOfItsPeriod)
{
    SteppedTiming timing;
    FramePacer pacer(timing);
    pacer.SetFrameRate(50); // 20 ms a frame
    pacer.EndFrame();       // the first frame starts the count
    EXPECT_TRUE(timing.m_Sleeps.empty());
    const uint64_t start = timing.m_Now;
    timing.Work(5000);
    pacer.EndFrame();
    timing.Work(19000);
    pacer.EndFrame();
    // Late by 4 ms: the next frame makes up for it.
    timing.Work(24000);
    pacer.EndFrame();
    timing.Work(1000);
    pacer.EndFrame();
    EXPECT_EQ((std::vector<uint64_t>{15000, 1000, 15000}), timing.m_Sleeps);
    EXPECT_EQ(start + 4 * 20000, timing.m_Now);

    // A frame more than a period late starts the count again from its end.
    timing.m_Sleeps.clear();
    timing.Work(100000);
    pacer.EndFrame();
    const uint64_t restart = timing.m_Now;
    timing.Work(2000);
    pacer.EndFrame();
    EXPECT_EQ((std::vector<uint64_t>{18000}), timing.m_Sleeps);
    EXPECT_EQ(restart + 20000, timing.m_Now);
}

TEST(FramePacerTest, NoRateLeavesTheFramesUnpaced)
{
    SteppedTiming timing;
    FramePacer pacer(timing);
    for (int i = 0; i < 3; ++i)
        pacer.EndFrame();
    pacer.SetFrameRate(60);
    pacer.EndFrame();
    pacer.SetFrameRate(0);
    pacer.EndFrame();
    pacer.EndFrame();
    EXPECT_TRUE(timing.m_Sleeps.empty());
    EXPECT_EQ(0u, pacer.GetFrameRate());
}

TEST(FramePacerTest, TheRateIsThePreferencesOrTheDisplaysWhenItsSwapsDoNotWait)
{
    const struct {
        int64_t limit;
        bool swapWaits;
        uint32_t refreshRate;
        uint32_t rate;
    } cases[] = {
        {-1, false, 75, 75},                              // the display's refresh
        {-1, false, 0, FramePacer::kDefaultRefreshRate},  // a display that tells none
        {-1, true, 75, 0},                                // the swap waits for the display
        {0, false, 75, 0},                                // unpaced on request
        {30, true, 75, 30},                               // the preference caps any display
        {int64_t(1) << 40, false, 60, UINT32_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rate, FramePacer::ChooseFrameRate(c.limit, c.swapWaits, c.refreshRate))
            << c.limit << " " << c.swapWaits << " " << c.refreshRate;
}

} // namespace
} // namespace tavik_test
