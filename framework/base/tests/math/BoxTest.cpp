/*
 * Checks that a copied box keeps its own corners when the source changes, and that Set makes them
 * equal again.
 */
#include <base/Box.h>

#include <gtest/gtest.h>

namespace {

TEST(Box, HoldsItsCornersAsAValue)
{
    oxa::Box box(oxa::Vector3(-1.0f, -2.0f, -3.0f), oxa::Vector3(1.0f, 2.0f, 3.0f));
    oxa::Box copy = box;
    box.Max().y = 5.0f;
    EXPECT_EQ(copy.Max().y, 2.0f);
    EXPECT_EQ(copy.Min().z, -3.0f);
    EXPECT_NE(copy, box);
    copy.Set(box.Min(), box.Max());
    EXPECT_EQ(copy, box);
}

} // namespace
