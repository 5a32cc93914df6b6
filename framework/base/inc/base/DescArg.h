#pragma once

#include <base/MemberCall.h>
#include <base/Signal.h>
#include <base/Slot.h>

namespace oxa {

// What the argument descriptors share: the slot and emitter types of the
// argument list R(Args...), and the two ready-made slots.
template <class R, class... Args>
struct DescArgs {
    using Result = R;
    using Slot = SlotCall<R, Args...>;
    using Emitter = SignalEmitter<R, Args...>;

    // A slot that calls a member function of an object. The object and the
    // function may be changed at any time, connected or not; both must be set
    // before the slot's signal emits.
    template <class Object>
    class FunctionMember : public Slot {
    public:
        using Function = R (Object::*)(Args...);

        FunctionMember() = default;
        FunctionMember(Object* object, Function function) : m_Object(object), m_Function(function) {}
        FunctionMember(const FunctionMember&) = default;
        FunctionMember& operator=(const FunctionMember& other)
        {
            Slot::operator=(other);
            Set(other.m_Object, other.m_Function);
            return *this;
        }

        void Set(Object* object, Function function)
        {
            m_Object = object;
            m_Function = function;
            this->Rebind();
        }
        void SetObject(Object* object) { Set(object, m_Function); }
        void SetFunction(Function function) { Set(m_Object, function); }
        Object* GetObject() const { return m_Object; }
        Function GetFunction() const { return m_Function; }

        // The object may destroy this slot from inside the call: nothing of the
        // slot is read after the member function starts.
        R Call(Args... args) override { return (m_Object->*m_Function)(args...); }

    protected:
        // The member function itself, when it can be reached directly and no
        // derived class may have changed what Call does.
        typename Slot::Binding GetBinding() override
        {
            MemberCall<R, Args...> call;
            if (typeid(*this) == typeid(FunctionMember) && ResolveMemberCall(m_Object, m_Function, call))
                return {Slot::ToInvoker(call.m_Function), call.m_Object};
            return Slot::BindingOf(*this);
        }

    private:
        Object* m_Object = nullptr;
        Function m_Function = nullptr;
    };

    // A link object: connected to one signal, it emits another signal of the
    // same arguments (any number of levels). Destroying the link disconnects
    // it; the target must outlive the link's connection.
    class SignalLink : public Slot {
    public:
        explicit SignalLink(Emitter* target = nullptr) : m_Target(target) {}

        void SetTarget(Emitter* target) { m_Target = target; }
        Emitter* GetTarget() const { return m_Target; }

        R Call(Args... args) override
        {
            if (m_Target)
                m_Target->Emit(args...);
            return R();
        }

    private:
        Emitter* m_Target;
    };
};

// The argument descriptors: the result type, then zero to five arguments.
template <class R>
struct DescArg0 : DescArgs<R> {};
template <class R, class A1>
struct DescArg1 : DescArgs<R, A1> {};
template <class R, class A1, class A2>
struct DescArg2 : DescArgs<R, A1, A2> {};
template <class R, class A1, class A2, class A3>
struct DescArg3 : DescArgs<R, A1, A2, A3> {};
template <class R, class A1, class A2, class A3, class A4>
struct DescArg4 : DescArgs<R, A1, A2, A3, A4> {};
template <class R, class A1, class A2, class A3, class A4, class A5>
struct DescArg5 : DescArgs<R, A1, A2, A3, A4, A5> {};

} // namespace oxa
