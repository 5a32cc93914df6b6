#pragma once

// The logic tests write their fuzz seeds through the writer every library's
// tests share.

#include <test_support/FuzzSeed.h>

namespace ai_logic_test {

using oxa::test::KeepFuzzSeed;

} // namespace ai_logic_test
