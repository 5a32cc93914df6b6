#pragma once

#include <base/Slot.h>

#include <functional>
#include <utility>

namespace ai_test {

// A slot that calls a function, for listening to the framework's signals.
template <class... Args>
class FunctionListener : public oxa::SlotCall<void, Args...> {
public:
    explicit FunctionListener(std::function<void(Args...)> function) : m_Function(std::move(function)) {}
    void Call(Args... args) override { m_Function(args...); }

private:
    std::function<void(Args...)> m_Function;
};

} // namespace ai_test
