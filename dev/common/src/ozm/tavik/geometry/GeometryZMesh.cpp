// The z-mesh of a geometry: the cells of a cube of 6 x 3 x 3 around the
// viewpoint, their volumes, and its drawing.

#include <ozm_tavik/GeometryResource.h>

#include "core/FaceRotation.h"
#include "core/Warning.h"
#include "geometry/GeometryVisitors.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/CubeSliceVisibility.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRender.h>

#include <orvo/RenderTask.h>

#include <base/Matrix44.h>
#include <base/OrientedBox3D.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace tavik {

namespace {

// What a cell is submitted with: every bit set (the core camera reads
// nothing of it).
constexpr uint32_t kZMeshPriority = 0xFFFFFFFFu;

} // namespace

void GeometryResource::CreateZMeshBoundingVolumes()
{
    nevra::Node* node = GetNode();
    if (!node || std::strcmp(NodeName(node), "z_mesh") != 0) {
        m_ZMeshVolumesReady = false;
        return;
    }
    m_ZMeshVolumesReady = true;
    for (std::vector<ZMeshCell>& cells : m_ZMeshCells)
        cells.clear();
    nevra::Object* object = node->GetObject();
    nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
    nevra::GeometricInstanceLOD* lod = instance && instance->GetNumberOfLOD() > 0 ? instance->GetLOD(0) : nullptr;
    if (!lod)
        return;
    lod->SetIsBoundingNeeded(false);

    const oxa::Matrix44 faces[kFaceCount] = {FaceRotation(FACE_BACK), FaceRotation(FACE_FRONT),
                                             FaceRotation(FACE_LEFT), FaceRotation(FACE_RIGHT),
                                             FaceRotation(FACE_TOP),  FaceRotation(FACE_BOTTOM)};

    for (uint32_t t = 0; t < lod->GetNumberOfRenderTask(); ++t) {
        orvo::RenderTask* task = lod->GetRenderTask(t);
        const char* name = task ? task->GetInstanceName() : nullptr;
        int face = -1;
        int row = -1;
        int column = -1;
        // A cell named outside the 6 x 3 x 3 grid has no place on the cube.
        if (!name || std::sscanf(name, "z_mesh_%d_%d_%d", &face, &row, &column) != 3 || face < 0 ||
            face >= static_cast<int>(kFaceCount) || row < 0 || row > 2 || column < 0 || column > 2) {
            TAVIK_WARNING("Geometry \"%s\": z-mesh cell \"%s\" ignored", GetName(), name ? name : "");
            continue;
        }
        oxa::OrientedBox3D cell(oxa::Vector3((column - 1) / 3.0f, 0.5f, (1 - row) / 3.0f),
                                oxa::Vector3(1.0f, 0.0f, 0.0f), oxa::Vector3(0.0f, 1.0f, 0.0f),
                                oxa::Vector3(0.0f, 0.0f, 1.0f), oxa::Vector3(1.0f / 6.0f, 0.1f, 1.0f / 6.0f));
        ZMeshCell entry;
        entry.m_Task = task;
        entry.m_Volume = cell.CloneAndTransform(faces[face]);
        entry.m_Row = static_cast<uint32_t>(row);
        entry.m_Column = static_cast<uint32_t>(column);
        m_ZMeshCells[face].push_back(entry);
    }
}

void GeometryResource::RenderZMesh(nevra::Node* camera)
{
    nevra::Node* node = GetNode();
    if (!node || !camera)
        return;
    nevra::Object* object = node->GetObject();
    nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
    nevra::Camera* view = nevra::Camera::FromNode(camera);
    if (m_IsZMesh && m_ZMeshVolumesReady && instance && instance->GetIsVisible() && view) {
        // Cell by cell, as the frame's cube-slice visibility answers: a face
        // out of view costs one test for its nine cells, and each cell is
        // tested at most once a frame whoever asks.
        CubeSliceVisibility& visibility = CubeSliceVisibility::GetInstance();
        for (uint32_t face = 0; face < kFaceCount; ++face) {
            if (!visibility.IsFaceVisible(face))
                continue;
            for (const ZMeshCell& cell : m_ZMeshCells[face]) {
                if (cell.m_Task && cell.m_Task->IsVisible() && visibility.IsCell3Visible(face, cell.m_Row, cell.m_Column))
                    view->Render(cell.m_Task.Get(), kZMeshPriority);
            }
        }
        return;
    }
    // The planes the frame culls with follow the camera's latest move.
    if (Camera* view = Camera::GetSingletonInstanceFast()) {
        if (view->AreFrustumPlanesDirty())
            view->RefreshFrustumPlanes();
    }
    nevra::NodeVisitorRender visitor;
    visitor.SetCamera(camera);
    node->Accept(&visitor);
}

} // namespace tavik
