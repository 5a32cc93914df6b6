/*
 * Keeps the node that a sub-node was entered from, with 0 for any part missing from the init data,
 * and hands it out when the user controls signal an exit.
 */
#include <ozm_ai_global/AiSubnode.h>

#include <ozm_ai_tavik/AiUserControls.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>

namespace ai {

Ai* AiSubnode::Create() { return CreateLogic<AiSubnode>(); }

void AiSubnode::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_worldFrom", m_worldFrom, 0u);
    init.ReadMember("m_zoneFrom", m_zoneFrom, 0u);
    init.ReadMember("m_nodeFrom", m_nodeFrom, 0u);
}

void AiSubnode::OnActivate()
{
    ResPtr controls("global.user_controls");
    // Another class under that name has no exit signal to follow.
    if (auto* const userControls = dynamic_cast<AiUserControls*>(GetAiInstance(controls)))
        Connect(userControls->m_signalExitSubnode, this, &AiSubnode::OnExitSubnode, 0);
}

// Answers by overwriting the caller's references. The fourth argument is left as it came.
void AiSubnode::OnExitSubnode(uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t&)
{
    world = m_worldFrom;
    zone = m_zoneFrom;
    node = m_nodeFrom;
}

} // namespace ai
