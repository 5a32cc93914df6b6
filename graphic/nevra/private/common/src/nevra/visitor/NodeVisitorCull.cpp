/*
 * Tests the primitive volumes of an instance's first level against a frustum and hands the task,
 * the verdict and the plane mask to ProcessRenderTask. Culled tasks are handed over too, so the
 * receiver decides what to do with them. The walk goes on to the children whether or not the
 * instance was tested.
 */
#include <nevra/NodeVisitorCull.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/Node.h>

#include <orvo/Matrix.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

namespace nevra {

void NodeVisitorCull::SetCamera(Node* node)
{
    SetCamera(Camera::FromNode(node));
}

void NodeVisitorCull::Visit(Node* node, GeometricInstance* instance)
{
    // A camera is needed only for a frustum in camera space, because its inverse matrix must bring
    // the volumes there.
    const bool canCull = m_cullingFrustum && (!m_isInCameraSpace || m_camera);
    if (canCull && instance->GetIsVisible() && instance->GetNumberOfLOD() > 0) {
        GeometricInstanceLOD* lod = instance->GetLOD(0);
        for (uint32_t i = 0; i < lod->GetNumberOfRenderTask(); ++i) {
            orvo::RenderTask* task = lod->GetRenderTask(i);
            orvo::Primitive* primitive = task->GetPrimitive();
            if (!primitive)
                continue;
            // A task whose volume is not tested is still passed on, as not culled and with all
            // mask bits set.
            uint32_t mask = 0xFFFFFFFFu;
            bool culled = false;
            oxa::BoundingVolume* volume = lod->GetPrimitiveBoundingVolume(i);
            if (primitive->IsBoundingNeeded() && volume) {
                oxa::Matrix44 matrix = task->GetWorldMatrix() ? *task->GetWorldMatrix()->GetMatrix44()
                                                              : oxa::Matrix44::Identity;
                if (m_isInCameraSpace) {
                    oxa::Matrix44 inverse;
                    m_camera->GetInverseCameraMatrix(inverse);
                    // The world matrix applies first, then the camera's inverse.
                    matrix = inverse * matrix;
                }
                oxa::RefPtr<oxa::BoundingVolume> placed(volume->CloneAndTransform(matrix));
                if (placed)
                    culled = placed->IsCulled(*m_cullingFrustum, mask);
            }
            ProcessRenderTask(task, culled, mask);
        }
    }
    VisitChildren(node);
}

} // namespace nevra
