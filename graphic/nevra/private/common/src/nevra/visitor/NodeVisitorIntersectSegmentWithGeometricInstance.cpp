#include <nevra/NodeVisitorIntersectSegmentWithGeometricInstance.h>

#include <nevra/Camera.h>
#include <nevra/GeometricInstance.h>
#include <nevra/Node.h>

#include <orvo/Primitive.h>
#include <orvo/RenderTask.h>

#include <base/BoundingVolume.h>

#include <algorithm>
#include <limits>

namespace nevra {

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

// Inline: called for every volume of every instance the walk meets.
inline bool NodeVisitorIntersectSegmentWithGeometricInstance::FindPoints(oxa::BoundingVolume& volume, oxa::Vector3 axes[3],
                                                                  int32_t& count)
{
    const auto capacity = [this] { return static_cast<int32_t>(m_points.size()); };
    bool found = volume.FindIntersection(m_segment, count, m_points.data(), capacity(), &axes[0], &axes[1], &axes[2]);
    if (found && count > capacity()) {
        // The volume found more points than fit; the closest may be among
        // those left out, so ask again with room for all of them.
        m_points.resize(static_cast<size_t>(count));
        found = volume.FindIntersection(m_segment, count, m_points.data(), capacity(), &axes[0], &axes[1], &axes[2]);
    }
    count = std::min(count, capacity());
    return found;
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
            int32_t count = 0;
            if (!FindPoints(*volume, axes, count))
                continue;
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
