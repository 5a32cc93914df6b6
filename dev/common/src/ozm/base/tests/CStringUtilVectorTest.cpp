/*
 * Checks that vectors are written as comma-separated fields with two decimals and read back
 * component by component, in the order x, y, z, w.
 */
#include <ozm_base/CStringUtil.h>

#include <base/Quaternion.h>
#include <base/Vector2.h>
#include <base/Vector3.h>
#include <base/Vector4.h>

#include <gtest/gtest.h>

namespace {

using ozm_base::CStringUtil;
using ozm_base::CStringUtilNative;

TEST(CStringUtil, VectorsRoundTripWithTwoDecimals)
{
    char buffer[64];
    CStringUtil::ToString(oxa::Vector3(1.0f, 2.5f, -3.0f), buffer, sizeof(buffer));
    EXPECT_STREQ("1.00,2.50,-3.00", buffer);
    CStringUtil::ToString(oxa::Vector2(1.0f, 2.0f), buffer, sizeof(buffer));
    EXPECT_STREQ("1.00,2.00", buffer);
    CStringUtil::ToString(oxa::Vector4(1.0f, 2.0f, 3.0f, 4.0f), buffer, sizeof(buffer));
    EXPECT_STREQ("1.00,2.00,3.00,4.00", buffer);

    // Starting from 9 shows that each component is really overwritten.
    oxa::Vector3 v(9.0f, 9.0f, 9.0f);
    CStringUtil::ToType("1.5,2,3", v);
    EXPECT_EQ(1.5f, v.x);
    EXPECT_EQ(2.0f, v.y);
    EXPECT_EQ(3.0f, v.z);
    // The y and z read by the call before must not survive, so the expected zeros are written, not
    // left over.
    CStringUtil::ToType("1.5", v); // missing fields read as 0
    EXPECT_EQ(0.0f, v.y);
    EXPECT_EQ(0.0f, v.z);
    oxa::Quaternion q;
    CStringUtil::ToType("1,2,3,4", q);
    EXPECT_EQ(1.0f, q.x);
    EXPECT_EQ(4.0f, q.w);

    // The caller's format gets one conversion per component, so it sets both decimals and
    // separators.
    CStringUtilNative::ToStringWithFormat(oxa::Vector3(0.5f, 1.0f, 2.0f), "%.1f;%.1f;%.1f", buffer, sizeof(buffer));
    EXPECT_STREQ("0.5;1.0;2.0", buffer);
}

} // namespace
