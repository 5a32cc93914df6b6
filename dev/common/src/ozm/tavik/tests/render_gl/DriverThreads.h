#pragma once

#include <gtest/gtest.h>

// The leak checker stops the OpenGL driver's rendering threads at exit and
// fails inside them: frames that keep those threads busy are read back in the
// other builds. Called first in a test body or a set-up, which it leaves.
#if defined(OXA_SANITIZE)
#define TAVIK_SKIP_UNDER_LEAK_CHECKER() \
    GTEST_SKIP() << "the leak checker cannot stop the OpenGL driver's rendering threads"
#else
#define TAVIK_SKIP_UNDER_LEAK_CHECKER() (void)0
#endif
