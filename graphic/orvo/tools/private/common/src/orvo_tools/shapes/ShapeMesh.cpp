/*
 * Turns a finished ShapeMesh into a render task. The generators fill the mesh, convert it if they
 * want user coordinates, and then call CreateShapeTask, which makes one engine array per vertex
 * attribute, attaches them to a new primitive and wraps that in a task.
 */
#include "ShapeMesh.h"

#include <orvo/Array.h>
#include <orvo/Camera.h>

#include <base/RefPtr.h>

namespace orvo_tools {

void ShapeMesh::ConvertToUserCoordinates()
{
    const oxa::Matrix44& conversion = orvo::Camera::GetOrvoToUserCoordSystem();
    for (oxa::Vector3& position : positions)
        conversion.TransformPoint(position, position);
    for (oxa::Vector3& normal : normals)
        conversion.TransformPoint(normal, normal);
}

template <class Primitive>
orvo::RenderTask* CreateShapeTask(const ShapeMesh& mesh, orvo::EditablePrimitive** primitive)
{
    // Reference-counted holders release whatever was already made when a later step fails and the
    // function returns early.
    const oxa::RefPtr<Primitive> shape(Primitive::Create());
    const oxa::RefPtr<orvo::ArrayVertexPos> positions(
        orvo::ArrayVertexPos::Create(static_cast<uint32_t>(mesh.positions.size()), mesh.positions.data()));
    const oxa::RefPtr<orvo::ArrayVertexTexCoord> texCoords(
        orvo::ArrayVertexTexCoord::Create(static_cast<uint32_t>(mesh.texCoords.size()), mesh.texCoords.data()));
    const oxa::RefPtr<orvo::ArrayVertexIndex> indices(
        orvo::ArrayVertexIndex::Create(static_cast<uint32_t>(mesh.indices.size()), mesh.indices.data()));
    oxa::RefPtr<orvo::ArrayVertexNormal> normals;
    if (!mesh.normals.empty())
        normals = orvo::ArrayVertexNormal::Create(static_cast<uint32_t>(mesh.normals.size()), mesh.normals.data());
    // Missing normals count as a failure only when the mesh has some.
    if (!shape || !positions || !texCoords || !indices || (!mesh.normals.empty() && !normals))
        return nullptr;
    shape->SetArrayVertexPos(positions.Get());
    if (normals)
        shape->SetArrayVertexNormal(normals.Get());
    shape->SetArrayVertexTexCoordById(0, texCoords.Get());
    shape->SetArrayVertexIndex(indices.Get());
    orvo::RenderTask* task = orvo::RenderTask::Create(shape.Get(), nullptr, nullptr);
    // The caller gets a plain pointer with no reference added for it, and its variable stays
    // unwritten on failure.
    if (task && primitive)
        *primitive = shape.Get();
    return task;
}

// The template's body is visible only here, so another primitive kind needs its own instantiation
// in this place.
template orvo::RenderTask* CreateShapeTask<orvo::IndexedTriangleList>(const ShapeMesh&, orvo::EditablePrimitive**);
template orvo::RenderTask* CreateShapeTask<orvo::IndexedTriangleStrip>(const ShapeMesh&, orvo::EditablePrimitive**);

} // namespace orvo_tools
