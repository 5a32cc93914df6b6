#include "SceneTestSupport.h"

#include <orvo/RenderTaskReadAhead.h>

#include <algorithm>
#include <cstdio>
#include <random>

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
    using Started = std::vector<uint32_t>;
    for (int i = 0; i < 4; ++i)
        MakeTask(static_cast<float>(i), 5.0f);
    // The first frame learns the order, the second what each task reads in
    // its place (its tasks compiled in the first).
    EXPECT_EQ(Frame({0, 1, 2, 3}), (Started{0, 0, 0, 0}));
    EXPECT_EQ(ReadAhead().GetTaskCount(), 4u);
    EXPECT_EQ(Frame({0, 1, 2, 3}), (Started{0, 0, 0, 0}));
    for (size_t i = 0; i < 4; ++i)
        ASSERT_GT(Lines(i), 0u);
    // The same order again: each task but the last starts its follower.
    EXPECT_EQ(Frame({0, 1, 2, 3}), (Started{Lines(1), Lines(2), Lines(3), 0}));

    // Two tasks swapped: where the order differs nothing is read ahead; the
    // new order is kept from there, and read ahead once it came twice.
    EXPECT_EQ(Frame({0, 2, 1, 3}), (Started{Lines(1), 0, 0, 0}));
    EXPECT_EQ(Frame({0, 2, 1, 3}), (Started{0, 0, Lines(3), 0}));
    EXPECT_EQ(Frame({0, 2, 1, 3}), (Started{Lines(2), Lines(1), Lines(3), 0}));

    // A shorter frame starts again at its first task; a task drawn twice in
    // a frame has a place for each time.
    EXPECT_EQ(Frame({0, 2}), (Started{Lines(2), Lines(1)}));
    EXPECT_EQ(Frame({0, 2, 0, 3}), (Started{Lines(2), Lines(1), 0, 0}));
    EXPECT_EQ(Frame({0, 2, 0, 3}), (Started{Lines(2), 0, Lines(3), 0}));
    EXPECT_EQ(Frame({0, 2, 0, 3}), (Started{Lines(2), Lines(0), Lines(3), 0}));
}

TEST_F(RenderTaskReadAheadTest, ATaskDestroyedSinceIsOnlyPrefetchedAndTheTaskInItsPlaceTakesItOver)
{
    using Started = std::vector<uint32_t>;
    for (int i = 0; i < 3; ++i)
        MakeTask(static_cast<float>(i), 5.0f);
    Frame({0, 1, 2});
    Frame({0, 1, 2});
    const uint32_t gone = Lines(1);
    m_tasks.erase(m_tasks.begin() + 1);
    // The frame reads the departed task's lines ahead, never through them.
    EXPECT_EQ(Frame({0, 1}), (Started{gone, 0}));
    EXPECT_EQ(Frame({0, 1}), (Started{0, Lines(1)}));
    EXPECT_EQ(Frame({0, 1}), (Started{Lines(1), Lines(1)}));
}

TEST_F(RenderTaskReadAheadTest, InvisibleTasksTakeNoPlaceAndAFrameBeyondTheLimitKeepsOnlyItsStart)
{
    for (int i = 0; i < 3; ++i)
        MakeTask(static_cast<float>(i), 5.0f);
    m_tasks[1]->SetVisible(false);
    Frame({0, 1, 2});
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

// Random frames over a changing set of tasks (tasks made, destroyed,
// hidden, shown, recompiled, drawn twice, frames cut short or in a new
// order): every frame draws exactly its visible tasks in its order, whatever
// the camera kept of the frames before.
TEST_F(RenderTaskReadAheadTest, RandomFramesDrawTheirTasksInTheirOrderWhateverWasKept)
{
    std::mt19937 random(138);
    auto pick = [&random](uint32_t count) { return static_cast<uint32_t>(random() % count); };
    float tag = 0.0f;
    for (int i = 0; i < 12; ++i)
        MakeTask(tag++, 5.0f);
    std::vector<size_t> order(m_tasks.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    size_t longest = 0;
    for (int frame = 0; frame < 200; ++frame) {
        switch (pick(8)) {
        case 0: // a task destroyed
            if (m_tasks.size() > 2) {
                const size_t gone = pick(static_cast<uint32_t>(m_tasks.size()));
                m_tasks.erase(m_tasks.begin() + static_cast<std::ptrdiff_t>(gone));
                std::vector<size_t> kept;
                for (size_t index : order)
                    if (index != gone)
                        kept.push_back(index > gone ? index - 1 : index);
                order = kept;
            }
            break;
        case 1: // a task made, drawn somewhere
            MakeTask(tag++, 5.0f);
            order.insert(order.begin() + pick(static_cast<uint32_t>(order.size() + 1)), m_tasks.size() - 1);
            break;
        case 2: // a task hidden or shown
        {
            orvo::RenderTask* task = m_tasks[pick(static_cast<uint32_t>(m_tasks.size()))].Get();
            task->SetVisible(!task->IsVisible());
            break;
        }
        case 3: // a task recompiled with a new primitive
        {
            const oxa::RefPtr<ScenePrimitive> primitive = ScenePrimitive::Make(orvo::Primitive::TRANSPARENT_NONE);
            m_tasks[pick(static_cast<uint32_t>(m_tasks.size()))]->SetPrimitive(primitive.Get());
            break;
        }
        case 4: // two tasks swapped
            std::swap(order[pick(static_cast<uint32_t>(order.size()))], order[pick(static_cast<uint32_t>(order.size()))]);
            break;
        case 5: // a task drawn twice
            order.push_back(order[pick(static_cast<uint32_t>(order.size()))]);
            break;
        default:
            break;
        }
        // Now and then a frame cut short.
        const size_t count = pick(10) == 0 ? pick(static_cast<uint32_t>(order.size()) + 1) : order.size();
        longest = std::max(longest, count);
        Tags expected;
        m_device->BeginRendering();
        for (size_t i = 0; i < count; ++i) {
            orvo::RenderTask* task = m_tasks[order[i]].Get();
            if (task->IsVisible()) {
                char text[32];
                std::snprintf(text, sizeof text, "%g", static_cast<double>(task->GetWorldMatrix()->GetMatrix44()->m[3]));
                expected.emplace_back(text);
            }
            m_camera->Render(task);
        }
        m_device->EndRendering();
        SCOPED_TRACE(frame);
        ASSERT_EQ(Drawn(), expected);
        // The camera keeps no more places than the longest frame had.
        EXPECT_LE(ReadAhead().GetTaskCount(), longest);
    }
}

} // namespace
} // namespace orvo_test
