#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace oxa {

// A call of a member function through a pointer to it, made ahead of time:
// the plain function it reaches and the object pointer it passes there, so
// that a caller that makes the same call often reaches the function directly.
template <class R, class... Args>
struct MemberCall {
    R (*m_Function)(void*, Args...) = nullptr;
    void* m_Object = nullptr;
};

// Resolves `(object->*function)(args...)` into a MemberCall. Done for a
// non-virtual member function on the Itanium C++ ABI of x86-64 (gcc, clang),
// where such a pointer holds the function's address and the adjustment of
// the object pointer, and the object pointer is passed as the first
// argument; false for a virtual member function (whose target depends on the
// object's type at the time of the call), a null pointer, or another ABI.
// Params and Args name the same types but for top-level const (a signal
// declares `const uint32_t`, a handler takes `uint32_t`), which a function
// type drops: two lists, or the call would not deduce.
template <class R, class Object, class... Params, class... Args>
bool ResolveMemberCall(Object* object, R (Object::*function)(Params...), MemberCall<R, Args...>& call)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(_MSC_VER)
    struct Representation {
        uintptr_t m_Address; // odd: one more than a virtual function's offset in the table
        ptrdiff_t m_Adjustment;
    };
    using Function = R (Object::*)(Params...);
    if constexpr (sizeof(Function) == sizeof(Representation)) {
        const auto representation = std::bit_cast<Representation>(function);
        if (!object || representation.m_Address == 0 || (representation.m_Address & 1) != 0)
            return false;
        call.m_Function = reinterpret_cast<R (*)(void*, Params...)>(representation.m_Address);
        call.m_Object = reinterpret_cast<unsigned char*>(object) + representation.m_Adjustment;
        return true;
    }
#endif
    (void)object;
    (void)function;
    (void)call;
    return false;
}

} // namespace oxa
