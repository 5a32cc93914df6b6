#pragma once

#include <nevra/NodeVisitor.h>

#include <base/Line3D.h>
#include <base/Vector2.h>

#include <cstdint>

namespace orvo {
class Primitive;
class RenderTask;
class Texture;
} // namespace orvo

namespace tavik {

class GeometryResource;

// The collision manager's exact test of one geometry at precision 1
// (triangles) or 2 (triangles, then the texel under the hit): walks the
// geometry's subtree and intersects the world ray with every triangle of
// level 0 of each geometric instance, in each task's local space.
class CollisionExactTestVisitor : public nevra::NodeVisitorAll {
public:
    CollisionExactTestVisitor(GeometryResource& geometry, const oxa::Segment3D& ray);

    using nevra::NodeVisitorAll::Visit;
    void Visit(nevra::Node* node, nevra::GeometricInstance* instance) override;

    bool IsHit() const { return m_Hit; }

    // The alpha of the texel at (u, v) (0 to 1, clamped) of level 0, read
    // through the texture's pixel format; 255 for a format without alpha.
    // False when the texture cannot be locked or read.
    static bool ReadTexelAlpha(orvo::Texture& texture, const oxa::Vector2& uv, uint8_t& alpha);
    // The texture coordinates of set 0 at the hit point, weighted by the
    // barycentric weights of the corners; false when the primitive has none.
    static bool InterpolateUV(orvo::Primitive& primitive, const uint32_t* indices, const oxa::Vector3* corners,
                              const oxa::Vector3& point, oxa::Vector2& uv);

private:
    // Runs the test over one task; true when the walk must stop.
    bool TestTask(orvo::RenderTask& task);
    // Whether the picture is opaque enough under (u, v): the texel of the
    // task's texture, or, when that texture cannot be locked, the alpha of
    // the video a panel shows. A video not yet ready is a hit and ends the
    // test.
    bool PassesAlphaTest(orvo::RenderTask& task, const oxa::Vector2& uv);

    GeometryResource& m_Geometry;
    const oxa::Segment3D& m_Ray;
    bool m_Hit = false;
    bool m_Done = false;
};

} // namespace tavik
