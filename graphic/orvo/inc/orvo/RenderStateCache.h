#pragma once

#include <orvo/StateEntry.h>

#include <base/AllocationOperators.h>

#include <cstdint>
#include <vector>

namespace orvo {

// The thirteen render states, in the order of a cache's entries.
enum RenderStateIndex : uint32_t {
    RENDERSTATE_ZENABLE = 0,
    RENDERSTATE_FILLMODE = 1,
    RENDERSTATE_ZWRITEENABLE = 2,
    RENDERSTATE_ALPHAREF = 3,
    RENDERSTATE_ALPHAFUNC = 4,
    RENDERSTATE_STENCILENABLE = 5,
    RENDERSTATE_STENCILFAIL = 6,
    RENDERSTATE_STENCILPASS = 7,
    RENDERSTATE_STENCILFUNC = 8,
    RENDERSTATE_COLORWRITEMASK = 9,
    RENDERSTATE_CULLMODE = 10,
    RENDERSTATE_LIGHTING = 11,
    RENDERSTATE_ALPHATEST = 12,
    RENDERSTATE_COUNT = 13
};

// A back-end device's render states: one entry per state, and the list of
// entries whose value in force may differ from the platform's. Pushes and
// pops only queue an entry (once until it is applied); the platform hears of
// the changes when the device applies the list, just before a draw, so a
// state pushed and popped many times between two draws costs at most one
// platform call, and none when it ends where it was.
class RenderStateCache {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    RenderStateCache() = default;
    RenderStateCache(const RenderStateCache&) = delete;
    RenderStateCache& operator=(const RenderStateCache&) = delete;
    ~RenderStateCache() { ClearEntries(); }

    // Takes ownership of the next entry (entries come in index order) and
    // applies it at once, so the platform starts from the defaults.
    void AddEntry(StateEntry* entry, orvo_api::Device* device);
    // Destroys every entry and forgets the pending list.
    void ClearEntries();

    uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_entries.size()); }
    StateEntry* GetEntry(uint32_t index) const { return m_entries[index]; }

    // A device whose entries are gone (lost until its next reset) ignores
    // pushes and pops: they are undone by the entries' rebuild anyway.
    template <class T>
    void Push(uint32_t index, const T& value)
    {
        if (index >= m_entries.size())
            return;
        static_cast<StateEntryTyped<T>*>(m_entries[index])->PushValue(value);
        Queue(m_entries[index]);
    }
    // A pop at the bottom value removes nothing but still queues the entry.
    template <class T>
    void Pop(uint32_t index)
    {
        if (index >= m_entries.size())
            return;
        static_cast<StateEntryTyped<T>*>(m_entries[index])->PopValue();
        Queue(m_entries[index]);
    }
    void Queue(StateEntry* entry)
    {
        if (!entry->m_queued) {
            m_pending.push_back(entry->m_index);
            entry->m_queued = true;
        }
    }

    // Applies the queued entries in the order they were queued and empties
    // the list.
    void ApplyPending(orvo_api::Device* device);
    const std::vector<uint32_t>& GetPending() const { return m_pending; }

private:
    std::vector<StateEntry*> m_entries;
    std::vector<uint32_t> m_pending;
};

} // namespace orvo
