#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Interface.h>
#include <base/Mem.h>
#include <base/Signal.h>

#include <cstdint>
#include <cstring>

namespace oxa {

// The owner-side registry of signal connections: an object keeps one and
// connects its member functions through it, so that its connections go away
// with it. Each connection is keyed by (receiving object, signal, member
// function); a key connects at most once: connecting it again enables the
// connection it already has.
//
// The holder may be used from inside an emission, also to disconnect or
// destroy the very connection that is being called, or to destroy the holder
// itself (an object deleting itself from a handler).
class SlotHolder {
public:
    // One owned connection. Destroying it disconnects it.
    class SlotInterface : public Interface {
    public:
        virtual void Disconnect() = 0;
        virtual void Enable() = 0;
        virtual void Disable() = 0;
        virtual bool IsConnected() const = 0;
        virtual bool IsEnabled() const = 0;
    };

    SlotHolder() = default;
    // A copied owner starts without connections (nor paused ones): the copy's
    // are its own.
    SlotHolder(const SlotHolder&) {}
    SlotHolder& operator=(const SlotHolder&) { return *this; }
    ~SlotHolder() { DisconnectAll(); }

    // Connects `object`'s `handler` to `signal` at `level`, enabled. When the
    // key is held already, the held connection is enabled (and, when it lost
    // its signal meanwhile, connected again at `level`) and nothing else
    // happens. Returns the connection, or null when the small-block allocator
    // is exhausted. A level outside the signal raises oxa::Exception.
    template <class Desc, uint32_t Levels, class Object>
    SlotInterface* Connect(Signal<Desc, Levels>& signal, Object* object,
                           typename Desc::template FunctionMember<Object>::Function handler, uint32_t level = 0)
    {
        return ConnectWith<typename Desc::template FunctionMember<Object>>(signal, object, handler, level);
    }

    // The same with a slot class of the owner's choice, made from (object,
    // handler) and calling the handler in its own way (catching what it
    // raises, say). The key is the same as Connect's.
    template <class Member, class Desc, uint32_t Levels, class Object>
    SlotInterface* ConnectWith(Signal<Desc, Levels>& signal, Object* object,
                               typename Desc::template FunctionMember<Object>::Function handler, uint32_t level = 0)
    {
        if (level >= Levels)
            throw Exception("SlotHolder: priority level out of range");
        const Key key = MakeKey(signal, object, handler);
        if (SlotInterface* held = Find(key)) {
            if (held->IsConnected())
                held->Enable();
            else
                static_cast<SlotTyped<Member>*>(held)->Reconnect(signal, level);
            return held;
        }
        auto* entry = new (Mem::GetSmallAlloc()) SlotTyped<Member>(object, handler);
        if (!entry)
            return nullptr;
        Insert(key, entry);
        signal.Connect(entry->m_Slot, level);
        return entry;
    }

    // The connection held for a key, or null.
    template <class Desc, uint32_t Levels, class Object>
    SlotInterface* Find(const Signal<Desc, Levels>& signal, const Object* object,
                        typename Desc::template FunctionMember<Object>::Function handler) const
    {
        return Find(MakeKey(signal, object, handler));
    }

    // Disconnects and forgets the connection of a key; false when none is held.
    template <class Desc, uint32_t Levels, class Object>
    bool Disconnect(const Signal<Desc, Levels>& signal, const Object* object,
                    typename Desc::template FunctionMember<Object>::Function handler)
    {
        return Erase(MakeKey(signal, object, handler));
    }

    // Enables or disables the connection of a key; false when none is held.
    template <class Desc, uint32_t Levels, class Object>
    bool Enable(const Signal<Desc, Levels>& signal, const Object* object,
                typename Desc::template FunctionMember<Object>::Function handler)
    {
        return SetEnabled(MakeKey(signal, object, handler), true);
    }
    template <class Desc, uint32_t Levels, class Object>
    bool Disable(const Signal<Desc, Levels>& signal, const Object* object,
                 typename Desc::template FunctionMember<Object>::Function handler)
    {
        return SetEnabled(MakeKey(signal, object, handler), false);
    }

    // Disconnects and frees every connection.
    void DisconnectAll();

    // Enables, respectively disables, every connection, in key order.
    void EnableAll();
    void DisableAll();

    // Suspends the owner's connections: walks them in key order and disables
    // each one that is enabled now, remembering it. A second pause before the
    // resume remembers only the connections enabled since the first.
    void Pause();
    // Enables every remembered connection again, in the order in which they
    // were remembered, then forgets them. A connection that was already
    // disabled when the pause came stays disabled.
    void Resume();
    // The number of connections a pause has remembered and no resume has
    // enabled yet.
    uint32_t GetPausedCount() const { return static_cast<uint32_t>(m_Paused.size()); }

    uint32_t GetCount() const { return static_cast<uint32_t>(m_Connections.size()); }
    bool IsEmpty() const { return m_Connections.empty(); }

private:
    // The key, compared object first, then signal, then the handler's bytes
    // (member-function pointers have no order of their own).
    struct Key {
        static constexpr std::size_t kHandlerSize = 2 * sizeof(void*);

        const void* m_Object;
        const void* m_Signal;
        unsigned char m_Handler[kHandlerSize];

        bool operator<(const Key& other) const;
    };

    template <class SignalType, class Object, class Function>
    static Key MakeKey(const SignalType& signal, const Object* object, Function handler)
    {
        static_assert(sizeof(Function) <= Key::kHandlerSize, "member-function pointer larger than expected");
        Key key{};
        key.m_Object = object;
        key.m_Signal = static_cast<const SignalBase*>(&signal);
        std::memcpy(key.m_Handler, &handler, sizeof(Function));
        return key;
    }

    // A connection owning its member slot; allocated from the small-block
    // allocator.
    template <class Member>
    class SlotTyped final : public SlotInterface {
    public:
        OXA_GENERAL_ALLOCATION_OPERATORS

        template <class Object>
        SlotTyped(Object* object, typename Member::Function handler) : m_Slot(object, handler)
        {
        }
        ~SlotTyped() override = default; // the slot disconnects itself

        void Disconnect() override { m_Slot.Disconnect(); }
        void Enable() override { m_Slot.Enable(); }
        void Disable() override { m_Slot.Disable(); }
        bool IsConnected() const override { return m_Slot.IsConnected(); }
        bool IsEnabled() const override { return m_Slot.IsEnabled(); }

        template <class Emitter>
        void Reconnect(Emitter& signal, uint32_t level)
        {
            signal.Connect(m_Slot, level);
        }

        Member m_Slot;
    };

    SlotInterface* Find(const Key& key) const;
    void Insert(const Key& key, SlotInterface* entry);
    bool Erase(const Key& key);
    // Enables or disables the connection held for the key; false when none is.
    bool SetEnabled(const Key& key, bool enabled);

    Map<Key, SlotInterface*> m_Connections;
    // The connections that Pause disabled, in the order it met them; an entry
    // leaves this list when its connection is freed.
    Vector<SlotInterface*> m_Paused;
};

} // namespace oxa
