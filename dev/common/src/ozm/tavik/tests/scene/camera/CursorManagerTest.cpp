/*
 * Checks how the cursor manager places, moves and pins the cursor, what it derives from the
 * camera, and how it owns the cursors in its slots. Each manager test starts from a new singleton
 * and calls its methods directly. Time passes only when a test emits the engine's frame signal, so
 * moves and pins advance by exact steps. Position, region, camera yaw and any running move are
 * shared state, so the order of calls within a test matters. The last tests use a sprite overlay
 * and the orientation manager on their own, without the cursor manager.
 */
#include "CameraFixture.h"

#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/OrientationUpdateManager.h>
#include <ozm_tavik/Resource.h>

#include <orvo/Array.h>

#include <cmath>
#include <vector>

#include <base/Vector2.h>
#include <base/Vector3.h>

namespace {

using tavik::CCursor3D;
using tavik::CCursorManager;
using tavik_test::SignalCounter;

// A cursor that tells when it is moved and when it is destroyed.
class ProbeCursor : public tavik::CCursor {
public:
    // The log is held by reference and written even from the destructor, so it must outlive the
    // probe. A test that hands probes to the manager therefore has to empty the slots before its
    // local log goes out of scope.
    explicit ProbeCursor(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name) {}
    ~ProbeCursor() override { m_log.push_back(std::string(m_name) + " destroyed"); }
    void SetPosition(const oxa::Vector2& position, const oxa::Matrix44&) override
    {
        m_log.push_back(std::string(m_name) + " at " + std::to_string(position.x));
    }

private:
    std::vector<std::string>& m_log;
    const char* m_name;
};

// Used for computed floats. Positions that are stored or clamped to a literal bound are compared
// exactly instead.
constexpr float kCursorTolerance = 1e-4f;

// No scene camera exists until a test calls MakeSceneCameras. Until then the centre is (0.5, 0.5),
// and afterwards it is the middle of the wide viewport, (0.5, 0.55).
class CursorManagerTest : public tavik_test::CameraFixture {
protected:
    void SetUp() override
    {
        CameraFixture::SetUp();
        // Destroying first drops any instance an earlier test left behind, so that its position,
        // region or running move cannot leak into this one.
        CCursorManager::DestroySingletonInstance();
        m_cursor = CCursorManager::GetSingletonInstance();
    }
    void TearDown() override
    {
        // Teardown mirrors SetUp: the manager goes while the base fixture is still up, and
        // m_cursor dangles from here on.
        CCursorManager::DestroySingletonInstance();
        CameraFixture::TearDown();
    }

    void ExpectLookAt(float x, float y, float z)
    {
        const oxa::Vector3 v = m_cursor->GetLookAtVector();
        EXPECT_NEAR(v.x, x, kCursorTolerance);
        EXPECT_NEAR(v.y, y, kCursorTolerance);
        EXPECT_NEAR(v.z, z, kCursorTolerance);
    }

    // Engine frames of `step` milliseconds.
    void Frames(int count, uint32_t step)
    {
        // The frame number carries on across calls within a test, so two batches of frames do not
        // repeat a number.
        for (int i = 0; i < count; ++i)
            tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(step, ++m_frame);
    }

    CCursorManager* m_cursor = nullptr;
    uint32_t m_frame = 0;
};

TEST_F(CursorManagerTest, FreshManagerCentresTheCursor)
{
    EXPECT_EQ(m_cursor->GetPosition(), oxa::Vector2(0.5f, 0.5f));
    EXPECT_FALSE(m_cursor->IsFixed3D());
    // The fast getter must hand back the instance that already exists, not another one.
    EXPECT_EQ(CCursorManager::GetSingletonInstanceFast(), m_cursor);
    m_cursor->SetFix3DVector(oxa::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_cursor->GetFix3DVector(), oxa::Vector3(1.0f, 0.0f, 0.0f));
    // Init and DeInit must both leave an untouched position at the centre.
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
    // Listeners get the clamped position, not the requested (1.4, -0.2).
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
    // With the middle at 0.55 and the top at 0.925, half the viewport's height is 0.375 of the
    // screen.
    m_cursor->SetPosition(oxa::Vector2(1.0f, 0.925f)); // the wide viewport's top right corner
    // The unturned camera looks along +y with z up, so the corner of the near plane is half the
    // width along x, the near distance along y and half the height along z. Normalizing that point
    // gives the expected direction.
    oxa::Vector3 corner(f.width * 0.5f, f.nearPlane, f.height * 0.5f);
    corner.Normalize();
    ExpectLookAt(corner.x, corner.y, corner.z);

    // A yaw of 90 degrees turns the view from +y to -x, so positive yaw is counterclockwise seen
    // from above.
    m_camera->SetYaw(90.0f);
    m_cursor->SetPosition(oxa::Vector2(0.5f, 0.55f));
    ExpectLookAt(-1.0f, 0.0f, 0.0f);

    // Standing away from the origin changes no direction.
    m_camera->SetPosition(oxa::Vector3(40.0f, -25.0f, 7.0f));
    // The cursor is not set again after the camera has moved, so the vector must come out right
    // from the camera's present state.
    ExpectLookAt(-1.0f, 0.0f, 0.0f);
}

TEST_F(CursorManagerTest, GrabbingARailIsAnnouncedBothWays)
{
    SignalCounter<tavik::Resource*> grabbed(m_cursor->GetSignalGrabRail());
    tavik::Resource rail;
    m_cursor->GrabRail<tavik::Resource>(&rail, true);
    m_cursor->GrabRail<tavik::Resource>(&rail, false);
    // Taking and letting go both emit, and the last emission, the release, still names the rail.
    EXPECT_EQ(grabbed.m_count, 2);
    EXPECT_EQ(std::get<0>(grabbed.m_last), &rail);
}

TEST_F(CursorManagerTest, MovesToAPointInAStraightLineNoFasterThanTheMinimum)
{
    struct Case {
        oxa::Vector2 target;
        float speed;
        float duration;
    };
    // The duration is distance over speed in milliseconds, raised to at least 300. From (0.5, 0.5)
    // to (0.5, -0.4) at speed 1 is 0.9 / 1 = 900 ms, so the length is measured to the target as
    // given, before any clamp. The last case is 0.5 / 0.5 = 1000 ms.
    const Case cases[] = {
        {{0.6f, 0.5f}, 1.0f, 300.0f},  // 100 ms at that speed: the minimum
        {{0.5f, 0.5f}, 1.0f, 300.0f},  // already there
        {{0.5f, 0.5f}, 0.0f, 300.0f},  // no speed: the minimum, never a division by 0
        {{0.6f, 0.5f}, -2.0f, 300.0f}, // nor a negative duration
        {{0.5f, -0.4f}, 1.0f, 900.0f},
        {{0.5f, 0.0f}, 0.5f, 1000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        // Every case starts from the same point, since the duration depends on where the cursor
        // stands.
        m_cursor->SetPosition(oxa::Vector2(0.5f, 0.5f));
        EXPECT_NEAR(m_cursor->MoveCursorToPoint(c.target, c.speed), c.duration, 1e-3f);
        EXPECT_TRUE(m_cursor->IsMovingToPoint());
        m_cursor->CleanUpMoveToPoint();
        EXPECT_FALSE(m_cursor->IsMovingToPoint());
    }

    // Each step goes through SetPosition, the region's clamp included.
    m_cursor->SetPosition(oxa::Vector2(0.5f, 0.5f));
    m_cursor->SetRegion(0.0f, 0.0f, 1.0f, 1.0f);
    SignalCounter<oxa::Vector2&> moved(m_cursor->GetSignalPositionChanged());
    // The line reaches y = 0.2, -0.1 and -0.4 after the three frames, which the clamp turns into
    // 0.2, 0 and 0. The move still ends on time, although the cursor never gets to its target.
    ASSERT_NEAR(m_cursor->MoveCursorToPoint(oxa::Vector2(0.5f, -0.4f), 1.0f), 900.0f, 1e-3f);
    Frames(3, 300);
    EXPECT_EQ(moved.m_count, 3);
    EXPECT_NEAR(m_cursor->GetPosition().y, 0.0f, kCursorTolerance);
    EXPECT_FALSE(m_cursor->IsMovingToPoint());

    // Halfway along a ramp; a new move starts from where the cursor is.
    m_cursor->SetPosition(oxa::Vector2(0.0f, 0.5f));
    m_cursor->MoveCursorToPoint(oxa::Vector2(1.0f, 0.5f), 1.0f);
    Frames(1, 500);
    EXPECT_NEAR(m_cursor->GetPosition().x, 0.5f, kCursorTolerance);
    // From 0.5 to 0.2 takes 300 ms, so 150 ms later the cursor is halfway, at 0.35. Had the move
    // started from the old origin 0, it would be at 0.1.
    m_cursor->MoveCursorToPoint(oxa::Vector2(0.2f, 0.5f), 1.0f);
    Frames(1, 150);
    EXPECT_NEAR(m_cursor->GetPosition().x, 0.35f, kCursorTolerance);
    // DeInit must drop the running move. The next 150 ms would otherwise carry the cursor on to
    // 0.2.
    m_cursor->DeInit();
    Frames(1, 150);
    EXPECT_NEAR(m_cursor->GetPosition().x, 0.35f, kCursorTolerance);
}

TEST_F(CursorManagerTest, CentreAndRegionFollowTheWideViewport)
{
    MakeSceneCameras();
    // The middle of the wide viewport is at 0.55 of the screen's height.
    m_cursor->SetPositionCenter();
    EXPECT_TRUE(m_cursor->IsCursorCentered());
    EXPECT_NEAR(m_cursor->GetPosition().y, 0.55f, kCursorTolerance);
    // The middle of the screen no longer counts as centred once a scene camera exists.
    m_cursor->SetPosition(oxa::Vector2(0.5f, 0.5f));
    EXPECT_FALSE(m_cursor->IsCursorCentered());
    // The way from 0.5 to 0.55 is 0.05, and at speed 0.1 that takes 500 ms, above the minimum.
    EXPECT_NEAR(m_cursor->MoveCursorToCenter(0.1f), 500.0f, 1e-2f);

    // Region: minimum y, minimum x, maximum y, maximum x.
    m_cursor->SetRegion(0.2f, 0.1f, 0.8f, 0.9f);
    // The two opposite corners test all four bounds. If x and y were swapped in the region, this
    // one would give (0.2, 0.9) instead of (0.1, 0.8).
    m_cursor->SetPosition(oxa::Vector2(0.0f, 1.0f));
    EXPECT_EQ(m_cursor->GetPosition(), oxa::Vector2(0.1f, 0.8f));
    m_cursor->SetPosition(oxa::Vector2(1.0f, 0.0f));
    EXPECT_EQ(m_cursor->GetPosition(), oxa::Vector2(0.9f, 0.2f));
}

TEST_F(CursorManagerTest, UpVectorIsUprightAndPerpendicularToTheLookAt)
{
    MakeSceneCameras();
    // One point in the middle, one to the lower right and one to the upper left, so that the
    // look-at tilts both down and up.
    for (const oxa::Vector2 position : {oxa::Vector2(0.5f, 0.55f), oxa::Vector2(0.9f, 0.3f), oxa::Vector2(0.1f, 0.9f)}) {
        m_cursor->SetPosition(position);
        const oxa::Vector3 look = m_cursor->GetLookAtVector();
        const oxa::Vector3 up = m_cursor->GetLookAtUpVector();
        EXPECT_NEAR(up.GetLength(), 1.0f, kCursorTolerance);
        EXPECT_NEAR(up.x * look.x + up.y * look.y + up.z * look.z, 0.0f, kCursorTolerance);
        // Two unit vectors in that plane are perpendicular to the look-at, one the opposite of the
        // other. The sign of z picks the upright one.
        EXPECT_GT(up.z, 0.0f);
        // In the vertical plane through the look-at.
        EXPECT_NEAR(up.x * look.y - up.y * look.x, 0.0f, kCursorTolerance);
    }
    // In the middle the look-at is level, so the up vector must be the z axis itself.
    m_cursor->SetPosition(oxa::Vector2(0.5f, 0.55f));
    const oxa::Vector3 up = m_cursor->GetLookAtUpVector();
    EXPECT_NEAR(up.z, 1.0f, kCursorTolerance);
}

TEST_F(CursorManagerTest, AFixedDirectionKeepsTheCursorOnItAsTheCameraTurns)
{
    MakeSceneCameras();
    m_cursor->SetPosition(oxa::Vector2(0.5f, 0.55f));
    // The yaw is set before pinning, so the pinned direction is the one through the middle of the
    // view at 10 degrees. Yaw 10 is therefore the home to come back to below.
    m_camera->SetYaw(10.0f);
    m_cursor->Fix3DPosition(true);
    EXPECT_TRUE(m_cursor->IsFixed3D());
    const oxa::Vector3 pinned = m_cursor->GetFix3DVector();
    // Turning the view one way moves the pinned point the other way on the
    // screen, and turning back brings it home.
    m_camera->SetYaw(0.0f);
    Frames(1, 16);
    const float turned = m_cursor->GetPosition().x;
    // Only the size of the shift is tested, with a loose lower bound. That the shift is the right
    // one follows from the look-at check below, which must still match the pinned direction.
    EXPECT_GT(std::fabs(turned - 0.5f), 0.01f);
    const oxa::Vector3 look = m_cursor->GetLookAtVector();
    EXPECT_NEAR(look.x, pinned.x, 1e-3f);
    EXPECT_NEAR(look.y, pinned.y, 1e-3f);
    m_camera->SetYaw(10.0f);
    Frames(1, 16);
    EXPECT_NEAR(m_cursor->GetPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(m_cursor->GetPosition().y, 0.55f, 1e-3f);

    // With the pin released, the same 10 degree turn and frame that shifted the cursor before must
    // leave it in place.
    m_cursor->Fix3DPosition(false);
    m_camera->SetYaw(0.0f);
    Frames(1, 16);
    EXPECT_NEAR(m_cursor->GetPosition().x, 0.5f, 1e-3f);
}

TEST_F(CursorManagerTest, SlotsOwnTheirCursors)
{
    std::vector<std::string> log;
    // The probe is created with new and never deleted here: the slot takes it over, and the log
    // shows when the manager destroys it.
    auto* first = new ProbeCursor(log, "first");
    m_cursor->SetCursor(first, CCursorManager::CURSOR_TARGET_SPRITE);
    EXPECT_EQ(m_cursor->GetCursor(CCursorManager::CURSOR_TARGET_SPRITE), first);
    // Setting the cursor the slot holds keeps it.
    m_cursor->SetCursor(first, CCursorManager::CURSOR_TARGET_SPRITE);
    // Deleting the old cursor without comparing it to the new one would log an entry here and
    // leave the slot pointing at a dead object.
    EXPECT_TRUE(log.empty());
    m_cursor->SetCursor(new ProbeCursor(log, "second"), CCursorManager::CURSOR_TARGET_SPRITE);
    // The exact match also shows that putting a cursor into a slot has not moved it, since a move
    // would add an entry of its own.
    EXPECT_EQ(log, (std::vector<std::string>{"first destroyed"}));
    m_cursor->RemoveCursor(CCursorManager::CURSOR_TARGET_SPRITE);
    EXPECT_EQ(m_cursor->GetCursor(CCursorManager::CURSOR_TARGET_SPRITE), nullptr);
    EXPECT_EQ(log.back(), "second destroyed");

    // The 3D slot gets a probe instead of a CCursor3D. The side read from it must then fall back
    // to the right hand, and the setters must not treat it as a hand.
    m_cursor->SetCursor(new ProbeCursor(log, "hand"), CCursorManager::CURSOR_3D);
    m_cursor->SetCursor(new ProbeCursor(log, "sprite"), CCursorManager::CURSOR_TARGET_SPRITE);
    // Hand-only operations do nothing to a cursor that is no hand.
    EXPECT_EQ(m_cursor->Cursor3DGetSide(), CCursor3D::HAND_RIGHT);
    m_cursor->Cursor3DSetSide(CCursor3D::HAND_LEFT);
    m_cursor->SetAdjustForSpeed(false);
    m_cursor->Cursor3DSetBlendColor(1.0f, 0.0f, 0.0f);
    // Clearing leaves only what DeInit does: the 3D slot is emptied before the sprite slot. It
    // also destroys the probes while the local log still exists.
    log.clear();
    m_cursor->DeInit();
    EXPECT_EQ(log, (std::vector<std::string>{"hand destroyed", "sprite destroyed"}));
    EXPECT_EQ(m_cursor->GetCursor(CCursorManager::CURSOR_3D), nullptr);
}

TEST_F(CursorManagerTest, HandSideLivesInTheSharedDescription)
{
    tavik::CursorResource description;
    tavik::GeometryResource first;
    tavik::GeometryResource second;
    auto* hand = new CCursor3D(&first, &description);
    // This second cursor never enters a slot. It only shares the description, so it sees the side
    // change made through the manager.
    CCursor3D other(&second, &description);
    m_cursor->SetCursor(hand, CCursorManager::CURSOR_3D);
    EXPECT_EQ(m_cursor->Cursor3DGetSide(), CCursor3D::HAND_RIGHT);
    m_cursor->Cursor3DSetSide(CCursor3D::HAND_LEFT);
    EXPECT_EQ(m_cursor->Cursor3DGetSide(), CCursor3D::HAND_LEFT);
    EXPECT_EQ(other.GetHandSide(), CCursor3D::HAND_LEFT);
    EXPECT_FALSE(description.m_rightHand);
    m_cursor->SetAdjustForSpeed(false);
    EXPECT_FALSE(hand->GetAdjustForSpeed());
    // The hand was built on the addresses of local resources, so it is removed while they still
    // exist. TearDown would come too late.
    m_cursor->RemoveCursor(CCursorManager::CURSOR_3D);
}

TEST_F(CursorManagerTest, ASpriteIsCentredOnTheCursorPoint)
{
    // Corners 0 and 1 are opposite each other, half the size away from the cursor point: x is 0.3
    // - 0.05 and 0.3 + 0.05, y is 0.6 - 0.025 and 0.6 + 0.025.
    tavik::CCursorGraphicOverlay sprite(0.1f, 0.05f);
    ASSERT_NE(sprite.GetOverlay(), nullptr);
    EXPECT_TRUE(sprite.GetOverlay()->IsVisible());
    sprite.SetPosition(oxa::Vector2(0.3f, 0.6f), oxa::Matrix44::Identity);
    const oxa::Vector3* corners = sprite.GetOverlay()->GetPositions()->GetArray();
    EXPECT_NEAR(corners[0].x, 0.25f, kCursorTolerance);
    EXPECT_NEAR(corners[0].y, 0.575f, kCursorTolerance);
    EXPECT_NEAR(corners[1].x, 0.35f, kCursorTolerance);
    EXPECT_NEAR(corners[1].y, 0.625f, kCursorTolerance);
}

TEST(OrientationUpdateManagerTest, InertiaLevelIsKeptUntilTheManagerIsReset)
{
    tavik::COrientationUpdateManager::DestroySingletonInstance();
    tavik::COrientationUpdateManager* manager = tavik::COrientationUpdateManager::GetSingletonInstance();
    EXPECT_EQ(manager->GetInertiaLevel(), 0.0f);
    manager->SetInertiaLevel(2.5f);
    EXPECT_EQ(tavik::COrientationUpdateManager::GetSingletonInstance()->GetInertiaLevel(), 2.5f);
    tavik::COrientationUpdateManager::DestroySingletonInstance();
    // The fast getter answers null instead of creating an instance, while the plain getter makes a
    // new one at level 0. The local pointer above is dead by now, hence the new lookups.
    EXPECT_EQ(tavik::COrientationUpdateManager::GetSingletonInstanceFast(), nullptr);
    EXPECT_EQ(tavik::COrientationUpdateManager::GetSingletonInstance()->GetInertiaLevel(), 0.0f);
    tavik::COrientationUpdateManager::DestroySingletonInstance();
}

} // namespace
