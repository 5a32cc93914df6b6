/*
 * Generates cubes, boxes, spheres, planes and the faces of a cube-shaped sphere, and compares
 * their vertices and indices with values worked out by hand. A test holds the task, copies its
 * arrays with ReadShape and checks the copy. Expected points go through ToUser for the shapes that
 * are converted to user coordinates; spheres and whole face grids are compared as they are. One
 * test collects the arguments that must give no shape, mostly at the edge of what 16-bit indices
 * can reach.
 */
#include "ShapeTestSupport.h"
#include "ToolsFixture.h"

#include <orvo_tools/Shapes.h>

#include <cmath>

namespace orvo_tools_test {
namespace {

using Shapes = ToolsFixture;

// Each triangle of a list turns counter-clockwise seen from where its
// vertices' normals point.
void ExpectOutwardWinding(const ShapeData& shape)
{
    // Needs a triangle list; the indices of a strip do not come in independent groups of three.
    ASSERT_EQ(shape.indices.size() % 3, 0u);
    for (size_t t = 0; t < shape.indices.size(); t += 3) {
        const oxa::Vector3& a = shape.positions[shape.indices[t]];
        const oxa::Vector3& b = shape.positions[shape.indices[t + 1]];
        const oxa::Vector3& c = shape.positions[shape.indices[t + 2]];
        // With a = (0, 0, 0), b = (1, 0, 0) and c = (0, 1, 0) this is (0, 0, 1), pointing at a
        // viewer who sees the turn as counter-clockwise. A triangle without area gives zero and
        // fails the check too.
        const oxa::Vector3 facing = oxa::CrossProduct(b - a, c - a);
        EXPECT_GT(oxa::Dot(facing, shape.normals[shape.indices[t]]), 0.0f) << "triangle " << t / 3;
    }
}

TEST_F(Shapes, ACubeHasItsCornersOnTheUnitBoxInUserCoordinates)
{
    // The argument is the full edge length, so 2 puts the corners at plus and minus 1.
    const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::GenerateCube(2.0f));
    ASSERT_TRUE(task);
    EXPECT_NE(dynamic_cast<orvo::IndexedTriangleList*>(task->GetPrimitive()), nullptr);
    // Unlike the line list tasks, a generated shape comes without a render state.
    EXPECT_EQ(task->GetRenderState(), nullptr);
    const ShapeData box = ReadShape(task.Get());
    // Six faces with four vertices each. Corners are not shared between faces, because each face
    // has its own normal and texture coordinates.
    ASSERT_EQ(box.positions.size(), 24u);
    ASSERT_EQ(box.normals.size(), 24u);
    ASSERT_EQ(box.texCoords.size(), 24u);
    // Face 0 in vertex order, then the conversion.
    ExpectNear(box.positions[0], ToUser(oxa::Vector3(-1, 1, 1)));
    ExpectNear(box.positions[1], ToUser(oxa::Vector3(-1, -1, 1)));
    ExpectNear(box.positions[2], ToUser(oxa::Vector3(1, -1, 1)));
    ExpectNear(box.positions[3], ToUser(oxa::Vector3(1, 1, 1)));
    ExpectNear(box.normals[0], ToUser(oxa::Vector3(0, 0, 1)));
    // Vertex 16 is the first of face 4, since 16 / 4 = 4.
    ExpectNear(box.normals[16], ToUser(oxa::Vector3(0, -1, 0)));
    // Taken back to engine coordinates, each component of a corner must be plus or minus 1,
    // whichever way the conversion swaps the axes.
    const oxa::Matrix44& back = orvo::Camera::GetUserToOrvoCoordSystem();
    for (const oxa::Vector3& position : box.positions) {
        oxa::Vector3 engine;
        back.TransformPoint(engine, position);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(std::fabs(engine[axis]), 1.0f, 1e-6f);
    }
    // Faces 0, 2 and 5 use the pattern 0 1 3, 1 2 3 and faces 1, 3 and 4 the reverse, 0 3 1, 1 3
    // 2. The vertex order of the faces differs, and the winding check below shows that all of them
    // still turn outward.
    const std::vector<uint16_t> indices = {0,  1,  3,  1,  2,  3,  4,  7,  5,  5,  7,  6,  8,  9,  11, 9,  10, 11,
                                           12, 15, 13, 13, 15, 14, 16, 19, 17, 17, 19, 18, 20, 21, 23, 21, 22, 23};
    EXPECT_EQ(box.indices, indices);
    for (size_t face = 0; face < 6; ++face) {
        // The first and third vertices of a face are opposite corners, so these two fix how the
        // texture lies on it.
        EXPECT_EQ(box.texCoords[4 * face], oxa::Vector2(0, 1));
        EXPECT_EQ(box.texCoords[4 * face + 2], oxa::Vector2(1, 0));
    }
    ExpectOutwardWinding(box);
}

TEST_F(Shapes, ABoxTakesItsThreeExtents)
{
    const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::GenerateBox(2.0f, 4.0f, 6.0f));
    ASSERT_TRUE(task);
    const ShapeData box = ReadShape(task.Get());
    // Half of each extent: 2, 4 and 6 give 1, 2 and 3.
    ExpectNear(box.positions[0], ToUser(oxa::Vector3(-1, 2, 3)));
    // Vertex 22 is the third of face 5, since 5 * 4 + 2 = 22.
    ExpectNear(box.positions[22], ToUser(oxa::Vector3(1, 2, 3)));
    ExpectOutwardWinding(box);
}

TEST_F(Shapes, ASphereIsOneStripThroughItsRings)
{
    struct Case {
        uint32_t tessellation;
        size_t vertices;
    };
    // The vertex counts fit 2n(n + 1) for n rings: 40 for n = 4, 4 for n = 1 and 65160 for n =
    // 180. One ring more would need 2 * 181 * 182 = 65884 vertices, over the 65536 that a 16-bit
    // index can address.
    for (const Case& c : {Case{30, 40}, Case{0, 4}, Case{65519, 65160}}) {
        SCOPED_TRACE(c.tessellation);
        const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::GenerateSphere(4.0f, c.tessellation));
        ASSERT_TRUE(task);
        EXPECT_NE(dynamic_cast<orvo::IndexedTriangleStrip*>(task->GetPrimitive()), nullptr);
        const ShapeData sphere = ReadShape(task.Get());
        ASSERT_EQ(sphere.positions.size(), c.vertices);
        ASSERT_EQ(sphere.indices.size(), c.vertices);
        // A stride of 97 keeps the large case quick with 672 samples. It shares no factor with the
        // 362 vertices of a ring there, so the samples fall on different meridians. The two small
        // cases are sampled at vertex 0.
        for (size_t i = 0; i < c.vertices; i += 97) {
            EXPECT_EQ(sphere.indices[i], i);
            EXPECT_NEAR(sphere.positions[i].GetLength(), 2.0f, 1e-5f);
            // The size of 4 is the diameter, so dividing a position by the radius 2 gives the unit
            // normal.
            ExpectNear(sphere.normals[i], sphere.positions[i] / 2.0f);
        }
    }
}

TEST_F(Shapes, ASphereStartsBelowThePoleAndRunsItsTextureBackwards)
{
    const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::GenerateSphere(2.0f, 30)); // 4 rings
    ASSERT_TRUE(task);
    const ShapeData sphere = ReadShape(task.Get());
    // Four rings share the half turn from pole to pole, so each spans 45 degrees.
    const float step = 3.1415927f / 4;
    // Ring 0, first meridian: the lower point first, then the pole itself.
    ExpectNear(sphere.positions[0], oxa::Vector3(0, std::sin(step), std::cos(step)));
    ExpectNear(sphere.positions[1], oxa::Vector3(0, 0, 1));
    // The second coordinate grows from the pole downwards: the lower edge of the first of four
    // rings is at 1 / 4.
    EXPECT_EQ(sphere.texCoords[0], oxa::Vector2(0, 0.25f));
    EXPECT_EQ(sphere.texCoords[1], oxa::Vector2(0, 0));
    // The last meridian closes the ring with the first coordinate at -1.
    EXPECT_NEAR(sphere.texCoords[8].x, -1.0f, 1e-6f);
    // A ring has four sectors with two vertices per meridian, so vertex 8 begins the fifth
    // meridian. It repeats the position of vertex 0 because its texture coordinate differs.
    ExpectNear(sphere.positions[8], sphere.positions[0]);
}

TEST_F(Shapes, APlaneIsAGridFacingZInUserCoordinates)
{
    orvo::EditablePrimitive* primitive = nullptr;
    const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::GeneratePlane(2.0f, 2.0f, 1, 1, &primitive));
    ASSERT_TRUE(task);
    // The optional output is the primitive inside the task, not an object of its own.
    EXPECT_EQ(primitive, task->GetPrimitive());
    const ShapeData plane = ReadShape(task.Get());
    ASSERT_EQ(plane.positions.size(), 4u);
    ExpectNear(plane.positions[0], ToUser(oxa::Vector3(-1, -1, 0)));
    ExpectNear(plane.positions[1], ToUser(oxa::Vector3(1, -1, 0)));
    ExpectNear(plane.positions[2], ToUser(oxa::Vector3(-1, 1, 0)));
    ExpectNear(plane.positions[3], ToUser(oxa::Vector3(1, 1, 0)));
    // Both triangles share the edge between vertices 1 and 2.
    EXPECT_EQ(plane.indices, (std::vector<uint16_t>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(plane.texCoords[3], oxa::Vector2(1, 1));
    ExpectOutwardWinding(plane);

    const oxa::RefPtr<orvo::RenderTask> grid(orvo_tools::GeneratePlane(3.0f, 1.0f, 3, 2));
    ASSERT_TRUE(grid);
    const ShapeData cells = ReadShape(grid.Get());
    // 3 by 2 cells need (3 + 1) * (2 + 1) = 12 vertices and 3 * 2 * 6 = 36 indices.
    EXPECT_EQ(cells.positions.size(), 12u);
    EXPECT_EQ(cells.indices.size(), 36u);
    // Rows hold four vertices, so vertex 5 is row 1, column 1: x = -1.5 + 1 = -0.5 and y = -0.5 +
    // 0.5 = 0.
    ExpectNear(cells.positions[5], ToUser(oxa::Vector3(-0.5f, 0.0f, 0.0f)));
    EXPECT_EQ(cells.texCoords[5], oxa::Vector2(1.0f / 3.0f, 0.5f));
    ExpectOutwardWinding(cells);
}

TEST_F(Shapes, CountsBeyondSixteenBitIndicesAndZeroDivisorsGiveNoShape)
{
    EXPECT_EQ(orvo_tools::GenerateSphere(1.0f, 65520), nullptr);
    // The largest 32-bit value: a sum made from it in 32 bits would wrap to a small number and
    // could slip past a limit.
    EXPECT_EQ(orvo_tools::GenerateSphere(1.0f, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(orvo_tools::GeneratePlane(1.0f, 1.0f, 0, 4), nullptr);
    EXPECT_EQ(orvo_tools::GeneratePlane(1.0f, 1.0f, 4, 0), nullptr);
    // 257 * 256 = 65792 vertices are too many, while 256 * 256 = 65536 in the next call just fit,
    // with 65535 as the highest index.
    EXPECT_EQ(orvo_tools::GeneratePlane(1.0f, 1.0f, 256, 255), nullptr);
    const oxa::RefPtr<orvo::RenderTask> largest(orvo_tools::GeneratePlane(1.0f, 1.0f, 255, 255));
    EXPECT_TRUE(largest);
    EXPECT_EQ(orvo_tools::GenerateCubicSphereFace(0, 1.0f, 0, true, false, false), nullptr);
    // 181 cells a side need only 182 * 182 = 33124 vertices, but 2 * 181 * 181 + 4 * 181 - 1 =
    // 66245 strip indices. That count no longer fits 16 bits, while 180 cells give 65519.
    EXPECT_EQ(orvo_tools::GenerateCubicSphereFace(0, 1.0f, 181, true, false, false), nullptr);
    // Faces are numbered 0 to 5, so 6 is the first number outside.
    EXPECT_EQ(orvo_tools::GenerateCubicSphereFace(6, 1.0f, 4, true, false, false), nullptr);
    EXPECT_EQ(orvo_tools::GenerateCubicSphereFacePart(0, 1.0f, 0, 4, 0, 0, false, false), nullptr);
    EXPECT_EQ(orvo_tools::GenerateCubicSphereFacePart(0, 1.0f, 4, 0, 0, 0, false, false), nullptr);
    EXPECT_EQ(orvo_tools::GenerateCubicSphereFacePart(6, 1.0f, 4, 4, 0, 0, false, false), nullptr);
}

TEST_F(Shapes, AFaceGridOfOneCellIsAStripOfFiveIndices)
{
    const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::GenerateCubicSphereFace(0, 2.0f, 1, true, false, false));
    ASSERT_TRUE(task);
    EXPECT_NE(dynamic_cast<orvo::IndexedTriangleStrip*>(task->GetPrimitive()), nullptr);
    const ShapeData face = ReadShape(task.Get());
    ASSERT_EQ(face.positions.size(), 4u);
    // Face grids carry no normals, so the winding helper cannot be used on them.
    EXPECT_TRUE(face.normals.empty());
    // The strip gives the triangles 0 2 1 and 2 1 3. The repeated last index adds a third one
    // without area, which draws nothing.
    EXPECT_EQ(face.indices, (std::vector<uint16_t>{0, 2, 1, 3, 3}));
    // Face 0 is z = +h, rows along x, columns along y; not converted.
    ExpectNear(face.positions[0], oxa::Vector3(-1, -1, 1));
    ExpectNear(face.positions[1], oxa::Vector3(-1, 1, 1));
    ExpectNear(face.positions[2], oxa::Vector3(1, -1, 1));

    const oxa::RefPtr<orvo::RenderTask> finest(orvo_tools::GenerateCubicSphereFace(3, 2.0f, 180, true, false, false));
    ASSERT_TRUE(finest);
    const ShapeData largest = ReadShape(finest.Get());
    EXPECT_EQ(largest.positions.size(), 181u * 181u);
    // The general count is 2n * n + 4n - 1 for n cells a side; n = 1 gives the 5 of the small
    // strip above.
    EXPECT_EQ(largest.indices.size(), 2u * 180 * 180 + 4 * 180 - 1);
    EXPECT_EQ(largest.indices.back(), 181u * 181u - 1);
}

TEST_F(Shapes, EachFaceOfTheGridLiesOnItsSideOfTheCube)
{
    // The grid's first and last vertices: (u, v) = (-h, -h) and (h, h).
    const oxa::Vector3 first[6] = {{-1, -1, 1}, {-1, -1, -1}, {-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, -1}};
    const oxa::Vector3 last[6] = {{1, 1, 1}, {1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, -1, 1}};
    for (uint8_t f = 0; f < 6; ++f) {
        SCOPED_TRACE(int(f));
        const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::GenerateCubicSphereFace(f, 2.0f, 2, true, false, false));
        ASSERT_TRUE(task);
        const ShapeData face = ReadShape(task.Get());
        ExpectNear(face.positions.front(), first[f]);
        ExpectNear(face.positions.back(), last[f]);
    }
}

TEST_F(Shapes, TheGridCoordinatesAreLinearOrFollowTheAngle)
{
    const auto firstRow = [](bool linear) {
        const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::GenerateCubicSphereFace(1, 2.0f, 4, linear, false, false));
        const ShapeData face = ReadShape(task.Get());
        // Face 1 takes (T[i], T[j]): row 0 gives (0, T[j]).
        std::vector<float> grid;
        for (int j = 0; j <= 4; ++j)
            grid.push_back(face.texCoords[j].y);
        return grid;
    };
    EXPECT_EQ(firstRow(true), (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    const std::vector<float> angular = firstRow(false);
    EXPECT_EQ(angular[0], 0.0f);
    // The angular grid keeps the ends and the middle of the linear one, but its quarter point lies
    // closer to the start.
    EXPECT_LT(angular[1], 0.25f);
    EXPECT_NEAR(angular[2], 0.5f, 1e-6f);
    EXPECT_NEAR(angular[4], 1.0f, 1e-6f);

    // Faces 0 and 2 run the first coordinate backwards, face 5 the second.
    const auto corner = [](uint8_t f) {
        const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::GenerateCubicSphereFace(f, 2.0f, 2, true, false, false));
        return ReadShape(task.Get()).texCoords[1]; // i = 0, j = 1
    };
    // With two cells a side T is 0, 0.5, 1, so face 0 turns T[0] = 0 into 1 - 0 = 1, while face 4
    // keeps the 0.
    EXPECT_EQ(corner(0), oxa::Vector2(1.0f, 0.5f));
    EXPECT_EQ(corner(5), oxa::Vector2(0.0f, 0.5f));
    EXPECT_EQ(corner(4), oxa::Vector2(0.0f, 0.5f));
}

TEST_F(Shapes, TheGridPushedOntoTheSphereAndMirroredThroughIt)
{
    const oxa::RefPtr<orvo::RenderTask> flat(orvo_tools::GenerateCubicSphereFace(0, 2.0f, 2, true, false, false));
    const oxa::RefPtr<orvo::RenderTask> round(orvo_tools::GenerateCubicSphereFace(0, 2.0f, 2, true, true, false));
    const oxa::RefPtr<orvo::RenderTask> mirror(orvo_tools::GenerateCubicSphereFace(0, 2.0f, 2, true, true, true));
    const ShapeData a = ReadShape(flat.Get()), b = ReadShape(round.Get()), c = ReadShape(mirror.Get());
    for (size_t i = 0; i < a.positions.size(); ++i) {
        // The radius is the full size of 2 here, although the flat face lies only half the size
        // from the centre. Tiles made by GenerateCubicSphereFacePart use half the size as their
        // radius.
        EXPECT_NEAR(b.positions[i].GetLength(), 2.0f, 1e-5f);
        // The sphere point is the midpoint between the flat vertex and its mirror image. A vertex
        // at (0, 0, 1) pushed out to (0, 0, 2) is mirrored to (0, 0, 3).
        ExpectNear(c.positions[i], b.positions[i] * 2.0f - a.positions[i]);
    }
}

TEST_F(Shapes, ATileOfOneCellCoversTheWholeFace)
{
    const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::GenerateCubicSphereFacePart(1, 2.0f, 1, 1, 0, 0, false, false));
    ASSERT_TRUE(task);
    EXPECT_NE(dynamic_cast<orvo::IndexedTriangleList*>(task->GetPrimitive()), nullptr);
    const ShapeData tile = ReadShape(task.Get());
    ASSERT_EQ(tile.positions.size(), 4u);
    // Base-face corners (U, V, h), carried onto face 1 as (x, y, -z).
    ExpectNear(tile.positions[0], ToUser(oxa::Vector3(-1, 1, -1)));
    ExpectNear(tile.positions[1], ToUser(oxa::Vector3(-1, -1, -1)));
    ExpectNear(tile.positions[2], ToUser(oxa::Vector3(1, -1, -1)));
    ExpectNear(tile.positions[3], ToUser(oxa::Vector3(1, 1, -1)));
    EXPECT_EQ(tile.texCoords, (std::vector<oxa::Vector2>{{0, 1}, {0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(tile.indices, (std::vector<uint16_t>{0, 1, 3, 1, 2, 3}));

    const oxa::RefPtr<orvo::RenderTask> reversed(
        orvo_tools::GenerateCubicSphereFacePart(1, 2.0f, 1, 1, 0, 0, false, true));
    // The second and third index of each triangle are swapped: the same triangles, turning the
    // other way.
    EXPECT_EQ(ReadShape(reversed.Get()).indices, (std::vector<uint16_t>{0, 3, 1, 1, 3, 2}));
}

TEST_F(Shapes, EachFaceMapsTheBaseCorners)
{
    // The first corner (-h, h, h) of the whole face, carried onto each face.
    const oxa::Vector3 expected[6] = {{1, 1, 1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, -1}, {-1, 1, 1}, {-1, -1, -1}};
    for (uint8_t f = 0; f < 6; ++f) {
        const oxa::RefPtr<orvo::RenderTask> task(orvo_tools::GenerateCubicSphereFacePart(f, 2.0f, 1, 1, 0, 0, false, false));
        ExpectNear(ReadShape(task.Get()).positions[0], ToUser(expected[f]));
    }
}

TEST_F(Shapes, TilesPartitionTheFaceFlatAndOnTheSphere)
{
    // Builds one tile of a face cut into 3 rows and 4 columns and returns its corner k. Corners
    // run 0 upper left, 1 lower left, 2 lower right, 3 upper right on the base face.
    const auto corner = [](bool onSphere, uint8_t row, uint8_t column, int k) {
        const oxa::RefPtr<orvo::RenderTask> task(
            orvo_tools::GenerateCubicSphereFacePart(0, 2.0f, 3, 4, row, column, onSphere, false));
        return ReadShape(task.Get()).positions[static_cast<size_t>(k)];
    };
    // Flat: cell (1, 2) of 3 × 4 starts at U = 0, V = 1 - 2/3, on face 0 as (-x, y, z).
    ExpectNear(corner(false, 1, 2, 0), ToUser(oxa::Vector3(0.0f, 1.0f / 3.0f, 1.0f)));
    for (bool onSphere : {false, true}) {
        SCOPED_TRACE(onSphere);
        // Neighbouring tiles share their corners.
        ExpectNear(corner(onSphere, 1, 1, 3), corner(onSphere, 1, 2, 0));
        ExpectNear(corner(onSphere, 1, 1, 1), corner(onSphere, 2, 1, 0));
    }
    // On the sphere every corner lies at the half size from the centre, and
    // the face's corners are the cube's corner directions.
    EXPECT_NEAR(corner(true, 1, 2, 2).GetLength(), 1.0f, 1e-5f);
    // One over the square root of 3, the length of each component when (1, 1, 1) is scaled to
    // length 1.
    const float c = 0.57735026f;
    ExpectNear(corner(true, 0, 0, 0), ToUser(oxa::Vector3(c, c, c)));
    // Row 2 and column 3 are the last of 3 and 4, so corner 2 of that tile is the corner of the
    // face opposite to the one checked before.
    ExpectNear(corner(true, 2, 3, 2), ToUser(oxa::Vector3(-c, -c, c)));
}

} // namespace
} // namespace orvo_tools_test
