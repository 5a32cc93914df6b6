#pragma once

#include <nevra/NodeVisitor.h>

#include <base/AllocationOperators.h>
#include <base/Line3D.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>
#include <vector>

namespace oxa {
class BoundingVolume;
}

namespace nevra {

class Camera;

// Picking: intersects a segment with the world-space volumes of level 0 of
// every geometric instance (visible or not) and records, per instance hit,
// the squared distance from the segment's origin to the closest hit point.
// Results add up over walks until ClearIntersections.
class NodeVisitorIntersectSegmentWithGeometricInstance : public NodeVisitorAll {
public:
    struct Intersection {
        OXA_GENERAL_ALLOCATION_OPERATORS

    public:
        float m_squaredDistance = 0.0f;
        oxa::RefPtr<GeometricInstance> m_instance;
    };

    NodeVisitorIntersectSegmentWithGeometricInstance();
    NodeVisitorIntersectSegmentWithGeometricInstance(const NodeVisitorIntersectSegmentWithGeometricInstance&);
    NodeVisitorIntersectSegmentWithGeometricInstance& operator=(
        const NodeVisitorIntersectSegmentWithGeometricInstance&);
    ~NodeVisitorIntersectSegmentWithGeometricInstance() override;

    void SetSegment(const oxa::Segment3D& segment) { m_segment = segment; }
    const oxa::Segment3D& GetSegment() const { return m_segment; }
    void SetCamera(Camera* camera);
    // The node's camera; a node carrying anything else sets no camera.
    void SetCamera(Node* node);
    Camera* GetCamera() const { return m_camera.Get(); }

    int32_t GetNumberOfIntersections() const { return static_cast<int32_t>(m_intersections.size()); }
    const Intersection& GetIntersection(int32_t index) const { return m_intersections[index]; }
    void ClearIntersections() { m_intersections.clear(); }
    // Closest first; equal distances in no defined order.
    void SortIntersections();

    using NodeVisitorAll::Visit;
    void Visit(Node* node, GeometricInstance* instance) override;

private:
    // Asks again a volume that found more than kFirstPoints points, with room
    // for all of them; count receives how many are in m_points, which holds
    // them.
    const oxa::Vector3* FindAllPoints(oxa::BoundingVolume& volume, oxa::Vector3 axes[3], int32_t& count);

    // Room the first call gives a volume for its hit points, on the stack.
    static constexpr int32_t kFirstPoints = 10;

    oxa::Segment3D m_segment;
    std::vector<Intersection> m_intersections;
    oxa::RefPtr<Camera> m_camera;
    // The points of a volume that found more than kFirstPoints; grows to
    // the most any volume has reported.
    std::vector<oxa::Vector3> m_points;
};

} // namespace nevra
