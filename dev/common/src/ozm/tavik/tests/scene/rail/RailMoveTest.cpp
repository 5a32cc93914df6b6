#include "RailFixture.h"

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/GraphicOverlay.h>

#include <nevra/Node.h>
#include <orvo/Array.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tavik_rail_test {
namespace {

using tavik::RailResource;
using tavik::RailSegment;
using Events = std::vector<std::string>;

constexpr float kMoveTolerance = 1e-4f;
constexpr float kDegrees = 0.017453292f;

oxa::Vector2 AtAngle(float degrees, float length)
{
    return oxa::Vector2(std::cos(degrees * kDegrees) * length, std::sin(degrees * kDegrees) * length);
}

class RailMoveTest : public RailFixture {};

TEST_F(RailMoveTest, DirectionAndMaxAngleDecideWhatADragDoes)
{
    struct Case {
        uint32_t direction;
        float maxAngle;
        float dragDegrees;
        bool moves;
        bool busts;
    };
    const Case cases[] = {
        {2, 180.0f, 0.0f, true, false},   // bidirectional, along the curve
        {2, 180.0f, 180.0f, true, false}, // bidirectional, against it
        {0, 120.0f, 10.0f, true, false},  // forward, along
        {0, 120.0f, 100.0f, false, false}, // forward, backward part within the angle: blocked
        {0, 120.0f, 150.0f, false, true}, // forward, beyond the angle
        {0, 60.0f, 100.0f, false, true},  // below 90 degrees every backward drag breaks
        {1, 180.0f, 80.0f, false, true},  // backward, any part along the tangent
        {1, 180.0f, 170.0f, true, false}, // backward, against the tangent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.dragDegrees));
        RailRecord record = Line();
        record.direction = c.direction;
        record.maxAngle = c.maxAngle;
        std::unique_ptr<RailResource> rail = Rail(record);
        rail->SetControlPoint(0.25f);
        RailLog log(*rail);
        rail->MoveCursor(AtAngle(c.dragDegrees, 0.01f), false);
        EXPECT_EQ(std::fabs(rail->GetControlPoint() - 0.25f) > kMoveTolerance, c.moves);
        EXPECT_EQ(!log.m_Events.empty() && log.m_Events.back() == "busted", c.busts);
    }
}

TEST_F(RailMoveTest, AnOpenRailStopsAtItsEndsAndNamesEachVertexOnce)
{
    RailRecord record = Line();
    std::unique_ptr<RailResource> rail = Rail(record);
    RailLog log(*rail);
    for (int i = 0; i < 12; ++i)
        rail->MoveCursor(oxa::Vector2(0.05f, 0.0f), false);
    EXPECT_FLOAT_EQ(rail->GetControlPoint(), 1.0f);
    EXPECT_EQ(rail->GetCurrentSegment(), 1u);
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "vertex 1 500"), 1);
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "vertex 2 1000"), 1);
    // Each vertex signal follows the change it belongs to.
    const auto at = std::find(log.m_Events.begin(), log.m_Events.end(), "vertex 1 500");
    ASSERT_NE(at, log.m_Events.begin());
    EXPECT_EQ(*(at - 1), "changed 500");

    for (int i = 0; i < 12; ++i)
        rail->MoveCursor(oxa::Vector2(-0.05f, 0.0f), false);
    EXPECT_FLOAT_EQ(rail->GetControlPoint(), 0.0f);
    EXPECT_EQ(rail->GetCurrentSegment(), 0u);
    EXPECT_EQ(log.m_Events.back(), "changed 0");
}

TEST_F(RailMoveTest, AClosedRailContinuesPastItsEndAtTheStart)
{
    std::unique_ptr<RailResource> rail = Rail(Square());
    rail->SetControlPoint(0.9f);
    ASSERT_EQ(rail->GetCurrentSegment(), 3u);
    RailLog log(*rail);
    // The closing segment runs down the left side of the screen.
    rail->MoveCursor(oxa::Vector2(0.0f, -0.2f), false);
    EXPECT_FLOAT_EQ(rail->GetControlPoint(), 0.0f);
    EXPECT_EQ(rail->GetCurrentSegment(), 0u);
    // The snap vertex starts as vertex 0: reaching it is no news.
    EXPECT_EQ(log.m_Events, (Events{"changed 0"}));
    rail->MoveCursor(oxa::Vector2(0.005f, 0.0f), false);
    EXPECT_GT(rail->GetControlPoint(), 0.0f);
    EXPECT_LT(rail->GetControlPoint(), 0.25f);
    // And backwards through 0 onto the closing segment.
    rail->SetControlPoint(0.0f);
    rail->MoveCursor(oxa::Vector2(-0.2f, 0.0f), false);
    EXPECT_FLOAT_EQ(rail->GetControlPoint(), 1.0f);
    EXPECT_EQ(rail->GetCurrentSegment(), 3u);
}

TEST_F(RailMoveTest, SnappingHoldsTheControlPointUntilTheMotionAddsUp)
{
    RailRecord record = Line();
    record.snapFactor = 0.05f;
    std::unique_ptr<RailResource> rail = Rail(record);
    RailLog log(*rail);
    rail->MoveCursor(oxa::Vector2(0.1f, 0.0f), false);
    ASSERT_NEAR(rail->GetControlPoint(), 0.5f, kMoveTolerance);
    EXPECT_TRUE(rail->IsSnapping());
    EXPECT_EQ(rail->GetSnapVertex(), 1u);
    log.m_Events.clear();

    int held = 0;
    while (rail->IsSnapping() && held < 100) {
        rail->MoveCursor(oxa::Vector2(0.0001f, 0.0f), false);
        if (rail->IsSnapping()) {
            ++held;
            EXPECT_NEAR(rail->GetControlPoint(), 0.5f, kMoveTolerance);
            EXPECT_LE(std::fabs(rail->GetSnapAccumulator()), 0.05f);
        }
    }
    EXPECT_GT(held, 2);
    EXPECT_LT(held, 100);
    // Held steps say nothing; the step that frees it moves it on.
    EXPECT_EQ(log.m_Events.size(), 1u);
    EXPECT_GT(rail->GetControlPoint(), 0.5f);
}

TEST_F(RailMoveTest, RangesKeepTheControlPointInsideAlsoThroughZero)
{
    RailRecord record = Line();
    std::unique_ptr<RailResource> rail = Rail(record);
    rail->SetRange(0.2f, 0.8f);
    RailLog log(*rail);
    rail->MoveCursor(oxa::Vector2(0.001f, 0.0f), false);
    EXPECT_FLOAT_EQ(rail->GetControlPoint(), 0.2f);
    for (int i = 0; i < 12; ++i)
        rail->MoveCursor(oxa::Vector2(0.05f, 0.0f), false);
    EXPECT_FLOAT_EQ(rail->GetControlPoint(), 0.8f);
    // Reaching a vertex that the range cuts off names no vertex.
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "vertex 2 1000"), 0);
    float min = 0.0f, max = 0.0f;
    rail->GetRange(min, max);
    EXPECT_FLOAT_EQ(min, 0.2f);
    EXPECT_FLOAT_EQ(max, 0.8f);

    std::unique_ptr<RailResource> square = Rail(Square());
    const float second = square->GetVertexPosition(1);
    const float last = square->GetVertexPosition(3);
    const float low = last + 0.03f;
    const float high = second - 0.03f;
    square->SetRange(low, high);
    square->SetControlPoint(0.01f);
    square->MoveCursor(oxa::Vector2(0.3f, 0.0f), false); // to the end of the first side
    EXPECT_FLOAT_EQ(square->GetControlPoint(), high);
    square->SetControlPoint(0.99f);
    square->MoveCursor(oxa::Vector2(0.0f, -0.3f), false); // on through 0
    EXPECT_TRUE(square->GetControlPoint() >= low || square->GetControlPoint() <= high);
    square->SetControlPoint(0.99f);
    square->MoveCursor(oxa::Vector2(0.0f, 0.3f), false); // back up the closing side
    EXPECT_FLOAT_EQ(square->GetControlPoint(), low);
}

TEST_F(RailMoveTest, GrabMoveAndReleaseDriveTheCursor)
{
    std::unique_ptr<RailResource> rail = Rail(Line());
    tavik::CCursorManager* cursor = tavik::CCursorManager::GetSingletonInstance();
    cursor->SetPosition(oxa::Vector2(0.5f, 0.5f));
    rail->Grab(true);
    EXPECT_TRUE(rail->IsGrabbed());
    // The cursor looks at the view centre, the control point sits left of it.
    oxa::Vector2 start;
    ASSERT_TRUE(rail->GetScreenPosition(start, 0.0f));
    EXPECT_NEAR(rail->GetActivationDelta().x, 0.5f - start.x, 1e-3f);

    rail->MoveCursor(oxa::Vector2(0.01f, 0.0f), false);
    oxa::Vector2 expected;
    rail->GetScreenPosition(expected, rail->GetControlPoint());
    expected += rail->GetActivationDelta();
    oxa::Vector2 full;
    m_camera->WideViewportToFullViewport(full, expected);
    EXPECT_NEAR(cursor->GetPosition().x, full.x, kMoveTolerance);
    EXPECT_NEAR(cursor->GetPosition().y, full.y, kMoveTolerance);

    // The fixed 3D direction instead of the cursor.
    const oxa::Vector2 before = cursor->GetPosition();
    rail->MoveCursor(oxa::Vector2(0.01f, 0.0f), true);
    EXPECT_EQ(cursor->GetPosition(), before);
    rail->GetScreenPosition(expected, rail->GetControlPoint());
    expected += rail->GetActivationDelta();
    const tavik::Camera::Frustum& frustum = m_camera->GetWideFrustum();
    const oxa::Vector3& fixed = cursor->GetFix3DVector();
    EXPECT_NEAR(fixed.x, (expected.x - 0.5f) * frustum.width, kMoveTolerance);
    EXPECT_NEAR(fixed.y, frustum.nearPlane, kMoveTolerance);
    EXPECT_NEAR(fixed.z, (expected.y - 0.5f) * frustum.height, kMoveTolerance);

    RailLog log(*rail);
    rail->Release();
    rail->Release();
    EXPECT_FALSE(rail->IsGrabbed());
    ASSERT_EQ(log.m_Events.size(), 1u);
    EXPECT_EQ(log.m_Events[0].rfind("released", 0), 0u);

    // Deactivating a grabbed rail forces its release.
    tavik_test::WarningRecorder warnings;
    rail->Activate();
    rail->Grab(false);
    EXPECT_FALSE(rail->IsUpdatingCursorPos());
    rail->Deactivate();
    EXPECT_EQ(log.m_Events.back().rfind("forced", 0), 0u);
}

TEST_F(RailMoveTest, APointerDraggingTheControlPointTakesItOneToOneOnScreen)
{
    // The rails lie in the wide band of three quarters of the 800 x 600
    // window's height: one upright and near like a lever in its slot, one
    // across, one leaning away and to the side so that its pace on screen
    // changes along it and its direction is neither axis.
    struct Case {
        const char* name;
        std::vector<oxa::Vector3> points;
    };
    const Case cases[] = {
        {"upright lever", {{0.375f, 3.0f, -0.75f}, {0.375f, 3.0f, 0.75f}}},
        {"across", {{-2.0f, 10.0f, 0.0f}, {2.0f, 10.0f, 0.0f}}},
        {"leaning away", {{-1.0f, 3.0f, -1.0f}, {-1.0f, 12.0f, 2.0f}}},
    };
    const oxa::Vector2 window(800.0f, 600.0f);
    // Where a rail position is drawn, in the window's pixels.
    const auto pixels = [this, &window](const RailResource& rail, float position) {
        oxa::Vector2 wide, full;
        rail.GetScreenPosition(wide, position);
        m_camera->WideViewportToFullViewport(full, wide);
        return oxa::Vector2(full.x * window.x, full.y * window.y);
    };
    const auto knob = [&pixels](const RailResource& rail) { return pixels(rail, rail.GetControlPoint()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RailRecord record;
        record.vertices = Polyline(c.points, false);
        record.initialVertex = 0;
        std::unique_ptr<RailResource> rail = Rail(record);
        rail->Grab(true);
        const oxa::Vector2 start = knob(*rail);
        oxa::Vector2 direction = pixels(*rail, 1.0f) - start;
        direction = direction / direction.GetLength();
        const auto pointerMove = [&window](const oxa::Vector2& move) {
            return oxa::Vector2(move.x / window.x, move.y / window.y);
        };
        // 40, 60 and 112 pixels along the rail, in one move each, and a move
        // across it that takes the knob nowhere.
        float travelled = 0.0f;
        for (const float length : {40.0f, 60.0f, 112.0f}) {
            const oxa::Vector2 before = knob(*rail);
            rail->FollowPointer(pointerMove(direction * length), false);
            EXPECT_NEAR((knob(*rail) - before).GetLength(), length, 1.0f);
            travelled += length;
        }
        EXPECT_NEAR((knob(*rail) - start).GetLength(), travelled, 2.0f);
        const oxa::Vector2 before = knob(*rail);
        rail->FollowPointer(pointerMove(oxa::Vector2(-direction.y, direction.x) * 50.0f), false);
        EXPECT_NEAR((knob(*rail) - before).GetLength(), 0.0f, 0.5f);
        // Back past the start in one move: it stops there.
        rail->FollowPointer(pointerMove(direction * -1000.0f), false);
        EXPECT_NEAR((knob(*rail) - start).GetLength(), 0.0f, 0.5f);
    }
}

TEST_F(RailMoveTest, TheHotspotFollowsTheControlPoint)
{
    std::unique_ptr<RailResource> rail = Rail(Line());
    tavik::GeometryResource hotspot;
    oxa::Matrix44 start = oxa::Matrix44::Identity;
    start.m[3] = -2.0f;
    start.m[7] = 10.0f;
    hotspot.SetLocalMatrix(start);
    rail->SetAttachedHotspot(&hotspot);
    EXPECT_EQ(rail->GetHotspot(), &hotspot);
    rail->SetControlPointOnVertex(2);
    // At the rail's own depth the hotspot goes where the vertex is.
    EXPECT_NEAR(hotspot.GetLocalMatrix().m[3], 2.0f, 1e-3f);
    EXPECT_NEAR(hotspot.GetLocalMatrix().m[7], 10.0f, 1e-3f);
    EXPECT_NEAR(hotspot.GetLocalMatrix().m[11], 0.0f, 1e-3f);
    rail->SetControlPointOnVertex(1);
    EXPECT_NEAR(hotspot.GetLocalMatrix().m[3], 0.0f, 1e-3f);

    // Attached to the camera: the hotspot takes the rail's matrix first.
    rail->SetAttachedToCamera(true);
    rail->SetControlPointOnVertex(2);
    EXPECT_NEAR(hotspot.GetLocalMatrix().m[3], 0.0f, 1e-3f); // not moved by itself
    oxa::Matrix44 lift = oxa::Matrix44::Identity;
    lift.m[11] = 5.0f;
    rail->SetLocalMatrix(lift);
    EXPECT_NEAR(hotspot.GetLocalMatrix().m[3], 2.0f, 1e-3f);
    EXPECT_NEAR(hotspot.GetLocalMatrix().m[11], 5.0f, 1e-3f);
    EXPECT_NEAR(rail->GetLocalMatrix().m[11], 5.0f, 1e-3f);
}

TEST_F(RailMoveTest, MoveToRunsTheControlPointOverTime)
{
    tavik_test::WarningRecorder warnings; // no scene to hang on
    std::unique_ptr<RailResource> rail = Rail(Line());
    rail->Activate();
    RailLog log(*rail);
    rail->MoveTo(0.00005f, 1.0f);
    EXPECT_EQ(log.m_Events, (Events{"finished"}));
    EXPECT_FALSE(rail->IsMoving());

    log.m_Events.clear();
    rail->MoveTo(0.5f, 1.0f); // 500 ms
    EXPECT_TRUE(rail->IsMoving());
    RunFrames(5, 50);
    EXPECT_NEAR(rail->GetControlPoint(), 0.25f, 1e-3f);
    // Paused with its context: nothing moves.
    rail->ResPause();
    RunFrames(5, 50);
    EXPECT_NEAR(rail->GetControlPoint(), 0.25f, 1e-3f);
    rail->ResResume();
    RunFrames(10, 50);
    EXPECT_NEAR(rail->GetControlPoint(), 0.5f, 1e-3f);
    EXPECT_FALSE(rail->IsMoving());
    EXPECT_EQ(log.m_Events.back(), "finished");
    EXPECT_EQ(std::count(log.m_Events.begin(), log.m_Events.end(), "finished"), 1);

    rail->MoveTo(1.0f, 1.0f);
    RunFrames(2, 50);
    rail->StopMoveTo();
    const float stopped = rail->GetControlPoint();
    RunFrames(5, 50);
    EXPECT_FLOAT_EQ(rail->GetControlPoint(), stopped);
    EXPECT_FALSE(rail->IsMoving());
    rail->Deactivate();
}

TEST_F(RailMoveTest, AFieldOfViewChangeProjectsTheRailAgain)
{
    tavik_test::WarningRecorder warnings;
    std::unique_ptr<RailResource> rail = Rail(Line());
    rail->Activate();
    RailLog log(*rail);
    const float before = rail->VertexAt(2)->GetReferencePosition2D().x;
    const float length = rail->SegmentAt(0)->GetLength();
    m_camera->SetFOV(40.0f);
    EXPECT_GT(rail->VertexAt(2)->GetReferencePosition2D().x, before);
    EXPECT_GT(rail->SegmentAt(0)->GetLength(), length);
    EXPECT_NEAR(rail->GetVertexPosition(1), 0.5f, kMoveTolerance); // kept
    EXPECT_EQ(log.m_Events, (Events{"fov"}));

    // Paused, the rail does not listen.
    rail->ResPause();
    m_camera->SetFOV(72.0f);
    EXPECT_EQ(log.m_Events.size(), 1u);
    rail->ResResume();
    m_camera->SetFOV(60.0f);
    EXPECT_EQ(log.m_Events.size(), 2u);
    rail->Deactivate();
    m_camera->SetFOV(50.0f);
    EXPECT_EQ(log.m_Events.size(), 2u);
}

TEST_F(RailMoveTest, VerticesAndSegmentsCanBeShown)
{
    tavik_test::WarningRecorder warnings; // the marker pictures are not installed here
    std::unique_ptr<RailResource> rail = Rail(Line());
    // Hiding what was never shown does nothing.
    rail->ShowReferenceVertices(false);
    EXPECT_EQ(rail->VertexAt(0)->GetOverlay(tavik::RailVertex::SHOW_REFERENCE), nullptr);

    rail->ShowReferenceVertices(true);
    tavik::GraphicOverlay* marker = rail->VertexAt(1)->GetOverlay(tavik::RailVertex::SHOW_REFERENCE);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->IsVisible());
    EXPECT_NEAR(marker->GetRegion()[0], 0.5f - 0.06f, kMoveTolerance);
    EXPECT_NEAR(marker->GetRegion()[3], 0.5f + 0.06f, kMoveTolerance);
    EXPECT_TRUE(warnings.Contains("reticule_alpha.png"));
    rail->ShowReferenceVertices(false);
    EXPECT_FALSE(marker->IsVisible());

    rail->Grab(false);
    rail->ShowActivatedVertices(true);
    tavik::GraphicOverlay* activated = rail->VertexAt(1)->GetOverlay(tavik::RailVertex::SHOW_ACTIVATED);
    ASSERT_NE(activated, nullptr);
    EXPECT_NEAR(activated->GetRegion()[0], 0.5f - 0.06f + rail->GetActivationDelta().x, kMoveTolerance);

    rail->ShowReferenceSegments(true);
    EXPECT_TRUE(rail->IsShowing());
    ASSERT_TRUE(rail->SegmentAt(0)->IsLineBuilt());
    EXPECT_EQ(rail->SegmentAt(0)->GetLineNode()->GetFather(), rail->GetNode());
    EXPECT_EQ(rail->GetNode()->GetChildrenCount(), 2u);
    rail->ShowReferenceSegments(false);
    rail->ShowReferenceSegments(true); // built once
    EXPECT_EQ(rail->GetNode()->GetChildrenCount(), 2u);
}

// A rail given an overlay to carry along, as the cursor code does.
class RailWithOverlay : public RailResource {
public:
    using RailResource::SetOverlay;
};

TEST_F(RailMoveTest, TheOverlayFollowsTheCursor)
{
    RailWithOverlay rail;
    ASSERT_NO_THROW(tavik_test::Read(tavik_test::Format::Native, WriteRail(tavik_test::Format::Native, Line()),
                                     [&](oxa::Serializer& s) {
                                         s.Begin();
                                         rail.Serialize(s);
                                         s.End();
                                     }));
    rail.SetOverlay(tavik::GraphicOverlay::Create(oxa::Vector2(0.0f, 0.0f), oxa::Vector2(0.1f, 0.1f)));
    rail.MoveCursor(oxa::Vector2(0.01f, 0.0f), false);
    const tavik::CCursorManager* cursor = tavik::CCursorManager::GetSingletonInstance();
    oxa::Vector3* corners = nullptr;
    rail.GetOverlay()->GetPositions()->ModifyBegin(corners);
    EXPECT_NEAR(corners[0].x, cursor->GetPosition().x, kMoveTolerance);
    EXPECT_NEAR(corners[1].y, cursor->GetPosition().y + 0.1f, kMoveTolerance);
    rail.GetOverlay()->GetPositions()->ModifyEnd();
}

TEST_F(RailMoveTest, ACurveWhoseTangentNeverSettlesBlocksTheMove)
{
    // The first control point sits on the start: the curve has no direction
    // there, so every sub-step is halved again until the move gives up.
    RailRecord record = Line();
    record.vertices[0].out = record.vertices[0].position;
    std::unique_ptr<RailResource> rail = Rail(record);
    RailLog log(*rail);
    float position = 0.0f;
    EXPECT_EQ(rail->SegmentAt(0)->Move(position, oxa::Vector2(0.05f, 0.0f)), RailSegment::MOVE_BLOCKED);
    EXPECT_FLOAT_EQ(position, 0.0f);
    rail->MoveCursor(oxa::Vector2(0.05f, 0.0f), false);
    EXPECT_FLOAT_EQ(rail->GetControlPoint(), 0.0f);
    // Further along, the same segment moves as usual.
    rail->SetControlPoint(0.25f);
    rail->MoveCursor(oxa::Vector2(0.01f, 0.0f), false);
    EXPECT_GT(rail->GetControlPoint(), 0.25f);
}

} // namespace
} // namespace tavik_rail_test
