/*
 * Checks how AiSplinePath turns waypoints into Bezier curves and carries a node along them. Start
 * builds the curves with random inner points, each emitted engine frame advances the motion by its
 * milliseconds, and the two end signals are written to m_Events in the order they arrive. Because
 * the curves are random, most expectations first copy a curve from the path and then compare the
 * ball with a point on that copy. Timing follows from chord length divided by speed, and a
 * waypoint takes over the path's settings when it is added, so tests set the speed first.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_global/AiSplinePath.h>
#include <ozm_ai_global/Init.h>

#include <ozm_aisdk/NevraNode.h>

#include <ozm_tavik/Engine.h>

#include <cmath>
#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

// A spline path whose curves the test may read.
class ProbedPath : public ai::AiSplinePath {
public:
    using AiSplinePath::GetCurves;
    using AiSplinePath::GetSections;
    using AiSplinePath::IsStopped;
};

float Distance(const oxa::Vector3& a, const oxa::Vector3& b) { return (a - b).GetLength(); }

class SplinePathTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_global();
        // Every test draws its control points from the same stream.
        ai::AiSplinePath::GetRandom().Randomize(7);
        // The ball is made before the path is pointed at it by name. Without a second argument it
        // stands at (0, 50, 0), which the test of paths without a curve relies on.
        m_Ball = Square("ball");
        m_Path.SetGeometry(ai::ResPtr("global.ball"));
        m_Path.GetSignalPathEnd().Connect(m_PathEnd);
        m_Path.GetSignalAllPathEnd().Connect(m_AllPathEnd);
    }
    // The handlers are taken off while both the path and the world they were connected in still
    // exist.
    void TearDown() override
    {
        m_PathEnd.Disconnect();
        m_AllPathEnd.Disconnect();
        LogicWorld::TearDown();
    }

    // One engine frame of exactly `ms`.
    static void Step(uint32_t ms, uint32_t count = 1)
    {
        // An emission reaches each path that is still running, so tests with several paths on the
        // ball stop those they do not watch.
        for (uint32_t i = 0; i < count; ++i)
            tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(ms, 0);
    }
    static oxa::Matrix44 BallMatrix() { return ai::NevraNodeGetLocalMatrix(ai::ResPtr("global.ball")); }
    static oxa::Vector3 Ball()
    {
        // The translation is the fourth column, which is entries 3, 7 and 11 of the flat array.
        const oxa::Matrix44 m = BallMatrix();
        return oxa::Vector3(m(0, 3), m(1, 3), m(2, 3));
    }
    static oxa::Vector3 PointAt(const oxa::BezierCurve& curve, float t)
    {
        oxa::Vector3 point;
        curve.Evaluate(point, t);
        return point;
    }

    // Reads the path's keys from an init file of that text.
    void Load(ai::AiSplinePath& path, const std::string& text)
    {
        // The file is written relative to the data folder and read back under /gamedata. A second
        // call replaces its text, so one path can be loaded twice with different keys.
        m_Data.WriteText("init/spline.ai", text);
        ai::InitStruct init("/gamedata/init/spline.ai");
        path.OnLoadInitStruct(init);
    }

    // Both handlers write text into one list, so a single comparison covers the curve index, the
    // number of signals and their order.
    void OnPathEnd(uint32_t index) { m_Events.push_back("end " + std::to_string(index)); }
    void OnAllPathEnd() { m_Events.push_back("all"); }

    BlendGeometry* m_Ball = nullptr;
    ProbedPath m_Path;
    std::vector<std::string> m_Events;
    ai::AiSplinePath::PathEndSignal::Descriptor::FunctionMember<SplinePathTest> m_PathEnd{
        this, &SplinePathTest::OnPathEnd};
    ai::AiSplinePath::AllPathEndSignal::Descriptor::FunctionMember<SplinePathTest> m_AllPathEnd{
        this, &SplinePathTest::OnAllPathEnd};
};

TEST_F(SplinePathTest, InnerPointsLieAtTheirRadiusAroundTheSegmentInTheirHalf)
{
    // The pairs cover a skew segment, both directions along z, and segments that do not start at
    // the origin. Along z is the delicate case for building a frame around the segment, as an axis
    // parallel to it cannot serve as a helper.
    const oxa::Vector3 starts[] = {{0, 0, 0}, {1, 2, 3}, {5, 0, 0}, {0, 0, 10}, {-3, 4, 1}};
    const oxa::Vector3 ends[] = {{0, 0, 8}, {7, -2, 3}, {5, 6, 0}, {0, 0, 0}, {2, 4, -9}};
    for (float maxRadius : {2.0f, 5.0f}) {
        for (size_t i = 0; i < std::size(starts); ++i) {
            ProbedPath path;
            path.SetLooping(false);
            ai::ResPtr none("NULL");
            path.SetGeometry(none);
            path.AddWaypoint(starts[i]);
            path.AddWaypoint(ends[i]);
            // With a maximum of 2 the range has no width and both inner points must lie at exactly
            // 2; with 5 they may lie anywhere between.
            path.SetRadiusRangeAtPathIndex(0, 2.0f, maxRadius);
            path.Start();
            ASSERT_EQ(1u, path.GetMaxPath());
            const oxa::BezierCurve& curve = path.GetCurves()[0];
            EXPECT_EQ(starts[i], curve.GetStart());
            EXPECT_EQ(ends[i], curve.GetEnd());
            const oxa::Vector3 segment = ends[i] - starts[i];
            const float length = segment.GetLength();
            const oxa::Vector3 axis = segment / length;
            // The curve has four points: 0 and 3 are the waypoints, 1 and 2 the drawn ones. For
            // the first pair, 8 long, point 1 must lie at a height of 0 to 4 and point 2 at 4 to
            // 8.
            for (uint32_t k = 0; k < 2; ++k) {
                const oxa::Vector3 offset = curve[k + 1] - starts[i];
                // The projection on the axis gives the height along the segment, and what is left
                // of the offset after removing it is the distance from the axis.
                const float along = offset.Dot(axis);
                const float fromAxis = (offset - axis * along).GetLength();
                EXPECT_GE(fromAxis, 2.0f - 1e-3f) << i << " point " << k;
                EXPECT_LE(fromAxis, maxRadius + 1e-3f) << i << " point " << k;
                EXPECT_GE(along, 0.5f * length * static_cast<float>(k) - 1e-3f) << i << " point " << k;
                EXPECT_LE(along, 0.5f * length * static_cast<float>(k + 1) + 1e-3f) << i << " point " << k;
            }
        }
    }
}

TEST_F(SplinePathTest, TheAngleAroundTheSegmentIsDrawnInDegreesAndTurnedAsRadians)
{
    // Along +z the local frame is the world's: the inner points are the
    // draws themselves, radius, angle and height for each in turn.
    ai::AiSplinePath::GetRandom().Randomize(11);
    // A second generator with the same seed repeats the stream, so the test depends on the path
    // making exactly these draws in this order. An additional draw in Start would shift the values
    // that follow it.
    oxa::RandomUniform same(11);
    m_Path.SetLooping(false);
    m_Path.AddWaypoint(oxa::Vector3(0, 0, 0));
    m_Path.AddWaypoint(oxa::Vector3(0, 0, 10));
    m_Path.SetRadiusRangeAtPathIndex(0, 1.0f, 3.0f);
    m_Path.Start();
    for (uint32_t i = 0; i < 2; ++i) {
        const float radius = same.Random(1.0f, 3.0f);
        const float angle = same.Random(0.0f, 360.0f);
        // The segment is 10 long, so the first height is drawn from 0 to 5 and the second from 5
        // to 10.
        const float height = same.Random(5.0f * static_cast<float>(i), 5.0f * static_cast<float>(i + 1));
        const oxa::Vector3 expected(radius * std::cos(angle), radius * std::sin(angle), height);
        EXPECT_LT(Distance(expected, m_Path.GetCurves()[0][i + 1]), 1e-4f) << i;
    }
}

TEST_F(SplinePathTest, ASmoothPathMirrorsEachSecondPointThroughTheSharedWaypoint)
{
    for (bool smooth : {true, false}) {
        ProbedPath path;
        Load(path, std::string("m_bGenerateSmoothPath(bool, ") + (smooth ? "true" : "false") + ")\n");
        path.AddWaypoint(oxa::Vector3(0, 0, 0));
        path.AddWaypoint(oxa::Vector3(0, 0, 10));
        path.AddWaypoint(oxa::Vector3(0, 0, 20));
        path.AddWaypoint(oxa::Vector3(0, 0, 30));
        path.Start();
        ASSERT_EQ(3u, path.GetMaxPath());
        // Three curves meet at two inner waypoints, so two joints are checked.
        for (uint32_t i = 0; i + 1 < 3; ++i) {
            const oxa::BezierCurve& before = path.GetCurves()[i];
            const oxa::BezierCurve& after = path.GetCurves()[i + 1];
            // With the shared waypoint at (0, 0, 10) and a second point at (1, 0, 8), the mirrored
            // point is (-1, 0, 12). Equal and opposite handles give both curves the same tangent
            // at the joint.
            const oxa::Vector3 mirrored = before.GetEnd() * 2.0f - before[2];
            if (smooth)
                EXPECT_LT(Distance(mirrored, after[1]), 1e-4f) << i;
            else
                EXPECT_GT(Distance(mirrored, after[1]), 1e-2f) << i;
        }
    }
}

TEST_F(SplinePathTest, TheNodeMovesUniformlyInTheParameterAndKeepsItsRotation)
{
    // A quarter turn about z and a scale of 2 that the motion must keep.
    oxa::Matrix44 placed(0, -2, 0, 4, 2, 0, 0, 5, 0, 0, 2, 6, 0, 0, 0, 1);
    ai::NevraNodeSetLocalMatrix(ai::ResPtr("global.ball"), placed);
    // Speed 5 over a chord of 10: two seconds per curve, whatever its shape.
    m_Path.SetSpeed(5.0f);
    // The waypoints follow the speed because each one keeps the settings in force when it was
    // added; the other way round they would run at the default speed.
    m_Path.AddWaypoint(oxa::Vector3(0, 0, 0));
    m_Path.AddWaypoint(oxa::Vector3(10, 0, 0));
    m_Path.Start();
    const oxa::BezierCurve curve = m_Path.GetCurves()[0];
    // 500 of 2000 ms is a quarter of the parameter per step. The distance covered on the curve may
    // differ from step to step, since only the parameter advances evenly.
    for (float t : {0.25f, 0.5f, 0.75f}) {
        Step(500);
        EXPECT_LT(Distance(PointAt(curve, t), Ball()), 1e-4f) << t;
    }
    const oxa::Matrix44 moved = BallMatrix();
    for (int i = 0; i < 16; ++i) {
        // Skips the three translation entries; the others must be equal bit for bit, as the motion
        // writes a position and nothing else.
        if (i != 3 && i != 7 && i != 11) {
            EXPECT_EQ(placed.m[i], moved.m[i]) << i;
        }
    }
    EXPECT_TRUE(m_Events.empty());
    Step(500);
    // At the end of a curve the node is compared without a tolerance: it must sit on the waypoint
    // itself.
    EXPECT_EQ(oxa::Vector3(10, 0, 0), Ball());
    EXPECT_EQ(std::vector<std::string>{"end 0"}, m_Events);
}

TEST_F(SplinePathTest, ALoopingPathStartsOverAndNeverEndsItsRun)
{
    m_Path.SetSpeed(10.0f);
    m_Path.AddWaypoint(oxa::Vector3(0, 0, 0));
    m_Path.AddWaypoint(oxa::Vector3(0, 10, 0));
    m_Path.Start();
    const oxa::BezierCurve curve = m_Path.GetCurves()[0];
    Step(1000);
    EXPECT_EQ(oxa::Vector3(0, 10, 0), Ball());
    // Back at the start of the one curve for the next pass.
    Step(250);
    EXPECT_LT(Distance(PointAt(curve, 0.25f), Ball()), 1e-4f);
    // 250 + 750 ms end the second pass. The next step reaches three quarters and the last one goes
    // beyond the end, which makes the third signal; a looping run sends no "all".
    Step(750, 3);
    EXPECT_EQ((std::vector<std::string>{"end 0", "end 0", "end 0"}), m_Events);
}

TEST_F(SplinePathTest, ANonLoopingRunSignalsEachCurveThenItsEndAndStaysAtTheLastWaypoint)
{
    m_Path.SetLooping(false);
    m_Path.SetSpeed(10.0f);
    for (const oxa::Vector3& point : {oxa::Vector3(0, 0, 0), oxa::Vector3(10, 0, 0), oxa::Vector3(10, 20, 0)})
        m_Path.AddWaypoint(point);
    m_Path.Start();
    // The chords are 10 and 20 at speed 10, so the curves take one and two seconds. The second
    // step therefore ends halfway along the second curve and adds no event.
    Step(1000);
    EXPECT_EQ(std::vector<std::string>{"end 0"}, m_Events);
    Step(1000);
    EXPECT_EQ(std::vector<std::string>{"end 0"}, m_Events);
    Step(1000);
    EXPECT_EQ((std::vector<std::string>{"end 0", "end 1", "all"}), m_Events);
    EXPECT_TRUE(m_Path.IsStopped());
    // Frames after the end must neither move the node nor repeat a signal.
    Step(1000, 3);
    EXPECT_EQ(oxa::Vector3(10, 20, 0), Ball());
    EXPECT_EQ(3u, m_Events.size());
    // Starting again after the run's end starts over at the first curve.
    m_Events.clear();
    m_Path.Start();
    Step(1000);
    EXPECT_EQ(oxa::Vector3(10, 0, 0), Ball());
    EXPECT_EQ(std::vector<std::string>{"end 0"}, m_Events);
}

TEST_F(SplinePathTest, SettingsChangedOnTheWayCountWhenTheirCurveIsNextLoaded)
{
    m_Path.SetLooping(false);
    m_Path.SetSpeed(10.0f);
    for (const oxa::Vector3& point : {oxa::Vector3(0, 0, 0), oxa::Vector3(10, 0, 0), oxa::Vector3(20, 0, 0)})
        m_Path.AddWaypoint(point);
    m_Path.Start();
    // Copied by value, because a later Start rebuilds the curves and a reference would not survive
    // that.
    const oxa::BezierCurve first = m_Path.GetCurves()[0];
    // Curve 0 is already running, so this has no effect before it is loaded again. Had it counted
    // at once, 500 ms would complete the curve instead of reaching its middle.
    m_Path.SetSpeedAtIndex(0, 20.0f);
    m_Path.SetSpeedAtIndex(1, 5.0f);
    m_Path.SetAccelerationAtIndex(1, 100.0f);
    m_Path.SetSpeedAtIndex(7, 1.0f); // no such waypoint: ignored
    // The running curve keeps its copy of the old speed.
    Step(500);
    EXPECT_LT(Distance(PointAt(first, 0.5f), Ball()), 1e-4f);
    Step(500);
    ASSERT_EQ(std::vector<std::string>{"end 0"}, m_Events);
    // The second curve takes two seconds at the new speed; the acceleration
    // is kept but does not move anything.
    EXPECT_EQ(100.0f, m_Path.GetSections()[1].acceleration);
    const oxa::BezierCurve second = m_Path.GetCurves()[1];
    Step(1000);
    EXPECT_LT(Distance(PointAt(second, 0.5f), Ball()), 1e-4f);

    // A waypoint added on the way changes nothing until the next start,
    // which rebuilds every curve with new control points.
    m_Path.AddWaypoint(oxa::Vector3(30, 0, 0));
    EXPECT_EQ(2u, m_Path.GetMaxPath());
    // Start begins at the current path, so the index is set back for the run to begin at the first
    // curve.
    m_Path.SetCurrentPath(0);
    m_Path.Start();
    EXPECT_EQ(3u, m_Path.GetMaxPath());
    EXPECT_NE(first[1], m_Path.GetCurves()[0][1]);
    // The first curve now runs at the speed set for it.
    Step(250);
    // 10 units at speed 20 take 500 ms, so 250 ms reach the middle.
    EXPECT_LT(Distance(PointAt(m_Path.GetCurves()[0], 0.5f), Ball()), 1e-4f);
}

TEST_F(SplinePathTest, PauseKeepsThePlaceStopKeepsTheCurveAndStartRestartsIt)
{
    m_Path.SetSpeed(10.0f);
    for (const oxa::Vector3& point : {oxa::Vector3(0, 0, 0), oxa::Vector3(10, 0, 0), oxa::Vector3(20, 0, 0)})
        m_Path.AddWaypoint(point);
    m_Path.Start();
    Step(1000);
    Step(250);
    const oxa::BezierCurve second = m_Path.GetCurves()[1];
    m_Path.Pause();
    // Pausing twice needs only one Resume below: pauses are not counted.
    m_Path.Pause();
    Step(500, 4);
    EXPECT_LT(Distance(PointAt(second, 0.25f), Ball()), 1e-4f);
    m_Path.Resume();
    Step(250);
    EXPECT_LT(Distance(PointAt(second, 0.5f), Ball()), 1e-4f);
    m_Path.Stop();
    // After Stop, Resume goes on from the place reached, here from 0.5 to 0.75, whereas Start goes
    // back to the beginning of the current curve.
    m_Path.Resume();
    Step(250);
    EXPECT_LT(Distance(PointAt(second, 0.75f), Ball()), 1e-4f);
    // Stopped, then started: the current curve from its start.
    m_Path.Stop();
    Step(250);
    // The waypoints have not changed since the first Start, so the curves are kept and the copy in
    // second still describes the motion.
    m_Path.Start();
    Step(250);
    EXPECT_LT(Distance(PointAt(second, 0.25f), Ball()), 1e-4f);
    // Leaving the node deactivates a logic object: its path stops.
    m_Path.OnDesactivate();
    Step(250);
    EXPECT_LT(Distance(PointAt(second, 0.25f), Ball()), 1e-4f);
    // The second curve is never completed, so the one signal is that of the first.
    EXPECT_EQ(std::vector<std::string>{"end 0"}, m_Events);
}

TEST_F(SplinePathTest, WaypointsComeFromPointsMatricesAndNodes)
{
    Square("post", 30.0f);
    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    matrix(0, 3) = 1.0f;
    matrix(1, 3) = 2.0f;
    matrix(2, 3) = 3.0f;
    m_Path.AddWaypoint(matrix);
    // A node gives its position at the time of the call; the post was placed at (0, 30, 0). The
    // matrix above likewise gives its translation.
    m_Path.AddWaypoint(ai::ResPtr("global.post"));
    oxa::Vector<oxa::Vector3> points;
    points.push_back(oxa::Vector3(4, 5, 6));
    points.push_back(oxa::Vector3(7, 8, 9));
    m_Path.AddWaypoint(points);
    m_Path.Start();
    ASSERT_EQ(3u, m_Path.GetMaxPath());
    const oxa::Vector3 expected[] = {{1, 2, 3}, {0, 30, 0}, {4, 5, 6}, {7, 8, 9}};
    // Four waypoints give three curves, and each curve ends where the next one starts.
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(expected[i], m_Path.GetCurves()[i].GetStart()) << i;
        EXPECT_EQ(expected[i + 1], m_Path.GetCurves()[i].GetEnd()) << i;
    }
    // Emptied, the path keeps its curves until the next start builds none.
    m_Path.RemoveAllWaypoint();
    EXPECT_EQ(3u, m_Path.GetMaxPath());
    EXPECT_TRUE(m_Path.GetSections().empty());
}

TEST_F(SplinePathTest, WaypointsTakeTheSettingsOfTheirTimeAndTheInitFileGivesTheDefaults)
{
    // Loading an empty text leaves the defaults in place: speed 1, no acceleration, and both radii
    // 1.
    Load(m_Path, "");
    EXPECT_EQ(1.0f, m_Path.GetMinRadius());
    EXPECT_EQ(1.0f, m_Path.GetMaxRadius());
    m_Path.AddWaypoint(oxa::Vector3(0, 0, 0));
    Load(m_Path, "m_bGenerateSmoothPath(bool, false)\n"
                 "m_speed(float, 3)\n"
                 "m_accel(float, 0.5)\n"
                 "m_min_cylinder_ray(float, 2)\n"
                 "m_max_cylinder_ray(float, 4)\n"
                 "m_geometry(string, global.ball)\n");
    m_Path.AddWaypoint(oxa::Vector3(0, 0, 9));
    ASSERT_EQ(2u, m_Path.GetSections().size());
    const ai::AiSplinePath::path_section& first = m_Path.GetSections()[0];
    const ai::AiSplinePath::path_section& second = m_Path.GetSections()[1];
    // The first waypoint was added before the second load and keeps its own copy of the defaults;
    // the new values reach only the waypoint added after them.
    EXPECT_EQ(1.0f, first.speed);
    EXPECT_EQ(0.0f, first.acceleration);
    EXPECT_EQ(1.0f, first.minRadius);
    EXPECT_EQ(3.0f, second.speed);
    EXPECT_EQ(0.5f, second.acceleration);
    EXPECT_EQ(2.0f, second.minRadius);
    EXPECT_EQ(4.0f, second.maxRadius);
}

TEST_F(SplinePathTest, ActivationReseedsTheSharedGeneratorWithTheFrameNumber)
{
    // Activation comes before Start, since Start makes the draws. The path is stopped straight
    // away so that the later Frame does not move it, and the curve is returned as a copy.
    const auto build = [](ProbedPath& path) {
        path.OnActivate();
        path.AddWaypoint(oxa::Vector3(0, 0, 0));
        path.AddWaypoint(oxa::Vector3(0, 0, 10));
        path.Start();
        path.Stop();
        return path.GetCurves()[0];
    };
    ProbedPath first;
    ProbedPath second;
    ProbedPath later;
    const oxa::BezierCurve a = build(first);
    const oxa::BezierCurve b = build(second);
    Frame(16);
    const oxa::BezierCurve c = build(later);
    // Both were activated within one frame and so drew from the same seed, although the first path
    // had used the shared generator in between. The Frame call changes the number and with it the
    // curve.
    EXPECT_EQ(a[1], b[1]);
    EXPECT_EQ(a[2], b[2]);
    EXPECT_NE(a[1], c[1]);
}

TEST_F(SplinePathTest, PathsWithoutACurveOrWithoutLengthStayInsideTheirCurves)
{
    // No waypoint, then one: nothing to follow, nothing connected.
    for (int count = 0; count < 2; ++count) {
        ProbedPath path;
        path.SetGeometry(ai::ResPtr("global.ball"));
        if (count == 1)
            path.AddWaypoint(oxa::Vector3(3, 3, 3));
        // The capture is emptied in each pass, so the message found belongs to the path just
        // started.
        m_Capture.Clear();
        path.Start();
        EXPECT_TRUE(m_Capture.Contains("fewer than two waypoints")) << count;
        EXPECT_EQ(0u, path.GetMaxPath());
        Step(100);
        // The frame did not touch the ball, which is still where SetUp placed it.
        EXPECT_EQ(oxa::Vector3(0, 50, 0), Ball()) << count;
    }
    // A current path beyond the curves restarts at the first.
    m_Path.SetSpeed(1.0f);
    m_Path.AddWaypoint(oxa::Vector3(0, 0, 0));
    m_Path.AddWaypoint(oxa::Vector3(4, 0, 0));
    m_Path.SetCurrentPath(9);
    m_Path.Start();
    // A chord of 4 at speed 1 takes 4000 ms, so one step completes the first curve. Index 9 was
    // replaced by 0, as the signal shows.
    Step(4000);
    EXPECT_EQ(std::vector<std::string>{"end 0"}, m_Events);
    // Emptied while running and started again: the run stops.
    m_Path.RemoveAllWaypoint();
    m_Path.Start();
    EXPECT_TRUE(m_Path.IsStopped());
    Step(4000);
    EXPECT_EQ(std::vector<std::string>{"end 0"}, m_Events);

    // Two waypoints in one place: the curve is over at its first frame,
    // with no NaN reaching the node.
    ProbedPath still;
    still.SetGeometry(ai::ResPtr("global.ball"));
    still.SetLooping(false);
    still.AddWaypoint(oxa::Vector3(2, 2, 2));
    still.AddWaypoint(oxa::Vector3(2, 2, 2));
    still.Start();
    // A segment without length has no direction, and dividing by its length would give NaN. The
    // inner points have to be finite all the same.
    for (uint32_t i = 1; i < 3; ++i) {
        const oxa::Vector3 inner = still.GetCurves()[0][i];
        EXPECT_TRUE(std::isfinite(inner.x) && std::isfinite(inner.y) && std::isfinite(inner.z));
    }
    Step(16);
    EXPECT_EQ(oxa::Vector3(2, 2, 2), Ball());
    EXPECT_TRUE(still.IsStopped());
}

TEST_F(SplinePathTest, TheLoadingClassTakesUpToTwentyNamedNodes)
{
    const std::string keys = "m_bGenerateSmoothPath(bool, false)\nm_speed(float, 2)\nm_accel(float, 0)\n"
                             "m_min_cylinder_ray(float, 1)\nm_max_cylinder_ray(float, 1)\n"
                             "m_geometry(string, global.ball)\n";
    // The file asks for 25 waypoints but only 20 keys follow, the number the class reads.
    std::string init = keys + "num_waypoint(u32, 25)\n";
    for (int i = 0; i < 20; ++i) {
        const std::string name = "post" + std::to_string(i);
        Square(name.c_str(), static_cast<float>(10 * i));
        init += "waypoint[" + std::to_string(i) + "](string, global." + name + ")\n";
    }
    AddLogic("AiSplinePathLoadWaypoint", "trail", init);
    AddLogic("AiSplinePathLoadWaypoint", "short",
             keys + "num_waypoint(u32, 3)\n"
             "waypoint[0](string, global.post4)\nwaypoint[1](string, global.nothing)\n"
             "waypoint[2](string, global.post6)\n");
    Enter();
    EXPECT_TRUE(m_Capture.Contains("25 waypoints asked for, 20 read"));
    EXPECT_TRUE(m_Capture.Contains("names no node"));
    auto& trail = Object<ai::AiSplinePathLoadWaypoint>("trail");
    trail.Start();
    // Twenty posts give 19 curves. The short trail names one node that does not exist, which is
    // left out, so two waypoints and one curve remain.
    EXPECT_EQ(19u, trail.GetMaxPath());
    auto& shortTrail = Object<ai::AiSplinePathLoadWaypoint>("short");
    shortTrail.Start();
    EXPECT_EQ(1u, shortTrail.GetMaxPath());
    // Only the long trail moves the ball now. Each of its curves joins two
    // posts ten apart, at speed 2: five seconds each.
    shortTrail.Stop();
    // A frame of no duration puts the ball at the start of the current curve without advancing it.
    Step(0);
    EXPECT_EQ(oxa::Vector3(0, 0, 0), Ball());
    Step(5000);
    EXPECT_EQ(oxa::Vector3(0, 10, 0), Ball());
}

} // namespace
} // namespace ai_logic_test
