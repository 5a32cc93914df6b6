#include <orvo/RenderStateCache.h>

namespace orvo {

void RenderStateCache::AddEntry(StateEntry* entry, orvo_api::Device* device)
{
    m_entries.push_back(entry);
    entry->Apply(device);
}

void RenderStateCache::ClearEntries()
{
    // The held values go with their entries.
    m_heldCount = 0;
    for (StateEntry* entry : m_entries)
        delete entry;
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_pending.clear();
    m_pending.shrink_to_fit();
}

[[gnu::hot]] void RenderStateCache::ApplyPending(orvo_api::Device* device)
{
    ReleaseHeld();
    // The list keeps its storage: it is refilled between every two draws.
    for (const uint32_t index : m_pending)
        m_entries[index]->Apply(device);
    m_pending.clear();
}

void RenderStateCache::HoldPopsAfterOthers(const HeldPush* pushes, uint32_t count)
{
    ReleaseHeld();
    if (count <= kMaxHeld) {
        HoldPops(pushes, count);
        return;
    }
    // More than the cache holds: popped at once.
    PopInReverse(pushes, count);
}

void RenderStateCache::PopHeld()
{
    const uint32_t count = m_heldCount;
    m_heldCount = 0;
    PopInReverse(m_held, count);
}

void RenderStateCache::PopInReverse(const HeldPush* pushes, uint32_t count)
{
    for (uint32_t i = count; i-- > 0;) {
        if (pushes[i].index < m_entries.size()) {
            m_entries[pushes[i].index]->PopTop();
            QueueEntry(m_entries[pushes[i].index]);
        }
    }
}

} // namespace orvo
