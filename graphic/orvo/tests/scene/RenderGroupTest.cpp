/*
 * Checks how a camera's dispatcher keeps one render group per registered method and how tasks
 * travel through those groups to be drawn. A task given to the camera goes to the group of its
 * method, which nests into the default group at index 0, and a flush then draws the opaque pass
 * before the transparent one. The second method leaves FlushOpaque and FlushTransparent marks
 * between the task tags, so a trace shows which method drew what. Drawn() also empties the record,
 * so each check sees only what was drawn since the one before.
 */
#include "SceneTestSupport.h"

namespace orvo_test {
namespace {

class RenderGroupTest : public SecondMethodFixture {
protected:
    // Looks the group up afresh on each call, so it gives null once the method's group has been
    // removed. The method itself must still be alive.
    orvo::RenderGroup* GroupOf(orvo::RenderMethod* method) { return Dispatcher().GetRenderGroup(method->GetGroupIndex()); }
};

TEST_F(RenderGroupTest, EveryCameraHasAGroupPerRegisteredMethodWithTheDefaultGroupFirst)
{
    ASSERT_EQ(m_second->GetGroupIndex(), 1u);
    orvo::RenderGroup* defaultGroup = Dispatcher().GetRenderGroup(0);
    ASSERT_NE(defaultGroup, nullptr);
    EXPECT_TRUE(defaultGroup->IsDefaultRenderGroup());
    EXPECT_EQ(defaultGroup->GetRenderMethod(), orvo::DefaultResources::GetInstance()->GetDefaultRenderMethod());
    EXPECT_EQ(defaultGroup->GetNumberOfSceneManagers(), 2u);
    // Scene manager 0 takes opaque tasks and draws them as they come; scene manager 1 keeps
    // blended tasks for sorting by priority and depth.
    EXPECT_EQ(defaultGroup->GetSceneManager(0)->GetSortMode(), orvo::SORTMODE_IMMEDIATE);
    EXPECT_EQ(defaultGroup->GetSceneManager(1)->GetSortMode(), orvo::SORTMODE_DEPTH_AND_PRIORITY);
    EXPECT_EQ(defaultGroup->GetCamera(), m_camera.Get());
    EXPECT_EQ(defaultGroup->GetDevice(), m_device.Get());

    orvo::RenderGroup* group = GroupOf(m_second.Get());
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->IsDefaultRenderGroup());
    EXPECT_EQ(group->GetRenderMethod(), m_second.Get());
    EXPECT_TRUE(group->IsEmpty());

    // A camera made later sees the same methods.
    const oxa::RefPtr<orvo::Camera> late = MakeCamera();
    EXPECT_EQ(late->GetRenderTaskDispatcher()->GetRenderGroup(1)->GetRenderMethod(), m_second.Get());

    // The index is saved first because the next line drops the method, and its number with it. The
    // release removes the group from both cameras.
    const uint32_t index = m_second->GetGroupIndex();
    m_second.Reset();
    EXPECT_EQ(Dispatcher().GetRenderGroup(index), nullptr);
    EXPECT_EQ(late->GetRenderTaskDispatcher()->GetRenderGroup(index), nullptr);
}

TEST_F(RenderGroupTest, TheFirstTaskOfAGroupOpensItAndTheDefaultGroupOnceAFrame)
{
    orvo::RenderGroup* group = GroupOf(m_second.Get());
    orvo::RenderGroup* defaultGroup = Dispatcher().GetRenderGroup(0);
    orvo::RenderTask* first = MakeTask(1, 1, false, 0, m_second.Get());
    orvo::RenderTask* second = MakeTask(2, 1, false, 0, m_second.Get());
    // Counted after both tasks are made, so any reference they hold to the method is already
    // included and the difference below comes from the group alone.
    const int32_t references = m_second->GetRefCount();

    // The first task locks the group, takes one reference on the method and opens the default
    // group that the group nests into. The second task finds it open and adds no reference.
    m_camera->Render(first);
    EXPECT_FALSE(group->IsEmpty());
    EXPECT_TRUE(group->IsLocked());
    EXPECT_EQ(m_second->GetRefCount(), references + 1);
    EXPECT_FALSE(defaultGroup->IsEmpty());
    EXPECT_TRUE(defaultGroup->IsLocked());
    m_camera->Render(second);
    EXPECT_EQ(m_second->GetRefCount(), references + 1);

    // The group is flushed once per pass, with both its tasks.
    m_camera->Flush();
    // Both tasks are opaque, so their tags lie between the two marks and the transparent pass
    // leaves only its mark.
    EXPECT_EQ(Drawn(), (Tags{"FlushOpaque", "1", "2", "FlushTransparent"}));
    EXPECT_TRUE(group->IsEmpty());
    EXPECT_FALSE(group->IsLocked());
    EXPECT_EQ(m_second->GetRefCount(), references);
    EXPECT_TRUE(defaultGroup->IsEmpty());
    EXPECT_EQ(group->GetCenterCount(), 0u);
}

TEST_F(RenderGroupTest, AGroupFlushesTheOpaqueOrTheTransparentPassByThePassValue)
{
    orvo::RenderGroup* group = GroupOf(m_second.Get());
    uint32_t pass = 0;
    group->Flush(&pass);
    EXPECT_EQ(Drawn(), Tags{}); // empty groups draw nothing
    // Despite its name this opens the group: a flush draws nothing until it has been called.
    group->ResetIsEmpty();
    group->Flush(&pass);
    EXPECT_EQ(Drawn(), Tags{"FlushOpaque"});
    pass = 1;
    group->Flush(&pass);
    EXPECT_EQ(Drawn(), Tags{"FlushTransparent"});
    // Zero selects the opaque pass. The values 1 and 7 both give the transparent one, so the test
    // is for non-zero rather than for exactly 1.
    pass = 7;
    group->Flush(&pass);
    EXPECT_EQ(Drawn(), Tags{"FlushTransparent"});
    // The flushes above left the group open, which is why it could be flushed repeatedly. Purge is
    // what closes it.
    group->Purge();
    EXPECT_TRUE(group->IsEmpty());
}

TEST_F(RenderGroupTest, CentresAverageTheTasksOfANestedGroupOnly)
{
    const oxa::RefPtr<orvo::RenderGroup> group = orvo::RenderGroup::Create(m_camera.Get());
    // The centre is the sum divided by the count: (0+2)/2 = 1, (0+4)/2 = 2 and (0+6)/2 = 3.
    group->AddCenterPosition(oxa::Vector3(0, 0, 0));
    group->AddCenterPosition(oxa::Vector3(2, 4, 6));
    oxa::Vector3 center;
    group->GetCenterPosition(center);
    EXPECT_EQ(center.x, 1.0f);
    EXPECT_EQ(center.y, 2.0f);
    EXPECT_EQ(center.z, 3.0f);

    // A method's tasks reach their group's centre through their world
    // matrix; the default group keeps none.
    m_camera->Render(MakeTask(4, 10, false, 0, m_second.Get()));
    EXPECT_EQ(GroupOf(m_second.Get())->GetCenterCount(), 1u);
    GroupOf(m_second.Get())->GetCenterPosition(center);
    EXPECT_EQ(center.x, 4.0f);
    EXPECT_EQ(center.y, 10.0f);
    orvo::RenderGroup* defaultGroup = Dispatcher().GetRenderGroup(0);
    // Calling the method directly puts its task straight into the default group, which must keep
    // no centre even then.
    m_second->Render(defaultGroup, MakeTask(5, 5));
    EXPECT_EQ(defaultGroup->GetCenterCount(), 0u);
    m_camera->Flush();
    Drawn();
}

TEST_F(RenderGroupTest, SceneManagersFillTheirIndicesWithNullEntries)
{
    const oxa::RefPtr<orvo::RenderGroup> group = orvo::RenderGroup::Create(m_camera.Get());
    EXPECT_EQ(group->GetNumberOfSceneManagers(), 0u);
    // Setting index 2 on an empty group grows it to three entries and leaves 0 and 1 null, so code
    // walking the indices has to allow for null.
    group->SetSceneManager(
        orvo::SceneManagerFactory::GetSingletonInstance()->Create(m_camera.Get(), orvo::SORTMODE_DEPTH, false), 2);
    ASSERT_EQ(group->GetNumberOfSceneManagers(), 3u);
    EXPECT_EQ(group->GetSceneManager(0), nullptr);
    EXPECT_EQ(group->GetSceneManager(1), nullptr);
    EXPECT_EQ(group->GetSceneManager(2)->GetSortMode(), orvo::SORTMODE_DEPTH);
}

TEST_F(RenderGroupTest, AnotherDefaultMethodDrawsTheDefaultGroupThroughItsOwnGroup)
{
    const oxa::RefPtr<SecondMethod> two = SecondMethod::Make();
    const oxa::RefPtr<SecondMethod> three = SecondMethod::Make();
    ASSERT_EQ(three->GetGroupIndex(), 3u);
    orvo::RenderGroup* formerDefault = Dispatcher().GetRenderGroup(0);
    // Holds a reference so that `formerDefault` can still be read after the camera replaces its
    // default group.
    const oxa::RefPtr<orvo::RenderGroup> keep = formerDefault;

    m_camera->SetDefaultRenderMethod(three.Get());
    // Indices 0 and 3 now name the same group object, so a change made through one is seen through
    // the other.
    EXPECT_EQ(Dispatcher().GetRenderGroup(0), Dispatcher().GetRenderGroup(3));
    EXPECT_TRUE(Dispatcher().GetRenderGroup(3)->IsDefaultRenderGroup());
    EXPECT_FALSE(formerDefault->IsDefaultRenderGroup());
    EXPECT_EQ(Dispatcher().GetDefaultRenderMethod(), three.Get());

    // Tasks of the default method and of the method itself share the group;
    // other groups nest into it.
    m_camera->Render(MakeTask(1, 1));
    m_camera->Render(MakeTask(3, 1, false, 0, three.Get()));
    m_camera->Render(MakeTask(2, 1, false, 0, m_second.Get()));
    // The registry's default method would have drawn task 1 at once; this group waits for the
    // flush.
    EXPECT_EQ(Drawn(), Tags{});
    m_camera->Flush();
    // The shared group draws its own tasks 1 and 3 first, then the nested group with task 2.
    EXPECT_EQ(Drawn(), (Tags{"FlushOpaque", "1", "3", "FlushOpaque", "2", "FlushTransparent"}));

    // Null gives a fresh group of the registry's default method back.
    m_camera->SetDefaultRenderMethod(nullptr);
    orvo::RenderGroup* restored = Dispatcher().GetRenderGroup(0);
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(restored, Dispatcher().GetRenderGroup(3));
    EXPECT_TRUE(restored->IsDefaultRenderGroup());
    EXPECT_FALSE(Dispatcher().GetRenderGroup(3)->IsDefaultRenderGroup());
    EXPECT_EQ(restored->GetRenderMethod(), Registry().GetDefaultRenderMethod());
    // Null here means that the camera has no default of its own, although group 0 does have a
    // method, the registry's.
    EXPECT_EQ(Dispatcher().GetDefaultRenderMethod(), nullptr);
    m_camera->Render(MakeTask(1, 1));
    // The tag appears without a flush or any mark, so immediate drawing is back.
    EXPECT_EQ(Drawn(), Tags{"1"});
}

TEST_F(RenderGroupTest, ATaskWhoseGroupIsGoneIsDrawnThroughTheDefaultGroup)
{
    orvo::RenderTask* task = MakeTask(1, 1, true, 0, m_second.Get());
    // The method object lives on through m_second while its group is gone, so the task still names
    // a method that has no group.
    Registry().Unregister(m_second->GetGroupIndex());
    ASSERT_EQ(GroupOf(m_second.Get()), nullptr);
    m_camera->Render(task);
    m_camera->Flush();
    // No FlushTransparent mark appears, which shows that the second method took no part in
    // drawing.
    EXPECT_EQ(Drawn(), Tags{"1"});
}

TEST_F(RenderGroupTest, ClearingTheRegistryTakesEveryGroupAwayAndNothingIsDrawnWithoutThem)
{
    Registry().Clear();
    EXPECT_EQ(Dispatcher().GetRenderGroup(0), nullptr);
    EXPECT_EQ(Dispatcher().GetRenderGroup(1), nullptr);
    // With even group 0 gone there is no fallback, and both calls must cope with finding no group.
    m_camera->Render(MakeTask(1, 1));
    m_camera->Flush();
    EXPECT_EQ(Drawn(), Tags{});
}

} // namespace
} // namespace orvo_test
