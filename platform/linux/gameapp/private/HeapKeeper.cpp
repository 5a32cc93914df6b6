#include "HeapKeeper.h"

#include "NativeHeap.h"

#include <base/OSPageSource.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/ResourceManager.h>

namespace {

// Frames between two returns of the heap's free pages: a second at the
// engine's 20 ms clock, for about 0.4 ms of work.
constexpr uint32_t kFramesBetweenReleases = 50;

} // namespace

HeapKeeper::HeapKeeper()
{
    gameapp_native::LimitRetainedHeap();
    // The engine allocator's emptied blocks of pages go back to the system
    // as the heap's do, rather than staying resident for the next block:
    // kept, they add up to several megabytes at the walk's peak.
    if (oxa::OSPageSource* pages = oxa::OSPageSource::GetSingletonInstance())
        pages->SetKeptLimit(0);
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
    if (!m_Listening) {
        if (tavik::ResourceManager* resources = tavik::ResourceManager::GetSingletonInstanceFast()) {
            resources->GetActivatedSignal().Connect(m_ActivatedSlot, 0);
            m_Listening = true;
        }
    }
    if (++m_Frames >= kFramesBetweenReleases) {
        m_Frames = 0;
        gameapp_native::ReleaseFreeHeap();
    }
}

void HeapKeeper::OnActivated(uint32_t, uint32_t, uint32_t)
{
    m_Frames = 0;
    gameapp_native::ReleaseFreeHeap();
}
