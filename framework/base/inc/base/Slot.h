#pragma once

#include <base/AllocationOperators.h>
#include <base/Interface.h>

#include <cstdint>
#include <typeinfo>

namespace oxa {

class Exception;
class SignalBase;
template <class R, class... Args>
class SignalEmitter;

// One node of a signal level's circular doubly linked list. The level's anchor
// (sentinel) is a bare node that is never enabled, so a walk that stops at the
// first disabled node also stops at the end of the level.
struct SlotLink {
    SlotLink* m_Next = nullptr;
    SlotLink* m_Previous = nullptr;
    bool m_Enabled = false;
};

// A connectable callable, whatever its arguments. A slot is linked into at most
// one level of one signal at a time; it knows that signal and level, and an
// enabled flag. The enabled slots of a level stand in front of the disabled
// ones: connecting or enabling puts a slot at the front, disabling moves it
// behind the enabled ones, where emission never reaches it.
//
// The slot does not own its signal and the signal does not own its slots:
// destroying either one unlinks the other. A copy is an unconnected slot.
class Slot : public Interface, private SlotLink {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    Slot() = default;
    Slot(const Slot&) : Interface(), SlotLink() {}
    // Assigning a slot copies what derived classes bind; the connection stays.
    Slot& operator=(const Slot&) { return *this; }
    ~Slot() override;

    // Moves a connected, disabled slot to the front of its level and marks it
    // enabled; nothing otherwise.
    void Enable();
    // Moves a connected, enabled slot behind the enabled slots of its level and
    // marks it disabled; nothing otherwise.
    void Disable();
    // Unlinks the slot from its signal; nothing when it is not connected.
    void Disconnect();

    bool IsConnected() const { return m_Signal != nullptr; }
    bool IsEnabled() const { return m_Signal != nullptr && m_Enabled; }
    // The signal the slot is connected to, or null.
    const SignalBase* GetSignal() const { return m_Signal; }
    // The priority level the slot is (or was last) connected at.
    uint32_t GetLevel() const { return m_Level; }

protected:
    using Invoker = void (*)();
    // How a signal's flat copy of its enabled slots calls a slot without
    // reading it: `m_Call`, cast back to R (*)(void*, Args...) of the slot's
    // argument list, called with `m_Target`. When `m_Recover` is set, an
    // oxa::Exception that the call raises is handed to it with `m_Subject`
    // and the emission goes on; otherwise it leaves the emission.
    struct Binding {
        Invoker m_Call = nullptr;
        void* m_Target = nullptr;
        void (*m_Recover)(const void* subject, const Exception& error) = nullptr;
        const void* m_Subject = nullptr;
    };
    // Asked whenever the signal copies its enabled slots; the answer holds
    // until the lists change or the slot calls Rebind.
    virtual Binding GetBinding() = 0;
    // For a slot class whose binding depends on what it holds: the signal
    // asks again before it next calls the slot from a copy.
    void Rebind();

    static Slot* FromLink(SlotLink* link) { return static_cast<Slot*>(link); }

private:
    friend class SignalBase;
    template <class, class...>
    friend class SignalEmitter;

    SlotLink* AsLink() { return this; }

    SignalBase* m_Signal = nullptr;
    uint32_t m_Level = 0;
};

// A slot that is called with the arguments R(Args...). The argument
// descriptors name it `Slot`; derive from it to bind anything else than a
// member function.
template <class R, class... Args>
class SlotCall : public Slot {
public:
    // Called by the signal's emission. The slot may disconnect, disable or even
    // destroy itself (or any other slot) while it runs: the emission reads
    // nothing from it after the call.
    virtual R Call(Args... args) = 0;

protected:
    using Invoke = R (*)(void*, Args...);

    Binding GetBinding() override { return ThroughCall(*this); }

    // Calls Exact::Call without looking it up when `self` is an Exact and no
    // class derived from it (which could override Call); through Call
    // otherwise. For a slot class to return from GetBinding.
    template <class Exact>
    static Binding BindingOf(Exact& self)
    {
        if (typeid(self) != typeid(Exact))
            return ThroughCall(self);
        return {ToInvoker(&CallExactly<Exact>), static_cast<Slot*>(&self)};
    }
    // Calls through Call: right for any slot class.
    static Binding ThroughCall(SlotCall& self) { return {ToInvoker(&CallVirtually), static_cast<Slot*>(&self)}; }

    static Invoker ToInvoker(Invoke invoke) { return reinterpret_cast<Invoker>(invoke); }

private:
    template <class, class...>
    friend class SignalEmitter;

    // Calls a slot as its binding says.
    static R CallBound(const Binding& binding, Args... args)
    {
        return reinterpret_cast<Invoke>(binding.m_Call)(binding.m_Target, args...);
    }

    static R CallVirtually(void* slot, Args... args)
    {
        return static_cast<SlotCall*>(static_cast<Slot*>(slot))->Call(args...);
    }
    template <class Exact>
    static R CallExactly(void* slot, Args... args)
    {
        return static_cast<Exact*>(static_cast<Slot*>(slot))->Exact::Call(args...);
    }
};

} // namespace oxa
