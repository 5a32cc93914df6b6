/*
 * Collects what one camera draws with one render method during a frame. Rendering, flushing and
 * purging go to the method, which works on the scene managers held here. A frame starts with
 * LockRenderMethod and ends with Purge, which empties the group and drops the lock. The task
 * centres added in between give the group one position to be sorted by.
 */
#include <orvo/RenderGroup.h>

#include <orvo/Camera.h>
#include <orvo/RenderMethod.h>

#include <base/Allocator.h>

namespace orvo {

RenderGroup* RenderGroup::Create(Camera* camera)
{
    return new RenderGroup(camera);
}

RenderGroup::~RenderGroup()
{
    m_sceneManagers.clear();
    if (m_locked)
        UnlockRenderMethod();
    if (m_renderMethodData) {
        if (oxa::Allocator* owner = oxa::Allocator::GetOwner(m_renderMethodData))
            owner->Free(m_renderMethodData);
    }
}

Device* RenderGroup::GetDevice() const
{
    return m_camera ? m_camera->GetDevice() : nullptr;
}

void RenderGroup::SetRenderMethod(RenderMethod* method)
{
    m_renderMethod = method;
    if (method)
        method->CreateSceneManagers(this);
}

void RenderGroup::SetSceneManager(SceneManager* manager, uint32_t index)
{
    // Growing may leave null gaps that readers have to skip: index 2 on an empty list makes slots
    // 0 and 1 null.
    if (index >= m_sceneManagers.size())
        m_sceneManagers.resize(index + 1);
    m_sceneManagers[index] = manager;
}

bool RenderGroup::AreAllSceneManagersEmpty() const
{
    for (const oxa::RefPtr<SceneManager>& manager : m_sceneManagers) {
        if (manager && !manager->IsEmpty())
            return false;
    }
    return true;
}

void RenderGroup::LockRenderMethod()
{
    if (m_locked || !m_renderMethod)
        return;
    m_renderMethod->AddRef();
    m_locked = true;
}

void RenderGroup::UnlockRenderMethod()
{
    // Cleared before Release: if the method dies, its destructor unregisters it and the
    // dispatchers drop this group, whose own destructor would otherwise unlock again.
    m_locked = false;
    m_renderMethod->Release();
}

void RenderGroup::Render(RenderGroup* group)
{
    m_renderMethod->Render(this, group);
}

void RenderGroup::Flush(void* pass)
{
    if (m_isEmpty)
        return;
    // The pass is a number behind the pointer: 0 draws opaque, anything else transparent.
    if (*static_cast<const uint32_t*>(pass) == 0)
        m_renderMethod->FlushOpaque(this, pass);
    else
        m_renderMethod->FlushTransparent(this, pass);
}

void RenderGroup::Purge()
{
    if (m_isEmpty)
        return;
    // The lock is let go last: the method may die with it.
    m_renderMethod->Purge(this);
    m_isEmpty = true;
    m_centerCount = 0;
    m_centerSum = oxa::Vector3(0.0f, 0.0f, 0.0f);
    if (m_locked)
        UnlockRenderMethod();
}

void RenderGroup::AddCenterPosition(const oxa::Vector3& point)
{
    ++m_centerCount;
    m_centerSum = m_centerSum + point;
}

void RenderGroup::GetCenterPosition(oxa::Vector3& center) const
{
    // No points give the origin instead of a division by zero; (0, 0, 2) and (0, 0, 6) give the
    // mean (0, 0, 4).
    if (m_centerCount == 0) {
        center = oxa::Vector3(0.0f, 0.0f, 0.0f);
        return;
    }
    center = m_centerSum * (1.0f / static_cast<float>(m_centerCount));
}

} // namespace orvo
