/*
 * Adds an open-rail variable to the behaviour of RailOpenToSubnodeBase and enables the rail
 * hotspots once, on the first frame.
 */
#include <ozm_ai_global/AiGroupRailOpenToSubnode.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

namespace ai {

Ai* AiGroupRailOpenToSubnode::Create() { return CreateLogic<AiGroupRailOpenToSubnode>(); }

void AiGroupRailOpenToSubnode::OnLoadInitStruct(InitStruct& init)
{
    RailOpenToSubnodeBase::OnLoadInitStruct(init);
    init.ReadMember("m_railOpen", m_railOpen, ResPtr(""));
}

void AiGroupRailOpenToSubnode::OnActivate()
{
    // Read before the base activation, so the value is already in place for whatever runs there.
    VariableGetValue(m_railOpen, m_railOpenValue);
    RailOpenToSubnodeBase::OnActivate();
}

void AiGroupRailOpenToSubnode::OnFirstFrame()
{
    StopFirstFrame();
    EnableRailHotspots();
}

} // namespace ai
