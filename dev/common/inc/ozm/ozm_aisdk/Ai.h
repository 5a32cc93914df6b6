#pragma once

#include <ozm_aisdk/ErrorCategory.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Object.h>

#include <base/Exception.h>
#include <base/Signal.h>
#include <base/SlotHolder.h>

#include <bit>
#include <cstdint>
#include <tuple>
#include <type_traits>

namespace ai {

class AiResource;
class InitStruct;

namespace detail {

template <class R, class... Args>
oxa::DescArgs<R, Args...> ArgumentsOf(const oxa::DescArgs<R, Args...>*);

// Reports what a guarded handler raised, under its logic class when it has
// one.
template <class Object>
void ReportGuardedFailure(const Object* object, const oxa::Exception& error)
{
    if constexpr (std::is_base_of_v<ozm_base::Object, Object>)
        ReportHandlerError(object->GetType()->GetName(), error.GetReason());
    else
        ReportHandlerError("", error.GetReason());
}

// A member slot that reports what its handler raises instead of letting it
// end the emission: one faulty logic handler must not stop the others.
template <class Arguments, class Desc, class Object>
class GuardedMember;

template <class R, class... Args, class Desc, class Object>
class GuardedMember<oxa::DescArgs<R, Args...>, Desc, Object> : public Desc::template FunctionMember<Object> {
public:
    using Member = typename Desc::template FunctionMember<Object>;
    using Member::Member;

    R Call(Args... args) override
    {
        // Read before the call: the handler may destroy this slot.
        Object* const object = this->GetObject();
        try {
            return Member::Call(args...);
        } catch (const oxa::Exception& error) {
            ReportGuardedFailure(object, error);
            if constexpr (!std::is_void_v<R>)
                return R();
        }
    }

protected:
    // The handler itself, its failures reported by the emission that calls
    // it, when it can be reached directly and no derived class may have
    // changed what Call does.
    typename Member::Binding GetBinding() override
    {
        oxa::MemberCall<R, Args...> call;
        if (typeid(*this) == typeid(GuardedMember) && oxa::ResolveMemberCall(this->GetObject(), this->GetFunction(), call))
            return {Member::ToInvoker(call.m_Function), call.m_Object, &Recover, this->GetObject()};
        return Member::BindingOf(*this);
    }

private:
    static void Recover(const void* object, const oxa::Exception& error)
    {
        ReportGuardedFailure(static_cast<const Object*>(object), error);
    }
};

template <class Desc, class Object>
using Guarded = GuardedMember<decltype(ArgumentsOf(static_cast<Desc*>(nullptr))), Desc, Object>;

// The value a value connection being made hands to its slot: the registry
// builds slots from (object, handler) alone. Logic runs on the main thread.
inline uint32_t g_PendingConnectionValue = 0;

// The last parameter of a handler R (Object::*)(Args..., Value).
template <class Handler>
struct HandlerValue;
template <class R, class Object, class... Params>
struct HandlerValue<R (Object::*)(Params...)> {
    static_assert(sizeof...(Params) > 0, "a value handler takes the value as its last parameter");
    using Type = std::tuple_element_t<sizeof...(Params) - 1, std::tuple<Params...>>;
};

// A guarded member slot whose handler takes a value fixed at connection after
// the signal's arguments. The registry keys it by the handler seen as one of
// the signal's plain form; the slot turns it back into its own form.
template <class Arguments, class Desc, class Object, class Value>
class GuardedValueMember;

template <class R, class... Args, class Desc, class Object, class Value>
class GuardedValueMember<oxa::DescArgs<R, Args...>, Desc, Object, Value> : public Desc::Slot {
public:
    using Function = typename Desc::template FunctionMember<Object>::Function;
    using ValueFunction = R (Object::*)(Args..., Value);

    GuardedValueMember(Object* object, Function handler)
        : m_Object(object), m_Function(std::bit_cast<ValueFunction>(handler)),
          m_Value(static_cast<Value>(g_PendingConnectionValue))
    {
    }

    R Call(Args... args) override
    {
        // Copied before the call: the handler may destroy this slot.
        Object* const object = m_Object;
        const Value value = m_Value;
        const ValueFunction function = m_Function;
        try {
            return (object->*function)(args..., value);
        } catch (const oxa::Exception& error) {
            ReportGuardedFailure(object, error);
            if constexpr (!std::is_void_v<R>)
                return R();
        }
    }

protected:
    typename Desc::Slot::Binding GetBinding() override { return Desc::Slot::BindingOf(*this); }

private:
    Object* m_Object;
    ValueFunction m_Function;
    Value m_Value;
};

template <class Desc, class Object, class Value>
using GuardedValue = GuardedValueMember<decltype(ArgumentsOf(static_cast<Desc*>(nullptr))), Desc, Object, Value>;

} // namespace detail

// The base of every piece of node logic. The SDK makes one for each "ai"
// entry of a loading context, wrapped in a logic resource (AiResource) that
// forwards the framework's activation, deactivation, pause and resume to it.
//
// Logic connects its handlers through the object's registry (Connect), once,
// and enables and disables them as its state changes; the registry
// disconnects them all when the object goes. Pausing disables every enabled
// connection and resuming enables those again, so a connection the logic
// disabled itself stays disabled.
class Ai : public ozm_base::Object {
public:
    using Creator = Ai* (*)();

    Ai() = default;
    // A copy shares the context handle and the owner but none of the
    // connections: it starts with an empty registry, and assignment keeps
    // the target's.
    Ai(const Ai&) = default;
    Ai& operator=(const Ai&) = default;

    ~Ai() override = default;
    const ozm_base::Class* GetType() const override { return GetStaticType(); }
    virtual void OnActivate() {}
    virtual void OnDesactivate() {}
    virtual void OnLoadInitStruct(InitStruct&) {}
    virtual void ResPause() { m_Registry.Pause(); }
    virtual void ResResume() { m_Registry.Resume(); }

    // Records the creator under the lower-cased class name, replacing an
    // earlier one of that name. A name over 255 characters is refused with
    // a warning.
    static void RegisterCreator(const char* className, Creator creator);
    // Registers the logic resource with the framework's resource loader:
    // the text type "ai" and the resource class 1.
    static void RegisterLoader();

    static const ozm_base::Class* GetStaticType();

    // The context that was loading when the object was made (empty for an
    // object the loader did not make).
    ResPtr& GetContext() { return m_Context; }
    // The own name of the owning logic resource.
    const char* GetShortName() const;
    AiResource* GetOwner() const { return m_Owner; }

    void EnableAll() { m_Registry.EnableAll(); }
    void DisableAll() { m_Registry.DisableAll(); }

    // The object a logic resource owns; raises "Resource not found: %s", or
    // the cast error for a resource that is no logic resource.
    static Ai* GetAiInstance(ResPtr& handle);
    // Whether the resource is a logic resource; raises when nothing has the
    // handle's name.
    static bool IsAiInstance(ResPtr& handle);
    // Whether it is a logic resource whose object is of that class.
    static bool IsAiInstanceOf(ResPtr& handle, const ozm_base::Class* type);

    // Connects a handler of `object` at a priority level of the signal and
    // records it under (object, signal, handler). What the handler raises is
    // reported under "Ai" and the emission goes on.
    template <class Desc, uint32_t Levels, class Object>
    void Connect(oxa::Signal<Desc, Levels>& signal, Object* object,
                 typename Desc::template FunctionMember<Object>::Function handler, uint32_t level = 0)
    {
        m_Registry.ConnectWith<detail::Guarded<Desc, Object>>(signal, object, handler, level);
    }
    // Connects a handler that takes the signal's arguments followed by a
    // value fixed now (an index, so that one handler serves every element of
    // an array). Connecting the same (object, signal, handler) again
    // destroys the earlier connection and makes a new one, enabled, with the
    // new value; it never merely re-enables the old one.
    template <class Desc, uint32_t Levels, class Object, class Handler>
    void ConnectWithUserData(oxa::Signal<Desc, Levels>& signal, Object* object, Handler handler,
                             typename detail::HandlerValue<Handler>::Type value, uint32_t level = 0)
    {
        using Value = typename detail::HandlerValue<Handler>::Type;
        static_assert(std::is_integral_v<Value>, "the connection value is an unsigned number");
        using Slot = detail::GuardedValue<Desc, Object, Value>;
        const auto key = UserDataKey<Desc, Object>(handler);
        m_Registry.Disconnect(signal, object, key);
        detail::g_PendingConnectionValue = static_cast<uint32_t>(value);
        m_Registry.ConnectWith<Slot>(signal, object, key, level);
    }
    // Enable, respectively disable, a value connection; nothing when there
    // is none.
    template <class Desc, uint32_t Levels, class Object, class Handler>
    void EnableUserDataConnection(oxa::Signal<Desc, Levels>& signal, Object* object, Handler handler)
    {
        m_Registry.Enable(signal, object, UserDataKey<Desc, Object>(handler));
    }
    template <class Desc, uint32_t Levels, class Object, class Handler>
    void DisableUserDataConnection(oxa::Signal<Desc, Levels>& signal, Object* object, Handler handler)
    {
        m_Registry.Disable(signal, object, UserDataKey<Desc, Object>(handler));
    }
    // Enable, respectively disable, the connection of that key; nothing
    // when there is none.
    template <class Desc, uint32_t Levels, class Object>
    void EnableConnection(oxa::Signal<Desc, Levels>& signal, Object* object,
                          typename Desc::template FunctionMember<Object>::Function handler)
    {
        m_Registry.Enable(signal, object, handler);
    }
    template <class Desc, uint32_t Levels, class Object>
    void DisableConnection(oxa::Signal<Desc, Levels>& signal, Object* object,
                           typename Desc::template FunctionMember<Object>::Function handler)
    {
        m_Registry.Disable(signal, object, handler);
    }

protected:
    // Makes the named resource a child of the owning logic resource (held
    // as a reference when another parent owns it); raises when nothing has
    // the handle's name.
    void AddResource(ResPtr& handle);

    oxa::SlotHolder& GetRegistry() { return m_Registry; }

private:
    friend class AiResource;

    // A value handler seen as a handler of the signal's plain form: the
    // registry's key for it. Distinct handlers stay distinct keys; a handler
    // of a base class converts to one of the object's class first.
    template <class Desc, class Object, class Handler>
    static typename Desc::template FunctionMember<Object>::Function UserDataKey(Handler handler)
    {
        using Slot = detail::GuardedValue<Desc, Object, typename detail::HandlerValue<Handler>::Type>;
        const typename Slot::ValueFunction typed = handler;
        return std::bit_cast<typename Desc::template FunctionMember<Object>::Function>(typed);
    }

    // Destroyed in reverse: the context handle goes first, then every
    // connection.
    oxa::SlotHolder m_Registry;
    ResPtr m_Context;
    AiResource* m_Owner = nullptr;
};

// The class record of the logic resource, "AiResource".
const ozm_base::Class* AiClass();

} // namespace ai
