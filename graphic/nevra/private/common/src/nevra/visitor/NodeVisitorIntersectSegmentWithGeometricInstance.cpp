/*
 * Records the instances whose volumes a segment crosses, with the smallest squared distance from
 * the segment's origin to a crossing point. The volumes come from the first level and are tested
 * with the camera's axes, so without a camera nothing is recorded, though the walk still goes on
 * to the children. Visits append hits in the order of the walk; SortIntersections, called
 * afterwards, puts the nearest first.
 */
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

NodeVisitorIntersectSegmentWithGeometricInstance::NodeVisitorIntersectSegmentWithGeometricInstance() = default;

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
    // Squared distances sort in the same order as distances. Hits at equal distance come out in no
    // guaranteed order.
    std::sort(m_intersections.begin(), m_intersections.end(),
              [](const Intersection& a, const Intersection& b) { return a.m_squaredDistance < b.m_squaredDistance; });
}

// Out of line and cold: few volumes cross a segment more often than the first
// buffer holds, and the walk keeps fewer values alive around its common case.
[[gnu::noinline, gnu::cold]] const oxa::Vector3*
NodeVisitorIntersectSegmentWithGeometricInstance::FindAllPoints(oxa::BoundingVolume& volume, oxa::Vector3 axes[3],
                                                                int32_t& count)
{
    const auto capacity = [this] { return static_cast<int32_t>(m_points.size()); };
    // The buffer only grows here, so later volumes can reuse its room.
    if (count > capacity())
        m_points.resize(static_cast<size_t>(count));
    // The closest point may be among those left out of the first buffer, so
    // the volume is asked again with room for all of them.
    volume.FindIntersection(m_segment, count, m_points.data(), capacity(), &axes[0], &axes[1], &axes[2]);
    // Visit reads count points from the returned buffer, so the count must not exceed what the
    // buffer holds.
    count = std::min(count, capacity());
    return m_points.data();
}

void NodeVisitorIntersectSegmentWithGeometricInstance::Visit(Node* node, GeometricInstance* instance)
{
    if (m_camera && instance->GetNumberOfLOD() > 0) {
        oxa::Vector3 axes[3];
        m_camera->GetCameraAxes(axes[0], axes[1], axes[2]);
        // The largest float doubles as the mark for no crossing found.
        float best = std::numeric_limits<float>::max();
        for (const GeometricInstanceLOD::RenderTaskEntry& entry : instance->GetLOD(0)->GetRenderTaskEntries()) {
            oxa::BoundingVolume* volume = entry.m_transformedPrimitiveBoundingVolume.Get();
            if (!volume)
                continue;
            const orvo::Primitive* primitive = entry.m_renderTask->GetPrimitive();
            if (!primitive || !primitive->IsIntersectable())
                continue;
            oxa::Vector3 points[kFirstPoints];
            int32_t count = 0;
            if (!volume->FindIntersection(m_segment, count, points, kFirstPoints, &axes[0], &axes[1], &axes[2]))
                continue;
            // The count can be larger than the number of points written: with room for 2 points
            // and 5 crossings, it would come back as 5 and the local buffer could not be read that
            // far. The result may point into m_points, which the next large query overwrites, so
            // it is used up at once.
            const oxa::Vector3* found = count > kFirstPoints ? FindAllPoints(*volume, axes, count) : points;
            for (int32_t p = 0; p < count; ++p)
                best = std::min(best, (found[p] - m_segment.Origin()).GetSquareLength());
        }
        // One entry stands for the whole instance, however many of its tasks are crossed. Nearest
        // crossings at distances 5 and 3 in two tasks give a single hit with a squared distance of
        // 9.
        if (best < std::numeric_limits<float>::max()) {
            Intersection& hit = m_intersections.emplace_back();
            hit.m_squaredDistance = best;
            hit.m_instance = instance;
        }
    }
    VisitChildren(node);
}

} // namespace nevra
