/*
 * Checks the Any value holder through typed access, replacement, copying, equality and text
 * conversion. Get returns a pointer that is null when the asked type is not the stored one, so the
 * tests use it both to read a value and to probe its type.
 */
#include <ozm_base/Any.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using ozm_base::Any;

TEST(Any, HoldsOneTypedValueOrNothing)
{
    Any empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(nullptr, empty.GetType());
    EXPECT_STREQ("", empty.GetTypeName());
    EXPECT_EQ(nullptr, empty.Get<float>());

    Any value(2.5f);
    EXPECT_EQ(ozm_base::GetStaticType<float>(), value.GetType());
    EXPECT_STREQ("f32", value.GetTypeName());
    EXPECT_TRUE(value.IsType<float>());
    EXPECT_FALSE(value.IsType<double>());
    // The type must match exactly: the float is not converted, although a double could hold 2.5.
    EXPECT_EQ(nullptr, value.Get<double>());
    ASSERT_NE(nullptr, value.Get<float>());
    *value.Get<float>() = 3.0f;
    EXPECT_EQ(3.0f, *value.Get<float>());

    // Assigning replaces the content and its type.
    value = uint16_t(7);
    EXPECT_TRUE(value.IsType<uint16_t>());
    // A string literal is stored as a BasicString, so it has to be fetched under that type.
    value = "text";
    ASSERT_NE(nullptr, value.Get<oxa::BasicString>());
    EXPECT_EQ("text", *value.Get<oxa::BasicString>());
    value.Clear();
    EXPECT_TRUE(value.IsEmpty());
}

TEST(Any, CopiesAreIndependent)
{
    Any original(oxa::Vector3(1, 2, 3));
    Any copy(original);
    copy.Get<oxa::Vector3>()->x = 9;
    EXPECT_EQ(1.0f, original.Get<oxa::Vector3>()->x);
    Any assigned;
    assigned = original;
    EXPECT_TRUE(assigned.Equals(original));
    // Self-assignment keeps the value (through a reference: clang flags a
    // plain `a = a` as a slip).
    Any& same = assigned;
    assigned = same;
    EXPECT_TRUE(assigned.Equals(original));
    Any moved(std::move(copy));
    EXPECT_EQ(9.0f, moved.Get<oxa::Vector3>()->x);
}

TEST(Any, EqualityNeedsTheSameTypeAndValue)
{
    EXPECT_TRUE(Any().Equals(Any()));
    // An empty Any differs from one that holds zero.
    EXPECT_FALSE(Any().Equals(Any(0)));
    EXPECT_TRUE(Any(uint32_t(5)).Equals(Any(uint32_t(5))));
    // The number is 5 on both sides; the signedness alone makes them unequal.
    EXPECT_FALSE(Any(uint32_t(5)).Equals(Any(int32_t(5))));
    EXPECT_FALSE(Any(0.1f).Equals(Any(0.1)));
    EXPECT_TRUE(Any(oxa::Vector2(1, 2)).Equals(Any(oxa::Vector2(1, 2))));
    EXPECT_FALSE(Any(oxa::Quaternion(0, 0, 0, 1)).Equals(Any(oxa::Quaternion(0, 0, 1, 1))));
    EXPECT_TRUE(Any("a").Equals(Any(oxa::BasicString("a"))));
}

TEST(Any, TextFormsInBothDirections)
{
    char buffer[64];
    Any(uint8_t(200)).ToString(buffer, sizeof(buffer));
    EXPECT_STREQ("200", buffer);
    Any(true).ToString(buffer, sizeof(buffer));
    EXPECT_STREQ("true", buffer);
    Any().ToString(buffer, sizeof(buffer));
    EXPECT_STREQ("", buffer);

    Any value(int16_t(0));
    // The text is parsed into the type already held. An empty Any has no type to parse into, so
    // FromString leaves it empty below.
    value.FromString("-12");
    EXPECT_EQ(-12, *value.Get<int16_t>());
    value = 0.0;
    value.FromString("2.5");
    EXPECT_EQ(2.5, *value.Get<double>());
    Any empty;
    empty.FromString("1");
    EXPECT_TRUE(empty.IsEmpty());
}

} // namespace
