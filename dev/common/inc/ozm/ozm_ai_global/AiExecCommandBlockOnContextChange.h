#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace ai {

// Starts one command block on activation when the node the player came from
// (a global text variable) is one of a list: an entry of zone 0 stands for
// the whole world, one of node 0 for the whole zone.
class AiExecCommandBlockOnContextChange : public Ai {
public:
    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Whether the listed name stands for the node (world, zone, node).
    static bool Matches(const oxa::BasicString& listed, uint32_t world, uint32_t zone, uint32_t node);

private:
    ResPtr m_command_block_to_execute;
    ResPtr m_last_node_variable;
    oxa::Vector<oxa::BasicString> m_nodes;
    oxa::BasicString m_lastNode;
};

} // namespace ai
