/*
 * Ties a render method to its number in the manager and gives it shared handling of groups:
 * purging their scene managers and adding up task centres. The number is taken once by
 * RegisterToManager, names the method's group in the dispatchers, and is handed back by the
 * destructor.
 */
#include <orvo/RenderMethod.h>

#include <orvo/RenderGroup.h>
#include <orvo/RenderMethodManager.h>
#include <orvo/RenderTask.h>

namespace orvo {

RenderMethod::~RenderMethod()
{
    if (m_groupIndex == kNoIndex)
        return;
    // Only the slot that still names this method is freed: after the
    // manager's Clear the number may belong to another method.
    RenderMethodManager* manager = RenderMethodManager::GetInstance();
    if (manager && manager->GetRenderMethod(m_groupIndex) == this)
        manager->Unregister(m_groupIndex);
}

void RenderMethod::RegisterToManager()
{
    if (m_groupIndex != kNoIndex)
        return; // one number per method
    // Without a manager the number stays kNoIndex, so a later call can still register.
    if (RenderMethodManager* manager = RenderMethodManager::GetInstance())
        m_groupIndex = manager->Register(this);
}

void RenderMethod::Purge(RenderGroup* group)
{
    for (uint32_t i = 0; i < group->GetNumberOfSceneManagers(); ++i) {
        if (SceneManager* manager = group->GetSceneManager(i))
            manager->Purge();
    }
}

void RenderMethod::AddCenterPositionToGroup(RenderGroup* group, RenderTask* task)
{
    // The default group is the one the others are nested in, so it needs no centre to be sorted
    // by.
    if (group->IsDefaultRenderGroup() || !task->GetPrimitive())
        return;
    oxa::Vector3 center;
    task->GetPrimitive()->GetBoundingCenter(center);
    const oxa::Matrix44* world = task->GetWorldMatrix() ? task->GetWorldMatrix()->GetMatrix44() : nullptr;
    oxa::Vector3 placed = center;
    if (world)
        world->TransformPoint(placed, center);
    group->AddCenterPosition(placed);
}

Resource* RenderMethod::Clone(EnumCloneType kind)
{
    return CloneThroughFactory(kind);
}

} // namespace orvo
