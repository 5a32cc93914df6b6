/*
 * Tests the look-at modifier, which turns the camera toward a direction over a duration equal to
 * the angle divided by a speed in radians per second. Each test hands a modifier to the manager,
 * steps frames by hand, and reads the camera's yaw and the recorded start and end names. An
 * optional curve shapes the turn; its time warp is stretched to the duration while the modifier
 * holds it and is put back to 1 afterwards. Curves are locals of the tests, so a modifier has to
 * be finished with its curve before the test body ends.
 */
#include "OrientationFixture.h"

#include <ozm_tavik/CameraAngles.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/InterpolatorSinus.h>

#include <cmath>
#include <vector>

namespace {

using tavik::COrientationModifierLookAt;
using tavik_test::OrientationFixture;

// A quarter turn in radians. Used as a speed, half of it covers 90 degrees in 2 s.
constexpr float kHalfPi = 1.5707964f;

// The direction of a heading (degrees) in the horizontal plane.
oxa::Vector3 Heading(float degrees)
{
    const float radians = degrees * tavik::kRadiansPerDegree;
    // Heading 0 gives (0, 1, 0) and heading 90 gives (-1, 0, 0), which matches the sense in which
    // the camera's yaw grows.
    return oxa::Vector3(-std::sin(radians), std::cos(radians), 0.0f);
}

class LookAtTest : public OrientationFixture {
protected:
    // The camera's yaw after each of `count` frames of `step` ms.
    std::vector<float> RunYaws(uint32_t count, uint32_t step)
    {
        std::vector<float> yaws;
        for (uint32_t i = 0; i < count; ++i) {
            // One frame at a time, so that the yaw can be read between frames.
            RunFrames(1, step);
            yaws.push_back(m_camera->GetYaw());
        }
        return yaws;
    }
};

TEST_F(LookAtTest, TowardTheCurrentViewItLastsOneSecondAndEndsOnTheTarget)
{
    // The camera already looks this way, so there is no angle to divide by the speed; the duration
    // is one second instead of zero.
    m_manager->AddLookAtModifier(new COrientationModifierLookAt("ahead", oxa::Vector3(0.0f, 5.0f, 0.0f), 1.0f, nullptr));
    RunFrames(4, 250); // 1 s: not past the duration yet
    EXPECT_EQ(m_names, std::vector<std::string>{"start:ahead"});
    RunFrames(3, 250);
    const std::vector<std::string> expected{"start:ahead", "end:ahead"};
    EXPECT_EQ(m_names, expected);
    EXPECT_NEAR(m_camera->GetYaw(), 0.0f, 1e-4f);
    EXPECT_NEAR(m_camera->GetPitch(), 0.0f, 1e-4f);
}

TEST_F(LookAtTest, TheYawTurnsTheShortWayRoundAndStaysWithinACircle)
{
    // From 350 to 10 degrees the short way is 20 degrees up through 0, not 340 back.
    m_camera->SetYaw(350.0f);
    tavik::InterpolatorLinear<float> curve(0.0f, 1.0f, 1000);
    const float speed = 20.0f * tavik::kRadiansPerDegree / 2.0f; // 2 s for 20 degrees
    auto* lookAt = new COrientationModifierLookAt("round", Heading(10.0f), speed, &curve);
    EXPECT_NEAR(lookAt->GetDuration(), 2.0f, 1e-4f);
    // The curve spans 1000 ms and the turn takes 2 s, hence a factor of 2, set before the manager
    // has the modifier.
    EXPECT_NEAR(curve.TimeWarpFactor(), 2.0f, 1e-4f);
    m_manager->AddLookAtModifier(lookAt);

    const std::vector<float> yaws = RunYaws(8, 250);
    // 20 degrees in 2 s make 2.5 degrees per 250 ms frame.
    const float expected[] = {352.5f, 355.0f, 357.5f, 0.0f, 2.5f, 5.0f, 7.5f};
    for (int i = 0; i < 7; ++i) {
        EXPECT_GE(yaws[i], 0.0f);
        EXPECT_LE(yaws[i], 360.0f);
        // Compares on the circle: a yaw of 359.99 against 0 gives 899.99, which is 179.99 modulo
        // 360, so the difference is -0.01 and not 359.99.
        const float difference = std::fmod(yaws[i] - expected[i] + 540.0f, 360.0f) - 180.0f;
        EXPECT_NEAR(difference, 0.0f, 1e-2f) << "frame " << i + 1;
    }
    // The eighth frame only reached the 2 s; the ninth goes past them and ends the turn.
    RunFrames(1, 250);
    EXPECT_NEAR(m_camera->GetYaw(), 10.0f, 1e-3f);
    EXPECT_EQ(m_names.back(), "end:round");
    EXPECT_EQ(curve.TimeWarpFactor(), 1.0f); // put back when it ended
}

TEST_F(LookAtTest, AnOvershootingCurveTakesTheViewPastTheTarget)
{
    tavik::InterpolatorLinear<float> curve(0.0f, 2.0f, 1000);
    m_manager->AddLookAtModifier(new COrientationModifierLookAt("over", Heading(90.0f), kHalfPi / 2.0f, &curve));
    // A reading of 1.5 times the 90 degree turn gives 135.
    RunFrames(3, 500); // 1.5 s of 2: the curve reads 1.5
    EXPECT_NEAR(m_camera->GetYaw(), 135.0f, 1e-2f);
    // The end puts the view on the target itself, not on the curve's final value of 2, which would
    // be 180 degrees.
    RunFrames(2, 500);
    EXPECT_NEAR(m_camera->GetYaw(), 90.0f, 1e-3f);
    EXPECT_EQ(m_names.back(), "end:over");
}

TEST_F(LookAtTest, ACurveWithoutFloatsFallsBackToTheElapsedFraction)
{
    tavik::InterpolatorLinear<oxa::Vector3> curve(oxa::Vector3(0, 0, 0), oxa::Vector3(1, 1, 1), 1000);
    m_manager->AddLookAtModifier(new COrientationModifierLookAt("plain", Heading(90.0f), kHalfPi / 2.0f, &curve));
    RunFrames(1, 500);
    // 0.5 s of 2 s is a quarter of the way, and a quarter of 90 degrees is 22.5.
    EXPECT_NEAR(m_camera->GetYaw(), 22.5f, 1e-2f);
    // The turn is still running and refers to the local curve, which is gone by the time TearDown
    // destroys the manager.
    m_manager->Reset(); // while the curve lives
}

TEST_F(LookAtTest, RemovalEndsItSilentlyAndRestoresTheWarp)
{
    tavik::InterpolatorSinus<float> curve(1.0f, 0.25f, 1000);
    const uint32_t tag = m_manager->AddLookAtModifier(
        new COrientationModifierLookAt("gone", Heading(180.0f), kHalfPi / 2.0f, &curve));
    // 180 degrees at 45 degrees per second take 4 s, four times the curve's 1000 ms.
    EXPECT_NEAR(curve.TimeWarpFactor(), 4.0f, 1e-4f);
    RunFrames(2, 100);
    EXPECT_TRUE(m_manager->RemoveModifier(tag));
    EXPECT_EQ(curve.TimeWarpFactor(), 1.0f);
    EXPECT_EQ(m_names, std::vector<std::string>{"start:gone"});

    // The same through Reset.
    m_manager->AddLookAtModifier(new COrientationModifierLookAt("reset", Heading(180.0f), 1.0f, &curve));
    // No frame has run since this one was added, so the warp must come back even for a turn that
    // has not started.
    m_manager->Reset();
    EXPECT_EQ(curve.TimeWarpFactor(), 1.0f);
}

TEST_F(LookAtTest, TheDistanceIgnoresWhereTheCameraStands)
{
    m_camera->SetPosition(oxa::Vector3(-5.0f, 0.0f, 2.0f));
    COrientationModifierLookAt lookAt("far", Heading(90.0f), 0.5f, nullptr);
    // The target counts as a direction, not as a point seen from the camera: a quarter turn at 0.5
    // radians per second takes about 3.14 s wherever the camera stands.
    EXPECT_NEAR(lookAt.GetDuration(), 2.0f * kHalfPi, 1e-4f);
}

TEST_F(LookAtTest, AnEndListenerMayClearTheManager)
{
    NameSlot clear{[this](const oxa::BasicString&) { m_manager->Reset(); }};
    COrientationModifierLookAt::GetSignalEndOfLookAt().Connect(clear);
    m_manager->AddLookAtModifier(new COrientationModifierLookAt("a", Heading(0.0f), 1.0f, nullptr));
    m_manager->AddLookAtModifier(new COrientationModifierLookAt("b", Heading(0.0f), 1.0f, nullptr));
    // Both turns last one second, so the first ends in the second frame, at 1200 ms, and the
    // manager is emptied from within its own update.
    RunFrames(3, 600);
    EXPECT_EQ(m_manager->GetModifier(1), nullptr);
    EXPECT_EQ(m_manager->GetModifier(2), nullptr);
    // Only the first ended: the clear took the second away before it ran.
    EXPECT_EQ(m_names.back(), "end:a");
}

} // namespace
