/*
 * Checks the scene managers that hold a group's tasks and nested groups, one sort mode at a time.
 * Render either draws a task at once or keeps it, Flush draws what is kept, and Purge ends the
 * frame and empties the manager. Managers are made straight from the factory and groups are built
 * by hand, so the order seen comes from the manager under test and not from the camera's
 * dispatcher. Flushing does not empty a manager, so tests purge between frames.
 */
#include "SceneTestSupport.h"

#include <limits>

namespace orvo_test {
namespace {

class SceneManagerTest : public SecondMethodFixture {
protected:
    oxa::RefPtr<orvo::SceneManager> Make(orvo::EnumSortMode mode)
    {
        return orvo::SceneManagerFactory::GetSingletonInstance()->Create(m_camera.Get(), mode, false);
    }
    // An open group of the second method holding one opaque task tagged `x`.
    oxa::RefPtr<orvo::RenderGroup> MakeGroup(float x)
    {
        // The group belongs to no dispatcher, and the returned pointer is its owner. It gets its
        // method first and is then opened, since a group still marked empty would draw nothing
        // when flushed.
        oxa::RefPtr<orvo::RenderGroup> group = orvo::RenderGroup::Create(m_camera.Get());
        group->SetRenderMethod(m_second.Get());
        group->ResetIsEmpty();
        group->Render(MakeTask(x, 1));
        return group;
    }

    // Flush takes the pass by address. Zero makes nested groups run their opaque pass, hence the
    // FlushOpaque marks in the expected tags.
    uint32_t m_opaque = 0;
};

TEST_F(SceneManagerTest, TheFactoryMakesEachModeAndTheTableTurnsModeZeroIntoImmediate)
{
    orvo::SceneManagerFactory* factory = orvo::SceneManagerFactory::GetSingletonInstance();
    for (uint32_t mode = 1; mode <= 4; ++mode) {
        // Modes 1 to 4 must give the same result with and without the table, so the table leaves
        // them unchanged.
        for (bool table : {false, true}) {
            const oxa::RefPtr<orvo::SceneManager> manager = factory->Create(m_camera.Get(), mode, table);
            ASSERT_NE(manager, nullptr) << mode;
            EXPECT_EQ(manager->GetSortMode(), mode);
            EXPECT_EQ(manager->GetCamera(), m_camera.Get());
            EXPECT_TRUE(manager->IsEmpty());
        }
    }
    // Mode 0 has no manager of its own: the table maps it to immediate, and without the table the
    // factory returns null.
    const oxa::RefPtr<orvo::SceneManager> cheapest = factory->Create(m_camera.Get(), 0, true);
    ASSERT_NE(cheapest, nullptr);
    EXPECT_EQ(cheapest->GetSortMode(), orvo::SORTMODE_IMMEDIATE);
    EXPECT_EQ(factory->Create(m_camera.Get(), 0, false), nullptr);
    EXPECT_EQ(factory->Create(m_camera.Get(), 5, false), nullptr);
    // Beyond the table there is nothing to read.
    EXPECT_EQ(factory->Create(m_camera.Get(), 5, true), nullptr);
    EXPECT_EQ(orvo::SceneManager::GetDefaultSceneManagerOpaque(), orvo::SORTMODE_IMMEDIATE);
    EXPECT_EQ(orvo::SceneManager::GetDefaultSceneManagerTransparent(), orvo::SORTMODE_DEPTH_AND_PRIORITY);
}

TEST_F(SceneManagerTest, AnImmediateManagerDrawsTasksAsTheyComeAndKeepsOnlyGroups)
{
    const oxa::RefPtr<orvo::SceneManager> manager = Make(orvo::SORTMODE_IMMEDIATE);
    manager->Render(MakeTask(1, 1));
    EXPECT_EQ(Drawn(), Tags{"1"});
    // The task was drawn inside Render and not kept, so there is nothing to flush or purge.
    EXPECT_TRUE(manager->IsEmpty());

    // The temporary pointer dies at the end of this statement, so the manager needs its own
    // reference to the group for the flush below to draw 7.
    manager->Render(MakeGroup(7).Get());
    EXPECT_FALSE(manager->IsEmpty());
    manager->Flush(&m_opaque);
    EXPECT_EQ(Drawn(), (Tags{"FlushOpaque", "7"}));
    manager->Purge();
    EXPECT_TRUE(manager->IsEmpty());
}

TEST_F(SceneManagerTest, AnUnsortedManagerDrawsItsTasksInArrivalOrderThenItsGroups)
{
    const oxa::RefPtr<orvo::SceneManager> manager = Make(orvo::SORTMODE_UNSORTED);
    const oxa::RefPtr<orvo::RenderGroup> group = MakeGroup(7);
    // The distances 9 and 1 play no part here. The group arrives between the two tasks, yet it is
    // drawn after both because tasks and groups are kept apart.
    manager->Render(MakeTask(1, 9));
    manager->Render(group.Get());
    manager->Render(MakeTask(2, 1));
    EXPECT_EQ(Drawn(), Tags{});
    manager->Flush(&m_opaque);
    EXPECT_EQ(Drawn(), (Tags{"1", "2", "FlushOpaque", "7"}));

    // The purge ends the frame of the held groups as well.
    manager->Purge();
    EXPECT_TRUE(manager->IsEmpty());
    // The test still holds the group, so it can see that purging the manager purged the group too
    // and did not merely forget it.
    EXPECT_TRUE(group->IsEmpty());
    // Purging and flushing an already empty manager must do nothing.
    manager->Purge();
    manager->Flush(&m_opaque);
    EXPECT_EQ(Drawn(), Tags{});
}

TEST_F(SceneManagerTest, SortedManagersDrawFarthestFirstAndHigherPriorityBeforeThat)
{
    const oxa::RefPtr<orvo::SceneManager> depth = Make(orvo::SORTMODE_DEPTH);
    // The sort key is the negated distance in ascending order: 5, 1, 3 become -5, -1, -3 and are
    // drawn as 5, 3, 1.
    depth->Render(MakeTask(5, 5));
    depth->Render(MakeTask(1, 1));
    depth->Render(MakeTask(3, 3));
    depth->Flush(&m_opaque);
    EXPECT_EQ(Drawn(), (Tags{"5", "3", "1"}));
    // A second flush of the same frame keeps the order.
    depth->Flush(&m_opaque);
    EXPECT_EQ(Drawn(), (Tags{"5", "3", "1"}));

    const oxa::RefPtr<orvo::SceneManager> priority = Make(orvo::SORTMODE_DEPTH_AND_PRIORITY);
    priority->Render(MakeTask(1, 1, true, 0));
    // Tasks 9 and 4 share priority 2, so distance decides between them and 9 comes first. Task 1
    // has priority 0 and follows.
    priority->Render(MakeTask(9, 9, true, 2));
    priority->Render(MakeTask(4, 4, true, 2));
    priority->Flush(&m_opaque);
    EXPECT_EQ(Drawn(), (Tags{"9", "4", "1"}));

    for (orvo::SceneManager* manager : {depth.Get(), priority.Get()}) {
        manager->Purge();
        EXPECT_TRUE(manager->IsEmpty());
        manager->Purge();
        manager->Flush(&m_opaque);
    }
    EXPECT_EQ(Drawn(), Tags{});
}

TEST_F(SceneManagerTest, GroupsSortByTheirCentreAndAGroupWithoutCentreOrATaskWithoutDepthAtZero)
{
    const oxa::RefPtr<orvo::SceneManager> manager = Make(orvo::SORTMODE_DEPTH);
    // The second method adds its task's centre: distance 1, depth -1.
    const oxa::RefPtr<orvo::RenderGroup> near = MakeGroup(7);
    // A group no centre reached would sort at 0 x 1/0.
    const oxa::RefPtr<orvo::RenderGroup> centreless = orvo::RenderGroup::Create(m_camera.Get());
    centreless->SetRenderMethod(m_second.Get());
    centreless->ResetIsEmpty();
    // Handing the task to the inner scene manager bypasses the method's Render, which is what
    // would have added a centre.
    centreless->GetSceneManager(0)->Render(MakeTask(8, 1));
    // Starts at 9 so that the zeros below show that the call wrote the result even with no centre
    // to average.
    oxa::Vector3 center(9, 9, 9);
    centreless->GetCenterPosition(center);
    EXPECT_EQ(center.x, 0.0f);
    EXPECT_EQ(center.y, 0.0f);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    manager->Render(MakeTask(3, 3));
    manager->Render(centreless.Get());
    manager->Render(MakeTask(0.5f, -2)); // behind the camera: depth 2
    manager->Render(near.Get());
    // NaN compares false with everything and would break the ordering a sort relies on, so such a
    // task must count as depth 0.
    manager->Render(MakeTask(6, nan));
    manager->Render(MakeTask(2, 2));
    manager->Flush(&m_opaque);
    const Tags drawn = Drawn();
    // -3, -2, -1 (the near group), then the two at 0 in either order, then 2.
    ASSERT_EQ(drawn.size(), 8u);
    EXPECT_EQ(Tags(drawn.begin(), drawn.begin() + 4), (Tags{"3", "2", "FlushOpaque", "7"}));
    EXPECT_EQ(drawn.back(), "0.5");
    const Tags zero(drawn.begin() + 4, drawn.end() - 1);
    // Equal keys leave the order of the two entries open, but a group's mark and its task must
    // stay together.
    EXPECT_TRUE(zero == (Tags{"6", "FlushOpaque", "8"}) || zero == (Tags{"FlushOpaque", "8", "6"}));
    manager->Purge();
}

TEST_F(SceneManagerTest, AFlushWithoutDeviceDrawsNothing)
{
    // The null first argument leaves this camera without a device, while the tasks come from the
    // fixture as usual.
    const oxa::RefPtr<orvo::Camera> detached = orvo::CameraOrthogonal::Create(
        nullptr, 2.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f, 100.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f,
        orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f, 1.0f, 1.0f);
    // Both modes keep their tasks until the flush, so it is the flush that has to notice the
    // missing device.
    for (orvo::EnumSortMode mode : {orvo::SORTMODE_UNSORTED, orvo::SORTMODE_DEPTH}) {
        const oxa::RefPtr<orvo::SceneManager> manager =
            orvo::SceneManagerFactory::GetSingletonInstance()->Create(detached.Get(), mode, false);
        manager->Render(MakeTask(1, 1));
        manager->Flush(&m_opaque);
        EXPECT_EQ(Drawn(), Tags{});
        manager->Purge();
    }
}

} // namespace
} // namespace orvo_test
