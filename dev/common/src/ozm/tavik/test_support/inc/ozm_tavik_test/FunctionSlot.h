#pragma once

#include <base/Slot.h>

#include <functional>
#include <utility>

namespace tavik_test {

// A slot of any signal whose arguments are Args, calling a function.
template <class... Args>
class FunctionSlot : public oxa::SlotCall<void, Args...> {
public:
    explicit FunctionSlot(std::function<void(Args...)> function) : m_Function(std::move(function)) {}
    void Call(Args... args) override { m_Function(args...); }

private:
    std::function<void(Args...)> m_Function;
};

} // namespace tavik_test
