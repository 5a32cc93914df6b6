#include "OrientationFixture.h"

#include <ozm_tavik/CameraAngles.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/OrientationModifierTargetAnim.h>
#include <ozm_tavik/PanelResource.h>

#include <base/Matrix44.h>
#include <base/Quaternion.h>

#include <cmath>
#include <memory>

namespace {

using tavik::COrientationModifierTargetAnim;
using tavik_test::OrientationFixture;

constexpr float kQuarterTurn = 1.5707964f;

oxa::Matrix44 Translation(float x, float y, float z)
{
    return oxa::Matrix44(1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1);
}

using TargetAnimTest = OrientationFixture;

TEST_F(TargetAnimTest, FollowingPullsTowardATargetThatStandsStill)
{
    auto target = std::make_unique<tavik::GeometryResource>();
    target->SetLocalMatrix(Translation(-3.0f, 0.0f, 0.0f)); // heading 90 degrees
    m_manager->AddModifier(new COrientationModifierTargetAnim(target.get(), 2.0f, 5.0f));
    RunFrames(1, 100);
    // Without inertia the velocity stays as the impulse set it: -k1 (ey, ep).
    oxa::Vector3 velocity;
    m_manager->GetVelocity(velocity);
    EXPECT_NEAR(velocity.x, -2.0f * kQuarterTurn, 1e-4f);
    EXPECT_NEAR(velocity.y, 0.0f, 1e-6f);
}

TEST_F(TargetAnimTest, FollowingAddsNothingOnTheTargetOrWithoutTime)
{
    auto target = std::make_unique<tavik::GeometryResource>();
    target->SetLocalMatrix(Translation(0.0f, 4.0f, 0.0f)); // straight ahead
    m_manager->AddModifier(new COrientationModifierTargetAnim(target.get(), 2.0f, 5.0f));
    RunFrames(2, 100);
    oxa::Vector3 velocity;
    m_manager->GetVelocity(velocity);
    EXPECT_EQ(velocity, oxa::Vector3(0.0f, 0.0f, 0.0f));

    // Off target, but a frame of 0 ms: still nothing, and nothing not a number.
    target->SetLocalMatrix(Translation(0.0f, 4.0f, 4.0f));
    RunFrames(1, 0);
    m_manager->GetVelocity(velocity);
    EXPECT_EQ(velocity, oxa::Vector3(0.0f, 0.0f, 0.0f));
    // The target's angles were kept: the next step sees no target motion.
    RunFrames(1, 100);
    m_manager->GetVelocity(velocity);
    EXPECT_NEAR(velocity.y, -2.0f * kQuarterTurn / 2.0f, 1e-4f);
    EXPECT_FALSE(std::isnan(velocity.x));
}

TEST_F(TargetAnimTest, FixedModeCopiesTheTargetWhenItMoves)
{
    auto target = std::make_unique<tavik::GeometryResource>();
    const uint32_t tag = m_manager->AddModifier(new COrientationModifierTargetAnim(target.get()));
    RunFrames(2, 100); // the frame step does nothing
    EXPECT_EQ(m_camera->GetYaw(), 0.0f);
    target->SetLocalMatrix(Translation(-1.0f, 0.0f, 1.0f));
    EXPECT_NEAR(m_camera->GetYaw(), 90.0f, 1e-3f);
    EXPECT_NEAR(m_camera->GetPitch(), 45.0f, 1e-3f);
    EXPECT_NEAR(m_camera->GetRoll(), 0.0f, 1e-3f);

    // Removed: the target's moves no longer reach the camera.
    EXPECT_TRUE(m_manager->RemoveModifier(tag));
    target->SetLocalMatrix(Translation(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(m_camera->GetYaw(), 90.0f, 1e-3f);
}

TEST_F(TargetAnimTest, FixedModeReadsAPanelsOwnOrientation)
{
    auto panel = std::make_unique<tavik::PanelResource>();
    m_manager->AddModifier(new COrientationModifierTargetAnim(panel.get()));

    oxa::Quaternion turn;
    turn.SetMatrix(oxa::Matrix44(std::cos(0.5f), -std::sin(0.5f), 0, 0, std::sin(0.5f), std::cos(0.5f), 0, 0, 0, 0, 1,
                                 0, 0, 0, 0, 1)); // 0.5 rad about +Z
    panel->SetOrientation(turn);
    EXPECT_NEAR(m_camera->GetYaw(), 0.5f * tavik::kDegreesPerRadian, 1e-3f);
    EXPECT_NEAR(m_camera->GetPitch(), 0.0f, 1e-3f);
    EXPECT_NEAR(m_camera->GetRoll(), 0.0f, 1e-3f);

    // Lying on its side (pitch 90): roll 0, the pitch held by the camera's limit.
    oxa::Quaternion up;
    up.SetMatrix(oxa::Matrix44(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1));
    panel->SetOrientation(up);
    EXPECT_NEAR(m_camera->GetPitch(), m_camera->GetMaxPitch(), 1e-3f);
    EXPECT_NEAR(m_camera->GetRoll(), 0.0f, 1e-3f);
}

} // namespace
