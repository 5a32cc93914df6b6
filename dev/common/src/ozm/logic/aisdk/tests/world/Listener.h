#pragma once

#include <ozm_tavik_test/FunctionSlot.h>

namespace ai_test {

// A slot that calls a function, for listening to the framework's signals.
template <class... Args>
using FunctionListener = tavik_test::FunctionSlot<Args...>;

} // namespace ai_test
