#pragma once

#include <base/AllocationOperators.h>
#include <base/DescArg.h>
#include <base/Interface.h>
#include <base/Signal.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvo {

// A slot that calls a member function with the signal's argument and a fixed
// user value (binds a parameter to a numbered entry of a command).
template <class Arg, class Object>
class FunctionMemberUserData1 : public oxa::SlotCall<void, Arg> {
public:
    using Function = void (Object::*)(Arg, uint32_t);

    FunctionMemberUserData1(Object* object, Function function, uint32_t user)
        : m_object(object), m_function(function), m_user(user)
    {
    }
    void Call(Arg argument) override { (m_object->*m_function)(argument, m_user); }

private:
    Object* m_object;
    Function m_function;
    uint32_t m_user;
};

// The bindings made while compiling a render task: each entry owns one slot
// that ties a parameter's change signal to a setter of a recorded command,
// so a parameter change updates the command in place. Clearing the stack
// destroys the slots and so disconnects them; a parameter destroyed first
// leaves its entries disconnected until then.
class SlotStack {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    class SlotInterface : public oxa::Interface {
        OXA_GENERAL_ALLOCATION_OPERATORS

    public:
        virtual void Disconnect() = 0;
        // Enabled slots stand in front of their signal's list and are called;
        // a disabled one is skipped but stays connected.
        virtual void Enable() = 0;
        virtual void Disable() = 0;
        virtual bool IsConnected() const = 0;
        virtual bool IsEnabled() const = 0;
    };

    template <class S>
    class SlotTyped : public SlotInterface {
    public:
        explicit SlotTyped(S* slot) : m_slot(slot) {}
        void Disconnect() override { m_slot->Disconnect(); }
        void Enable() override { m_slot->Enable(); }
        void Disable() override { m_slot->Disable(); }
        bool IsConnected() const override { return m_slot->IsConnected(); }
        bool IsEnabled() const override { return m_slot->IsEnabled(); }

    private:
        std::unique_ptr<S> m_slot;
    };

    SlotStack() = default;
    SlotStack(const SlotStack&) = delete;
    SlotStack& operator=(const SlotStack&) = delete;
    ~SlotStack() { Clear(); }

    // Takes ownership of the entry.
    void Push(SlotInterface* entry) { m_entries.emplace_back(entry); }
    // Destroys every entry, in order.
    void Clear()
    {
        for (std::unique_ptr<SlotInterface>& entry : m_entries)
            entry.reset();
        m_entries.clear();
        m_entries.shrink_to_fit();
    }

    // Connects `target`'s `setter` at the front of `signal` and keeps the
    // connection.
    template <class Arg, class Target>
    void Bind(oxa::SignalEmitter<void, Arg>& signal, Target* target, void (Target::*setter)(Arg))
    {
        using S = typename oxa::DescArgs<void, Arg>::template FunctionMember<Target>;
        Connect(signal, new S(target, setter));
    }
    // The same with a user value handed to the setter beside the argument.
    template <class Arg, class Target>
    void Bind(oxa::SignalEmitter<void, Arg>& signal, Target* target, void (Target::*setter)(Arg, uint32_t),
              uint32_t user)
    {
        Connect(signal, new FunctionMemberUserData1<Arg, Target>(target, setter, user));
    }

    // Destroys the entries pushed after the stack held `size` of them, the
    // last first (bindings made for a command that is being dropped).
    void Truncate(std::size_t size)
    {
        while (m_entries.size() > size)
            m_entries.pop_back();
    }

    std::size_t GetSize() const { return m_entries.size(); }
    SlotInterface* GetEntry(std::size_t index) const { return m_entries[index].get(); }

private:
    template <class Arg, class S>
    void Connect(oxa::SignalEmitter<void, Arg>& signal, S* slot)
    {
        if (!slot)
            return; // out of memory: the command keeps the value it has
        SlotTyped<S>* entry = new SlotTyped<S>(slot);
        if (!entry) {
            delete slot;
            return;
        }
        signal.Connect(*slot);
        Push(entry);
    }

    std::vector<std::unique_ptr<SlotInterface>> m_entries;
};

} // namespace orvo
