/*
 * Checks the models that describe a position, rotation or scale and build the run-time elements
 * for it. A container wraps one model, or one per axis, and computes its value from what the model
 * stores; building it on an interface yields an element with the same starting value. Animated
 * parts register there under their names, constant ones do not. The stream tests fix the binary
 * layout in both byte orders: Serialize writes a type number first, but reading starts after that
 * number, so the tests cut it off before reading back.
 */
#include <volmactor/TEModel.h>
#include <volmactor/TEModelContainer.h>
#include <volmactor/TENormal_Scale.h>

#include <volm/IdManager.h>

#include <base/Exception.h>

#include "TestObject.h"
#include "VolmTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using volmtest::Bytes;
using volmtest::Order;

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
const oxa::Quaternion kTEModelIdentity(0.0f, 0.0f, 0.0f, 1.0f);

// The names registered with the interface, in its order.
std::vector<std::string> Registered(const VOLM::TransformInterface& ti)
{
    // A vector keeps order and repeats, so its size is the number of registrations.
    std::vector<std::string> names;
    for (auto it = ti.TEBegin(); it != ti.TEEnd(); ++it)
        names.emplace_back(VOLM::TransformInterface::GetTEName(it).c_str());
    return names;
}

void ExpectMatrixNear(const oxa::Matrix33& actual, const oxa::Matrix33& expected)
{
    // The tolerance is absolute, which suits the small matrix entries used here. A failure names
    // the element by its flat index, 0 to 8.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5f) << "element " << i;
}

TEST(TEModel, EachKindBuildsItsContainerAndRegistersOnlyWhenAnimated)
{
    // The same three numbers serve as a position and as Euler angles in radians, so the expected
    // Euler matrix below is built from 1, 2 and 3.
    const oxa::Vector3 v(1.0f, 2.0f, 3.0f);
    const oxa::Quaternion q = volmtest::AxisAngle(oxa::Vector3(0.0f, 0.0f, 1.0f), 0.5f);
    volmtest::TestObject ti(3);

    // Each container takes ownership of its model through the unique_ptr.
    VOLMActor::TEModelCPosition_Vec3 constPos(std::make_unique<VOLMActor::TEModel_ConstPos>(v));
    VOLMActor::TEModelCPosition_Vec3 animPos(std::make_unique<VOLMActor::TEModel_AnimPos>(v, "tem-kind Pos"));
    VOLMActor::TEModelCRotation_Quaternion constRot(std::make_unique<VOLMActor::TEModel_ConstRot>(q));
    VOLMActor::TEModelCRotation_Quaternion animRot(std::make_unique<VOLMActor::TEModel_AnimRot>(q, "tem-kind Rot"));
    VOLMActor::TEModelCRotation_Euler constEuler(std::make_unique<VOLMActor::TEModel_ConstRotEuler>(v));
    VOLMActor::TEModelCRotation_Euler animEuler(std::make_unique<VOLMActor::TEModel_AnimRotEuler>(v, "tem-kind Euler"));
    // The type a container reports is that of the model inside it, with separate values for Euler
    // angles.
    EXPECT_EQ(constPos.GetType(), VOLMActor::TEMODEL_CONSTANT);
    EXPECT_EQ(animPos.GetType(), VOLMActor::TEMODEL_ANIMATED);
    EXPECT_EQ(constRot.GetType(), VOLMActor::TEMODEL_CONSTANT);
    EXPECT_EQ(animRot.GetType(), VOLMActor::TEMODEL_ANIMATED);
    EXPECT_EQ(constEuler.GetType(), VOLMActor::TEMODEL_CONSTANT_EULER);
    EXPECT_EQ(animEuler.GetType(), VOLMActor::TEMODEL_ANIMATED_EULER);
    // A container that is not split by axis has no type per axis and answers TEMODEL_NOT_LOCAL.
    EXPECT_EQ(animPos.GetLocalType(1), VOLMActor::TEMODEL_NOT_LOCAL);

    // The constants are built first, while the interface is still empty; after the animated ones
    // the check for no registrations could no longer be made.
    auto builtConstPos = constPos.BuildTEC(ti);
    auto builtConstRot = constRot.BuildTEC(ti);
    auto builtConstEuler = constEuler.BuildTEC(ti);
    EXPECT_TRUE(Registered(ti).empty()) << "constants are not registered";
    volmtest::ExpectVec3Near(builtConstPos->GetValue(), v);
    ExpectMatrixNear(builtConstRot->GetValue(), constRot.GetValue());
    ExpectMatrixNear(builtConstEuler->GetValue(), VOLM::EulerMatrix(1.0f, 2.0f, 3.0f));

    auto builtPos = animPos.BuildTEC(ti);
    auto builtRot = animRot.BuildTEC(ti);
    auto builtEuler = animEuler.BuildTEC(ti);
    const auto names = Registered(ti);
    EXPECT_EQ(names.size(), 3u);
    for (const char* name : {"tem-kind Pos", "tem-kind Rot", "tem-kind Euler"}) {
        // Elements are looked up by the 16-bit id that the IdManager gives their name, hence the
        // cast.
        auto* element = ti.GetElement(static_cast<uint16_t>(VOLM::IdManager::GetIdFromString(name)));
        ASSERT_NE(element, nullptr) << name;
        EXPECT_EQ(element->GetName(), name);
    }
    // The cast is not checked at run time: it relies on TEModel_AnimPos building a TENormal_Vec3
    // and on the lookup above having found the element.
    auto* pos = static_cast<VOLM::TENormal_Vec3*>(
        ti.GetElement(static_cast<uint16_t>(VOLM::IdManager::GetIdFromString("tem-kind Pos"))));
    // The 3 comes from the argument of the TestObject, not from the three components of the
    // vector.
    EXPECT_EQ(pos->GetNumberOfLayerValues(), 3u) << "the interface's layers";
    volmtest::ExpectVec3Near(builtPos->GetValue(), v);
    // The animated rotation was made from the same quaternion as the constant one, so before any
    // clip runs both must give the same matrix.
    ExpectMatrixNear(builtRot->GetValue(), constRot.GetValue());
}

TEST(TEModel, PerAxisPositionRegistersItsAnimatedAxesOnly)
{
    volmtest::TestObject ti(2);
    // The three flags say which of x, y and z are animated; here it is y alone.
    VOLMActor::TEModelCPosition_LocalXYZ position(oxa::Vector3(1.0f, 2.0f, 3.0f), "tem-axis Hip", false, true, false);
    EXPECT_EQ(position.GetType(), VOLMActor::TEMODEL_LOCAL_XYZ);
    EXPECT_EQ(position.GetLocalType(0), VOLMActor::TEMODEL_CONSTANT);
    EXPECT_EQ(position.GetLocalType(1), VOLMActor::TEMODEL_ANIMATED);
    EXPECT_EQ(position.GetLocalType(2), VOLMActor::TEMODEL_CONSTANT);
    volmtest::ExpectVec3Near(position.GetValue(), oxa::Vector3(1.0f, 2.0f, 3.0f));

    auto built = position.BuildTEC(ti);
    // An animated axis registers under the base name with its letter appended, so "tem-axis Hip"
    // becomes "tem-axis HipY".
    EXPECT_EQ(Registered(ti), std::vector<std::string>{"tem-axis HipY"});
    volmtest::ExpectVec3Near(built->GetValue(), oxa::Vector3(1.0f, 2.0f, 3.0f));

    VOLMActor::TEModelCRotation_EulerLocalXYZ rotation(oxa::Vector3(0.1f, 0.2f, 0.3f), "tem-axis Spine", true, false, true);
    auto builtRotation = rotation.BuildTEC(ti);
    // One name from the position plus the X and Z axes of the rotation make 3.
    EXPECT_EQ(Registered(ti).size(), 3u);
    ExpectMatrixNear(rotation.GetValue(), VOLM::EulerMatrix(0.1f, 0.2f, 0.3f));
    ExpectMatrixNear(builtRotation->GetValue(), rotation.GetValue());
}

TEST(TEModel, EulerAnglesMatchTheQuaternion)
{
    // With just the z angle set, the order in which the three Euler rotations are combined cannot
    // affect the result.
    VOLMActor::TEModelCRotation_Euler euler(std::make_unique<VOLMActor::TEModel_ConstRotEuler>(oxa::Vector3(0.0f, 0.0f, kHalfPi)));
    VOLMActor::TEModelCRotation_Quaternion quaternion(std::make_unique<VOLMActor::TEModel_ConstRot>(
        volmtest::AxisAngle(oxa::Vector3(0.0f, 0.0f, 1.0f), kHalfPi)));
    // Held by reference on purpose: a copy would not notice if a later call on another container
    // overwrote the result.
    const oxa::Matrix33& fromEuler = euler.GetValue();
    // Each container keeps its own result: another one's call leaves it.
    VOLMActor::TEModelCRotation_Euler other(std::make_unique<VOLMActor::TEModel_ConstRotEuler>(oxa::Vector3(1.0f, 0.0f, 0.0f)));
    other.GetValue();
    ExpectMatrixNear(fromEuler, quaternion.GetValue());
}

TEST(TEModel, ScaleAppliesAlongTheOrientation)
{
    const oxa::Quaternion turned = volmtest::AxisAngle(oxa::Vector3(0.0f, 0.0f, 1.0f), kHalfPi);
    ExpectMatrixNear(VOLMActor::ScaleMatrix(oxa::Vector3(2.0f, 1.0f, 1.0f), kTEModelIdentity), oxa::Matrix33(2, 0, 0, 0, 1, 0, 0, 0, 1));
    // The orientation turns the axes along which the scale acts, not the result. A quarter turn
    // about z brings the x axis onto the y axis, so the factor 2 moves from the first diagonal
    // entry to the second.
    ExpectMatrixNear(VOLMActor::ScaleMatrix(oxa::Vector3(2.0f, 1.0f, 1.0f), turned), oxa::Matrix33(1, 0, 0, 0, 2, 0, 0, 0, 1));

    volmtest::TestObject ti(2);
    VOLMActor::TEModel_ConstScl constant(oxa::Vector3(2.0f, 1.0f, 1.0f), turned);
    auto constScale = constant.BuildTE(ti);
    EXPECT_TRUE(Registered(ti).empty());
    ExpectMatrixNear(constScale->GetValue(), oxa::Matrix33(1, 0, 0, 0, 2, 0, 0, 0, 1));

    VOLMActor::TEModel_AnimScl animated(oxa::Vector3(3.0f, 1.0f, 1.0f), "tem-scale Val", kTEModelIdentity, "tem-scale Rot");
    auto scale = animated.BuildTE(ti);
    // An animated scale registers its value and its orientation as two elements.
    EXPECT_EQ(Registered(ti).size(), 2u);
    ExpectMatrixNear(scale->GetValue(), oxa::Matrix33(3, 0, 0, 0, 1, 0, 0, 0, 1));
    // The cast relies on TEModel_AnimScl building a TENormal_AnimScale, which gives access to the
    // two elements behind the matrix.
    auto& anim = static_cast<VOLMActor::TENormal_AnimScale&>(*scale);
    // Just the orientation changes, yet the next GetValue has to combine it with the stored scale
    // again: the 3 moves from x to y.
    anim.GetOrientationElement().SetValue(turned);
    ExpectMatrixNear(scale->GetValue(), oxa::Matrix33(1, 0, 0, 0, 3, 0, 0, 0, 1));
    // Switching animation off on the scale as a whole must reach both of its elements.
    scale->SetAnimEnable(false);
    EXPECT_FALSE(anim.GetScaleElement().IsAnimEnable());
    EXPECT_FALSE(anim.GetOrientationElement().IsAnimEnable());
}

class TEModelStream : public ::testing::TestWithParam<Order> {};

TEST_P(TEModelStream, WritesTheTypeThenItsFields)
{
    VOLMActor::TEModel_AnimPos pos(oxa::Vector3(1.0f, 2.0f, 3.0f), "Hip");
    const std::string bytes = volmtest::WriteBinary(GetParam(), [&](oxa::Serializer& s) { pos.Serialize(s); });
    // Type number 0, three floats, then the name as its length 3 and its characters.
    EXPECT_EQ(bytes, Bytes(GetParam()).U32(0).Vec3(oxa::Vector3(1, 2, 3)).U32(3).Raw("Hip").str());

    VOLMActor::TEModel_AnimScl scale(oxa::Vector3(2.0f, 1.0f, 1.0f), "S", kTEModelIdentity, "");
    // An empty orientation name still writes its length of 0, so the layout has no optional
    // fields.
    EXPECT_EQ(volmtest::WriteBinary(GetParam(), [&](oxa::Serializer& s) { scale.Serialize(s); }),
              Bytes(GetParam()).U32(0).Vec3(oxa::Vector3(2, 1, 1)).Quat(kTEModelIdentity).U32(1).Raw("S").U32(0).str());

    VOLMActor::TEModelCPosition_LocalXYZ axes(oxa::Vector3(4.0f, 5.0f, 6.0f), "A", true, false, false);
    const std::string axisBytes = volmtest::WriteBinary(GetParam(), [&](oxa::Serializer& s) { axes.Serialize(s); });
    // The container's own type number 2 comes first, then type, value and name for each axis. The
    // animated x axis has type 0 and the name "AX" of length 2; the constant y and z axes have
    // type 1 and an empty name.
    EXPECT_EQ(axisBytes, Bytes(GetParam())
                             .U32(2)
                             .U32(0).F32(4).U32(2).Raw("AX")
                             .U32(1).F32(5).U32(0)
                             .U32(1).F32(6).U32(0)
                             .str());
}

TEST_P(TEModelStream, ReadsBackWhatItWrote)
{
    VOLMActor::TEModel_AnimRot rot(volmtest::AxisAngle(oxa::Vector3(1.0f, 0.0f, 0.0f), 0.3f), "tem-read Rot");
    const std::string bytes = volmtest::WriteBinary(GetParam(), [&](oxa::Serializer& s) { rot.Serialize(s); });
    VOLMActor::TEModel_AnimRot read;
    // The four bytes cut off are the type number. Serialize does not read it back, so a caller has
    // to consume it before calling.
    volmtest::ReadBinary(GetParam(), bytes.substr(4), 18, [&](oxa::Serializer& s) { read.Serialize(s); });
    volmtest::ExpectQuatNear(read.GetValue(), rot.GetValue());
    EXPECT_EQ(read.GetName(), "tem-read Rot");

    VOLMActor::TEModelCRotation_EulerLocalXYZ axes(oxa::Vector3(0.1f, 0.2f, 0.3f), "tem-read E", false, true, true);
    const std::string axisBytes = volmtest::WriteBinary(GetParam(), [&](oxa::Serializer& s) { axes.Serialize(s); });
    VOLMActor::TEModelCRotation_EulerLocalXYZ readAxes;
    // Just the container's type is cut off; the type of each axis stays in the data and is read by
    // Serialize, which is how a default-built container learns which axes are animated.
    volmtest::ReadBinary(GetParam(), axisBytes.substr(4), 18, [&](oxa::Serializer& s) { readAxes.Serialize(s); });
    for (unsigned char k = 0; k < 3; ++k) {
        EXPECT_EQ(readAxes.GetLocalType(k), axes.GetLocalType(k));
        // The comparison covers the empty name of the constant x axis as well as "tem-read EY" and
        // "tem-read EZ".
        EXPECT_EQ(readAxes.GetAxes().GetAxis(k).GetName(), axes.GetAxes().GetAxis(k).GetName());
    }
    ExpectMatrixNear(readAxes.GetValue(), axes.GetValue());
}

TEST_P(TEModelStream, UnknownAxisTypeIsRefused)
{
    // The data starts where reading starts, after the container's type, so the 7 stands in the
    // place of the first axis's type.
    const std::string bytes = Bytes(GetParam()).U32(7).F32(1).U32(0).str();
    VOLMActor::TEModelCPosition_LocalXYZ axes;
    EXPECT_THROW(volmtest::ReadBinary(GetParam(), bytes, 18, [&](oxa::Serializer& s) { axes.Serialize(s); }),
                 oxa::Exception);
}

INSTANTIATE_TEST_SUITE_P(Orders, TEModelStream, ::testing::Values(Order::Native, Order::Swapped),
                         volmtest::OrderName);

} // namespace
