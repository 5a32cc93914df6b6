/*
 * Carries several groups of actors on one orbiting particle system, reusing the base class for
 * forces, culling and frame updates. It reads a list of groups instead of the single one, then
 * fixes the rotation axis before the base activation emits particles.
 */
#include <ozm_ai_tavik/AiOrbitalActorGroups.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/ParticleSystem.h>

namespace ai {

const ozm_base::Class AiOrbitalActorGroups::ms_class("AiOrbitalActorGroups", AiOrbitalBugs::GetStaticType(), 0,
                                                      nullptr);

Ai* AiOrbitalActorGroups::Create() { return CreateLogic<AiOrbitalActorGroups>(); }

void AiOrbitalActorGroups::OnLoadInitStruct(InitStruct& init)
{
    ReadOrbitalKeys(init, false);
    ReadActorGroupList(init, "actor_groups");
    init.ReadMember("m_isRotationAxisFixed", m_isRotationAxisFixed, false);
    init.ReadMember("m_rotationAxis", m_rotationAxis, oxa::Vector3(0.0f, 0.0f, 1.0f));
}

void AiOrbitalActorGroups::OnActivate()
{
    ParticleSystemStart(m_particleSystem);
    // The swarm always turns about the vertical, whatever the two keys say.
    PSOrbitalSolverSetIsRotationAxisFixed(m_particleSystem, true);
    PSOrbitalSolverSetRotationAxis(m_particleSystem, oxa::Vector3(0.0f, 0.0f, 1.0f));
    AiOrbitalBugs::OnActivate();
    // Has to follow the base activation, which switches management on when the swarm is enabled.
    ParticleSystemEnableManagement(m_particleSystem, false);
}

} // namespace ai
