/*
 * Exercises the ai::Cursor functions, called directly or as command strings, and reads the tavik
 * cursor manager, renderer and rail to see what arrived. The fixture rebuilds the view singletons
 * and the command registry around each of its tests and adds the resources that names such as
 * "global.lever" resolve to. Both routes act on the same rail, so a value set by a command can be
 * read back by a direct call. Timed moves advance with Frame calls. The last test does without the
 * fixture, because it needs a rendering module that has not started.
 */
#include "world/TestWorld.h"
#include "world/Listener.h"
#include "world/Rails.h"

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/Cursor.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/CursorRenderer.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/VolmActor.h>


#include <memory>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;

// The test world with the cursor commands over a fresh cursor manager,
// camera and rendering module; "global.lever" is a rail of three vertices
// at positions 0, 0.5 and 1, "global.knob" a geometry, "global.hand" an
// actor and "global.hand_cursor" a cursor description.
class CursorTest : public TestWorld {
protected:
    void SetUp() override
    {
        // Old view singletons go before the world starts, so no state from an earlier test reaches
        // this one. The global context is fetched only after Start, and the rail is added last,
        // once the cameras are there.
        DestroyViews();
        TestWorld::SetUp();
        Start();
        // Rebuilds the command registry with the cursor commands, which Run relies on.
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsCursor();
        tavik::Context* global = Manager()->GetGlobalContext();
        auto* knob = new tavik::GeometryResource();
        // The name within the global context is what makes the handle "global.knob" resolve; the
        // other resources work the same way. The fixture hands over raw pointers and never deletes
        // them itself.
        knob->SetName("knob");
        global->AddResource(knob);
        auto* hand = new tavik::VolmActor();
        hand->SetName("hand");
        global->AddResource(hand);
        auto* description = new tavik::CursorResource();
        description->SetName("hand_cursor");
        global->AddResource(description);
        m_Cameras = std::make_unique<SceneCameras>();
        m_Rail = AddRail(*this, "lever");
        // A fatal failure here makes GoogleTest skip the test body, which uses m_Rail without
        // checking it.
        ASSERT_NE(nullptr, m_Rail);
    }
    void TearDown() override
    {
        ai::CommandManager::DestroySingletonInstance();
        // The world goes down while the scene cameras still exist, and the view singletons are
        // destroyed last.
        TestWorld::TearDown();
        m_Cameras.reset();
        DestroyViews();
    }
    // Used on both sides of a test, so it neither inherits nor leaves behind a cursor manager,
    // rendering module or camera.
    static void DestroyViews()
    {
        tavik::CCursorManager::DestroySingletonInstance();
        tavik::OrvoModuleBase::DestroySingletonInstance();
        tavik::Camera::DestroySingletonInstance();
    }
    // Gives a command's result as text, so a numeric answer has to be parsed. Exceptions pass
    // through, which lets tests expect a throw from a command.
    static std::string Run(const std::string& command)
    {
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }
    // Where the rail's timed move is headed.
    float MoveTarget() const { return m_Rail->GetInterpolator().End(); }

    std::unique_ptr<SceneCameras> m_Cameras;
    tavik::RailResource* m_Rail = nullptr;
    // Built with the fixture, before SetUp has added the rail, so the name has to be resolved when
    // the handle is used and not when it is made.
    ResPtr m_Lever{"global.lever"};
};

TEST_F(CursorTest, PositionCentreAndRegionAreTheCursorManagers)
{
    std::vector<oxa::Vector2> announced;
    FunctionListener<oxa::Vector2&> onMove([&](oxa::Vector2& position) { announced.push_back(position); });
    ai::CursorGetSignalPositionChanged().Connect(onMove);
    ai::CursorSetPosition(oxa::Vector2(0.2f, 0.3f));
    EXPECT_EQ(oxa::Vector2(0.2f, 0.3f), ai::CursorGetPosition());
    // The whole list is compared, so one set call must announce exactly one position.
    EXPECT_EQ((std::vector<oxa::Vector2>{{0.2f, 0.3f}}), announced);
    EXPECT_FALSE(ai::CursorIsCentered());
    ai::CursorSetPositionCenter();
    EXPECT_TRUE(ai::CursorIsCentered());

    // The region's values in their order: minimum y, minimum x, maximum y,
    // maximum x.
    ai::CursorSetRegion(0.2f, 0.1f, 0.8f, 0.7f);
    // Each axis is clamped to the region by itself: (0, 0) becomes (0.1, 0.2), with x taken from
    // the second argument above and y from the first.
    ai::CursorSetPosition(oxa::Vector2(0.0f, 0.0f));
    EXPECT_EQ(oxa::Vector2(0.1f, 0.2f), ai::CursorGetPosition());
    ai::CursorSetPosition(oxa::Vector2(1.0f, 1.0f));
    EXPECT_EQ(oxa::Vector2(0.7f, 0.8f), ai::CursorGetPosition());
    // Opens the region again; otherwise the y of 0.1 set next would be raised to 0.2 and the
    // duration below would come out shorter.
    ai::CursorSetRegion(0.0f, 0.0f, 1.0f, 1.0f);

    // A move to the centre lasts its distance over its speed, at least 300 ms.
    ai::CursorSetPosition(oxa::Vector2(0.5f, 0.1f));
    // The way from (0.5, 0.1) to the centre is 0.4 long; 0.4 / 0.5 is 0.8 s, returned as 800 ms.
    EXPECT_FLOAT_EQ(800.0f, std::stof(Run("CursorMoveToCenter(0.5)")));
    // Ten frames of 100 ms give 1000 ms, enough for the 800 ms move to end.
    for (int i = 0; i < 10; ++i)
        Frame(100);
    EXPECT_TRUE(ai::CursorIsCentered());
    // The cursor is already at the centre, so the distance is zero and the lower limit of 300 ms
    // applies.
    EXPECT_FLOAT_EQ(300.0f, ai::CursorMoveToCenter(100.0f));

    ai::CursorFix3DPosition(true);
    EXPECT_TRUE(tavik::CCursorManager::GetSingletonInstance()->IsFixed3D());
    ai::CursorFix3DPosition(false);
    ai::CursorSetAdjustForSpeed(true);
    EXPECT_EQ(tavik::CCursorManager::GetSingletonInstance()->GetLookAtVector(), ai::CursorGetLookAtVector());
    EXPECT_EQ(tavik::CCursorManager::GetSingletonInstance()->GetLookAtUpVector(), ai::CursorGetLookAtUpVector());
    // Without the rendering module's wide camera there is no picking ray.
    oxa::Segment3D ray;
    EXPECT_FALSE(ai::CursorCreateRayFromPosition(ray));
}

TEST_F(CursorTest, TheWideViewportTestLooksAtTheHeightOnly)
{
    ai::CameraSetViewportToStdWide();
    struct Case {
        oxa::Vector2 position;
        bool inside;
    };
    // Heights of 0.175 and 0.925 still count as inside, while 0.1 and 0.95 do not. The last case
    // sits at the left edge, x = 0, and passes because only y is tested.
    const Case cases[] = {
        {{0.5f, 0.1f}, false},   {{0.5f, 0.5f}, true},  {{0.5f, 0.175f}, true},
        {{0.5f, 0.925f}, true},  {{0.5f, 0.95f}, false}, {{0.0f, 0.5f}, true},
    };
    for (const Case& c : cases) {
        ai::CursorSetPosition(c.position);
        EXPECT_EQ(c.inside, ai::CursorIsInWideViewport()) << c.position.x << " " << c.position.y;
    }
}

TEST_F(CursorTest, TheHandAndTheTargetSpriteAreInstalledInTheirSlots)
{
    tavik::CCursorManager& cursors = *tavik::CCursorManager::GetSingletonInstance();
    tavik::CursorRenderer& renderer = *tavik::OrvoModuleBase::GetSingletonInstance()->GetCursorRenderer();
    ai::CursorSet3D(ResPtr("global.hand_cursor"), ResPtr("global.hand"));
    // The cast is unchecked and holds because SetUp added a VolmActor under this name.
    auto* hand = static_cast<tavik::VolmActor*>(tavik::Resource::GetResource("global.hand"));
    ASSERT_NE(nullptr, cursors.GetCursor(tavik::CCursorManager::CURSOR_3D));
    EXPECT_EQ(tavik::CCursor3D::GetStaticType(), cursors.GetCursor(tavik::CCursorManager::CURSOR_3D)->GetType());
    // Installing the hand does more than fill the slot: the actor also moves to the cursor layer
    // at index 0 and becomes the renderer's cursor actor.
    EXPECT_EQ(0u, hand->GetLayerIndex());
    EXPECT_EQ(tavik::Node::LAYER_NODE_CURSOR, hand->GetLayerNodeType());
    EXPECT_EQ(hand, renderer.GetCursorActor());

    // ai and tavik have separate enums for the side, so both values are tried; a swapped mapping
    // would fail here.
    ai::Cursor3DSetSide(ai::HAND_SIDE_LEFT);
    EXPECT_EQ(tavik::CCursor3D::HAND_LEFT, cursors.Cursor3DGetSide());
    ai::Cursor3DSetSide(ai::HAND_SIDE_RIGHT);
    EXPECT_EQ(tavik::CCursor3D::HAND_RIGHT, cursors.Cursor3DGetSide());
    ai::Cursor3DSetBlendColor(1.0f, 0.5f, 0.25f);
    // Alpha and visibility reach the cursor renderer, so these settings need one to exist; the
    // last test covers the case without it.
    ai::Cursor3DSetAlpha(0.5f);
    EXPECT_FLOAT_EQ(0.5f, ai::Cursor3DGetAlpha());
    ai::Cursor3DSetVisibility(false);
    EXPECT_FALSE(renderer.IsVisible());

    ai::CursorAddTargetSprite("/gamedata/common/textures/target.png", 0.1f, 0.2f);
    ASSERT_NE(nullptr, cursors.GetCursor(tavik::CCursorManager::CURSOR_TARGET_SPRITE));
    EXPECT_EQ(tavik::CCursorSprite::GetStaticType(),
              cursors.GetCursor(tavik::CCursorManager::CURSOR_TARGET_SPRITE)->GetType());
    ai::CursorRemoveTargetSprite();
    // Removal empties the slot, so the lookup gives null and not a hidden sprite.
    EXPECT_EQ(nullptr, cursors.GetCursor(tavik::CCursorManager::CURSOR_TARGET_SPRITE));

    ResPtr description("global.hand_cursor");
    ai::CursorSetDefaultAlpha(description, 0.25f);
    EXPECT_FLOAT_EQ(0.25f, ai::CursorGetDefaultAlpha(description));

    // Both handles are strict.
    EXPECT_THROW(ai::CursorSet3D(ResPtr("global.knob"), ResPtr("global.hand")), oxa::Exception);
    // Only one handle is wrong in each call, so the throw can be put down to that handle.
    EXPECT_THROW(ai::CursorSet3D(ResPtr("global.hand_cursor"), ResPtr("global.knob")), oxa::Exception);
    EXPECT_THROW(ai::CursorGetDefaultAlpha(ResPtr("global.hand")), oxa::Exception);
}

TEST_F(CursorTest, RailsAreReadAndTunedThroughTheirHandle)
{
    // Three vertices make two segments. The initial vertex is number 1, at 0.5, where the reset
    // further down puts the control point back.
    EXPECT_EQ(2u, ai::CursorRailGetNumberOfSegments(m_Lever));
    EXPECT_EQ(3u, ai::CursorRailGetNumberOfVertices(m_Lever));
    EXPECT_EQ(1u, ai::CursorRailGetInitialVertex(m_Lever));
    EXPECT_FLOAT_EQ(0.5f, ai::CursorRailGetVertexPosition(m_Lever, 1));
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetVertexPosition(m_Lever, 2));
    EXPECT_EQ(m_Rail->GetLookAtPoint(), ai::CursorRailGetLookAtPoint(m_Lever));
    float pitch = -1.0f, yaw = -1.0f;
    ai::CursorRailGetOrientation(m_Lever, pitch, yaw);
    EXPECT_EQ(0.0f, pitch);
    EXPECT_EQ(0.0f, yaw);

    std::vector<float> changes;
    FunctionListener<tavik::Resource*, float> onChange([&](tavik::Resource*, float position) { changes.push_back(position); });
    ai::CursorGetSignalRailControlPointChanged(m_Lever).Connect(onChange);
    Run("CursorRailSetControlPointPosition(global.lever, 0.8)");
    EXPECT_FLOAT_EQ(0.8f, ai::CursorRailGetControlPointPosition(m_Lever));
    // From 0.8, vertex 2 at 1.0 is 0.2 away and vertex 1 at 0.5 is 0.3 away, so 2 is the closest.
    EXPECT_EQ(2u, ai::CursorRailGetClosestVertexIndex(m_Lever));
    Run("CursorRailSetControlPointPositionOnVertex(global.lever, 2)");
    EXPECT_FLOAT_EQ(1.0f, ai::CursorRailGetControlPointPosition(m_Lever));
    ai::CursorRailResetHotspotInitialPosition(m_Lever);
    EXPECT_FLOAT_EQ(0.5f, ai::CursorRailGetControlPointPosition(m_Lever));
    // Each of the three ways to place the control point raises the signal once, the reset
    // included. The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(3u, changes.size());
    EXPECT_FLOAT_EQ(0.8f, changes[0]);
    EXPECT_FLOAT_EQ(1.0f, changes[1]);
    EXPECT_FLOAT_EQ(0.5f, changes[2]);

    Run("CursorRailAttachHotspot(global.lever, global.knob)");
    EXPECT_EQ(tavik::Resource::GetResource("global.knob"), ai::CursorRailGetHotspot(m_Lever));
    // A hotspot has to be a geometry; a cursor description exists under this name but is refused.
    EXPECT_THROW(Run("CursorRailAttachHotspot(global.lever, global.hand_cursor)"), oxa::Exception);

    float min = -1.0f, max = -1.0f;
    Run("CursorRailSetRange(global.lever, 0.2, 0.8)");
    ai::CursorRailGetRange(m_Lever, min, max);
    EXPECT_EQ((std::vector<float>{0.2f, 0.8f}), (std::vector<float>{min, max}));
    // The reset restores the whole rail, 0 to 1, whatever range was set before.
    ai::CursorRailResetRange(m_Lever);
    ai::CursorRailGetRange(m_Lever, min, max);
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f}), (std::vector<float>{min, max}));

    // The second argument is the segment and the third the direction: segment 1 turns backward
    // while segment 0 stays bidirectional.
    Run("CursorRailSetDirection(global.lever, 1, 1)");
    EXPECT_EQ(tavik::RailSegment::DIRECTION_BACKWARD, m_Rail->SegmentAt(1)->GetDirection());
    EXPECT_EQ(tavik::RailSegment::DIRECTION_BIDIRECTIONAL, m_Rail->SegmentAt(0)->GetDirection());
    // With -1 in place of a segment number, segment 0 changes too although it is not named.
    Run("CursorRailSetDirection(global.lever, -1, 0)");
    EXPECT_EQ(tavik::RailSegment::DIRECTION_FORWARD, m_Rail->SegmentAt(0)->GetDirection());
    // Here -1 reaches the snap factor of the rail itself, which is why the rail and not a segment
    // is read.
    Run("CursorRailSetSnapFactor(global.lever, -1, 0.3)");
    EXPECT_FLOAT_EQ(0.3f, m_Rail->GetSnapFactor());
    ai::CursorRailSetSensitivity(m_Lever, 0, 0.25f);
    EXPECT_FLOAT_EQ(0.25f, m_Rail->SegmentAt(0)->GetSensitivity());
    // The angle is passed in degrees: 30 * 0.017453292 is about 0.5236 radians.
    ai::CursorRailSetMaxAngle(m_Lever, 1, 30.0f);
    EXPECT_FLOAT_EQ(30.0f * 0.017453292f, m_Rail->SegmentAt(1)->GetMaxAngle()); // kept in radians

    oxa::Vector3 point;
    // The last argument is a position along the rail, so 0.5 asks for the middle vertex.
    ai::CursorRailGet3DPosition(m_Lever, point, 0.5f);
    EXPECT_NEAR(0.0f, point.x, 0.0001f);
    EXPECT_FLOAT_EQ(10.0f, point.y);
    oxa::Vector2 screen(-1.0f, -1.0f);
    ai::CursorRailGet2DPosition(m_Lever, screen, 0.5f);
    // The screen position goes through the camera, so it is compared with a wider tolerance than
    // the values the rail stores.
    EXPECT_NEAR(0.5f, screen.x, 0.001f);

    // The signals are the rail's own.
    EXPECT_EQ(&m_Rail->m_SignalReleased, &ai::CursorGetSignalRailReleased(m_Lever));
    EXPECT_EQ(&m_Rail->m_SignalForcedRelease, &ai::CursorGetSignalRailForcedRelease(m_Lever));
    EXPECT_EQ(&m_Rail->m_SignalControlPointAtVertex, &ai::CursorGetSignalRailControlPointAtVertex(m_Lever));
    EXPECT_EQ(&m_Rail->m_SignalBustedMaxAngle, &ai::CursorGetSignalRailBustedMaxAngle(m_Lever));
    EXPECT_EQ(&m_Rail->m_SignalMoveToFinished, &ai::CursorGetSignalMoveToFinished(m_Lever));

    // Every rail function converts its handle strictly.
    EXPECT_THROW(ai::CursorRailGrab(ResPtr("global.knob"), true), oxa::Exception);
    // The command route fails in the same way as the direct call, here with a name that no
    // resource has.
    EXPECT_THROW(Run("CursorRailShow(global.nothing, true)"), oxa::Exception);
}

TEST_F(CursorTest, GrabbingMovingAndReleasingARail)
{
    std::vector<tavik::Resource*> grabbed;
    FunctionListener<tavik::Resource*> onGrab([&](tavik::Resource* rail) { grabbed.push_back(rail); });
    ai::CursorGetSignalGrabRail().Connect(onGrab);
    ai::CursorRailGrab(m_Lever, true);
    EXPECT_TRUE(ai::CursorRailIsGrabbed(m_Lever));
    EXPECT_EQ((std::vector<tavik::Resource*>{m_Rail}), grabbed);
    EXPECT_TRUE(ai::CursorRailIsUpdatingCursorPosition(m_Lever));
    EXPECT_FALSE(ai::CursorRailIsAttachedToCamera(m_Lever));

    std::vector<float> changes;
    FunctionListener<tavik::Resource*, float> onChange([&](tavik::Resource*, float position) { changes.push_back(position); });
    ai::CursorGetSignalRailControlPointChanged(m_Lever).Connect(onChange);
    // The vector is a displacement of the cursor, not a position on the rail. The checks therefore
    // fix no exact distance; they ask for at least one change signal and a control point beyond
    // 0.5, where it started.
    for (int i = 0; i < 3; ++i)
        ai::CursorRailMove(m_Lever, oxa::Vector2(0.05f, 0.0f), false);
    EXPECT_FALSE(changes.empty());
    EXPECT_GT(ai::CursorRailGetControlPointPosition(m_Lever), 0.5f);

    std::vector<float> released;
    FunctionListener<tavik::Resource*, float> onRelease([&](tavik::Resource*, float position) { released.push_back(position); });
    ai::CursorGetSignalRailReleased(m_Lever).Connect(onRelease);
    ai::CursorRailRelease(m_Lever);
    EXPECT_FALSE(ai::CursorRailIsGrabbed(m_Lever));
    // One release gives exactly one signal, although the control point was moved several times
    // before it.
    EXPECT_EQ(1u, released.size());

    Run("CursorRailShow(global.lever, true)");
    EXPECT_TRUE(ai::CursorRailIsShowing(m_Lever));
    Run("CursorRailShow(global.lever, false)");
    EXPECT_FALSE(ai::CursorRailIsShowing(m_Lever));
}

TEST_F(CursorTest, TimedMovesHeadForTheirTarget)
{
    // Counts over the whole test. The final check for 1 therefore also shows that the nine moves
    // of the table, each stopped before its end, never reported a finish.
    uint32_t finished = 0;
    FunctionListener<tavik::Resource*> onFinished([&](tavik::Resource*) { ++finished; });
    ai::CursorGetSignalMoveToFinished(m_Lever).Connect(onFinished);
    struct Case {
        const char* command;
        float from;
        float target;
    };
    // From 0.3, vertex 1 at 0.5 is 0.2 away and vertex 0 is 0.3 away, so the target is 0.5. From
    // 0.5, both 0.3 and 0.7 are 0.2 away and the first listed wins; from 0.45 the nearer 0.3 wins
    // although it is listed second. With vertices 2 and 0 from 0.5, the tie goes to vertex 2, at
    // 1.0.
    const Case cases[] = {
        {"CursorRailMoveTo(global.lever, 0.9, 1)", 0.5f, 0.9f},
        {"CursorRailMoveToVertex(global.lever, 2, 1)", 0.5f, 1.0f},
        // The vertex nearest the control point.
        {"CursorRailMoveToClosestNeighbour(global.lever, 1)", 0.3f, 0.5f},
        {"CursorRailMoveToClosestNeighbour(global.lever, 1)", 0.1f, 0.0f},
        // The nearer of two positions; a tie takes the first.
        {"CursorRailMoveToClosestPosition(global.lever, 0.3, 0.7, 1)", 0.5f, 0.3f},
        {"CursorRailMoveToClosestPosition(global.lever, 0.3, 0.7, 1)", 0.6f, 0.7f},
        {"CursorRailMoveToClosestPosition(global.lever, 0.7, 0.3, 1)", 0.45f, 0.3f},
        {"CursorRailMoveToClosestVertex(global.lever, 0, 2, 1)", 0.75f, 1.0f},
        {"CursorRailMoveToClosestVertex(global.lever, 2, 0, 1)", 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        // The previous case's move is still under way, so it is stopped before the control point
        // is placed. IsMoving below then speaks for this command alone.
        ai::CursorRailStopMove(m_Lever);
        ai::CursorRailSetControlPointPosition(m_Lever, c.from);
        Run(c.command);
        EXPECT_TRUE(ai::CursorRailIsMoving(m_Lever)) << c.command << " from " << c.from;
        // No frame has run, so this reads where the move is headed and not where the control point
        // is.
        EXPECT_FLOAT_EQ(c.target, MoveTarget()) << c.command << " from " << c.from;
    }

    // A move runs to its end on the frames and says so.
    ai::CursorRailStopMove(m_Lever);
    EXPECT_FALSE(ai::CursorRailIsMoving(m_Lever));
    ai::CursorRailSetControlPointPosition(m_Lever, 0.0f);
    // The duration is in seconds: ten frames of 100 ms add up to exactly the one second needed.
    ai::CursorRailMoveTo(m_Lever, 0.5f, 1.0f);
    for (int i = 0; i < 10; ++i)
        Frame(100);
    EXPECT_FLOAT_EQ(0.5f, ai::CursorRailGetControlPointPosition(m_Lever));
    EXPECT_FALSE(ai::CursorRailIsMoving(m_Lever));
    EXPECT_EQ(1u, finished);
}

// Before the rendering module has started, it has no cursor renderer for
// the renderer's settings to reach.
TEST(CursorRendererTest, WithoutTheRendererTheSettingsReachNothing)
{
    // No fixture cleans up for this test, so it removes any rendering module left by an earlier
    // one itself.
    tavik::OrvoModuleBase::DestroySingletonInstance();
    ai::Cursor3DSetAlpha(0.5f);
    ai::Cursor3DSetVisibility(false);
    // The 0.5 set above was not kept anywhere, so the getter falls back to 0.
    EXPECT_EQ(0.0f, ai::Cursor3DGetAlpha());
    // Leaves no module behind for later tests, should the calls above have made one.
    tavik::OrvoModuleBase::DestroySingletonInstance();
}

} // namespace
} // namespace ai_test
