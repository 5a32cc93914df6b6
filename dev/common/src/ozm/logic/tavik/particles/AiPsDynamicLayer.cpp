/*
 * Hangs the geometry node of each particle in one layer while the particle is being born and moves
 * it to another when its life starts. Activation sets up the reference model, loads the dynamic
 * layers and starts the system before it connects to the two signals. Each handler changes the
 * layer of the node and then tells the particle system the same layer, so the two stay in step.
 * When the particles are children of the renderer, neither signal is connected.
 */
#include <ozm_ai_tavik/AiPsDynamicLayer.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/Node.h>
#include <ozm_tavik/ParticleSystemBase.h>

#include <nevra/Node.h>

namespace ai {

Ai* AiPsDynamicLayer::Create() { return CreateLogic<AiPsDynamicLayer>(); }

AiPsDynamicLayer::~AiPsDynamicLayer() = default;

void AiPsDynamicLayer::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_particleSystem", m_particleSystem, ResPtr(""));
    init.ReadMember("m_renderer", m_renderer, ResPtr(""));
    init.ReadMember("m_referenceModel", m_referenceModel, ResPtr(""));
    // Both layers default to 4, so a particle changes layers only when the two are set apart.
    init.ReadMember("m_layerBirth", m_layerBirth, 4u);
    init.ReadMember("m_layerLife", m_layerLife, 4u);
}

void AiPsDynamicLayer::OnActivate()
{
    GeometrySetLayerNodeType(m_referenceModel, tavik::Node::LAYER_NODE_NONE);
    ParticleSystemLoadDynamicLayer(m_particleSystem);
    PSRendererSetReferenceGeometry(m_renderer, m_referenceModel);
    ParticleSystemStart(m_particleSystem);
    // Particles hanging under the renderer move with it: no layer to change.
    if (PSRendererGeometryIsParticlesChildOfRenderer(m_renderer))
        return;
    Connect(GetSignalStartBirthTimeOfParticle(m_particleSystem), this, &AiPsDynamicLayer::OnStartBirthTimeOfParticle,
            0);
    Connect(GetSignalStartLifeTimeOfParticle(m_particleSystem), this, &AiPsDynamicLayer::OnStartLifeTimeOfParticle, 0);
}

void AiPsDynamicLayer::OnDesactivate()
{
    // A node's resources leave in the order of their names: the system may
    // have left before this object, its renderer and signals with it, and
    // then there is nothing left to disconnect.
    const auto* system = m_particleSystem.Exist() ? m_particleSystem.Cast<tavik::ParticleSystemBase>() : nullptr;
    // Has to come before the renderer and signal calls below, which need a system that is still
    // there.
    if (!system || !system->GetSelkBaseParticleSystem())
        return;
    // The same test as in OnActivate: in this case nothing was connected.
    if (PSRendererGeometryIsParticlesChildOfRenderer(m_renderer))
        return;
    DisableConnection(GetSignalStartBirthTimeOfParticle(m_particleSystem), this,
                      &AiPsDynamicLayer::OnStartBirthTimeOfParticle);
    DisableConnection(GetSignalStartLifeTimeOfParticle(m_particleSystem), this,
                      &AiPsDynamicLayer::OnStartLifeTimeOfParticle);
}

// With birth layer 4 and life layer 6, a particle that is born again leaves 6 and enters 4. A
// particle without a geometry node is ignored, and its layer in the system stays as it is.
void AiPsDynamicLayer::OnStartBirthTimeOfParticle(uint32_t particleIndex)
{
    nevra::Node* geometry = PSRendererGeometryGetGeometryNode(m_renderer, particleIndex);
    if (!geometry)
        return;
    // Both layers are those of the current context node, so the handlers must run with the same
    // node current for a removal to find what was added.
    tavik::Node& node = ContextGetCurrentNode();
    // Born again while still hanging in its life layer.
    if (geometry->GetFather())
        node.RemoveChildFromLayer(m_layerLife, tavik::Node::LAYER_NODE_GEOMETRY, geometry);
    node.AddChildToLayer(m_layerBirth, tavik::Node::LAYER_NODE_GEOMETRY, geometry);
    // The system keeps its own layer for each particle, which hanging the node elsewhere does not
    // change by itself.
    ParticleSystemSetDynamicLayer(m_particleSystem, particleIndex, m_layerBirth);
}

// Counts on the birth handler having run first for this particle, since it takes the node out of
// m_layerBirth without asking where it hangs.
void AiPsDynamicLayer::OnStartLifeTimeOfParticle(uint32_t particleIndex)
{
    nevra::Node* geometry = PSRendererGeometryGetGeometryNode(m_renderer, particleIndex);
    if (!geometry)
        return;
    tavik::Node& node = ContextGetCurrentNode();
    // Out of the old layer before it goes into the new one, so the node never hangs in two. If
    // both layers are equal, it is taken out and put back into the same one.
    node.RemoveChildFromLayer(m_layerBirth, tavik::Node::LAYER_NODE_GEOMETRY, geometry);
    node.AddChildToLayer(m_layerLife, tavik::Node::LAYER_NODE_GEOMETRY, geometry);
    ParticleSystemSetDynamicLayer(m_particleSystem, particleIndex, m_layerLife);
}

} // namespace ai
