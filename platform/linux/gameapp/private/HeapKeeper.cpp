#include "HeapKeeper.h"

#include "NativeHeap.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/ResourceManager.h>

HeapKeeper::HeapKeeper()
{
    gameapp_native::LimitRetainedHeap();
    tavik::Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, 0);
}

HeapKeeper::~HeapKeeper()
{
    m_ActivatedSlot.Disconnect();
    m_FrameSlot.Disconnect();
}

void HeapKeeper::OnFrame(uint32_t, uint32_t)
{
    // The resource manager is the engine's, made with it.
    if (tavik::ResourceManager* resources = tavik::ResourceManager::GetSingletonInstanceFast()) {
        resources->GetActivatedSignal().Connect(m_ActivatedSlot, 0);
        m_FrameSlot.Disconnect();
    }
}

void HeapKeeper::OnActivated(uint32_t, uint32_t, uint32_t)
{
    gameapp_native::ReleaseFreeHeap();
}
