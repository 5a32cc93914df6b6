/*
 * Gives a particle system one bounce plane for each listed geometry, taken from the first triangle
 * of that geometry. The work waits for the first frame signal after activation and is done once.
 * ComputePlane brings the triangle's corners through the geometry's matrix and builds the plane
 * from them; a geometry that yields none is reported and left out. The system is started last, if
 * asked for, so its planes are in place by then.
 */
#include <ozm_ai_tavik/AiPSBouncingPlanes.h>

#include "../scene/NodeDrawable.h"

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/ParticleSystem.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/TriangleEnumerator.h>

#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>
#include <orvo/RenderTask.h>

#include <base/Matrix44.h>
#include <base/Triangle.h>

#include <memory>

namespace ai {

const ozm_base::Class AiPSBouncingPlanes::ms_class("AiPSBouncingPlanes", Ai::GetStaticType(), 0, nullptr);

Ai* AiPSBouncingPlanes::Create() { return CreateLogic<AiPSBouncingPlanes>(); }

AiPSBouncingPlanes::~AiPSBouncingPlanes() = default;

void AiPSBouncingPlanes::PlaneEntry::Serialize(InitStruct& init)
{
    init.ReadMember("m_plane", m_plane, ResPtr("NULL"));
    init.ReadMember("m_speedLossFactor", m_speedLossFactor, 0.0f);
}

void AiPSBouncingPlanes::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_particleSystem", m_particleSystem, ResPtr("NULL"));
    init.ReadList("planes", m_planes);
    init.ReadMember("m_bStartParticleSystem", m_bStartParticleSystem, false);
}

void AiPSBouncingPlanes::OnActivate()
{
    Connect(EngineGetSignalDoFrame(), this, &AiPSBouncingPlanes::OnDoFrame, 2);
}

void AiPSBouncingPlanes::OnDoFrame(uint32_t, uint32_t)
{
    // Switched off first, so the planes are added once and not again on every frame.
    DisableConnection(EngineGetSignalDoFrame(), this, &AiPSBouncingPlanes::OnDoFrame);
    for (PlaneEntry& entry : m_planes) {
        oxa::Plane plane;
        // A failed geometry costs only its own plane; the loop goes on with the next entry.
        if (ComputePlane(entry.m_plane, plane))
            ParticleSystemAddBouncePlane(m_particleSystem, true, plane, entry.m_speedLossFactor);
    }
    if (m_bStartParticleSystem)
        ParticleSystemStart(m_particleSystem);
}

// Writes plane only when it returns true. Both false returns print a warning with the geometry's
// name and leave plane as it was.
bool AiPSBouncingPlanes::ComputePlane(ResPtr& geometry, oxa::Plane& plane)
{
    const auto* resource = geometry.Cast<tavik::GeometryResource>();
    nevra::Node* node = resource->GetNode();
    const orvo::RenderTask* task = detail::FirstRenderTask(node);
    // The enumerator belongs to this function, and the unique_ptr frees it on every way out.
    const std::unique_ptr<tavik::TriangleEnumerator> triangles(
        tavik::CreateTriangleEnumerator(task ? task->GetPrimitive() : nullptr));
    if (!triangles || triangles->GetNbOfTriangles() == 0) {
        AI_WARNING("AiPSBouncingPlanes: the geometry \"%s\" has no triangle to take a plane from",
                          geometry.GetName());
        return false;
    }
    oxa::Triangle triangle;
    oxa::Vector3 corners[3];
    uint32_t indices[3];
    // Only triangle 0 is read, so the geometry should be flat: further triangles at another slope
    // have no effect on the plane.
    triangles->GetTriangle(0, triangle, corners, indices);

    // Enough for a geometry that is not of the world type; the branch below replaces it.
    const oxa::Matrix44* matrix = node->GetLocalMatrix();
    if (resource->GetLayerNodeType() == tavik::Node::LAYER_NODE_GEOMETRY_WORLD) {
        // A world geometry hangs in a world node below its layer: its place
        // is its global matrix, fresh from the layer down.
        nevra::Node* top = node->GetFather() && node->GetFather()->GetFather() ? node->GetFather()->GetFather()
                           : node->GetFather()                                 ? node->GetFather()
                                                                               : node;
        // Top is the highest of grandfather, father and the node itself that exists. The refresh
        // has to run before the global matrix is read.
        nevra::NodeVisitorRefresh refresh;
        top->Accept(&refresh);
        matrix = node->GetGlobalMatrix44();
    }
    oxa::Vector3 p0;
    oxa::Vector3 p1;
    oxa::Vector3 p2;
    matrix->TransformPoint(p0, corners[0]);
    matrix->TransformPoint(p1, corners[1]);
    matrix->TransformPoint(p2, corners[2]);
    // The order of the operands decides which side the normal faces. Corners (0,0,0), (1,0,0) and
    // (0,1,0) give (0,0,-1); swapping the operands would turn the plane round.
    oxa::Vector3 normal = oxa::CrossProduct(p2 - p0, p1 - p0);
    const float length = normal.GetLength();
    // Corners that coincide or lie on one line give a zero normal, which cannot be scaled to
    // length 1. The negated test catches NaN as well.
    if (!(length > 0.0f)) {
        AI_WARNING("AiPSBouncingPlanes: the first triangle of the geometry \"%s\" has no area",
                          geometry.GetName());
        return false;
    }
    normal *= 1.0f / length;
    plane = oxa::Plane(normal, p0);
    return true;
}

} // namespace ai
