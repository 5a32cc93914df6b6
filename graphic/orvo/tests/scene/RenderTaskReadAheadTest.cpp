#include "SceneTestSupport.h"

#include <orvo/RenderTaskReadAhead.h>

namespace orvo_test {
namespace {

class RenderTaskReadAheadTest : public SceneFixture {
protected:
    const orvo::RenderTaskReadAhead& ReadAhead() const { return m_camera->GetReadAhead(); }

    // One frame of `order` (indices into m_tasks); the lines read ahead
    // before each task, in order.
    std::vector<uint32_t> Frame(const std::vector<size_t>& order)
    {
        std::vector<uint32_t> started;
        m_device->BeginRendering();
        for (size_t index : order) {
            m_camera->Render(m_tasks[index].Get());
            started.push_back(ReadAhead().GetLastPrefetchCount());
        }
        m_device->EndRendering();
        return started;
    }
    // The lines drawing task `index` reads.
    uint32_t Lines(size_t index) const
    {
        orvo::ReplayReads reads;
        m_tasks[index]->AddDrawReads(reads);
        return reads.GetCount();
    }
};

TEST_F(RenderTaskReadAheadTest, AFrameInTheOrderOfTheLastReadsEachNextTaskAheadAndAChangedOrderOnlyLosesItsChanges)
{
    for (int i = 0; i < 4; ++i)
        MakeTask(static_cast<float>(i), 5.0f);
    // The first frame only learns the order: its tasks compile as they draw.
    EXPECT_EQ(Frame({0, 1, 2, 3}), (std::vector<uint32_t>{0, 0, 0, 0}));
    EXPECT_EQ(ReadAhead().GetTaskCount(), 4u);
    for (size_t i = 0; i < 4; ++i)
        ASSERT_GT(Lines(i), 0u);
    // The same order again: each task but the last starts its follower.
    EXPECT_EQ(Frame({0, 1, 2, 3}), (std::vector<uint32_t>{Lines(1), Lines(2), Lines(3), 0}));

    // Two tasks swapped: where the order differs nothing is read ahead, and
    // the new order is kept from there.
    EXPECT_EQ(Frame({0, 2, 1, 3}), (std::vector<uint32_t>{Lines(1), 0, 0, 0}));
    EXPECT_EQ(Frame({0, 2, 1, 3}), (std::vector<uint32_t>{Lines(2), Lines(1), Lines(3), 0}));

    // A shorter frame starts again at its first task; a task drawn twice in
    // a frame keeps its place for each time.
    EXPECT_EQ(Frame({0, 2}), (std::vector<uint32_t>{Lines(2), Lines(1)}));
    EXPECT_EQ(Frame({0, 2, 0, 3}), (std::vector<uint32_t>{Lines(2), Lines(1), 0, 0}));
    EXPECT_EQ(Frame({0, 2, 0, 3}), (std::vector<uint32_t>{Lines(2), Lines(0), Lines(3), 0}));
}

TEST_F(RenderTaskReadAheadTest, ATaskDestroyedSinceIsOnlyPrefetchedAndTheTaskInItsPlaceTakesItOver)
{
    for (int i = 0; i < 3; ++i)
        MakeTask(static_cast<float>(i), 5.0f);
    Frame({0, 1, 2});
    const uint32_t gone = Lines(1);
    m_tasks.erase(m_tasks.begin() + 1);
    // The frame reads the departed task's lines ahead, never through them.
    EXPECT_EQ(Frame({0, 1}), (std::vector<uint32_t>{gone, 0}));
    EXPECT_EQ(Frame({0, 1}), (std::vector<uint32_t>{Lines(1), Lines(1)}));
}

TEST_F(RenderTaskReadAheadTest, InvisibleTasksTakeNoPlaceAndAFrameBeyondTheLimitKeepsOnlyItsStart)
{
    for (int i = 0; i < 3; ++i)
        MakeTask(static_cast<float>(i), 5.0f);
    m_tasks[1]->SetVisible(false);
    Frame({0, 1, 2});
    EXPECT_EQ(ReadAhead().GetTaskCount(), 2u);
    // (The hidden task's draw starts nothing: the count stays the last one.)
    EXPECT_EQ(Frame({0, 1, 2}), (std::vector<uint32_t>{Lines(2), Lines(2), 0}));

    // A longer frame than is kept: its start is kept, and the same frame
    // again reads ahead up to there.
    m_tasks[1]->SetVisible(true);
    std::vector<size_t> many(orvo::RenderTaskReadAhead::kMaxTasks + 3, 0);
    for (size_t i = 1; i < many.size(); ++i)
        many[i] = 1 + i % 2;
    // (The task drawn for the first time compiles again on its next draw.)
    Frame(many);
    Frame(many);
    EXPECT_EQ(ReadAhead().GetTaskCount(), orvo::RenderTaskReadAhead::kMaxTasks);
    const std::vector<uint32_t> started = Frame(many);
    constexpr size_t kLast = orvo::RenderTaskReadAhead::kMaxTasks - 1;
    EXPECT_EQ(started[0], Lines(many[1]));
    EXPECT_EQ(started[kLast - 1], Lines(many[kLast]));
    EXPECT_EQ(started[kLast], 0u);
    EXPECT_EQ(started.back(), 0u);
}

} // namespace
} // namespace orvo_test
