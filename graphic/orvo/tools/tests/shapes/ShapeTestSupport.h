/*
 * Copies the vertex and index arrays out of a shape's render task into plain vectors, and offers a
 * coordinate conversion and a tolerant comparison for checking them.
 */
#pragma once

// Reading back what a shape's render task holds.

#include <orvo/Camera.h>
#include <orvo/EditablePrimitive.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <base/RefPtr.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <vector>

namespace orvo_tools_test {

// Holds copies, so it stays valid after the task is released. An array the shape lacks is an empty
// vector.
struct ShapeData {
    std::vector<oxa::Vector3> positions;
    std::vector<oxa::Vector3> normals;
    std::vector<oxa::Vector2> texCoords;
    std::vector<uint16_t> indices;
};

// T is named by the caller and Array is deduced. A null array gives an empty vector.
template <class T, class Array>
std::vector<T> Elements(const Array* array)
{
    if (!array)
        return {};
    return std::vector<T>(array->GetArray(), array->GetArray() + array->GetNumberOfElements());
}

// A primitive that is not made of indexed triangles gives empty data, so callers check sizes
// before they index.
inline ShapeData ReadShape(orvo::RenderTask* task)
{
    ShapeData data;
    auto* primitive = dynamic_cast<orvo::IndexedTriangles*>(task->GetPrimitive());
    if (!primitive)
        return data;
    data.positions = Elements<oxa::Vector3>(primitive->GetArrayVertexPos());
    data.normals = Elements<oxa::Vector3>(primitive->GetArrayVertexNormal());
    data.texCoords = Elements<oxa::Vector2>(primitive->GetArrayVertexTexCoordById(0));
    data.indices = Elements<uint16_t>(primitive->GetArrayVertexIndex());
    return data;
}

// A point of the engine's coordinates as the user's.
inline oxa::Vector3 ToUser(const oxa::Vector3& point)
{
    oxa::Vector3 converted;
    orvo::Camera::GetOrvoToUserCoordSystem().TransformPoint(converted, point);
    return converted;
}

// Compares each axis separately, so the tolerance is not a distance.
inline void ExpectNear(const oxa::Vector3& actual, const oxa::Vector3& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace orvo_tools_test
