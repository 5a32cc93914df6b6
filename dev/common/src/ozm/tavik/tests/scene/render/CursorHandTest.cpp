#include <ozm_tavik_test/RenderModuleFixture.h>

#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/OrientationUpdateManager.h>

#include <cmath>

namespace tavik_render_test {
namespace {

using tavik::CCursor3D;
using tavik::CCursorManager;

constexpr float kTolerance = 1e-4f;

// The hand on the render module's cursor camera: placed, turned, lagging and
// leaning as its description says.
class CursorHandTest : public RenderModuleFixture {
protected:
    void SetUp() override
    {
        RenderModuleFixture::SetUp();
        Start();
        tavik::COrientationUpdateManager::DestroySingletonInstance();
        m_description.m_depth = 2.0f;
        m_description.m_scale = 0.5f;
        // The pivot behind the cursor point: at the centre the hand looks
        // straight ahead.
        m_description.m_pivotOffset = oxa::Vector3(0.0f, 0.0f, 1.0f);
        m_hand = new CCursor3D(&m_actor, &m_description);
        m_hand->SetAdjustForSpeed(false);
        CCursorManager::GetSingletonInstance()->SetCursor(m_hand, CCursorManager::CURSOR_3D);
    }
    void TearDown() override
    {
        CCursorManager::GetSingletonInstance()->DeInit();
        tavik::COrientationUpdateManager::DestroySingletonInstance();
        RenderModuleFixture::TearDown();
    }

    void Frame(uint32_t step = 16) { tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(step, ++m_frame); }
    const oxa::Matrix44& Hand() const { return m_actor.GetLocalMatrix(); }
    // The cursor camera's frustum: left, right, bottom, top, near, far.
    void Frustum(float (&f)[6]) const
    {
        nevra::Camera::FromNode(Module().GetCursorCamera())->GetFrustum(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    void Velocity(float x, float y)
    {
        tavik::COrientationUpdateManager* manager = tavik::COrientationUpdateManager::GetSingletonInstance();
        manager->Reset();
        manager->AddVelocity(oxa::Vector3(x, y, 0.0f));
    }

    tavik::CursorResource m_description;
    tavik::GeometryResource m_actor;
    CCursor3D* m_hand = nullptr;
    uint32_t m_frame = 0;
};

TEST_F(CursorHandTest, TheHandStandsAtItsDepthUnderTheCursorFacingAlongTheRay)
{
    CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.5f, 0.5f));
    Frame();
    // At the centre: no turn, scaled, at its depth on the view axis.
    const float centred[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 2.0f, 0, 0, 0.5f, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(Hand().m[i], centred[i], kTolerance) << i;

    // At the right edge the hand moves out by half the frustum's width at
    // its depth, and turns right (clockwise seen from above).
    CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(1.0f, 0.5f));
    Frame();
    float f[6];
    Frustum(f);
    EXPECT_NEAR(Hand().m[3], (f[1] - f[0]) * 0.5f * 2.0f / f[4], kTolerance);
    EXPECT_NEAR(Hand().m[7], 2.0f, kTolerance);
    const float yaw = -std::atan(0.5f);
    EXPECT_NEAR(Hand().m[0], 0.5f * std::cos(yaw), kTolerance);
    EXPECT_NEAR(Hand().m[4], 0.5f * std::sin(yaw), kTolerance);

    // The camera's matrix carries the hand with the view.
    CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.5f, 0.5f));
    tavik::Camera::GetSingletonInstance()->SetPosition(oxa::Vector3(10.0f, 0.0f, 0.0f));
    Frame();
    EXPECT_NEAR(Hand().m[3], 10.0f, kTolerance);
}

TEST_F(CursorHandTest, TheLeftHandIsMirroredWithItsOffsetsTurnedTheOtherWay)
{
    m_description.m_yawOffset = 0.3f;
    CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.5f, 0.5f));
    Frame();
    EXPECT_NEAR(Hand().m[0], 0.5f * std::cos(-0.3f), kTolerance);
    EXPECT_NEAR(Hand().m[4], 0.5f * std::sin(-0.3f), kTolerance);
    m_hand->SetHandSide(CCursor3D::HAND_LEFT);
    Frame();
    // x scaled by -0.5, then turned by +0.3.
    EXPECT_NEAR(Hand().m[0], -0.5f * std::cos(0.3f), kTolerance);
    EXPECT_NEAR(Hand().m[4], -0.5f * std::sin(0.3f), kTolerance);
    EXPECT_NEAR(Hand().m[5], 0.5f * std::cos(0.3f), kTolerance);

    // The pivot's x offset also changes side.
    m_description.m_yawOffset = 0.0f;
    m_description.m_pivotOffset = oxa::Vector3(0.5f, 0.0f, 1.0f);
    m_hand->SetHandSide(CCursor3D::HAND_RIGHT);
    Frame();
    const float right = Hand().m[4];
    m_hand->SetHandSide(CCursor3D::HAND_LEFT);
    Frame();
    EXPECT_GT(right, 0.1f);
    EXPECT_NEAR(Hand().m[4], right, kTolerance); // -x scale times the opposite turn
}

TEST_F(CursorHandTest, HiddenRendererLeavesTheHandWhereItWas)
{
    CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.5f, 0.5f));
    Frame();
    const oxa::Matrix44 before = Hand();
    Module().GetCursorRenderer()->SetVisibility(false);
    CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(1.0f, 0.5f));
    Frame();
    EXPECT_EQ(Hand(), before);
    EXPECT_EQ(CCursorManager::GetSingletonInstance()->GetPosition(), oxa::Vector2(1.0f, 0.5f));
    Module().GetCursorRenderer()->SetVisibility(true);
    Frame();
    EXPECT_NE(Hand(), before);
}

// The lag grows from the minimum speed to the maximum, against the move,
// smoothed with the previous frame's; the lean follows the speed up to the
// reference speed, and a still view leans nothing but keeps its smoothing.
TEST_F(CursorHandTest, SpeedMakesTheHandLagAndLeanWithSmoothing)
{
    m_hand->SetAdjustForSpeed(true);
    m_description.m_speedMin = 1.0f;
    m_description.m_speedMax = 3.0f;
    m_description.m_maxDisplacementX = 0.2f;
    m_description.m_maxDisplacementY = 0.1f;
    m_description.m_displacementSmoothing = 0.5f;
    m_description.m_referenceSpeed = 4.0f;
    m_description.m_maxYaw = 0.4f;
    m_description.m_maxPitch = 0.2f;
    m_description.m_maxRoll = 0.1f;
    m_description.m_orientationSmoothing = 0.25f;
    CCursorManager::GetSingletonInstance()->SetPosition(oxa::Vector2(0.5f, 0.5f));

    struct Case {
        float vx, vy;
        float dx, dy;            // smoothed lag
        float yaw, pitch, roll;  // smoothed lean
    };
    const Case cases[] = {
        // Half way to the maximum speed in x: lag 0.1 unsmoothed, halved.
        {2.0f, 0.0f, 0.05f, 0.0f, -0.15f, 0.0f, 0.0375f},
        // Past the maximum: smoothed with the last frame, then clamped.
        {8.0f, -8.0f, 0.2f, 0.1f, -0.3375f, 0.15f, 0.084375f},
        // Still: no lean this frame and the angles kept; the lag decays, the
        // previous (signed) lag weighing in.
        {0.0f, 0.0f, 0.1f, -0.05f, -0.3375f, 0.15f, 0.084375f},
        // Moving left and up: the signs follow the move.
        {-2.0f, 2.0f, -0.1f, 0.0f, 0.065625f, -0.0375f, -0.01640625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        Velocity(c.vx, c.vy);
        Frame(0);
        EXPECT_NEAR(m_hand->GetPrevDisplacement().x, c.dx, kTolerance);
        EXPECT_NEAR(m_hand->GetPrevDisplacement().y, c.dy, kTolerance);
        EXPECT_NEAR(m_hand->GetPrevAngles()[0], c.yaw, kTolerance);
        EXPECT_NEAR(m_hand->GetPrevAngles()[1], c.pitch, kTolerance);
        EXPECT_NEAR(m_hand->GetPrevAngles()[2], c.roll, kTolerance);
    }
}

} // namespace
} // namespace tavik_render_test
