/*
 * Lets a swarm of animated actors follow the particles of an orbiting system, and takes those
 * outside the camera's view out of the scene. Activation places the forces and the emitter, emits
 * one particle for each carried actor, records each actor's node and father, and then detaches
 * them all. From then on every frame tests a sphere around each particle against the frustum, and
 * Hide or Show detaches or reattaches the actor. Particle, assignment and bug share one index
 * throughout.
 */
#include <ozm_ai_tavik/AiOrbitalBugs.h>

#include <ozm_ai_tavik/AiOrbitalBoundingVolumes.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Anim.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Panel.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/DebugLines.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/ParticleSystemBase.h>

#include <selk/ParticleInterfaces.h>
#include <selk/ParticleSystem.h>

#include <nevra/Node.h>
#include <orvo/Array.h>

#include <base/BoundingSphere.h>

#include <algorithm>

namespace ai {

const ozm_base::Class AiOrbitalBugs::ms_class("AiOrbitalBugs", AiPSEmitActors::GetStaticType(), 0, nullptr);

Ai* AiOrbitalBugs::Create() { return CreateLogic<AiOrbitalBugs>(); }

AiOrbitalBugs::AiOrbitalBugs() = default;
AiOrbitalBugs::~AiOrbitalBugs() = default;

void AiOrbitalBugs::PointOfOrbit::Serialize(InitStruct& init)
{
    init.ReadMember("m_force", m_force, ResPtr("NULL"));
    init.ReadMember("m_panel", m_panel, ResPtr("NULL"));
    init.ReadMember("m_panelMarksZ", m_panelMarksZ, true);
    init.ReadMember("m_getPosFromPanel", m_getPosFromPanel, true);
    init.ReadMember("m_geometry", m_geometry, ResPtr("NULL"));
    init.ReadMember("m_getPosFromGeometry", m_getPosFromGeometry, false);
    init.ReadMember("m_geometryMarksZ", m_geometryMarksZ, false);
}

void AiOrbitalBugs::OnLoadInitStruct(InitStruct& init) { ReadOrbitalKeys(init, true); }

void AiOrbitalBugs::ReadOrbitalKeys(InitStruct& init, bool singleGroup)
{
    init.ReadMember("m_particleSystem", m_particleSystem, ResPtr("NULL"));
    init.ReadList("points_of_orbit", m_pointsOfOrbit);
    init.ReadMember("m_emitter", m_emitter, ResPtr("NULL"));
    init.ReadMember("m_renderer", m_renderer, ResPtr("NULL"));
    // A derived class with its own list of groups passes false and reads them itself after this
    // call.
    if (singleGroup)
        ReadSingleActorGroup(init);
    ReadHandRepulsion(init);
    init.ReadMember("m_depthPanelAdjust", m_depthPanelAdjust, 10.0f);
    init.ReadMember("m_condition", m_condition, ResPtr("NULL"));
}

void AiOrbitalBugs::OnActivate()
{
    AiPSEmitActors::OnActivate();
    // Assumes a running system, so that if the first frame finds it stopped, OnDoFrame sees a
    // change and hides the actors.
    m_running = true;
    // A disabled swarm hides its geometries and never connects to the frame signal, so nothing
    // below runs for it.
    if (!m_enabled) {
        for (PointOfOrbit& point : m_pointsOfOrbit)
            if (point.m_geometry.Exist())
                GeometrySetVisibility(point.m_geometry, false);
        return;
    }
    ParticleSystemEnableManagement(m_particleSystem, true);
    // The forces and the emitter are attached before the emission, so the particles are born at
    // the right place.
    PlaceForces();
    if (m_carriedCount != 0)
        ParticleSystemEmit(m_particleSystem, m_carriedCount);
    // Must run while the actors are still attached, as it records each node's father. Detaching
    // first would leave Show with nowhere to put them back.
    InitBoundingVolumes();
    Connect(EngineGetSignalDoFrame(), this, &AiOrbitalBugs::OnDoFrame, 5);
    // Hidden and frozen until the first frame finds them in view.
    DetachAllActors();
}

void AiOrbitalBugs::PlaceForces()
{
    // Keeps its starting value if no panel marks depth, and the system's layer is then left alone.
    // With marking panels on layers 7 and 4 the lowest is 4, so a system on layer 6 moves to 3,
    // while one on layer 2 stays.
    uint32_t lowestLayer = kNoMarkingLayer;
    for (PointOfOrbit& point : m_pointsOfOrbit) {
        if (point.m_panel.Exist() && point.m_panelMarksZ) {
            PanelSetDepthPanelZBufferWriteAdjust(point.m_panel, m_depthPanelAdjust);
            PanelEnableZBufferWrite(point.m_panel, true);
            if (point.m_getPosFromPanel) {
                nevra::Node* const depthNode = PanelGetDepthPanelZBufferWriteNode(point.m_panel);
                PSPositionalAttachToNode(point.m_force, depthNode);
                PSPositionalAttachToNode(m_emitter, depthNode);
            }
            lowestLayer = std::min(lowestLayer, NevraNodeGetLayerIndex(point.m_panel));
        }
        if (point.m_geometry.Exist()) {
            // Hidden by default, since a geometry may serve only as a position; it is shown again
            // below if it also marks depth.
            GeometrySetVisibility(point.m_geometry, false);
            if (point.m_getPosFromGeometry) {
                PSPositionalAttachToParent(point.m_force, point.m_geometry);
                PSPositionalAttachToParent(m_emitter, point.m_geometry);
            }
            if (point.m_geometryMarksZ) {
                GeometrySetVisibility(point.m_geometry, true);
                GeometrySetAsZPlane(point.m_geometry);
                GeometrySetBlendMode(point.m_geometry, 1, 2);
                NevraNodeSetLayerIndex(point.m_geometry, NevraNodeGetLayerIndex(m_particleSystem));
            }
        }
    }
    // The swarm is drawn before the marking panels, so that their depth
    // hides it. Unsigned: a marking panel on layer 0 leaves the system be.
    if (lowestLayer < kNoMarkingLayer && NevraNodeGetLayerIndex(m_particleSystem) > lowestLayer - 1)
        NevraNodeSetLayerIndex(m_particleSystem, lowestLayer - 1);
}

void AiOrbitalBugs::InitBoundingVolumes()
{
    // The sphere depends on the model, so it is looked up once per group and shared by all actors
    // of that group.
    for (ActorGroup& group : m_actorGroups)
        AiOrbitalBoundingVolumes::FindBoundingVolume(AnimGetModelName(group.m_multiActor),
                                                     group.m_boundingSphereRadius, group.m_boundingCenterOffset);
    // Cleared so that another activation does not append to the old entries and shift the indices.
    m_bugs.clear();
    for (uint32_t i = 0; i < m_actorAssignments.size(); ++i) {
        Bug bug;
        bug.m_actor = GetCarriedActor(i);
        GeometryRemoveBoundingVolume(bug.m_actor);
        bug.m_node = bug.m_actor.Cast<tavik::NevraNodeResource>()->GetNode();
        // An actor without a node keeps no attachment; Hide and Show then only pause and resume
        // its animation.
        if (bug.m_node)
            bug.m_attachment = bug.m_node->GetFather();
        m_bugs.push_back(bug);
    }
}

// May be called every frame: a node that is already detached has no father and is left alone. The
// bug keeps the node and its former father for Show.
void AiOrbitalBugs::Hide(Bug& bug)
{
    AnimPause(bug.m_actor);
    if (bug.m_node && bug.m_node->GetFather())
        bug.m_node->GetFather()->RemoveChild(bug.m_node.Get());
}

void AiOrbitalBugs::Show(Bug& bug)
{
    AnimResume(bug.m_actor);
    // Adds the node only while it has no father, so an actor in view on successive frames is not
    // attached twice.
    if (bug.m_node && !bug.m_node->GetFather() && bug.m_attachment)
        bug.m_attachment->AddChild(bug.m_node.Get());
}

void AiOrbitalBugs::DetachAllActors()
{
    for (Bug& bug : m_bugs)
        Hide(bug);
}

void AiOrbitalBugs::OnDoFrame(uint32_t, uint32_t)
{
    const bool running = ParticleSystemIsRunning(m_particleSystem);
    // Acts on the change only. When the system stops, all actors are hidden once; when it starts
    // again, the loop below shows those in view.
    if (running != m_running) {
        if (!running)
            DetachAllActors();
        m_running = running;
    }
    if (!running)
        return;

    // Taken once per frame, so all actors are tested against the same planes.
    m_frustum = CameraGetFrustumPlanesInWorldSpace();
    selk::ParticleSystem* const system =
        m_particleSystem.Cast<tavik::ParticleSystemBase>()->GetSelkBaseParticleSystem();
    if (!system)
        return;
    auto* const positionChannel = system->GetInterface<selk::IPositionV3>();
    // Without positions nothing can be tested, and the actors stay as the last frame left them.
    if (!positionChannel)
        return;
    const selk::ParticleData<oxa::Vector3>& positions = positionChannel->GetData();
    auto* const scaleChannel = system->GetInterface<selk::IScaleV3>();
    const selk::ParticleData<oxa::Vector3>* const scales = scaleChannel ? &scaleChannel->GetData() : nullptr;

    // Every bound checked: the channels' views may hold fewer elements than
    // the count the system reports.
    uint32_t count = std::min(ParticleSystemGetCurPartCount(m_particleSystem), m_carriedCount);
    // The smallest count wins: 10 particles reported, 8 carried actors and 6 positions give 6
    // passes.
    count = std::min({count, positions.m_Count, static_cast<uint32_t>(m_bugs.size())});
    for (uint32_t i = 0; i < count; ++i) {
        const ActorGroup& group = m_actorGroups[m_actorAssignments[i].group];
        float radius = group.m_boundingSphereRadius;
        oxa::Vector3 offset = group.m_boundingCenterOffset;
        // Scale is optional and its length is not part of the count above, hence the separate
        // test; a particle without a scale uses the group's sphere unchanged.
        if (scales && i < scales->m_Count) {
            const oxa::Vector3& scale = (*scales)[i];
            // A sphere cannot be stretched along one axis, so the largest scale is used for all:
            // radius 2 with scale (1, 3, 2) gives 6. A smaller factor could cull an actor whose
            // edge is still in view.
            const float largest = std::max({scale.x, scale.y, scale.z});
            radius *= largest;
            offset *= largest;
        }
        oxa::BoundingSphere sphere(positions[i] + offset, radius);
        uint32_t flags = 0;
        Bug& bug = m_bugs[i];
        if (sphere.IsCulled(m_frustum, flags))
            Hide(bug);
        else
            Show(bug);
        // The box follows the sphere even for a hidden actor.
        if (m_visual)
            UpdateBoundingBoxVertices(&bug, sphere.Center(), radius);
    }
}

// Rewrites the box as separate line segments, two vertices each: four edges of the upper face,
// four of the lower, then four joining them. That makes 24 vertices, which the array must have
// room for. With the radius as half size, the box just encloses the sphere.
void AiOrbitalBugs::UpdateBoundingBoxVertices(Bug* bug, const oxa::Vector3& centre, float halfSize)
{
    if (!bug || !bug->m_boxVertices)
        return;
    const float low[3] = {centre.x - halfSize, centre.y - halfSize, centre.z - halfSize};
    const float high[3] = {centre.x + halfSize, centre.y + halfSize, centre.z + halfSize};
    // The corners of a face in x and y: (-,-), (-,+), (+,+), (+,-).
    const float cornerX[4] = {low[0], low[0], high[0], high[0]};
    const float cornerY[4] = {low[1], high[1], high[1], low[1]};
    oxa::Vector3* vertices = nullptr;
    bug->m_boxVertices->ModifyBegin(vertices);
    if (vertices) {
        uint32_t at = 0;
        for (const float z : {high[2], low[2]})
            for (uint32_t corner = 0; corner < 4; ++corner) {
                // The remainder closes the face: corner 3 is joined to corner 0.
                const uint32_t next = (corner + 1) % 4;
                vertices[at++] = oxa::Vector3(cornerX[corner], cornerY[corner], z);
                vertices[at++] = oxa::Vector3(cornerX[next], cornerY[next], z);
            }
        for (uint32_t corner = 0; corner < 4; ++corner) {
            vertices[at++] = oxa::Vector3(cornerX[corner], cornerY[corner], high[2]);
            vertices[at++] = oxa::Vector3(cornerX[corner], cornerY[corner], low[2]);
        }
    }
    // Pairs with ModifyBegin even when no vertices were handed out.
    bug->m_boxVertices->ModifyEnd();
}

void AiOrbitalBugs::InitVisual()
{
    // Needs the bugs recorded by InitBoundingVolumes; before that the list is empty and no box is
    // made.
    const uint32_t count = std::min(m_carriedCount, static_cast<uint32_t>(m_bugs.size()));
    for (uint32_t i = 0; i < count; ++i) {
        Bug& bug = m_bugs[i];
        // Every position is written at once below.
        bug.m_boxVertices = orvo::ArrayVertexPos::Create(kBoxVertexCount, nullptr);
        // A box of half size 1 at the origin fills the array until the next frame update moves it
        // to the actor.
        UpdateBoundingBoxVertices(&bug, oxa::Vector3(0.0f, 0.0f, 0.0f), 1.0f);
        const oxa::RefPtr<nevra::Node> node(tavik::CreateDebugLineNode(bug.m_boxVertices.Get()));
        // Hung one level above the actor's own father. Without such a parent the node is released
        // at the end of the pass.
        if (bug.m_attachment && bug.m_attachment->GetFather())
            bug.m_attachment->GetFather()->AddChild(node.Get());
    }
    // From here on OnDoFrame keeps the boxes up to date.
    m_visual = true;
}

} // namespace ai
