/*
 * Routes each task of a camera to the group of its render method and draws the result. The manager
 * keeps the group list in step with the registered methods, with slot 0 for the default group. The
 * first task of a frame opens its group and nests it in the default group. Flush therefore only
 * has to flush and purge that one: the scene managers pass both on to the nested groups.
 */
#include <orvo/RenderTaskDispatcher.h>

#include <orvo/RenderMethod.h>
#include <orvo/RenderTask.h>

namespace orvo {

RenderTaskDispatcher::RenderTaskDispatcher(Camera* camera) : m_camera(camera)
{
    RenderMethodManager* manager = RenderMethodManager::GetInstance();
    m_groups.reserve(manager->GetSlotCount());
    // Registering calls AddRenderGroup for the methods that already exist, so m_camera has to be
    // set by now.
    manager->AddDispatcher(this);
}

RenderTaskDispatcher::~RenderTaskDispatcher()
{
    m_groups.clear();
    if (RenderMethodManager* manager = RenderMethodManager::GetInstance())
        manager->RemoveDispatcher(this);
    m_defaultRenderMethod.Reset();
}

void RenderTaskDispatcher::AddRenderGroup(uint32_t index, RenderMethod* method)
{
    const oxa::RefPtr<RenderGroup> group = RenderGroup::Create(m_camera);
    if (!group)
        return;
    if (index >= m_groups.size())
        m_groups.resize(index + 1);
    m_groups[index] = group;
    group->SetRenderMethod(method);
    group->SetDefaultRenderGroup(index == 0);
}

void RenderTaskDispatcher::RemoveRenderGroup(uint32_t index)
{
    // The slot is emptied, not erased, so that the other indices keep their groups.
    if (index < m_groups.size())
        m_groups[index].Reset();
}

void RenderTaskDispatcher::SetDefaultRenderMethod(RenderMethod* method)
{
    if (method) {
        RenderGroup* group = GetRenderGroup(method->GetGroupIndex());
        if (group) {
            // Cleared before the new flag is set: when the method is already the default, both are
            // the same group and it must end up true.
            if (RenderGroup* current = GetRenderGroup(0))
                current->SetDefaultRenderGroup(false);
            m_groups[0] = group;
            group->SetDefaultRenderGroup(true);
        }
    } else {
        if (RenderGroup* current = GetRenderGroup(0)) {
            current->SetDefaultRenderGroup(false);
            m_groups[0].Reset();
        }
        if (RenderMethod* registryDefault = RenderMethodManager::GetInstance()->GetDefaultRenderMethod())
            AddRenderGroup(0, registryDefault);
    }
    m_defaultRenderMethod = method;
}

bool RenderTaskDispatcher::Open(RenderGroup* group)
{
    if (!group->IsEmpty())
        return false;
    group->ResetIsEmpty();
    // The lock keeps the method alive until the group's Purge.
    group->LockRenderMethod();
    return true;
}

void RenderTaskDispatcher::OpenForFrame(RenderGroup* group, RenderGroup* defaultGroup)
{
    Open(group);
    if (group != defaultGroup) {
        Open(defaultGroup);
        // Happens once a frame for a group, since an open group no longer reports empty; nesting
        // it again would draw it twice.
        defaultGroup->Render(group);
    }
}

[[gnu::hot]] void RenderTaskDispatcher::Render(RenderTask* task)
{
    // Without a default group (no default resources) nothing could flush a
    // group opened now, so nothing is taken.
    RenderGroup* defaultGroup = GetRenderGroup(0);
    if (!defaultGroup || !defaultGroup->GetRenderMethod()) [[unlikely]]
        return;
    RenderGroup* group = GetRenderGroup(task->GetGroupIndex());
    if (!group || !group->GetRenderMethod()) [[unlikely]]
        group = defaultGroup;
    // Only a group's first task of the frame opens it.
    if (group->IsEmpty()) [[unlikely]]
        OpenForFrame(group, defaultGroup);
    group->Render(task);
}

void RenderTaskDispatcher::Flush()
{
    RenderGroup* defaultGroup = GetRenderGroup(0);
    if (!defaultGroup)
        return;
    uint32_t pass = 0;
    // Pass 0 draws opaque and pass 1 transparent from the same stored content, hence the single
    // purge after both.
    defaultGroup->Flush(&pass);
    pass = 1;
    defaultGroup->Flush(&pass);
    defaultGroup->Purge();
}

} // namespace orvo
