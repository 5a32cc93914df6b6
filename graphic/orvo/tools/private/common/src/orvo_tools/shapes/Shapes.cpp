/*
 * Generates boxes, spheres and subdivided planes with normals and texture coordinates. Each
 * generator rejects sizes it cannot index, fills a local ShapeMesh and hands it to
 * CreateShapeTask, as a triangle list for boxes and planes and as a strip for spheres. Boxes and
 * planes are converted to user coordinates just before that; spheres are passed on as computed.
 * The counts are checked before anything is reserved, because indices are cut down to 16 bits when
 * stored.
 */
#include <orvo_tools/Shapes.h>

#include "ShapeMesh.h"

#include <base/MathUtil.h>

#include <cmath>

namespace orvo_tools {

namespace {

// The box's faces: their normal and their four corners as signs of the half
// extents, in vertex order.
struct BoxFace {
    // Also the direction the winding is chosen for: with the flag below, each face's triangles run
    // counter-clockwise seen from outside, before the conversion.
    oxa::Vector3 normal;
    float corners[4][3];
    bool secondWinding; // k, k+3, k+1, k+1, k+3, k+2 rather than k, k+1, k+3, k+1, k+2, k+3
};

// The corner order must match quadTexCoords in GenerateBox, which pairs the two by position.
// Reordering a face's corners may also call for flipping its winding flag.
constexpr BoxFace kBoxFaces[6] = {
    {{0, 0, 1}, {{-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}}, false},
    {{0, 0, -1}, {{-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}}, true},
    {{-1, 0, 0}, {{-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}}, false},
    {{1, 0, 0}, {{1, 1, -1}, {1, -1, -1}, {1, -1, 1}, {1, 1, 1}}, true},
    {{0, -1, 0}, {{-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}}, true},
    {{0, 1, 0}, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}, false},
};

} // namespace

orvo::RenderTask* GenerateBox(float width, float height, float depth)
{
    // The signs in the table scale these: a box of 2 by 4 by 6 has its first corner at (-1, 2, 3).
    const float half[3] = {width / 2, height / 2, depth / 2};
    const oxa::Vector2 quadTexCoords[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    ShapeMesh mesh;
    // Six faces with four vertices each: a box corner is stored three times because each face
    // there needs its own normal and texture coordinates.
    mesh.positions.reserve(24);
    mesh.normals.reserve(24);
    mesh.texCoords.reserve(24);
    mesh.indices.reserve(36);
    for (const BoxFace& face : kBoxFaces) {
        // Taken before the face's corners are added, so it is the index of the first one. The
        // third face starts at 8 and gets 8, 9, 11, 9, 10, 11.
        const auto k = static_cast<uint16_t>(mesh.positions.size());
        for (int corner = 0; corner < 4; ++corner) {
            mesh.positions.push_back(oxa::Vector3(face.corners[corner][0] * half[0], face.corners[corner][1] * half[1],
                                                  face.corners[corner][2] * half[2]));
            mesh.normals.push_back(face.normal);
            mesh.texCoords.push_back(quadTexCoords[corner]);
        }
        const uint16_t first[6] = {0, 1, 3, 1, 2, 3};
        const uint16_t second[6] = {0, 3, 1, 1, 3, 2};
        for (uint16_t offset : face.secondWinding ? second : first)
            mesh.indices.push_back(static_cast<uint16_t>(k + offset));
    }
    mesh.ConvertToUserCoordinates();
    return CreateShapeTask<orvo::IndexedTriangleList>(mesh);
}

orvo::RenderTask* GenerateCube(float size)
{
    return GenerateBox(size, size, size);
}

orvo::RenderTask* GenerateSphere(float diameter, uint32_t tessellation)
{
    // Ring count: the integer part of the root of (tessellation + 2) / 2,
    // counted in 64 bits so that no tessellation wraps around.
    const uint64_t rings = static_cast<uint64_t>(std::sqrt(static_cast<double>((uint64_t{tessellation} + 2) / 2)));
    // Each ring is a band of rings + 1 vertex pairs. Tessellation 16 gives (16 + 2) / 2 = 9, so 3
    // rings of 4 pairs, 24 vertices; tessellation 0 still gives one ring. The limit admits up to
    // 180 rings, with 65160 vertices.
    const uint64_t count = 2 * rings * (rings + 1);
    if (rings == 0 || count > ShapeMesh::kMaxVertices)
        return nullptr;
    const float radius = diameter / 2;
    const auto f = static_cast<float>(rings);
    ShapeMesh mesh;
    mesh.positions.reserve(count);
    mesh.normals.reserve(count);
    mesh.texCoords.reserve(count);
    mesh.indices.reserve(count);
    const auto addVertex = [&](float theta, float phi, float u, float v) {
        // The poles lie on the z axis: theta is measured from +z, and phi turns from +y toward +x.
        const oxa::Vector3 direction(std::sin(theta) * std::sin(phi), std::sin(theta) * std::cos(phi),
                                     std::cos(theta));
        const oxa::Vector3 position = direction * radius;
        oxa::Vector3 normal = position;
        const float length = normal.GetLength();
        // A sphere of diameter 0 keeps the directions as its normals.
        normal = length > 0.0f ? normal / length : direction;
        mesh.positions.push_back(position);
        mesh.normals.push_back(normal);
        mesh.texCoords.push_back(oxa::Vector2(u, v));
    };
    for (uint64_t j = 0; j < rings; ++j) {
        const float theta1 = static_cast<float>(j) * (oxa::MATH_PI / f);
        const float theta2 = static_cast<float>(j + 1) * (oxa::MATH_PI / f);
        // The last pair repeats the first pair's place after a full turn, but with u = -1 instead
        // of 0, so the texture is not squeezed back across the seam.
        for (uint64_t i = 0; i <= rings; ++i) {
            const float phi = static_cast<float>(i) * (oxa::MATH_TWO_PI / f);
            const float u = -static_cast<float>(i) / f;
            // The edge farther from the +z pole comes first in each pair; swapping the two calls
            // would reverse the winding.
            addVertex(theta2, phi, u, static_cast<float>(j + 1) / f);
            addVertex(theta1, phi, u, static_cast<float>(j) / f);
        }
    }
    // Vertices were added in strip order already, so the indices simply count up.
    for (uint64_t index = 0; index < count; ++index)
        mesh.indices.push_back(static_cast<uint16_t>(index));
    return CreateShapeTask<orvo::IndexedTriangleStrip>(mesh);
}

orvo::RenderTask* GeneratePlane(float width, float height, uint32_t columns, uint32_t rows,
                                orvo::EditablePrimitive** primitive)
{
    if (columns == 0 || rows == 0)
        return nullptr;
    // 255 by 255 cells give 256 * 256 = 65536 vertices, exactly the limit, and the last index,
    // 65535, still fits 16 bits.
    const uint64_t vertices = (uint64_t{columns} + 1) * (uint64_t{rows} + 1);
    if (vertices > ShapeMesh::kMaxVertices)
        return nullptr;
    const float a = width / 2, b = height / 2;
    ShapeMesh mesh;
    mesh.positions.reserve(vertices);
    mesh.normals.reserve(vertices);
    mesh.texCoords.reserve(vertices);
    mesh.indices.reserve(6 * uint64_t{columns} * rows);
    for (uint32_t j = 0; j <= rows; ++j) {
        for (uint32_t i = 0; i <= columns; ++i) {
            const auto x = static_cast<float>(i), y = static_cast<float>(j);
            const auto across = static_cast<float>(columns), down = static_cast<float>(rows);
            // Spreads the grid evenly from -a to a and from -b to b: with two columns, x takes the
            // values -a, 0 and a.
            mesh.positions.push_back(oxa::Vector3(a * (2 * x / across - 1), b * (2 * y / down - 1), 0.0f));
            mesh.normals.push_back(oxa::Vector3(0, 0, 1));
            mesh.texCoords.push_back(oxa::Vector2(x / across, y / down));
        }
    }
    for (uint32_t j = 0; j < rows; ++j) {
        for (uint32_t i = 0; i < columns; ++i) {
            // m is the cell's vertex at the lowest x and y, and o the one a row further. With two
            // columns the first cell yields 0, 1, 3 and 1, 4, 3, counter-clockwise seen from +z
            // for a positive width and height, in line with the normal.
            const auto m = static_cast<uint16_t>(i + j * (columns + 1));
            const auto o = static_cast<uint16_t>(i + (j + 1) * (columns + 1));
            for (uint16_t index : {m, static_cast<uint16_t>(m + 1), o, static_cast<uint16_t>(m + 1),
                                   static_cast<uint16_t>(o + 1), o})
                mesh.indices.push_back(index);
        }
    }
    mesh.ConvertToUserCoordinates();
    // `primitive` is written only here, so the early returns above leave the caller's pointer as
    // it was.
    return CreateShapeTask<orvo::IndexedTriangleList>(mesh, primitive);
}

} // namespace orvo_tools
