/*
 * Collects the texture boxes' depth images and draws them into one scratch buffer that its users
 * share by reference count. The first IncRequestCount allocates the buffer and the last
 * DecRequestCount releases it; in between, ClearRenderTarget empties it and FlushOpaque draws into
 * it. The cleared target and its generation are remembered so that repeated clears with no drawing
 * between them cost nothing.
 */
#include <ozm_tavik/ZBoxRenderMethod.h>

#include "render/RenderSteps.h"

#include <orvo/Device.h>
#include <orvo/RenderGroup.h>
#include <orvo/RenderState.h>
#include <orvo/SceneManager.h>

namespace tavik {
namespace {

constexpr uint32_t kDepthManager = 0;
// Sorted by depth and priority, as the texture boxes' depth images overlap.
constexpr uint32_t kDepthManagerSortMode = 4;

} // namespace

// A request still held is given back whatever the count says, unless the manager is already gone.
ZBoxRenderMethod::~ZBoxRenderMethod()
{
    if (m_Request) {
        if (AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast())
            manager->ReleaseScratchBuffer(m_Request, &m_Requester);
    }
}

void ZBoxRenderMethod::CreateSceneManagers(orvo::RenderGroup* group)
{
    const orvo::SceneManagerFactory* factory = orvo::SceneManagerFactory::GetSingletonInstance();
    group->SetSceneManager(factory->Create(group->GetCamera(), kDepthManagerSortMode, true), kDepthManager);
}

void ZBoxRenderMethod::Render(orvo::RenderGroup* group, orvo::RenderGroup* source)
{
    if (orvo::SceneManager* manager = group->GetSceneManager(kDepthManager))
        manager->Render(source);
}

void ZBoxRenderMethod::Render(orvo::RenderGroup* group, orvo::RenderTask* task)
{
    // With no user there is no buffer to draw into, so single tasks are not even collected.
    if (m_RequestCount == 0)
        return;
    if (orvo::SceneManager* manager = group->GetSceneManager(kDepthManager))
        manager->Render(task);
    AddCenterPositionToGroup(group, task);
}

void ZBoxRenderMethod::FlushOpaque(orvo::RenderGroup* group, void* pass)
{
    orvo::Device* device = orvo::Device::GetCurrentDevice();
    orvo::Texture* target = GetRenderTarget();
    if (!m_Request || !device || !target)
        return;
    orvo::SceneManager* manager = group->GetSceneManager(kDepthManager);
    if (!manager)
        return;
    // Drawing makes the buffer dirty, so the next ClearRenderTarget has to clear for real.
    m_ClearedTarget = nullptr;
    SavedRenderTargets saved(*device);
    device->SetRenderTarget(target, nullptr);
    // No depth buffer is bound with the target, so the manager's sort order alone decides which
    // overlapping image ends up on top.
    orvo::RenderState_ZEnable depthTest(false);
    orvo::RenderState_ZWriteEnable depthWrites(false);
    manager->Flush(pass);
}

void ZBoxRenderMethod::IncRequestCount()
{
    if (m_RequestCount == 0) {
        // What was known about an earlier buffer says nothing about the content of a new one.
        m_ClearedTarget = nullptr;
        m_Request = AfterEffectManager::GetSingletonInstance()->AllocScratchBuffer(AfterEffectManager::BUFFER_DEDICATED,
                                                                                   &m_Requester, 1.0f);
    }
    ++m_RequestCount;
}

void ZBoxRenderMethod::DecRequestCount()
{
    // A surplus call is ignored, as the unsigned count would otherwise wrap round to a huge value.
    if (m_RequestCount == 0)
        return;
    // With two users, the first call leaves a count of 1 and keeps the buffer; the second releases
    // it.
    if (--m_RequestCount == 0 && m_Request) {
        m_ClearedTarget = nullptr;
        if (AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast())
            manager->ReleaseScratchBuffer(m_Request, &m_Requester);
        m_Request = nullptr;
    }
}

orvo::Texture* ZBoxRenderMethod::GetRenderTarget() const
{
    if (!m_Request)
        return nullptr;
    const AfterEffectManager* manager = AfterEffectManager::GetSingletonInstanceFast();
    return manager ? manager->GetTexture(m_Request) : nullptr;
}

void ZBoxRenderMethod::ClearRenderTarget(orvo::Device* device)
{
    orvo::Texture* target = GetRenderTarget();
    if (!device || m_RequestCount == 0 || !target)
        return;
    // The pointer alone does not prove that the clear still holds: a recreated texture could have
    // the same address, but the generation tells them apart.
    const uint32_t generation = AfterEffectManager::GetSingletonInstance()->GetTexturesGeneration();
    if (target == m_ClearedTarget && generation == m_ClearedGeneration) {
        // The device is left with the clear colour the clear would leave.
        device->SetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    SavedRenderTargets saved(*device);
    device->SetRenderTarget(target, nullptr);
    device->SetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    device->Clear(orvo::Device::COLOR_BUFFER);
    m_ClearedTarget = target;
    m_ClearedGeneration = generation;
}

} // namespace tavik
