/*
 * Checks the camera's angles, position and the matrix built from them. Setters wrap or clamp their
 * value and mark the cached matrix and frustum planes dirty; the getters rebuild them on demand,
 * and the orientation signal is sent when a build finds changed angles. Many tests therefore call
 * a getter first just to clear the flags, then change one thing and look at the flag or the signal
 * count. SetTransformationMatrix goes the other way and reads the angles out of a given matrix.
 * The view axis is +Y, +Z is up, and angles are in degrees except for the rotation offset.
 */
#include "CameraFixture.h"

#include <ozm_tavik/CameraAngles.h>

#include <base/MathUtil.h>
#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <cmath>

namespace {

using tavik_test::CameraFixture;
using tavik_test::SignalCounter;

// Absolute tolerance for results that went through sines and cosines; values that were only
// wrapped or clamped are compared with EXPECT_FLOAT_EQ.
constexpr float kTolerance = 1e-4f;

void ExpectVector(const oxa::Vector3& v, float x, float y, float z)
{
    EXPECT_NEAR(v.x, x, kTolerance);
    EXPECT_NEAR(v.y, y, kTolerance);
    EXPECT_NEAR(v.z, z, kTolerance);
}

using CameraOrientationTest = CameraFixture;

TEST_F(CameraOrientationTest, FreshCameraHasItsDefaults)
{
    EXPECT_EQ(m_camera->GetYaw(), 0.0f);
    EXPECT_EQ(m_camera->GetPitch(), 0.0f);
    EXPECT_EQ(m_camera->GetRoll(), 0.0f);
    EXPECT_EQ(m_camera->GetMinPitch(), -80.0f);
    EXPECT_EQ(m_camera->GetMaxPitch(), 80.0f);
    EXPECT_EQ(m_camera->GetStartYaw(), 0.0f);
    EXPECT_EQ(m_camera->GetEndYaw(), 360.0f);
    EXPECT_EQ(m_camera->GetFOV(), 72.0f);
    // The flags are read before the frustum planes are asked for below, because that getter can
    // build what is still dirty.
    EXPECT_TRUE(m_camera->IsTransformationMatrixDirty());
    EXPECT_TRUE(m_camera->IsProjectionDirty());
    EXPECT_TRUE(m_camera->IsFOVDirty());
    // Six planes come back even though no scene cameras have been handed over yet.
    EXPECT_EQ(m_camera->GetFrustumPlanesInWorldSpace().size(), 6u);
    EXPECT_EQ(m_camera->GetCamera(tavik::Camera::CAMERA_WIDE), nullptr);
    EXPECT_EQ(tavik::Camera::GetSingletonInstanceFast(), m_camera);
}

TEST_F(CameraOrientationTest, AnglesWrapIntoTheirRanges)
{
    // Yaw wraps into 0 up to but not including 360: 725.25 loses two turns and gives 5.25, -30.5
    // gains one and gives 329.5.
    struct Case {
        float given, yaw;
    } const yaws[] = {{360.0f, 0.0f}, {-30.5f, 329.5f}, {725.25f, 5.25f}, {-720.0f, 0.0f}, {359.5f, 359.5f}};
    for (const Case& c : yaws) {
        m_camera->SetYaw(c.given);
        EXPECT_FLOAT_EQ(m_camera->GetYaw(), c.yaw) << c.given;
    }
    // 200 wraps to -160, which the default minimum pitch then holds at -80.
    m_camera->SetPitch(200.0f);
    EXPECT_FLOAT_EQ(m_camera->GetPitch(), -80.0f);
    // This is 190, which wraps to -170 before the clamp. Clamped without wrapping it would end at
    // +80 instead.
    m_camera->SetPitch(-170.0f + 360.0f);
    EXPECT_FLOAT_EQ(m_camera->GetPitch(), -80.0f);
    m_camera->SetPitch(45.0f);
    EXPECT_FLOAT_EQ(m_camera->GetPitch(), 45.0f);
    // Roll has no limits.
    m_camera->SetRoll(190.0f);
    EXPECT_FLOAT_EQ(m_camera->GetRoll(), -170.0f);
    // Roll wraps into -180 up to but not including 180, so 180 itself comes back as -180.
    m_camera->SetRoll(180.0f);
    EXPECT_FLOAT_EQ(m_camera->GetRoll(), -180.0f);
}

TEST_F(CameraOrientationTest, YawRangeClampsToTheNearerBound)
{
    // A start above the end makes a range through zero, here 300 up to 360 and on to 60. 100 is 40
    // degrees from the end and 160 from the start, so it goes to 60; 250 is 50 from the start and
    // goes to 300.
    m_camera->SetStartYaw(300.0f);
    m_camera->SetEndYaw(60.0f);
    m_camera->SetYaw(100.0f);
    EXPECT_FLOAT_EQ(m_camera->GetYaw(), 60.0f);
    m_camera->SetYaw(250.0f);
    EXPECT_FLOAT_EQ(m_camera->GetYaw(), 300.0f);
    m_camera->SetYaw(10.0f);
    EXPECT_FLOAT_EQ(m_camera->GetYaw(), 10.0f);
    // A tie goes to the end.
    m_camera->SetYaw(180.0f);
    EXPECT_FLOAT_EQ(m_camera->GetYaw(), 60.0f);

    // Equal bounds leave the yaw free instead of pinning it to 90.
    m_camera->SetStartYaw(90.0f);
    m_camera->SetEndYaw(90.0f);
    m_camera->SetYaw(200.0f);
    EXPECT_FLOAT_EQ(m_camera->GetYaw(), 200.0f);
}

TEST_F(CameraOrientationTest, BoundSettersMarkDirtyOnlyWhenTheyMoveTheAngle)
{
    m_camera->SetPitch(-20.0f);
    // Both getters are called for their side effect: they build the caches and clear the flags
    // that are tested next.
    m_camera->GetTransformationMatrix();
    m_camera->GetFrustumPlanesInWorldSpace();
    m_camera->SetMinPitch(-90.0f);
    EXPECT_FALSE(m_camera->IsTransformationMatrixDirty());
    EXPECT_FALSE(m_camera->AreFrustumPlanesDirty());
    m_camera->SetMinPitch(-10.0f);
    EXPECT_FLOAT_EQ(m_camera->GetPitch(), -10.0f);
    EXPECT_TRUE(m_camera->IsTransformationMatrixDirty());
    EXPECT_TRUE(m_camera->AreFrustumPlanesDirty());

    // Crossed bounds are accepted; the minimum is tested first.
    m_camera->SetMaxPitch(-15.0f);
    EXPECT_FLOAT_EQ(m_camera->GetPitch(), -15.0f);
    // -30 is below the minimum of -10 and is raised to it; the maximum of -15 is not applied after
    // that. In the step above, -10 was not below the minimum, so the maximum took it to -15.
    m_camera->SetPitch(-30.0f);
    EXPECT_FLOAT_EQ(m_camera->GetPitch(), -10.0f);

    m_camera->SetYaw(120.0f);
    m_camera->GetTransformationMatrix();
    m_camera->SetEndYaw(200.0f);
    EXPECT_FALSE(m_camera->IsTransformationMatrixDirty());
    // 120 now lies outside 0 to 100 and is 20 degrees from the end, so it moves there and the
    // matrix has to be built again.
    m_camera->SetEndYaw(100.0f);
    EXPECT_FLOAT_EQ(m_camera->GetYaw(), 100.0f);
    EXPECT_TRUE(m_camera->IsTransformationMatrixDirty());
}

TEST_F(CameraOrientationTest, TransformationTurnsTheViewAxis)
{
    EXPECT_EQ(m_camera->GetTransformationMatrix(), oxa::Matrix44::Identity);
    EXPECT_FALSE(m_camera->IsTransformationMatrixDirty());

    m_camera->SetYaw(90.0f);
    ExpectVector(m_camera->GetOrientation(), -1.0f, 0.0f, 0.0f);
    m_camera->SetYaw(0.0f);
    // The default maximum of 80 would hold the pitch short of straight up.
    m_camera->SetMaxPitch(90.0f);
    m_camera->SetPitch(90.0f);
    ExpectVector(m_camera->GetOrientation(), 0.0f, 0.0f, 1.0f);

    // Roll turns about the view axis: the axis stays, the right vector turns.
    m_camera->SetPitch(0.0f);
    m_camera->SetRoll(90.0f);
    ExpectVector(m_camera->GetOrientation(), 0.0f, 1.0f, 0.0f);
    const oxa::Matrix44& m = m_camera->GetTransformationMatrix();
    // Elements 0, 4 and 8 are the first column, the place where the matrix takes +X. A quarter
    // roll about +Y turns it to -Z.
    ExpectVector(oxa::Vector3(m.m[0], m.m[4], m.m[8]), 0.0f, 0.0f, -1.0f);

    // The position is the translation, and the inverse undoes the whole.
    m_camera->SetRoll(0.0f);
    m_camera->SetYaw(30.0f);
    m_camera->SetPosition(oxa::Vector3(3.0f, -2.0f, 1.0f));
    oxa::Vector3 eye;
    m_camera->GetTransformationMatrix().GetTranslation(eye);
    ExpectVector(eye, 3.0f, -2.0f, 1.0f);
    oxa::Vector3 back;
    m_camera->GetInverseTransformationMatrix().TransformPoint(back, eye);
    ExpectVector(back, 0.0f, 0.0f, 0.0f);
}

TEST_F(CameraOrientationTest, RotationOffsetTurnsAfterTheYaw)
{
    // A quarter turn about world up on top of the yaw.
    m_camera->SetRotationOffset(oxa::Vector3(0.0f, 0.0f, 1.0f));
    // The offset angle is in radians, unlike yaw, pitch and roll. With the yaw at 0 the whole turn
    // from +Y to -X comes from the offset.
    m_camera->SetAngleOffset(oxa::MATH_HALF_PI);
    ExpectVector(m_camera->GetOrientation(), -1.0f, 0.0f, 0.0f);
    // An axis of zero length switches the offset off, whatever the angle is.
    m_camera->SetRotationOffset(oxa::Vector3(0.0f, 0.0f, 0.0f));
    m_camera->SetAngleOffset(oxa::MATH_HALF_PI);
    ExpectVector(m_camera->GetOrientation(), 0.0f, 1.0f, 0.0f);
}

TEST_F(CameraOrientationTest, OrientationSignalFollowsTheBuilds)
{
    SignalCounter<float, float> changed(m_camera->SignalOrientationChanged);
    m_camera->SetYaw(45.0f);
    m_camera->SetPitch(10.0f);
    // Two setters and one build give one signal, with the pitch first and the yaw second.
    m_camera->GetTransformationMatrix();
    EXPECT_EQ(changed.m_count, 1);
    EXPECT_EQ(changed.m_last, std::make_tuple(10.0f, 45.0f));

    // The same angles built again: no signal.
    m_camera->SetYaw(45.0f);
    m_camera->GetTransformationMatrix();
    EXPECT_EQ(changed.m_count, 1);

    // A roll change alone is signalled too (with pitch and yaw).
    m_camera->SetRoll(5.0f);
    m_camera->GetTransformationMatrix();
    EXPECT_EQ(changed.m_count, 2);

    // With a rotation offset every build signals.
    m_camera->SetRotationOffset(oxa::Vector3(0.0f, 0.0f, 1.0f));
    m_camera->SetAngleOffset(0.1f);
    m_camera->GetTransformationMatrix();
    // The same angle set again must still lead to a new build, or the count would stop at 3.
    m_camera->SetAngleOffset(0.1f);
    m_camera->GetTransformationMatrix();
    EXPECT_EQ(changed.m_count, 4);
}

TEST_F(CameraOrientationTest, SetOrientationLooksAlongADirection)
{
    // The direction need not have unit length. Equal parts along -X and +Z give pitch 45, and -X
    // is where yaw 90 looks; +X is yaw 270, since yaw stays at or above 0.
    m_camera->SetOrientation(oxa::Vector3(-2.0f, 0.0f, 2.0f));
    EXPECT_NEAR(m_camera->GetPitch(), 45.0f, kTolerance);
    EXPECT_NEAR(m_camera->GetYaw(), 90.0f, kTolerance);
    m_camera->SetOrientation(oxa::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(m_camera->GetPitch(), 0.0f, kTolerance);
    EXPECT_NEAR(m_camera->GetYaw(), 270.0f, kTolerance);
    // Straight up is held by the maximum pitch.
    m_camera->SetOrientation(oxa::Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_FLOAT_EQ(m_camera->GetPitch(), 80.0f);
}

TEST_F(CameraOrientationTest, MatrixGivesBackItsAnglesUnclampedAndSignalsOnce)
{
    m_camera->SetStartYaw(0.0f);
    // SetYaw(200) would be held at 90 by this range. The matrix route has to skip the clamp,
    // otherwise the angles would no longer match the stored matrix.
    m_camera->SetEndYaw(90.0f);
    oxa::Matrix44 turn;
    turn.SetRotationZ(200.0f * tavik::kRadiansPerDegree);
    SignalCounter<float, float> changed(m_camera->SignalOrientationChanged);
    m_camera->SetTransformationMatrix(turn);
    EXPECT_NEAR(m_camera->GetYaw(), 200.0f, kTolerance);
    EXPECT_NEAR(m_camera->GetPitch(), 0.0f, kTolerance);
    EXPECT_FALSE(m_camera->IsTransformationMatrixDirty());
    EXPECT_TRUE(m_camera->AreFrustumPlanesDirty());
    // The matrix is kept as given, not rebuilt from the angles. The signal count is read after
    // this getter, so it also covers a second signal from there.
    EXPECT_EQ(m_camera->GetTransformationMatrix(), turn);
    EXPECT_EQ(changed.m_count, 1);
    m_camera->SetTransformationMatrix(turn);
    EXPECT_EQ(changed.m_count, 1);
}

// The view axis is read as a direction: an eye away from the origin does not
// tilt it. Taken as a point, (0, 1, 0) would pick up the eye's position.
TEST_F(CameraOrientationTest, MatrixOfAnEyeAwayFromTheOriginKeepsItsAngles)
{
    struct Case {
        float yaw, pitch;
        oxa::Vector3 eye;
    } const cases[] = {{30.0f, 20.0f, {10.0f, -20.0f, 5.0f}},
                       {250.0f, -35.0f, {-40.0f, 3.0f, 44.0f}},
                       {0.0f, 0.0f, {0.0f, 30.0f, -10.0f}}};
    for (const Case& c : cases) {
        m_camera->SetYaw(c.yaw);
        m_camera->SetPitch(c.pitch);
        m_camera->SetPosition(c.eye);
        // A copy, so that setting the angles back to zero cannot change it. After the reset the
        // angles can only come from the matrix.
        const oxa::Matrix44 built = m_camera->GetTransformationMatrix();
        m_camera->SetYaw(0.0f);
        m_camera->SetPitch(0.0f);
        m_camera->SetTransformationMatrix(built);
        EXPECT_NEAR(m_camera->GetYaw(), c.yaw, 1e-3f) << c.eye.x;
        EXPECT_NEAR(m_camera->GetPitch(), c.pitch, 1e-3f) << c.eye.x;
    }
}

TEST_F(CameraOrientationTest, PositionStaysInsideItsBox)
{
    // x and z are held to 45 either way by default, while y passes at 300.
    m_camera->SetPosition(oxa::Vector3(50.0f, 300.0f, -60.0f));
    ExpectVector(m_camera->GetPosition(), 45.0f, 300.0f, -45.0f);

    m_camera->GetTransformationMatrix();
    // x stands at 45, so a wider bound moves nothing and the matrix stays clean; the bound of 10
    // moves it.
    m_camera->SetMaxPosX(50.0f);
    EXPECT_FALSE(m_camera->IsTransformationMatrixDirty());
    m_camera->SetMaxPosX(10.0f);
    EXPECT_TRUE(m_camera->IsTransformationMatrixDirty());
    m_camera->SetMinPosZ(-5.0f);
    ExpectVector(m_camera->GetPosition(), 10.0f, 300.0f, -5.0f);
    // Crossed bounds: the minimum is tested first.
    m_camera->SetMaxPosZ(-8.0f);
    ExpectVector(m_camera->GetPosition(), 10.0f, 300.0f, -8.0f);
    m_camera->SetPosition(oxa::Vector3(10.0f, 300.0f, -100.0f));
    ExpectVector(m_camera->GetPosition(), 10.0f, 300.0f, -5.0f);
    // The minimum passes the maximum of 10 and wins. Both bounds are kept as given, neither is
    // pulled along.
    m_camera->SetMinPosX(20.0f);
    EXPECT_FLOAT_EQ(m_camera->GetPosition().x, 20.0f);
    EXPECT_FLOAT_EQ(m_camera->GetMinPosX(), 20.0f);
    EXPECT_FLOAT_EQ(m_camera->GetMaxPosX(), 10.0f);
}

TEST_F(CameraOrientationTest, DestroyedSingletonComesBackFresh)
{
    m_camera->SetYaw(100.0f);
    tavik::Camera::DestroySingletonInstance();
    // The fast getter does not create an instance, the other one does. m_camera dangles from the
    // destroy call until it is assigned again.
    EXPECT_EQ(tavik::Camera::GetSingletonInstanceFast(), nullptr);
    m_camera = tavik::Camera::GetSingletonInstance();
    EXPECT_EQ(m_camera->GetYaw(), 0.0f);
}

} // namespace
