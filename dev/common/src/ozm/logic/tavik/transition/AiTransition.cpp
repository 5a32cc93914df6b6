#include <ozm_ai_tavik/AiTransition.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

Ai* AiTransition::Create() { return CreateLogic<AiTransition>(); }

AiTransition::~AiTransition() = default;

void AiTransition::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_panel", m_panel, ResPtr(""));
    init.ReadMember("m_interpolator", m_interpolator, ResPtr("global.transition_interpolator"));
    init.ReadMember("m_video", m_video, ResPtr(""));
    init.ReadMember("m_hotspot", m_hotspot, ResPtr(""));
    init.ReadMember("m_dest_world", m_destWorld, 1u);
    init.ReadMember("m_dest_zone", m_destZone, 1u);
    init.ReadMember("m_dest_node", m_destNode, 10u);
    init.ReadMember("m_speed_factor", m_speedFactor, 0.5f);
    init.ReadMember("m_can_transit_variable", m_canTransitVariable, ResPtr("global.state.game.can_transit"));
}

void AiTransition::OnActivate()
{
    // A second activation replaces a transition that may still run.
    if (m_transition)
        m_transition->EndEarly();
    m_transition = std::make_unique<Transition>(m_panel, m_video, m_interpolator, ResPtr(), m_destWorld, m_destZone,
                                                m_destNode, m_speedFactor, true);
    if (m_hotspot.Exist())
        Connect(GeometryGetSignalCursorClick(m_hotspot), this, &AiTransition::OnHotspotClick, 2);
}

// A transition still running when its node is left gives back what it holds
// before the next node takes over; it is replaced at the next activation.
void AiTransition::OnDesactivate()
{
    if (m_transition)
        m_transition->EndEarly();
    VariableSetValue(m_canTransitVariable, true);
}

bool AiTransition::CanTransit() { return m_transition && m_transition->CanTransit(); }

void AiTransition::PlayTransition()
{
    if (CanTransit())
        m_transition->Start();
}

void AiTransition::OnHotspotClick(tavik::Resource*, bool& handled, bool& stop)
{
    // While travelling is forbidden the click goes on to other hotspots.
    if (!CanTransit())
        return;
    handled = true;
    stop = true;
    m_transition->Start();
}

void AiTransition::SetDestination(unsigned long world, unsigned long zone, unsigned long node)
{
    m_destWorld = static_cast<uint32_t>(world);
    m_destZone = static_cast<uint32_t>(zone);
    m_destNode = static_cast<uint32_t>(node);
    if (m_transition)
        m_transition->SetDestination(world, zone, node);
}

void AiTransition::SetLayerToHide(unsigned long first, unsigned long last)
{
    if (m_transition)
        m_transition->SetLayerToHide(first, last);
}

void AiTransition::SetTransitionLayer(unsigned long layer)
{
    if (m_transition)
        m_transition->SetTransitionLayer(layer);
}

} // namespace ai
