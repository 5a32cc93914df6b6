#include "CameraFixture.h"

#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/OrientationUpdateManager.h>
#include <ozm_tavik/Resource.h>

#include <base/Vector2.h>
#include <base/Vector3.h>

namespace {

using tavik::CCursorManager;
using tavik_test::SignalCounter;

constexpr float kTolerance = 1e-4f;

class CursorManagerTest : public tavik_test::CameraFixture {
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        CCursorManager::DestroySingletonInstance();
        m_cursor = CCursorManager::GetSingletonInstance();
    }
    void TearDown() override
    {
        CCursorManager::DestroySingletonInstance();
        CameraFixture::TearDown();
    }

    void ExpectLookAt(float x, float y, float z)
    {
        const oxa::Vector3 v = m_cursor->GetLookAtVector();
        EXPECT_NEAR(v.x, x, kTolerance);
        EXPECT_NEAR(v.y, y, kTolerance);
        EXPECT_NEAR(v.z, z, kTolerance);
    }

    CCursorManager* m_cursor = nullptr;
};

TEST_F(CursorManagerTest, FreshManagerCentresTheCursor)
{
    EXPECT_EQ(m_cursor->GetPosition(), oxa::Vector2(0.5f, 0.5f));
    EXPECT_FALSE(m_cursor->IsFixed3D());
    EXPECT_EQ(CCursorManager::GetSingletonInstanceFast(), m_cursor);
    m_cursor->SetFix3DVector(oxa::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_cursor->GetFix3DVector(), oxa::Vector3(1.0f, 0.0f, 0.0f));
    m_cursor->Init();
    m_cursor->DeInit();
    EXPECT_EQ(m_cursor->GetPosition(), oxa::Vector2(0.5f, 0.5f));
}

TEST_F(CursorManagerTest, PositionIsHeldOnTheScreenAndAnnounced)
{
    SignalCounter<oxa::Vector2&> moved(m_cursor->GetSignalPositionChanged());
    m_cursor->SetPosition(oxa::Vector2(1.4f, -0.2f));
    EXPECT_EQ(m_cursor->GetPosition(), oxa::Vector2(1.0f, 0.0f));
    EXPECT_EQ(moved.m_count, 1);
    EXPECT_EQ(std::get<0>(moved.m_last), oxa::Vector2(1.0f, 0.0f));
    // Every call announces, moved or not.
    m_cursor->SetPosition(oxa::Vector2(1.0f, 0.0f));
    m_cursor->SetPosition(oxa::Vector2(0.25f, 0.75f));
    EXPECT_EQ(moved.m_count, 3);
    EXPECT_EQ(m_cursor->GetPosition(), oxa::Vector2(0.25f, 0.75f));
}

TEST_F(CursorManagerTest, LookAtGoesThroughTheCursorOnTheNearPlane)
{
    // No scene camera yet: the cursor looks along the view.
    ExpectLookAt(0.0f, 1.0f, 0.0f);

    MakeSceneCameras();
    // The middle of the wide viewport is at 0.55 of the screen's height.
    m_cursor->SetPosition(oxa::Vector2(0.5f, 0.55f));
    ExpectLookAt(0.0f, 1.0f, 0.0f);

    const tavik::Camera::Frustum& f = m_camera->GetWideFrustum();
    m_cursor->SetPosition(oxa::Vector2(1.0f, 0.925f)); // the wide viewport's top right corner
    oxa::Vector3 corner(f.width * 0.5f, f.nearPlane, f.height * 0.5f);
    corner.Normalize();
    ExpectLookAt(corner.x, corner.y, corner.z);

    m_camera->SetYaw(90.0f);
    m_cursor->SetPosition(oxa::Vector2(0.5f, 0.55f));
    ExpectLookAt(-1.0f, 0.0f, 0.0f);
}

TEST_F(CursorManagerTest, GrabbingARailIsAnnouncedBothWays)
{
    SignalCounter<tavik::Resource*> grabbed(m_cursor->GetSignalGrabRail());
    tavik::Resource rail;
    m_cursor->GrabRail<tavik::Resource>(&rail, true);
    m_cursor->GrabRail<tavik::Resource>(&rail, false);
    EXPECT_EQ(grabbed.m_count, 2);
    EXPECT_EQ(std::get<0>(grabbed.m_last), &rail);
}

TEST(OrientationUpdateManagerTest, InertiaLevelIsKeptUntilTheManagerIsReset)
{
    tavik::COrientationUpdateManager::DestroySingletonInstance();
    tavik::COrientationUpdateManager* manager = tavik::COrientationUpdateManager::GetSingletonInstance();
    EXPECT_EQ(manager->GetInertiaLevel(), 0.0f);
    manager->SetInertiaLevel(2.5f);
    EXPECT_EQ(tavik::COrientationUpdateManager::GetSingletonInstance()->GetInertiaLevel(), 2.5f);
    tavik::COrientationUpdateManager::DestroySingletonInstance();
    EXPECT_EQ(tavik::COrientationUpdateManager::GetSingletonInstanceFast(), nullptr);
    EXPECT_EQ(tavik::COrientationUpdateManager::GetSingletonInstance()->GetInertiaLevel(), 0.0f);
    tavik::COrientationUpdateManager::DestroySingletonInstance();
}

} // namespace
