/*
 * Keeps the slots of a signal in one circular list per priority level, enabled slots ahead of
 * disabled ones, and keeps running emissions valid while those lists change. Linking goes through
 * LinkBetween and unlinking through Detach; both raise m_Generation, so the flat copy made by
 * RebuildFlatSlots no longer matches it. Detach also moves on the cursors of emissions in
 * progress. Nothing here locks, so calls on one signal must not overlap between threads.
 */
#include <base/Exception.h>
#include <base/Signal.h>

#include <new>

namespace oxa {

// --- Slot -------------------------------------------------------------------

Slot::~Slot()
{
    Disconnect();
}

void Slot::Enable()
{
    if (m_Signal && !m_Enabled)
        m_Signal->MoveToFront(*this);
}

void Slot::Disable()
{
    if (m_Signal && m_Enabled)
        m_Signal->MoveToBack(*this);
}

void Slot::Disconnect()
{
    if (m_Signal)
        m_Signal->Unlink(*this);
}

void Slot::Rebind()
{
    // A new generation drops the signal's copy; a running emission that
    // notices goes on along the rings, through Call.
    if (m_Signal)
        ++m_Signal->m_Generation;
}

// --- SignalBase -------------------------------------------------------------

SignalBase::SignalBase(SlotLink* anchors, uint32_t levelCount) : m_Anchors(anchors), m_LevelCount(levelCount) {}

SignalBase::~SignalBase()
{
    // The concrete signal has already shut down while its anchors lived.
}

void SignalBase::Shutdown()
{
    // Nested emissions are chained through m_Outer. Each loses its signal pointer before the slots
    // go, so one that resumes after a handler destroyed the signal can tell by the null.
    for (Emission* emission = m_Emissions; emission; emission = emission->m_Outer)
        emission->m_Signal = nullptr;
    m_Emissions = nullptr;
    DisconnectAll();
}

void SignalBase::Connect(Slot& slot, uint32_t level, bool enabled)
{
    // Checked before the slot is touched, so a refused call leaves it connected where it was.
    if (level >= m_LevelCount)
        throw Exception("Signal: priority level out of range");
    slot.Disconnect();
    slot.m_Signal = this;
    slot.m_Level = level;
    if (enabled)
        LinkFront(slot);
    else
        LinkBack(slot);
}

void SignalBase::Disconnect(Slot& slot)
{
    if (slot.m_Signal == this)
        Unlink(slot);
}

void SignalBase::DisconnectAll()
{
    for (uint32_t level = 0; level < m_LevelCount; ++level) {
        SlotLink& anchor = m_Anchors[level];
        // Unlink changes the anchor's next on every turn; a ring is empty when its anchor points
        // to itself.
        while (anchor.m_Next != &anchor)
            Unlink(*Slot::FromLink(anchor.m_Next));
    }
}

uint32_t SignalBase::GetSlotCount(uint32_t level) const
{
    if (level >= m_LevelCount)
        return 0;
    uint32_t count = 0;
    const SlotLink& anchor = m_Anchors[level];
    for (const SlotLink* link = anchor.m_Next; link != &anchor; link = link->m_Next)
        ++count;
    return count;
}

bool SignalBase::IsEmpty() const
{
    for (uint32_t level = 0; level < m_LevelCount; ++level)
        if (m_Anchors[level].m_Next != &m_Anchors[level])
            return false;
    return true;
}

void SignalBase::Detach(SlotLink* link)
{
    ++m_Generation;
    // An emission about to visit this link goes on to the one after it. This has to happen while
    // link->m_Next still holds, or the emission would follow a link that has left the ring.
    for (Emission* emission = m_Emissions; emission; emission = emission->m_Outer)
        if (emission->m_Next == link)
            emission->m_Next = link->m_Next;
    link->m_Previous->m_Next = link->m_Next;
    link->m_Next->m_Previous = link->m_Previous;
}

bool SignalBase::RebuildFlatSlots()
{
    m_Flat.clear();
    try {
        for (uint32_t level = 0; level < m_LevelCount; ++level)
            for (SlotLink* link = m_Anchors[level].m_Next; link->m_Enabled; link = link->m_Next)
                m_Flat.push_back({link->m_Next, Slot::FromLink(link)->GetBinding(), level});
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Recorded only once the copy is complete; a failed allocation returns before this line.
    m_FlatGeneration = m_Generation;
    return true;
}

void SignalBase::UpdateEnabledLevel(uint32_t level)
{
    bool enabled = false;
    if (level < kWideLevel) {
        enabled = m_Anchors[level].m_Next->m_Enabled;
    } else {
        // The levels from kWideLevel up share one bit, which may be cleared only when none of them
        // has an enabled slot. Looking at the front link is enough, as enabled slots stand first.
        for (uint32_t wide = kWideLevel; wide < m_LevelCount && !enabled; ++wide)
            enabled = m_Anchors[wide].m_Next->m_Enabled;
        level = kWideLevel;
    }
    const uint64_t bit = uint64_t(1) << level;
    m_EnabledLevels = enabled ? m_EnabledLevels | bit : m_EnabledLevels & ~bit;
}

void SignalBase::Unlink(Slot& slot)
{
    SlotLink* link = slot.AsLink();
    // Detach reads the link's neighbours, so they are cleared only afterwards, and the level's bit
    // is worked out last, from the ring without this slot.
    Detach(link);
    link->m_Next = nullptr;
    link->m_Previous = nullptr;
    link->m_Enabled = false;
    slot.m_Signal = nullptr;
    UpdateEnabledLevel(slot.m_Level);
}

// Enabled slots go in front of their level's ring, disabled ones behind, so
// an emission stops at the first disabled slot it meets.
void SignalBase::LinkFront(Slot& slot)
{
    SlotLink& anchor = m_Anchors[slot.m_Level];
    // In an empty ring the anchor is its own next and so serves as both neighbours.
    LinkBetween(slot, anchor, *anchor.m_Next, true);
}

void SignalBase::LinkBack(Slot& slot)
{
    SlotLink& anchor = m_Anchors[slot.m_Level];
    LinkBetween(slot, *anchor.m_Previous, anchor, false);
}

void SignalBase::LinkBetween(Slot& slot, SlotLink& previous, SlotLink& next, bool enabled)
{
    ++m_Generation;
    SlotLink* link = slot.AsLink();
    link->m_Previous = &previous;
    link->m_Next = &next;
    previous.m_Next = link;
    next.m_Previous = link;
    link->m_Enabled = enabled;
    UpdateEnabledLevel(slot.m_Level);
}

void SignalBase::MoveToFront(Slot& slot)
{
    // The slot leaves the ring before LinkFront reads the anchor's next; a slot still standing
    // first would be linked to itself.
    Detach(slot.AsLink());
    LinkFront(slot);
}

void SignalBase::MoveToBack(Slot& slot)
{
    Detach(slot.AsLink());
    LinkBack(slot);
}

} // namespace oxa
