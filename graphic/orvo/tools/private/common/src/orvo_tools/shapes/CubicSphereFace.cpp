/*
 * Builds textured faces of a cube, either flat or bulged onto a sphere, as render tasks without
 * normals. One generator lays a whole face out as a grid drawn by a single strip; the other makes
 * one rectangular patch of a face from two triangles. The patch is worked out on the face z = +h
 * and then carried onto the requested face, while the grid is computed on that face directly. Both
 * fill a ShapeMesh and pass it to CreateShapeTask, but only the patch goes through the conversion
 * to user coordinates first.
 */
#include <orvo_tools/Shapes.h>

#include "ShapeMesh.h"

#include <base/MathUtil.h>

#include <cmath>

namespace orvo_tools {

namespace {

constexpr uint8_t kFaceCount = 6;
// With more cells the strip's index count no longer fits 16 bits.
constexpr uint8_t kMaxFaceTessellation = 180;
constexpr float kTwoOverPi = 0.63661975f;
constexpr float kHalfPi = 1.5707964f;
// 1 / sqrt(3): a cube corner's direction component.
constexpr float kCorner = 0.57735026f;

// The grid point (u, v) of the face at distance h from the centre.
oxa::Vector3 FacePoint(uint8_t face, float u, float v, float h)
{
    // Faces 0 and 1 lie at z = +h and z = -h, 2 and 3 at x = -h and x = +h, 4 and 5 at y = +h and
    // y = -h. OntoFace numbers them the same way.
    switch (face) {
    case 0: return oxa::Vector3(v, u, h);
    case 1: return oxa::Vector3(v, u, -h);
    case 2: return oxa::Vector3(-h, u, v);
    case 3: return oxa::Vector3(h, u, v);
    case 4: return oxa::Vector3(v, h, u);
    default: return oxa::Vector3(v, -h, u);
    }
}

// A corner of the base face (z = +h) carried onto `face`.
oxa::Vector3 OntoFace(uint8_t face, const oxa::Vector3& p)
{
    // Each case is a mirroring (determinant -1) that keeps the outside outside, so one index order
    // winds the same way on all six faces.
    switch (face) {
    case 0: return oxa::Vector3(-p.x, p.y, p.z);
    case 1: return oxa::Vector3(p.x, p.y, -p.z);
    case 2: return oxa::Vector3(-p.z, p.y, -p.x);
    case 3: return oxa::Vector3(p.z, p.y, p.x);
    case 4: return oxa::Vector3(p.x, p.z, p.y);
    default: return oxa::Vector3(p.x, -p.z, -p.y);
    }
}

// The angle between two 2D directions; 0 when either is empty.
float AngleBetween(float ax, float ay, float bx, float by)
{
    const float lengths = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
    // Written as a negation so that a NaN length also ends here instead of reaching the division.
    if (!(lengths > 0.0f))
        return 0.0f;
    // Rounding can carry the quotient just past 1 or -1, where acos would return NaN; the two
    // tests below catch that.
    const float cosine = (ax * bx + ay * by) / lengths;
    if (cosine >= 1.0f)
        return 0.0f;
    if (cosine <= -1.0f)
        return oxa::MATH_PI;
    return std::acos(cosine);
}

// `from` turned toward `to` about their common normal by `fraction` of the
// arc between them.
oxa::Vector3 TurnToward(const oxa::Vector3& from, const oxa::Vector3& to, float fraction)
{
    // For unit vectors the cross product's length is the sine of the angle between them, so both
    // inputs must have length 1. The asin below yields at most 90 degrees, which makes that the
    // widest arc this can turn through.
    oxa::Vector3 axis = oxa::CrossProduct(from, to);
    const float sine = axis.GetLength();
    // Parallel directions have no common normal to turn about, and dividing by the sine would
    // fail.
    if (!(sine > 0.0f))
        return from;
    // The middles of a face's top and bottom edges are exactly 90 degrees apart, so rounding may
    // give a sine above 1, which asin cannot take.
    const float arc = sine >= 1.0f ? kHalfPi : std::asin(sine);
    axis /= sine;
    const float angle = arc * fraction;
    const float c = std::cos(angle), s = std::sin(angle);
    // Rodrigues' formula for turning a vector about a unit axis.
    return from * c + oxa::CrossProduct(axis, from) * s + axis * (oxa::Dot(axis, from) * (1.0f - c));
}

} // namespace

orvo::RenderTask* GenerateCubicSphereFace(uint8_t face, float size, uint8_t tessellation, bool linearTexCoords,
                                          bool onSphere, bool mirrored)
{
    const uint32_t n = tessellation;
    if (n == 0 || n > kMaxFaceTessellation || face >= kFaceCount)
        return nullptr;
    const float h = size / 2;
    const float step = size / static_cast<float>(n);
    ShapeMesh mesh;
    mesh.positions.reserve((n + 1) * (n + 1));
    mesh.texCoords.reserve((n + 1) * (n + 1));
    // Each of the n rows takes 2 * (n + 1) indices and one repeat at its end, and each row but the
    // first one more at its start. For n = 180 that makes 65519; n = 181 would need 66245, above
    // 65535.
    mesh.indices.reserve(2 * n * n + 4 * n - 1);

    // Grid coordinates, along the first row.
    oxa::Vector<float> grid(n + 1, 0.0f);
    for (uint32_t k = 1; k <= n; ++k) {
        // The non-linear coordinate grows with the angle seen from the centre, with 90 degrees
        // scaled to 1. For n = 4 and k = 1 the angle is 18.4 degrees, giving 0.205 where the
        // linear form gives 0.25; both reach 0.5 at k = 2 and 1 at k = 4.
        grid[k] = linearTexCoords ? static_cast<float>(k) / static_cast<float>(n)
                                  : kTwoOverPi * AngleBetween(-h, -h, -h, -h + static_cast<float>(k) * step);
    }
    for (uint32_t i = 0; i <= n; ++i) {
        const float v = -h + static_cast<float>(i) * step;
        for (uint32_t j = 0; j <= n; ++j) {
            const float u = -h + static_cast<float>(j) * step;
            oxa::Vector3 p = FacePoint(face, u, v, h);
            if (onSphere) {
                const float length = p.GetLength();
                // The sphere's radius is `size`, not h, so it encloses the cube. With size 2 a
                // face's middle moves from distance 1 to 2, and when mirrored to 2 * 2 - 1 = 3, as
                // far beyond the sphere as it was inside.
                const oxa::Vector3 scaled = length > 0.0f ? p * size / length : p;
                p = mirrored ? scaled * 2.0f - p : scaled;
            }
            mesh.positions.push_back(p);
            // The first coordinate follows i, as v does, and the second follows j, as u does.
            // Faces 0 and 2 run the first backwards, face 5 the second.
            switch (face) {
            case 0:
            case 2: mesh.texCoords.push_back(oxa::Vector2(1.0f - grid[i], grid[j])); break;
            case 5: mesh.texCoords.push_back(oxa::Vector2(grid[i], 1.0f - grid[j])); break;
            default: mesh.texCoords.push_back(oxa::Vector2(grid[i], grid[j])); break;
            }
        }
    }
    // One strip, row by row, rows joined by repeated indices.
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t s = i * (n + 1);
        for (uint32_t j = 0; j <= n; ++j) {
            // The repeats form triangles without area between rows. For n = 2 the strip is 0 3 1 4
            // 2 5 5, then 3 3 6 4 7 5 8 8: the second row's own indices start at an even place, so
            // its winding matches the first row's.
            if (i > 0 && j == 0)
                mesh.indices.push_back(static_cast<uint16_t>(s));
            mesh.indices.push_back(static_cast<uint16_t>(s + j));
            mesh.indices.push_back(static_cast<uint16_t>(s + j + n + 1));
        }
        mesh.indices.push_back(static_cast<uint16_t>(s + n + n + 1));
    }
    return CreateShapeTask<orvo::IndexedTriangleStrip>(mesh);
}

orvo::RenderTask* GenerateCubicSphereFacePart(uint8_t face, float size, uint8_t rows, uint8_t columns, uint8_t row,
                                              uint8_t column, bool onSphere, bool reversed)
{
    if (rows == 0 || columns == 0 || face >= kFaceCount)
        return nullptr;
    const float h = size / 2;
    oxa::Vector3 corners[4];
    const auto across = static_cast<float>(columns), down = static_cast<float>(rows);
    if (onSphere) {
        const oxa::Vector3 a(-kCorner, kCorner, kCorner), b(kCorner, kCorner, kCorner);
        const oxa::Vector3 c(-kCorner, -kCorner, kCorner), d(kCorner, -kCorner, kCorner);
        // Points on the top edge (p) and bottom edge (q) at the patch's left and right borders;
        // the arcs from p to q are then cut at its upper and lower borders. Dividing by a float
        // keeps the fractions from being truncated.
        const oxa::Vector3 p0 = TurnToward(a, b, column / across), p1 = TurnToward(a, b, (column + 1) / across);
        const oxa::Vector3 q0 = TurnToward(c, d, column / across), q1 = TurnToward(c, d, (column + 1) / across);
        corners[0] = TurnToward(p0, q0, row / down) * h;
        corners[1] = TurnToward(p0, q0, (row + 1) / down) * h;
        corners[2] = TurnToward(p1, q1, (row + 1) / down) * h;
        corners[3] = TurnToward(p1, q1, row / down) * h;
    } else {
        // Columns count from the left and rows from the top. With size 4 and 2 by 2 patches,
        // column 1 of row 0 spans x from 0 to 2 and y from 2 down to 0.
        const float u0 = column * (size / across) - h, u1 = u0 + size / across;
        const float v0 = h - row * (size / down), v1 = v0 - size / down;
        corners[0] = oxa::Vector3(u0, v0, h);
        corners[1] = oxa::Vector3(u0, v1, h);
        corners[2] = oxa::Vector3(u1, v1, h);
        corners[3] = oxa::Vector3(u1, v0, h);
    }
    ShapeMesh mesh;
    const oxa::Vector2 texCoords[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int k = 0; k < 4; ++k) {
        mesh.positions.push_back(OntoFace(face, corners[k]));
        mesh.texCoords.push_back(texCoords[k]);
    }
    // Both orders split the quad along corners 1 and 3. Seen from outside and before the
    // conversion, `forward` runs clockwise on the finished face and `backward` counter-clockwise.
    const uint16_t forward[6] = {0, 1, 3, 1, 2, 3};
    const uint16_t backward[6] = {0, 3, 1, 1, 3, 2};
    for (uint16_t index : reversed ? backward : forward)
        mesh.indices.push_back(index);
    mesh.ConvertToUserCoordinates();
    return CreateShapeTask<orvo::IndexedTriangleList>(mesh);
}

} // namespace orvo_tools
