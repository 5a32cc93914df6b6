#include <ozm_ai_global/AiExecCommandBlockOnContextChange.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>

#include <cstdio>

namespace ai {

namespace {
// The splitter leaves what it does not reach alone: those numbers are 0.
void Split(const oxa::BasicString& name, uint32_t& world, uint32_t& zone, uint32_t& node)
{
    world = 0;
    zone = 0;
    node = 0;
    ContextGetWorldZoneNode(name, world, zone, node);
}
} // namespace

Ai* AiExecCommandBlockOnContextChange::Create() { return CreateLogic<AiExecCommandBlockOnContextChange>(); }

void AiExecCommandBlockOnContextChange::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_command_block_to_execute", m_command_block_to_execute, ResPtr(""));
    init.ReadMember("m_last_node_variable", m_last_node_variable, ResPtr(""));
    uint32_t count = 0;
    init.ReadMember("num_node", count, 0u);
    count = init.ClampCount(count);
    for (uint32_t i = 0; i < count; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "node[%u]", i);
        oxa::BasicString name;
        init.ReadMember(key, name, oxa::BasicString("NULL"));
        m_nodes.push_back(name);
    }
}

bool AiExecCommandBlockOnContextChange::Matches(const oxa::BasicString& listed, uint32_t world, uint32_t zone,
                                                uint32_t node)
{
    uint32_t w = 0;
    uint32_t z = 0;
    uint32_t n = 0;
    Split(listed, w, z, n);
    return w == world && (z == 0 || (z == zone && (n == 0 || n == node)));
}

void AiExecCommandBlockOnContextChange::OnActivate()
{
    VariableGetValue(m_last_node_variable, m_lastNode);
    uint32_t world = 0;
    uint32_t zone = 0;
    uint32_t node = 0;
    Split(m_lastNode, world, zone, node);
    for (const oxa::BasicString& listed : m_nodes) {
        if (Matches(listed, world, zone, node)) {
            CommandBlockStart(m_command_block_to_execute);
            return;
        }
    }
}

} // namespace ai
