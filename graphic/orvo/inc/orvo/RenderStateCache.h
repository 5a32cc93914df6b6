#pragma once

#include <orvo/StateEntry.h>

#include <base/AllocationOperators.h>

#include <algorithm>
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
//
// A run of draws of one pass pushes the same states at each draw's start and
// pops them at its end. A back end replaying such a run may hold the pops
// of one draw back (HoldPops) and let the next draw take the held values
// over when it opens with the same pushes (TakeHeld): the run then pushes
// its states once. Every other use of the cache makes the held pops first,
// so nothing else ever sees the values they would have removed.
class RenderStateCache {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // A push as the held pops remember it: the state and its value as 32
    // bits.
    struct HeldPush {
        uint32_t index;
        uint32_t value;
        bool operator==(const HeldPush&) const = default;
    };
    static constexpr uint32_t kMaxHeld = 4;

    RenderStateCache() = default;
    RenderStateCache(const RenderStateCache&) = delete;
    RenderStateCache& operator=(const RenderStateCache&) = delete;
    ~RenderStateCache() { ClearEntries(); }

    // Takes ownership of the next entry (entries come in index order) and
    // applies it at once, so the platform starts from the defaults.
    void AddEntry(StateEntry* entry, orvo_api::Device* device);
    // Destroys every entry and forgets the pending list and the held pops.
    void ClearEntries();

    uint32_t GetEntryCount() const { return static_cast<uint32_t>(m_entries.size()); }
    StateEntry* GetEntry(uint32_t index)
    {
        ReleaseHeld();
        return m_entries[index];
    }

    // A device whose entries are gone (lost until its next reset) ignores
    // pushes and pops: they are undone by the entries' rebuild anyway.
    template <class T>
    void Push(uint32_t index, const T& value)
    {
        ReleaseHeld();
        if (index >= m_entries.size())
            return;
        static_cast<StateEntryTyped<T>*>(m_entries[index])->PushValue(value);
        Queue(m_entries[index]);
    }
    // A pop at the bottom value removes nothing but still queues the entry.
    template <class T>
    void Pop(uint32_t index)
    {
        ReleaseHeld();
        if (index >= m_entries.size())
            return;
        static_cast<StateEntryTyped<T>*>(m_entries[index])->PopValue();
        Queue(m_entries[index]);
    }
    void Queue(StateEntry* entry)
    {
        ReleaseHeld();
        QueueEntry(entry);
    }

    // Applies the queued entries in the order they were queued and empties
    // the list.
    void ApplyPending(orvo_api::Device* device);
    const std::vector<uint32_t>& GetPending()
    {
        ReleaseHeld();
        return m_pending;
    }

    // Instead of popping the states `pushes` put on (in push order, each on
    // top of its entry), keeps them until the next use of the cache; more
    // than kMaxHeld are popped at once. Any pops held already are made first.
    void HoldPops(const HeldPush* pushes, uint32_t count)
    {
        if (m_heldCount != 0 || count > kMaxHeld) [[unlikely]] {
            HoldPopsAfterOthers(pushes, count);
            return;
        }
        std::copy(pushes, pushes + count, m_held);
        m_heldCount = count;
    }
    // True, and the held pops forgotten with their values left in force, when
    // the pops held are those of exactly `pushes`: the caller skips those
    // pushes. Otherwise makes the held pops and answers false.
    bool TakeHeld(const HeldPush* pushes, uint32_t count)
    {
        if (m_heldCount == 0)
            return false;
        if (count == m_heldCount && std::equal(pushes, pushes + count, m_held)) [[likely]] {
            m_heldCount = 0;
            return true;
        }
        PopHeld();
        return false;
    }
    // Makes the held pops now, the last push's first.
    void ReleaseHeld()
    {
        if (m_heldCount != 0) [[unlikely]]
            PopHeld();
    }
    uint32_t GetHeldCount() const { return m_heldCount; }

private:
    void QueueEntry(StateEntry* entry)
    {
        if (!entry->m_queued) {
            m_pending.push_back(entry->m_index);
            entry->m_queued = true;
        }
    }
    void HoldPopsAfterOthers(const HeldPush* pushes, uint32_t count);
    void PopHeld();
    // Pops the states of `pushes`, the last push's first.
    void PopInReverse(const HeldPush* pushes, uint32_t count);

    std::vector<StateEntry*> m_entries;
    std::vector<uint32_t> m_pending;
    HeldPush m_held[kMaxHeld] = {};
    uint32_t m_heldCount = 0;
};

} // namespace orvo
