/*
 * Checks the state a rail has right after loading, by two routes. RailLoadingTest sends binary
 * records through the fixture's writer and the resource loader, then looks at vertices, segments,
 * positions and the handling of odd or damaged values. RailTextTest writes description and spline
 * files into a temporary folder and calls RailResource::Load on an entry that names them. Where a
 * value is refused but the rail survives, the tests expect a default; where the input cannot be
 * used, they expect an exception from the binary route and a failed load from the text route.
 */
#include "RailFixture.h"

#include <ozm_tavik/CursorManager.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace tavik_rail_test {
namespace {

using tavik::RailResource;
using tavik::RailSegment;
using tavik_test::Format;

// An absolute margin for values that went through projection or trigonometry; values expected to
// come through unchanged use EXPECT_FLOAT_EQ instead.
constexpr float kTolerance = 1e-4f;

class RailLoadingTest : public RailFixture {};

TEST_F(RailLoadingTest, BinaryRecordsBuildTheSplineInEveryFormat)
{
    for (Format format : tavik_test::kFormats) {
        SCOPED_TRACE(tavik_test::FormatName(format));
        // Each value set below differs from the RailRecord default, so a field that is skipped or
        // read out of order shows up in the checks.
        RailRecord record = Line();
        record.direction = 0;
        record.sensitivity = 0.25f;
        record.snapFactor = 0.05f;
        record.maxAngle = 120.0f;
        record.initialVertex = 2;
        std::unique_ptr<RailResource> rail = ReadRail(format, WriteRail(format, record));
        ASSERT_TRUE(rail);
        EXPECT_STREQ(rail->GetName(), "rail");
        ASSERT_EQ(rail->GetNumberOfVertices(), 3u);
        ASSERT_EQ(rail->GetNumberOfSegments(), 2u);
        EXPECT_FALSE(rail->IsClosed());
        EXPECT_EQ(rail->GetDirection(), RailSegment::DIRECTION_FORWARD);
        // Direction, sensitivity and angle are passed down to the segments, the snap factor to the
        // vertices, so the parts are asked as well as the rail.
        EXPECT_EQ(rail->SegmentAt(1)->GetDirection(), RailSegment::DIRECTION_FORWARD);
        EXPECT_FLOAT_EQ(rail->SegmentAt(0)->GetSensitivity(), 0.25f);
        // 120 degrees come out as about 2.094 radians.
        EXPECT_NEAR(rail->SegmentAt(0)->GetMaxAngle(), 120.0f * 0.017453292f, kTolerance);
        EXPECT_FLOAT_EQ(rail->VertexAt(2)->GetSnapFactor(), 0.05f);
        EXPECT_EQ(rail->GetLayerNodeType(), tavik::Node::LAYER_NODE_OVERLAY);
        EXPECT_EQ(rail->GetLayerIndex(), 0u);
        // Counted from 1 in the record.
        EXPECT_EQ(rail->GetInitialVertex(), 1u);
        // The rail starts with its control point on the initial vertex, here the middle one.
        EXPECT_NEAR(rail->GetControlPoint(), 0.5f, kTolerance);
        EXPECT_EQ(rail->GetInitialPoint(), rail->VertexAt(1)->GetReferencePosition2D());

        // The middle vertex projects onto the view centre, the others either
        // side of it on one line.
        EXPECT_NEAR(rail->VertexAt(1)->GetReferencePosition2D().x, 0.5f, kTolerance);
        EXPECT_NEAR(rail->VertexAt(1)->GetReferencePosition2D().y, 0.5f, kTolerance);
        EXPECT_LT(rail->VertexAt(0)->GetReferencePosition2D().x, 0.5f);
        EXPECT_GT(rail->VertexAt(2)->GetReferencePosition2D().x, 0.5f);

        // Even segments: each half of the range; the length is the root of
        // the nine summed squared tenths, 0.3 of a straight piece.
        const float piece = rail->VertexAt(2)->GetReferencePosition2D().x - 0.5f;
        EXPECT_NEAR(rail->SegmentAt(0)->GetLength(), 0.3f * piece, kTolerance);
        EXPECT_NEAR(rail->GetTotalLength(), 0.6f * piece, kTolerance);
        // Positions are shares of the summed length, so the factor 0.3 cancels: 0.3 / 0.6 = 0.5.
        EXPECT_NEAR(rail->SegmentAt(0)->GetEnd(), 0.5f, kTolerance);
        EXPECT_FLOAT_EQ(rail->SegmentAt(1)->GetEnd(), 1.0f);
        EXPECT_FLOAT_EQ(rail->GetVertexPosition(0), 0.0f);
        EXPECT_NEAR(rail->GetVertexPosition(1), 0.5f, kTolerance);
        EXPECT_FLOAT_EQ(rail->GetVertexPosition(2), 1.0f);

        // What was read is written back the same.
        EXPECT_EQ(WriteRail(format, record), tavik_test::Write(format, [&](oxa::Serializer& s) {
                      // WriteRail puts a group around the whole record; the rail's own Serialize
                      // needs the same one here for the bytes to match. Equality also shows that
                      // the angle goes back to degrees and the initial vertex to counting from 1.
                      s.Begin();
                      rail->Serialize(s);
                      s.End();
                  }));
    }
}

TEST_F(RailLoadingTest, OrientationTurnsTheRailsView)
{
    RailRecord record = Line();
    record.pitch = 30.0f;
    record.yaw = 90.0f;
    std::unique_ptr<RailResource> rail = Rail(record);
    float pitch = 0.0f, yaw = 0.0f;
    rail->GetOrientation(pitch, yaw);
    EXPECT_NEAR(pitch, 30.0f * 0.017453292f, kTolerance);
    EXPECT_NEAR(yaw, 90.0f * 0.017453292f, kTolerance);
    // Yaw 90 turns +Y to -X; the pitch lifts it.
    const oxa::Vector3& look = rail->GetLookAtPoint();
    // Pitch 30 lifts (0, 1, 0) to (0, 0.866, 0.5), and yaw 90 then turns that to (-0.866, 0, 0.5).
    EXPECT_NEAR(look.x, -std::cos(0.5235988f), kTolerance);
    EXPECT_NEAR(look.y, 0.0f, kTolerance);
    EXPECT_NEAR(look.z, 0.5f, kTolerance);
    // The orientation matrix has to be the inverse of the view matrix, so their product is the
    // identity.
    const oxa::Matrix44 both = rail->GetOrientationMatrix() * rail->GetViewMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(both.m[i], oxa::Matrix44::Identity.m[i], kTolerance);
}

TEST_F(RailLoadingTest, ClosedRailsWrapTheirParametricRange)
{
    std::unique_ptr<RailResource> rail = Rail(Square());
    ASSERT_EQ(rail->GetNumberOfSegments(), 4u);
    // The closing segment runs from the last vertex back to vertex 0, which gives a closed rail as
    // many segments as vertices.
    EXPECT_EQ(rail->SegmentAt(3)->GetKnotStartIndex(), 3u);
    EXPECT_EQ(rail->SegmentAt(3)->GetKnotEndIndex(), 0u);
    EXPECT_FLOAT_EQ(rail->SegmentAt(3)->GetEnd(), 1.0f);
    // The last vertex keeps the start of the closing segment.
    EXPECT_FLOAT_EQ(rail->GetVertexPosition(3), rail->SegmentAt(3)->GetStart());
    EXPECT_LT(rail->GetVertexPosition(3), 1.0f);
    // Starts at a value no lookup below returns, so the check sees that the call wrote it.
    long segment = -1;
    // Vertex 0 both starts segment 0 and ends segment 3; the lookup has to answer with the start,
    // 0, and not with 1.
    EXPECT_FLOAT_EQ(rail->VertexIndexToParametricPosition(0, segment), 0.0f);
    EXPECT_EQ(segment, 0);
    // A vertex no segment uses: position 0, the last segment.
    EXPECT_FLOAT_EQ(rail->VertexIndexToParametricPosition(9, segment), 0.0f);
    EXPECT_EQ(segment, 3);
    // Opposite sides are equally long on screen, so segment 2 starts at 0.5 whatever the ratio of
    // width to height, and 0.6 falls inside it.
    EXPECT_EQ(rail->GetSegmentIndexOfControlPoint(0.6f), 2u);
}

TEST_F(RailLoadingTest, AnInitialVertexOutsideTheRailStartsOnTheFirst)
{
    // Valid values are 1 to 3 here. 0 would wrap if one were simply taken off, 4 is the first past
    // the end, and 65535 is the largest the field holds.
    for (uint16_t stored : {uint16_t(0), uint16_t(4), uint16_t(65535)}) {
        SCOPED_TRACE(stored);
        // Has to exist before the rail is loaded, because the warning comes during loading.
        tavik_test::WarningRecorder warnings;
        RailRecord record = Line();
        record.initialVertex = stored;
        std::unique_ptr<RailResource> rail = Rail(record);
        ASSERT_TRUE(rail);
        EXPECT_EQ(rail->GetInitialVertex(), 0u);
        EXPECT_FLOAT_EQ(rail->GetControlPoint(), 0.0f);
        EXPECT_TRUE(warnings.Contains("initial vertex"));
    }
}

TEST_F(RailLoadingTest, DegenerateRailsNeverDivideByZero)
{
    // A repeated point: the middle segment projects to a point.
    RailRecord record;
    // Vertices 1 and 2 coincide, so segment 1 has no length and no share of the range, while its
    // neighbours stay normal.
    record.vertices = Polyline({{-2.0f, 10.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, {0.0f, 10.0f, 0.0f}, {2.0f, 10.0f, 0.0f}},
                               false);
    std::unique_ptr<RailResource> rail = Rail(record);
    ASSERT_EQ(rail->GetNumberOfSegments(), 3u);
    EXPECT_FLOAT_EQ(rail->SegmentAt(1)->GetLength(), 0.0f);
    EXPECT_FLOAT_EQ(rail->SegmentAt(1)->GetSpan(), 0.0f);
    // Move takes the position by reference and may change it; a blocked move has to leave it as it
    // was.
    float position = rail->SegmentAt(1)->GetStart();
    EXPECT_EQ(rail->SegmentAt(1)->Move(position, oxa::Vector2(0.1f, 0.0f)), RailSegment::MOVE_BLOCKED);
    EXPECT_FLOAT_EQ(position, rail->SegmentAt(1)->GetStart());

    // Every point the same: every vertex at 0, and moving changes nothing.
    RailRecord point;
    // With a total length of 0, working out positions as shares of it would be 0 / 0, which gives
    // NaN.
    point.vertices = Polyline({{1.0f, 10.0f, 1.0f}, {1.0f, 10.0f, 1.0f}, {1.0f, 10.0f, 1.0f}}, false);
    std::unique_ptr<RailResource> still = Rail(point);
    EXPECT_FLOAT_EQ(still->GetTotalLength(), 0.0f);
    for (uint32_t v = 0; v < 3; ++v)
        EXPECT_FLOAT_EQ(still->GetVertexPosition(v), 0.0f);
    still->MoveCursor(oxa::Vector2(0.2f, 0.1f), false);
    EXPECT_FLOAT_EQ(still->GetControlPoint(), 0.0f);
    EXPECT_FALSE(std::isnan(still->GetControlPoint()));
}

TEST_F(RailLoadingTest, CorruptRecordsRaiseAndUnknownDirectionsKeepTheDefault)
{
    RailRecord record = Line();
    // Only 0, 1 and 2 name a direction. The rail still loads and stays bidirectional.
    record.direction = 7;
    std::unique_ptr<RailResource> rail = Rail(record);
    EXPECT_EQ(rail->GetDirection(), RailSegment::DIRECTION_BIDIRECTIONAL);

    // A count far beyond the bytes: the stream's error, not an allocation.
    std::string bytes = WriteRail(Format::Native, Line());
    // The stored count still says 3 vertices, but the end of the record is gone, so the reader
    // runs out of bytes and has to throw.
    bytes.resize(bytes.size() - 20);
    EXPECT_ANY_THROW(ReadRail(Format::Native, bytes));
}

class RailTextTest : public RailFixture {
protected:
    // Builds the resource entry that points to the description and loads a rail made directly,
    // without the resource loader. Returns null when Load refuses, which is what the tests of bad
    // input look for.
    std::unique_ptr<RailResource> LoadText(const std::string& descriptionName)
    {
        tavik_test::Description entry("resource(rail, lever, \"" + m_Folder.Virtual(descriptionName) + "\")\n");
        auto rail = std::make_unique<RailResource>();
        rail->SetName("lever");
        if (!rail->Load(entry.Entry(), nullptr))
            return nullptr;
        return rail;
    }
    // Both arguments go in as bare words. The spline is named without its extension: the rail adds
    // .spl and looks in the description's own folder. The initial vertex 2 becomes index 1.
    static std::string Description(const std::string& direction, const std::string& spline)
    {
        return "{rail\n  hotspot(string, null)\n  initial(u16, 2)\n  direction(string, " + direction +
               ")\n  sensitivity(f32, 0.75)\n  snap(f32, 0.1)\n  angle(f32, 45)\n  spline(string, " + spline +
               ")\n}\n";
    }
    // Neighbouring control points meet at the middle of each piece, x = -1 and x = 1, not at the
    // thirds Polyline uses, so the curve does not run at even speed. The tests check stored
    // values, not lengths.
    static std::string Spline(bool closed)
    {
        return std::string("{spline\n  closed(bool, ") + (closed ? "true" : "false") +
               ")\n  pitch(f32, 0)\n  yaw(f32, 0)\n  {vertices\n"
               "    {v position(vector3, -2, 10, 0) in(vector3, -2, 10, 0) out(vector3, -1, 10, 0)}\n"
               "    {v position(vector3, 0, 10, 0) in(vector3, -1, 10, 0) out(vector3, 1, 10, 0)}\n"
               "    {v position(vector3, 2, 10, 0) in(vector3, 1, 10, 0) out(vector3, 2, 10, 0)}\n"
               "  }\n}\n";
    }

    // GoogleTest makes a new fixture object for each test, so no test finds files left by another.
    oxa::test::TempFolder m_Folder{"rail-text"};
};

TEST_F(RailTextTest, DescriptionsReadTheirSplineBesideThem)
{
    m_Folder.WriteText("lever.dsc", Description("backward", "lever_spline"));
    m_Folder.WriteText("lever_spline.spl", Spline(true));
    std::unique_ptr<RailResource> rail = LoadText("lever.dsc");
    ASSERT_TRUE(rail);
    EXPECT_EQ(rail->GetNumberOfVertices(), 3u);
    // Whether the rail is closed comes from the spline file; direction, sensitivity, snap factor
    // and initial vertex come from the description.
    EXPECT_TRUE(rail->IsClosed());
    EXPECT_EQ(rail->GetNumberOfSegments(), 3u);
    EXPECT_EQ(rail->GetDirection(), RailSegment::DIRECTION_BACKWARD);
    EXPECT_FLOAT_EQ(rail->GetSensitivity(), 0.75f);
    EXPECT_FLOAT_EQ(rail->VertexAt(0)->GetSnapFactor(), 0.1f);
    EXPECT_EQ(rail->GetInitialVertex(), 1u);
    EXPECT_EQ(rail->VertexAt(1)->GetReferenceOutVector3D(), oxa::Vector3(1.0f, 10.0f, 0.0f));
}

TEST_F(RailTextTest, BadDescriptionsAreRefusedWithAWarning)
{
    // One recorder serves all the cases below, so each check looks for a text only its own case
    // can cause.
    tavik_test::WarningRecorder warnings;
    // An unknown word keeps the direction.
    m_Folder.WriteText("odd.dsc", Description("sideways", "odd_spline"));
    m_Folder.WriteText("odd_spline.spl", Spline(false));
    std::unique_ptr<RailResource> rail = LoadText("odd.dsc");
    ASSERT_TRUE(rail);
    EXPECT_EQ(rail->GetDirection(), RailSegment::DIRECTION_BIDIRECTIONAL);
    EXPECT_TRUE(warnings.Contains("sideways"));

    m_Folder.WriteText("nospline.dsc", Description("forward", "missing"));
    EXPECT_FALSE(LoadText("nospline.dsc"));
    EXPECT_TRUE(warnings.Contains("missing.spl"));
    // Everything after the hotspot is left out, the spline name included.
    m_Folder.WriteText("short.dsc", "{rail\n  hotspot(string, null)\n}\n");
    EXPECT_FALSE(LoadText("short.dsc"));
    m_Folder.WriteText("badspline.dsc", Description("forward", "bad"));
    // The vertex has a position but neither in nor out, so the whole rail is refused instead of
    // being given made-up control points.
    m_Folder.WriteText("bad.spl", "{spline\n  closed(bool, true)\n  pitch(f32, 0)\n  yaw(f32, 0)\n  {vertices\n"
                                  "    {v position(vector3, 1, 2, 3)}\n  }\n}\n");
    EXPECT_FALSE(LoadText("badspline.dsc"));
}

TEST_F(RailTextTest, AFolderTooLongForItsBufferIsRefusedNotCut)
{
    tavik_test::WarningRecorder warnings;
    // 150 + 1 + 150 + 1 = 302 characters, past the limit of 256, while each folder name alone
    // stays short enough for common file systems.
    const std::string folder = std::string(150, 'a') + "/" + std::string(150, 'b') + "/";
    std::filesystem::create_directories(m_Folder.Native(folder));
    m_Folder.WriteText(folder + "lever.dsc", Description("forward", "lever_spline"));
    // The spline does exist at the full path, so the load cannot be failing over a missing file.
    m_Folder.WriteText(folder + "lever_spline.spl", Spline(false));
    EXPECT_FALSE(LoadText(folder + "lever.dsc"));
    EXPECT_TRUE(warnings.Contains("longer than 256"));
}

TEST_F(RailLoadingTest, TheCursorManagerGrabsTheRail)
{
    std::unique_ptr<RailResource> rail = Rail(Line());
    // Connected before the grab, so that the signal sent during GrabRail is counted.
    tavik_test::SignalCounter<tavik::Resource*> grabbed(tavik::CCursorManager::GetSingletonInstance()->GetSignalGrabRail());
    // The second argument comes back as IsUpdatingCursorPos. Grabbing through the manager has to
    // change the rail's own state and announce that same rail exactly once.
    tavik::CCursorManager::GetSingletonInstance()->GrabRail(rail.get(), true);
    EXPECT_TRUE(rail->IsGrabbed());
    EXPECT_TRUE(rail->IsUpdatingCursorPos());
    EXPECT_EQ(grabbed.m_count, 1);
    EXPECT_EQ(std::get<0>(grabbed.m_last), rail.get());
}

} // namespace
} // namespace tavik_rail_test
