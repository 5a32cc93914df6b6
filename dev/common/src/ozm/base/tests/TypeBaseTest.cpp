/*
 * Checks the runtime type records: one shared record for each value type, and class records that
 * list their bases with byte offsets. The class tests work on a small hierarchy of records without
 * real classes behind them, so the expected offsets can be added up by hand.
 */
#include <ozm_base/Object.h>
#include <ozm_base/TypeBase.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using ozm_base::Class;

const Class gX("X", nullptr);
// The name is followed by pairs of base and offset, ended by a null pointer. Each record takes the
// address of an earlier one, so they are defined from the root down.
const Class gY("Y", &gX, 4, nullptr);
const Class gZ("Z", &gY, 8, nullptr);
// Two paths to X: through Y (4 + 8) first, then directly at 100.
const Class gW("W", &gZ, 0, &gX, 100, nullptr);

TEST(TypeBase, ValueTypeRecordsAreSharedByConstAndPointerForms)
{
    const ozm_base::TypeBase* f = ozm_base::GetStaticType<float>();
    EXPECT_EQ(f, ozm_base::GetStaticType<const float>());
    EXPECT_EQ(f, ozm_base::GetStaticType<float*>());
    EXPECT_EQ(f, ozm_base::GetStaticType<const float*>());
    EXPECT_STREQ("f32", f->GetName());
    EXPECT_NE(f, ozm_base::GetStaticType<double>());

    // Identity, not names.
    const ozm_base::TypeBase other("f32");
    EXPECT_FALSE(f->IsTypeOf(&other));
    EXPECT_TRUE(f->IsTypeOf(ozm_base::GetStaticType<float>()));

    EXPECT_STREQ("s32", ozm_base::GetStaticType<int32_t>()->GetName());
    EXPECT_STREQ("s8", ozm_base::GetStaticType<int8_t>()->GetName());
    EXPECT_STREQ("char", ozm_base::GetStaticType<char>()->GetName());
    EXPECT_STREQ("string", ozm_base::GetStaticType<oxa::BasicString>()->GetName());
    EXPECT_STREQ("quat", ozm_base::GetStaticType<oxa::Quaternion>()->GetName());
}

TEST(TypeBase, ClassWithoutBases)
{
    EXPECT_EQ(0u, gX.GetNbBaseClass());
    // An index past the last base gives null.
    EXPECT_EQ(nullptr, gX.GetBaseClass(0));
    EXPECT_TRUE(gX.IsInstanceOf(&gX));
    EXPECT_FALSE(gX.IsInstanceOf(&gY));
    // Offset 0 is a valid answer, here for the class itself, so absence needs a value of its own,
    // the largest 32-bit signed integer.
    EXPECT_EQ(0, gX.GetBaseVirtualFatOffset(&gX));
    EXPECT_EQ(Class::kNotFound, gX.GetBaseVirtualFatOffset(&gY));
    EXPECT_EQ(2147483647, Class::kNotFound);
}

TEST(TypeBase, OffsetsAddUpThroughTheFirstPath)
{
    EXPECT_EQ(1u, gZ.GetNbBaseClass());
    EXPECT_EQ(&gY, gZ.GetBaseClass(0));
    // Y lies at 8 in Z and X at 4 in Y, which makes 12.
    EXPECT_EQ(12, gZ.GetBaseVirtualFatOffset(&gX));
    EXPECT_TRUE(gZ.IsInstanceOf(&gX));
    EXPECT_FALSE(gX.IsInstanceOf(&gZ));
    EXPECT_EQ(2u, gW.GetNbBaseClass());
    // The search goes through Z first and stops at 0 + 8 + 4, so the direct base at 100 is not
    // used.
    EXPECT_EQ(12, gW.GetBaseVirtualFatOffset(&gX));
    EXPECT_EQ(8, gW.GetBaseVirtualFatOffset(&gY));
}

TEST(TypeBase, RootRecordsAndErrorCategory)
{
    ozm_base::Object object;
    EXPECT_EQ(ozm_base::Object::GetStaticType(), object.GetType());
    EXPECT_STREQ("ozm_base::Object", object.GetType()->GetName());
    EXPECT_STREQ("ozm_base::Interface", ozm_base::Interface::GetStaticType()->GetName());
    EXPECT_FALSE(ozm_base::Object::GetStaticType()->IsInstanceOf(ozm_base::Interface::GetStaticType()));
    EXPECT_STREQ("ozm_base", ozm_base::GetErrorCategoryName());
    EXPECT_EQ(ozm_base::GetErrorCategoryId(), ozm_base::GetErrorCategoryId());
}

} // namespace
