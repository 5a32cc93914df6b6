#include <nevra/NodeVisitorIntersectSegmentWithGeometricInstance.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/Node.h>

#include <orvo/BoundingMesh.h>
#include <orvo/EditablePrimitive.h>
#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <algorithm>
#include <limits>

namespace nevra {

namespace {

// How many points the volume may write for one segment. A bounding mesh
// reports one point per crossed triangle, so it gets room for every
// triangle; the other kinds report at most two.
size_t PointCapacityFor(oxa::BoundingVolume* volume, size_t minimum)
{
    if (auto* mesh = dynamic_cast<orvo::BoundingMesh*>(volume)) {
        if (orvo::EditablePrimitive* primitive = mesh->GetPrimitive())
            return std::max<size_t>(minimum, primitive->GetNumberOfTriangles());
    }
    return minimum;
}

} // namespace

NodeVisitorIntersectSegmentWithGeometricInstance::NodeVisitorIntersectSegmentWithGeometricInstance()
    : m_points(kInitialPoints)
{
}

NodeVisitorIntersectSegmentWithGeometricInstance::NodeVisitorIntersectSegmentWithGeometricInstance(
    const NodeVisitorIntersectSegmentWithGeometricInstance&) = default;

NodeVisitorIntersectSegmentWithGeometricInstance& NodeVisitorIntersectSegmentWithGeometricInstance::operator=(
    const NodeVisitorIntersectSegmentWithGeometricInstance&) = default;

NodeVisitorIntersectSegmentWithGeometricInstance::~NodeVisitorIntersectSegmentWithGeometricInstance() = default;

void NodeVisitorIntersectSegmentWithGeometricInstance::SetCamera(Camera* camera)
{
    m_camera = camera;
}

void NodeVisitorIntersectSegmentWithGeometricInstance::SetCamera(Node* node)
{
    SetCamera(Camera::FromNode(node));
}

void NodeVisitorIntersectSegmentWithGeometricInstance::SortIntersections()
{
    std::sort(m_intersections.begin(), m_intersections.end(),
              [](const Intersection& a, const Intersection& b) { return a.m_squaredDistance < b.m_squaredDistance; });
}

void NodeVisitorIntersectSegmentWithGeometricInstance::Visit(Node* node, GeometricInstance* instance)
{
    if (m_camera && instance->GetNumberOfLOD() > 0) {
        float best = std::numeric_limits<float>::max();
        bool found = false;
        oxa::Vector3 axes[3];
        m_camera->GetCameraAxes(axes[0], axes[1], axes[2]);
        GeometricInstanceLOD* lod = instance->GetLOD(0);
        for (uint32_t i = 0; i < lod->GetNumberOfRenderTask(); ++i) {
            orvo::Primitive* primitive = lod->GetRenderTask(i)->GetPrimitive();
            oxa::BoundingVolume* volume = lod->GetTransformedPrimitiveBoundingVolume(i);
            if (!primitive || !primitive->IsIntersectable() || !volume)
                continue;
            const size_t capacity = PointCapacityFor(volume, kInitialPoints);
            if (m_points.size() < capacity)
                m_points.resize(capacity);
            int32_t count = 0;
            if (!volume->FindIntersection(m_segment, count, m_points.data(), &axes[0], &axes[1], &axes[2]))
                continue;
            count = std::min<int32_t>(count, static_cast<int32_t>(m_points.size()));
            for (int32_t p = 0; p < count; ++p) {
                const float distance = (m_points[p] - m_segment.Origin()).GetSquareLength();
                if (distance < best) {
                    best = distance;
                    found = true;
                }
            }
        }
        if (found) {
            Intersection hit;
            hit.m_squaredDistance = best;
            hit.m_instance = instance;
            m_intersections.push_back(std::move(hit));
        }
    }
    VisitChildren(node);
}

} // namespace nevra
