#include <orvo/RenderStateCache.h>

namespace orvo {

void RenderStateCache::AddEntry(StateEntry* entry, orvo_api::Device* device)
{
    m_entries.push_back(entry);
    entry->Apply(device);
}

void RenderStateCache::ClearEntries()
{
    for (StateEntry* entry : m_entries)
        delete entry;
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_pending.clear();
    m_pending.shrink_to_fit();
}

[[gnu::hot]] void RenderStateCache::ApplyPending(orvo_api::Device* device)
{
    // The list keeps its storage: it is refilled between every two draws.
    for (const uint32_t index : m_pending)
        m_entries[index]->Apply(device);
    m_pending.clear();
}

} // namespace orvo
