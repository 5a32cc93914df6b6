#pragma once

#include "World.h"

#include <gtest/gtest.h>

namespace ai_test {

// The test world, fresh for each test.
class TestWorld : public testing::Test, public World {
protected:
    void SetUp() override { ASSERT_TRUE(Open()); }
    void TearDown() override { Close(); }
};

} // namespace ai_test
