#pragma once

#include <base/AllocationOperators.h>
#include <base/Exception.h>
#include <base/Slot.h>

#include <cstdint>
#include <vector>

namespace oxa {

// The part of a signal that does not depend on its arguments: the levels' lists
// and the bookkeeping that keeps an emission safe while slots connect,
// disconnect, enable, disable or destroy themselves and each other.
//
// Each level is a circular doubly linked list behind an anchor. Emission visits
// the levels from 0 upward and, within a level, calls the slots from the front
// until the first disabled one. Before each call it records the successor in an
// emission record that lives on the emitting stack; whenever a slot leaves its
// place (disconnected, destroyed, disabled or enabled), every running emission
// whose recorded successor is that slot moves on to the slot's own successor
// first. So a slot may remove the very slot that was to run next, even free it,
// and the emission neither touches freed memory nor loses the slots behind it.
// Destroying the signal while it emits ends those emissions after the current
// call.
//
// Walking the rings chains every call behind the load of the previous slot's
// successor. So an emission reads, instead, a flat copy of the enabled slots in
// calling order, made once the lists have stayed the same from one emission to
// the next (every change counts up a generation; a signal whose slots change
// before each emission walks the rings and never pays for copies). The copy
// holds how to call each slot, as the slot told it then (a member slot's
// function itself, where it can be reached directly), so that an emission
// makes one call per slot and reads nothing of the slot; a slot that changes
// what it calls counts up the generation too. A call that changes the lists
// makes the emission leave the copy and go on along the rings from its
// recorded successor, exactly where the walk of the rings would have been.
class SignalBase {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    // Links a slot at the front of a level, enabled (or behind the enabled
    // slots when `enabled` is false). A slot connected elsewhere is
    // disconnected first. A level outside the signal's levels raises
    // oxa::Exception.
    void Connect(Slot& slot, uint32_t level = 0, bool enabled = true);
    // Disconnects a slot of this signal; a slot of another signal is left alone.
    void Disconnect(Slot& slot);
    // Unlinks every slot and marks it disconnected.
    void DisconnectAll();

    uint32_t GetLevelCount() const { return m_LevelCount; }
    // The number of slots linked at a level, enabled or not (0 for a level
    // outside the signal). It walks the list: meant for checks, not for loops.
    uint32_t GetSlotCount(uint32_t level) const;
    bool IsEmpty() const;

protected:
    // One running emission, on the emitting thread's stack.
    struct Emission {
        // The signal points at this stack record only while it lives: the
        // destructor puts the outer record back.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit Emission(SignalBase& signal) : m_Signal(&signal), m_Outer(signal.m_Emissions)
        {
            signal.m_Emissions = this;
        }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        ~Emission()
        {
            if (m_Signal)
                m_Signal->m_Emissions = m_Outer;
        }
        Emission(const Emission&) = delete;
        Emission& operator=(const Emission&) = delete;

        SignalBase* m_Signal; // null once the signal is destroyed
        Emission* m_Outer;
        SlotLink* m_Next; // set before each slot is called
    };

    // One enabled slot in calling order, with what the emission needs of it:
    // its successor in the ring and the level it runs at (read before the
    // call, since the slot may be gone after it) and how to call it. Taken
    // while the lists stand as they are, so none of it changes before the
    // copy is dropped: an emission calls a slot without reading the slot.
    struct FlatSlot {
        SlotLink* m_Next;
        Slot::Binding m_Binding;
        uint32_t m_Level;
    };

    SignalBase(SlotLink* anchors, uint32_t levelCount);
    ~SignalBase();

    // The enabled slots in calling order as the lists stand, rebuilt first
    // when they changed; false, and the rings are to be walked, when the lists
    // changed since the last emission or memory for the copy runs out.
    bool GetFlatSlots(const FlatSlot*& begin, const FlatSlot*& end)
    {
        if (m_FlatGeneration != m_Generation) {
            if (m_EmittedGeneration != m_Generation) {
                m_EmittedGeneration = m_Generation;
                return false;
            }
            if (!RebuildFlatSlots())
                return false;
        }
        begin = m_Flat.data();
        end = begin + m_Flat.size();
        return true;
    }
    uint64_t GetGeneration() const { return m_Generation; }

    // Ends every running emission and disconnects every slot. The concrete
    // signal calls it first thing in its destructor, while its anchors live.
    void Shutdown();

    SlotLink* GetAnchors() const { return m_Anchors; }
    static Slot* SlotFromLink(SlotLink* link) { return Slot::FromLink(link); }

    // Bit i tells whether level i has an enabled slot at its front; the
    // levels from kWideLevel on share the last bit.
    uint64_t GetEnabledLevels() const { return m_EnabledLevels; }
    static constexpr uint32_t kWideLevel = 63;

private:
    friend class Slot;

    void Unlink(Slot& slot);
    void LinkFront(Slot& slot);
    void LinkBack(Slot& slot);
    // Puts the slot's link between two neighbours of its level's ring.
    void LinkBetween(Slot& slot, SlotLink& previous, SlotLink& next, bool enabled);
    void MoveToFront(Slot& slot);
    void MoveToBack(Slot& slot);
    // Takes `link` out of its level's list, first stepping every running
    // emission that would call it next past it. The link keeps its pointers.
    void Detach(SlotLink* link);
    // Brings the level's bit of m_EnabledLevels up to date after its list
    // changed.
    void UpdateEnabledLevel(uint32_t level);
    bool RebuildFlatSlots();

    SlotLink* m_Anchors;
    uint32_t m_LevelCount;
    // Kept up to date by every link and unlink, so that an emission skips
    // empty levels without touching their anchors.
    uint64_t m_EnabledLevels = 0;
    Emission* m_Emissions = nullptr;
    // Counts every change of the lists; the flat copy is valid while
    // m_FlatGeneration equals it.
    uint64_t m_Generation = 0;
    uint64_t m_FlatGeneration = 0;
    // The generation of the lists at the last emission that found the copy
    // out of date.
    uint64_t m_EmittedGeneration = 0;
    std::vector<FlatSlot> m_Flat;
};

// Emission for one argument list. A slot of this list, or a link object that
// drives one signal from another, only needs this part.
template <class R, class... Args>
class SignalEmitter : public SignalBase {
public:
    using SlotType = SlotCall<R, Args...>;

    // Calls the enabled slots of every level, level 0 first, within a level
    // the slot connected or enabled last first. Results are dropped.
    void Emit(Args... args)
    {
        if (!GetEnabledLevels())
            return;
        Emission emission(*this);
        const FlatSlot* slot;
        const FlatSlot* end;
        if (!GetFlatSlots(slot, end)) {
            EmitLevels(0, emission, args...);
            return;
        }
        const uint64_t generation = GetGeneration();
        for (; slot != end; ++slot) {
            const uint32_t level = slot->m_Level;
            const Slot::Binding& binding = slot->m_Binding;
            // Kept aside: the call may destroy the signal and its copy.
            const auto recover = binding.m_Recover;
            const void* const subject = binding.m_Subject;
            emission.m_Next = slot->m_Next;
            try {
                SlotType::CallBound(binding, args...);
            } catch (const Exception& error) {
                if (!recover)
                    throw;
                recover(subject, error);
            }
            if (!emission.m_Signal) [[unlikely]]
                return;
            if (GetGeneration() != generation) [[unlikely]] {
                // The call changed the lists: the rest of its level from the
                // recorded successor, then the levels behind it as they are.
                if (EmitFrom(emission.m_Next, emission, args...))
                    EmitLevels(level + 1, emission, args...);
                return;
            }
        }
    }
    void operator()(Args... args) { Emit(args...); }

    void Connect(SlotType& slot, uint32_t level = 0, bool enabled = true)
    {
        SignalBase::Connect(slot, level, enabled);
    }

protected:
    SignalEmitter(SlotLink* anchors, uint32_t levelCount) : SignalBase(anchors, levelCount) {}
    ~SignalEmitter() = default;

private:
    // Walks the rings from `level` on: the levels visited from the lowest
    // upward, each from its front slot while the slots are enabled.
    void EmitLevels(uint32_t level, Emission& emission, Args... args)
    {
        SlotLink* const anchors = GetAnchors();
        if (level < kWideLevel) {
            uint64_t levels = GetEnabledLevels() >> level;
            while (levels) {
                level += static_cast<uint32_t>(__builtin_ctzll(levels));
                if (level >= kWideLevel)
                    break;
                if (!EmitFrom(anchors[level].m_Next, emission, args...))
                    return;
                // The levels after this one, as they are now: slots called so
                // far may have enabled or emptied some of them.
                ++level;
                levels = GetEnabledLevels() >> level;
            }
            if (level < kWideLevel)
                return;
        }
        for (; level < GetLevelCount(); ++level)
            if (!EmitFrom(anchors[level].m_Next, emission, args...))
                return;
    }

    // Calls `link` and the enabled slots behind it in its level while they are
    // enabled; false when a slot destroyed the signal.
    static bool EmitFrom(SlotLink* link, Emission& emission, Args... args)
    {
        while (link->m_Enabled) {
            emission.m_Next = link->m_Next;
            static_cast<SlotType*>(SlotFromLink(link))->Call(args...);
            if (!emission.m_Signal) [[unlikely]]
                return false;
            link = emission.m_Next;
        }
        return true;
    }
};

// A signal over an argument descriptor (oxa::DescArg0 to oxa::DescArg5) with a
// fixed number of priority levels. A copy is a new, empty signal; assigning a
// signal keeps its own slots.
template <class Desc, uint32_t Levels = 1>
class Signal : public Desc::Emitter {
    static_assert(Levels > 0, "a signal has at least one priority level");

public:
    using Descriptor = Desc;
    static constexpr uint32_t LevelCount = Levels;

    Signal() : Desc::Emitter(m_Levels, Levels) { InitAnchors(); }
    Signal(const Signal&) : Signal() {}
    Signal& operator=(const Signal&) { return *this; }
    ~Signal() { this->Shutdown(); }

private:
    void InitAnchors()
    {
        for (SlotLink& anchor : m_Levels) {
            anchor.m_Next = &anchor;
            anchor.m_Previous = &anchor;
        }
    }

    SlotLink m_Levels[Levels];
};

} // namespace oxa

#include <base/DescArg.h>
